/*
 * Moves an enabled group to its object and then checks its level; a disabled group does neither.
 */
#include "render/quality/lod/dynamic_lod_group.h"

#include "base/reflection/describe.h"

namespace velk::Quarv {

VELK_REGISTER_TYPE(DynamicLODGroup, "Quarv.DynamicLODGroup");

void DynamicLODGroup::Describe(TypeBuilder<DynamicLODGroup>& type) {
    type.Base<StreamingLODGroupBase>();
}

void DynamicLODGroup::SLodGroupDyn::UpdateLod() {
    if (!IsEnable())
        return;
    // Otherwise the check would use the object's previous position.
    UpdatePositionByGroupObj();
    CheckAndUpdateLodImpl();
}

}  // namespace velk::Quarv
