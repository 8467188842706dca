#pragma once

#include "base/math/color.h"
#include "runtime/scene/ref.h"

namespace velk {
struct CommandBuffer;
class Light;
}  // namespace velk

namespace velk::ES {

struct EnvColor;

/// The environment's lighting: factors of the scene's main light and of the characters' fill light. A value;
/// queues as for `EnvColor`.
struct LightColor {
    static constexpr float FillLightSaturate = 0.5f;
    static constexpr float MainLightShadowRemainCoef = 0.8f;
    static constexpr float SceneGISpecBase = 0.25f;
    static constexpr float SceneGISpecRange = 0.75f;
    static constexpr float CharacterGISpecBase = 0.5f;
    static constexpr float CharacterGISpecRange = 0.75f;
    static constexpr float GISpecShadowCoef = 0.5f;
    static constexpr float GISpecShadowCoef_1 = 0.5f;

    static constexpr const char* Param_GlobalSceneMainLightColor = "_GlobalSceneMainLightColor";
    static constexpr const char* Param_GlobalCharacterMainLightColor = "_GlobalCharacterMainLightColor";
    static constexpr const char* Param_GlobalSkinMainLightColor = "_GlobalSkinMainLightColor";
    static constexpr const char* Param_GlobalCharacterFillLightDir = "_GlobalCharacterFillLightDir";
    static constexpr const char* Param_GlobalCharacterFillLightColor = "_GlobalCharacterFillLightColor";
    static constexpr const char* Param_GlobalSceneGISpecAdjust = "_GlobalSceneGISpecAdjust";
    static constexpr const char* Param_GlobalCharacterGISpecAdjust = "_GlobalCharacterGISpecAdjust";

    int m_Queue = 0;
    Color m_MainLightColor = Color::White();
    float m_MainLightIntensity = 1;
    /// An extra factor of the main light on characters.
    float m_CharacterIntensity = 1;
    /// On skin, on top of the character's.
    float m_SkinIntensity = 1;
    Color m_FillLightColor = Color::White();
    float m_FillLightIntensity = 1;

    static LightColor DefaultBase() { return {}; }
    static LightColor Default() { return {}; }
    static LightColor DefaultQueue(int queue);
    void ResetToDefaultBase() { *this = DefaultBase(); }
    void ResetToDefaultInQueue(int queue) { *this = DefaultQueue(queue); }

    /// The light's colour and intensity into the main-light fields; white and 1 without a light.
    void SetMainLight(const Ref<Light>& light);
    void SetFillLight(const Ref<Light>& light);

    /// Each value multiplied by the base's.
    void CombineWith(const LightColor& base);
    static void CheckAndCombineQueue(LightColor& a, LightColor& b);
    static LightColor Lerp(LightColor a, LightColor b, float t);

    /// The seven light globals from this set, the scene's main and fill lights (either may be missing) and the
    /// global colour `envColor`.
    void ApplyParams(CommandBuffer& buffer, const Ref<Light>& mainLight, const Ref<Light>& fillLight,
                     const EnvColor& envColor) const;
    /// The same from the parts of a global colour that it reads: the scene colour, the character intensity and the
    /// character colour.
    void ApplyParams(CommandBuffer& buffer, const Ref<Light>& mainLight, const Ref<Light>& fillLight, Color scene,
                     float characterIntensity, Color characterColor) const;
};

}  // namespace velk::ES
