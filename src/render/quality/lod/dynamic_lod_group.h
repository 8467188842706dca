#pragma once

#include "render/quality/lod/streaming_lod_group_base.h"

namespace velk::Quarv {

/// A streaming group on a moving object: its group takes the object's position before every per-frame check.
///
/// A derived component makes the group (an `SLodGroupDyn`) into `m_Lod`, fills `steamingLods`, calls `InitLodImpl`,
/// may set distances and limits, and enables the group; disabling the group gives every level back.
class DynamicLODGroup : public StreamingLODGroupBase {
public:
    class SLodGroupDyn : public SLodGroupBase {
    public:
        explicit SLodGroupDyn(std::uint8_t lodType) : SLodGroupBase(false, lodType, false) {}
        void UpdateLod() override;
    };

    static void Describe(TypeBuilder<DynamicLODGroup>& type);
};

}  // namespace velk::Quarv
