#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "base/bytes.h"
#include "engine/act/act_type.h"

namespace velk::ZoEngine::Implement {

class ZoEActComponent;

/// Writes act files in the form that `ZoEEntityAct::ParseAct` reads: the header, then one record a component.
/// For tests and the sample's tools; the game only reads acts.
class ActFileWriter {
public:
    /// Times in seconds, stored as whole milliseconds; a negative life time makes an endless act.
    ActFileWriter(float lifeTime, float endOffsetTime);

    /// Appends the component's record, its fields as they are now.
    ActFileWriter& Add(ZoEActComponent& component);
    /// Appends a record of any type and content, damaged ones too.
    ActFileWriter& AddRaw(std::int32_t type, ByteView message);
    /// The header's record count is the number of records added, unless this sets another.
    ActFileWriter& SetCount(std::int32_t count);

    Bytes Finish() const;

private:
    Bytes m_records;
    std::int32_t m_lifeTime;
    std::int32_t m_endOffsetTime;
    std::int32_t m_added = 0;
    std::optional<std::int32_t> m_count;
};

}  // namespace velk::ZoEngine::Implement
