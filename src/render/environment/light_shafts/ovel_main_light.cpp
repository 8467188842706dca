/*
 * Turns the current marker's transform and light into a screen position and a colour for the light
 * shafts. Enabling caches the `Light` found on the same object and publishes the marker in
 * `mainLight`. `UpdateViewPosition` has to run for a camera before `GetViewPosition` is read,
 * because one field holds the result and each call overwrites it.
 */
#include "render/environment/light_shafts/ovel_main_light.h"

#include "base/reflection/describe.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/light.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk::Ovel {

VELK_REGISTER_TYPE(OvelMainLight, "Ovel.OvelMainLight")
    .Base<Component>()
    .Field("depthThreshold", &OvelMainLight::depthThreshold)
    .Field("lightingRadius", &OvelMainLight::lightingRadius)
    .Field("lightingSampleWeight", &OvelMainLight::lightingSampleWeight)
    .Field("lightingDecay", &OvelMainLight::lightingDecay)
    .Field("lightingIntensity", &OvelMainLight::lightingIntensity)
    .Field("HSVMultiply", &OvelMainLight::HSVMultiply);

Color OvelMainLight::lightingColor() const {
    if (!m_Light)
        return Color::Black();
    Color hsv = m_Light->color.ToHsv();
    // The colour's channels hold HSV here: r is hue, g saturation and b value.
    hsv.r *= HSVMultiply.x;
    hsv.g *= HSVMultiply.y;
    hsv.b *= HSVMultiply.z;
    return hsv.FromHsv();
}

bool OvelMainLight::UpdateViewPosition(const Camera& camera, Vector2& screen) {
    // Light travels along the object's +z, so the negated axis points back at its source. Adding
    // it to the camera's own position makes the result depend on direction alone, as suits a light
    // with no distance.
    const Vector3 towardsLight = -(GetTransform()->Rotation() * Vector3(0, 0, 1));
    m_ViewPosition = camera.WorldToViewportPoint(camera.GetTransform()->Position() + towardsLight);
    screen = {m_ViewPosition.x, m_ViewPosition.y};
    return m_ViewPosition.x >= -1 && m_ViewPosition.x <= 1 && m_ViewPosition.y >= -1 && m_ViewPosition.y <= 1 &&
           m_ViewPosition.z > 0;
}

void OvelMainLight::OnEnable() {
    m_Light = GetSceneObject()->GetComponent<Light>();
    mainLight = this;
}

void OvelMainLight::OnDisable() {
    // Another marker enabled since, as when a scene loads before the last one goes, keeps the shafts.
    if (mainLight.Get() == this)
        mainLight = nullptr;
}

}  // namespace velk::Ovel
