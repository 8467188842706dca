#include "render/lighting/grid_lights/grid_light_indicator.h"

#include "render/lighting/grid_lights/grid_lights_mgr.h"
#include "runtime/graphics/components/light.h"
#include "runtime/scene/scene_object.h"

namespace velk {

bool GridLightIndicator::IsLightValid() const {
    return Light && (Light->type == LightType::Point || Light->type == LightType::Spot);
}

void GridLightIndicator::OnEnable() {
    Light = GetSceneObject()->GetComponent<::velk::Light>();
    if (IsLightValid())
        GridLightsMgr::Instance().OnLightEnable(Ref<GridLightIndicator>(this));
    else
        SetEnabled(false);
}

void GridLightIndicator::OnDisable() {
    // One that turned itself off for want of a point or spot light never joined, so there is nothing to report.
    if (Guid == 0 && !IsLightValid())
        return;
    GridLightsMgr::Instance().OnLightDisable(Ref<GridLightIndicator>(this));
}

}  // namespace velk
