/*
 * Tracks the enabled lights and ranks them for drawing. OnEnable and OnDisable keep one shared
 * list, which Active exposes as a view and Main searches for the brightest directional light. Main
 * and ImportanceFor both measure a light by the largest channel of its final colour.
 */
#include "runtime/graphics/components/light.h"

#include <vector>

#include "base/immortal.h"
#include "base/reflection/describe.h"
#include "runtime/graphics/lighting.h"
#include "runtime/scene/transform.h"

namespace velk {
namespace {

std::vector<Light*>& ActiveLights() {
    static Immortal<std::vector<Light*>> lights;
    return *lights;
}

float Brightness(const Light& light) {
    const Color color = light.FinalColor();
    return std::max({color.r, color.g, color.b, 0.0f});
}

}  // namespace

VELK_REGISTER_ENUM(LightType, "LightType",
                   {{"Spot", LightType::Spot}, {"Directional", LightType::Directional}, {"Point", LightType::Point}});
VELK_REGISTER_ENUM(LightShadows, "LightShadows",
                   {{"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}});
VELK_REGISTER_TYPE(Light, "Light")
    .Base<Component>()
    .Field("type", &Light::type)
    .Field("color", &Light::color)
    .Field("intensity", &Light::intensity)
    .Field("range", &Light::range)
    .Field("spotAngle", &Light::spotAngle)
    .Field("innerSpotAngle", &Light::innerSpotAngle)
    .Field("shadows", &Light::shadows)
    .Field("shadowStrength", &Light::shadowStrength)
    .Field("shadowBias", &Light::shadowBias)
    .Field("cullingMask", &Light::cullingMask);

std::span<Light* const> Light::Active() {
    return ActiveLights();
}

Ref<Light> Light::Main() {
    Light* best = nullptr;
    // Only a strictly brighter light replaces the best so far, so the one enabled first wins a
    // tie.
    for (Light* light : ActiveLights())
        if (light->type == LightType::Directional && (!best || Brightness(*light) > Brightness(*best)))
            best = light;
    return Ref<Light>(best);
}

float Light::ImportanceFor(const Bounds& box) const {
    const float brightness = Brightness(*this);
    if (type == LightType::Directional)
        return brightness > 0 ? 1e6f + brightness : 0;
    const Vector3 position = GetTransform()->Position();
    // Clamping the position to the box gives the box's nearest point; a light inside gets distance
    // 0.
    const Vector3 nearest = Vector3::Min(Vector3::Max(position, box.Min()), box.Max());
    const float distance = Vector3::Distance(position, nearest);
    // Written as a negation so that NaN and a range of 0 end here, before the division.
    if (!(distance < range) || brightness <= 0)
        return 0;
    // With range 10 and distance 5, a quarter of the brightness is left. The small addition keeps
    // a box that is reached above 0.
    const float falloff = 1 - distance / range;
    return brightness * falloff * falloff + 1e-6f;
}

void Light::OnEnable() {
    ActiveLights().push_back(this);
}

void Light::OnDisable() {
    std::erase(ActiveLights(), this);
    Lighting::Forget(this);
}

}  // namespace velk
