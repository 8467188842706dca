/*
 * Small scene components that write fixed settings onto their object, the lights below it or a
 * renderer when they start or wake; only the rotation holder writes again on every update.
 */
#include "render/lighting/extra_lights/light_settings.h"

#include "runtime/graphics/components/light.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk {

void LightLayerSet::SetLightLayer(LightLayerType) {
    const std::uint32_t mask = m_LightLayerType == LightLayerType::CommonScene ? COMMON_SCENE_MASK : 0;
    // Inactive lights are included, so one switched on later already has the mask.
    for (const Ref<Light>& light : GetSceneObject()->GetComponentsInChildren<Light>(Include::Inactive))
        light->cullingMask = mask;
}

void LightLayerSet::OnStart() {
    SetLightLayer(m_LightLayerType);
}

void LightFaceSunTarget::OnStart() {
    GetSceneObject()->SetLayer(LAYER);
}

void LightmapSetting::Apply() {
    if (!r)
        return;
    r->lightmapIndex = bakedLightmapIndex;
    r->lightmapScaleOffset = bakedLightmapScaleOffset;
}

void KeepRotation::OnUpdate() {
    GetTransform()->SetRotation(Quaternion::Euler(m_Rotation));
}

}  // namespace velk
