/*
 * Hands out a fixed set of light slots and copies the lights in them to global shader properties
 * on every update while switched on. Lights come and go through the static calls, which act on the
 * current instance and do nothing without one. A slot is free when its reference is null, and
 * lights keep their slot number, so entries must not be moved.
 */
#include "render/lighting/extra_lights/light_x_manager.h"

#include <string>

#include "base/reflection/describe.h"
#include "render/lighting/extra_lights/light_x.h"
#include "runtime/graphics/resources/shader.h"

namespace velk {

VELK_REGISTER_TYPE(LightXManager, "LightXManager").Base<Component>();

int LightXManager::Add(const Ref<LightX>& light) {
    if (!s_instance)
        return -1;
    for (int slot = 0; slot < LIGHT_COUNT; ++slot)
        if (!s_instance->mLights[static_cast<std::size_t>(slot)]) {
            s_instance->mLights[static_cast<std::size_t>(slot)] = light;
            return slot;
        }
    return -1;
}

void LightXManager::RemoveAt(int slot) {
    // A light that got no slot passes -1, which ends here.
    if (!s_instance || slot < 0 || slot >= LIGHT_COUNT)
        return;
    LightXManager& manager = *s_instance;
    const auto at = static_cast<std::size_t>(slot);
    manager.lightPositions[at] = {};
    manager.lightColors[at] = Color::Black();
    // The update skips empty slots, so the colour must be blackened here, or the shaders would go
    // on using the last one sent.
    Shader::Globals().SetColor(PropertyId(manager.zoe_lightColors[at]), Color::Black());
    manager.mLights[at] = {};
}

void LightXManager::EnableLightX(bool enable) {
    enableLightX = enable;
    SwitchMacro(enable);
}

void LightXManager::SwitchMacro(bool enable) {
    Shader::SetGlobalKeyword("ZoE_VLIGHT_ON", enable);
    // The two keywords are kept opposite, so exactly one is on after each switch.
    Shader::SetGlobalKeyword("ZoE_VLIGHT_OFF", !enable);
}

void LightXManager::OnCreate() {
    s_instance = Ref<LightXManager>(this);
    for (int slot = 0; slot < LIGHT_COUNT; ++slot) {
        // The names are turned into numbers once here, which spares the update from building
        // strings every frame.
        zoe_lightPositions[static_cast<std::size_t>(slot)] =
            PropertyId("zoe_LightPosition" + std::to_string(slot)).Number();
        zoe_lightColors[static_cast<std::size_t>(slot)] = PropertyId("zoe_LightColor" + std::to_string(slot)).Number();
    }
}

void LightXManager::OnEnable() {
    EnableLightX(true);
}

void LightXManager::OnUpdate() {
    if (!enableLightX)
        return;
    for (std::size_t slot = 0; slot < LIGHT_COUNT; ++slot) {
        const Ref<LightX>& light = mLights[slot];
        if (!light)
            continue;
        lightPositions[slot] = light->Position();
        const ::velk::Color color = light->Color();
        // Alpha carries the attenuation in place of the light's own alpha: a `range` of 4 with a
        // `rangeRatio` of 2 sends 0.5.
        lightColors[slot] = {color.r, color.g, color.b, light->Atten()};
        Shader::Globals().SetColor(PropertyId(zoe_lightColors[slot]), lightColors[slot]);
        Shader::Globals().SetVector(PropertyId(zoe_lightPositions[slot]), Vector4(lightPositions[slot], 0));
    }
}

void LightXManager::OnDisable() {
    // Only the switch changes; the lights keep their slots and are sent again after the next
    // enable.
    EnableLightX(false);
}

void LightXManager::OnDestroy() {
    // Only the instance clears it: a scene loaded before the old one goes keeps its own manager.
    if (s_instance == Ref<LightXManager>(this))
        s_instance = {};
}

}  // namespace velk
