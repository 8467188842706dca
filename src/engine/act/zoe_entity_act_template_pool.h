#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "base/bytes.h"

namespace velk::ZoEngine::Implement {

class ZoEEntityAct;

/// The sources of parsed acts by name, so that a new act of a known name is built without loading its asset. It
/// keeps bytes, or texts in the editor's mode (decided when the pool is made), and owns copies of them.
class ZoEEntityActTemplatePool {
public:
    /// Once this many names are kept, the next one empties the pool and is not kept itself.
    static inline int MaxCount = 50;

    ZoEEntityActTemplatePool();

    void SetActTemplate(const std::string& actName, ByteView bytes);
    void SetActTemplate(const std::string& actName, const std::string& str);
    /// A new act parsed from the kept source of the name; null when there is none.
    std::shared_ptr<ZoEEntityAct> GetActTemplate(const std::string& actName) const;
    void Clear();

private:
    std::optional<std::unordered_map<std::string, Bytes>> mTemplateBytesPool;
    std::optional<std::unordered_map<std::string, std::string>> mTemplateStrPool;
};

}  // namespace velk::ZoEngine::Implement
