#include "render/actor/effects/water_obj_wave_ctrl.h"

#include "base/reflection/describe.h"
#include "runtime/scene/transform.h"

namespace velk::ZoEngine {

VELK_REGISTER_TYPE(WaterObjWaveCtrl, "ZoEngine.WaterObjWaveCtrl");

void WaterObjWaveCtrl::Describe(TypeBuilder<WaterObjWaveCtrl>& type) {
    type.Base<Component>().Field("m_TargetObj", &WaterObjWaveCtrl::m_TargetObj);
}

}  // namespace velk::ZoEngine
