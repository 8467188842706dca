#pragma once

#include <array>

#include "base/math/color.h"
#include "base/math/vector.h"
#include "runtime/scene/component.h"

namespace velk {

class LightX;

/// Up to eight extra point lights for the shaders, as "zoe_LightPosition0".."7" and "zoe_LightColor0".."7", switched
/// as a group by the keywords "ZoE_VLIGHT_ON" and "ZoE_VLIGHT_OFF". The last manager woken is the instance. Main
/// thread only.
class LightXManager final : public Component {
public:
    static constexpr int LIGHT_COUNT = 8;

    static const Ref<LightXManager>& Instance() { return s_instance; }
    /// The first free slot, or -1 without a manager or a free slot.
    static int Add(const Ref<LightX>& light);
    /// Frees the slot and blackens its colour; its position global stays.
    static void RemoveAt(int slot);

    void EnableLightX(bool enable);
    static void SwitchMacro(bool enable);
    bool IsLightXEnabled() const { return enableLightX; }
    const Ref<LightX>& LightAt(int slot) const { return mLights.at(static_cast<std::size_t>(slot)); }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    std::array<Ref<LightX>, LIGHT_COUNT> mLights;
    std::array<Vector3, LIGHT_COUNT> lightPositions{};
    std::array<Color, LIGHT_COUNT> lightColors{};
    std::array<int, LIGHT_COUNT> zoe_lightPositions{};
    std::array<int, LIGHT_COUNT> zoe_lightColors{};
    bool enableLightX = false;

    static inline Ref<LightXManager> s_instance;
};

}  // namespace velk
