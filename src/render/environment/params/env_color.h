#pragma once

#include "base/math/color.h"

namespace velk {
struct CommandBuffer;
}

namespace velk::ES {

/// The environment's global colour: the scene's tint and how characters and skin take it. A value, copied freely.
/// Queue 0 holds absolute values; a higher queue holds factors that combine onto a lower one.
struct EnvColor {
    static constexpr const char* Param_GlobalSceneColor = "_GlobalSceneColor";
    static constexpr const char* Param_GlobalCharacterColor = "_GlobalCharacterColor";
    static constexpr const char* Param_GlobalSkinColor = "_GlobalSkinColor";
    static constexpr const char* Param_GlobalEffectColor = "_GlobalEffectColor";

    int m_Queue = 0;
    Color m_SceneColor = Color::White();
    float m_CharacterIntensity = 1;
    /// How much of the scene tint characters take: 0 grey, 1 the full tint.
    float m_CharacterSaturate = 1;
    /// A further factor for skin, on top of the character's.
    float m_SkinSaturate = 1;

    /// The scene tint as characters take it, brightened by `m_CharacterIntensity`; the scene colour's alpha.
    Color m_CharacterColor() const;
    Color m_SkinColor() const;
    /// White times the scene colour's grey to the power 0.9; the scene colour's alpha.
    Color m_EffectColor() const;

    static EnvColor DefaultBase() { return {}; }
    static EnvColor Default() { return {}; }
    /// A neutral overlay at queue `queue`.
    static EnvColor DefaultQueue(int queue);
    void ResetToDefaultBase() { *this = DefaultBase(); }
    void ResetToDefaultInQueue(int queue) { *this = DefaultQueue(queue); }

    /// Folds `base`, of a lower queue, into this overlay: each value is multiplied by the base's.
    void CombineWith(const EnvColor& base);
    /// Combines whichever has the higher queue onto the other, so that both hold absolute values.
    static void CheckAndCombineQueue(EnvColor& a, EnvColor& b);
    /// Both brought to one queue, then interpolated with `t` clamped to 0..1.
    static EnvColor Lerp(EnvColor a, EnvColor b, float t);

    /// "_GlobalSceneColor", "_GlobalCharacterColor", "_GlobalSkinColor" and "_GlobalEffectColor".
    void ApplyParams(CommandBuffer& buffer) const;
    /// The same with `added` added to the first three.
    void ApplyParams(CommandBuffer& buffer, Color added) const;
};

}  // namespace velk::ES
