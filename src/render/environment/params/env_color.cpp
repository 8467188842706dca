/*
 * Derives the character, skin and effect colours from one scene tint and writes them with the tint
 * as shader globals. The derived colours are not stored but worked out when applied, so combining
 * and blending touch just the scene colour and its three factors. Overlays must be combined onto a
 * base before applying, since nothing here checks the queue when writing.
 */
#include "render/environment/params/env_color.h"

#include <cmath>

#include "base/math/scalar.h"
#include "render/environment/params/queue.h"
#include "runtime/graphics/device/command_buffer.h"

namespace velk::ES {
namespace {

// Mixes the tint with its own grey, then scales by the intensity. With saturate 0.5 and intensity
// 2 each channel becomes channel × 1 + grey × 1; with saturate 0 all three equal grey × intensity.
Color Saturated(const EnvColor& set, float saturate) {
    const float grey = set.m_SceneColor.Grayscale();
    const float intensity = set.m_CharacterIntensity;
    Color color = set.m_SceneColor * (saturate * intensity) + Color::White() * (grey * (1 - saturate) * intensity);
    // The intensity must not reach the alpha, so it is put back from the scene colour.
    color.a = set.m_SceneColor.a;
    return color;
}

}  // namespace

Color EnvColor::m_CharacterColor() const {
    return Saturated(*this, m_CharacterSaturate);
}

Color EnvColor::m_SkinColor() const {
    // The factors multiply: 0.5 for characters and 0.5 for skin leave skin a quarter of the tint.
    return Saturated(*this, m_CharacterSaturate * m_SkinSaturate);
}

Color EnvColor::m_EffectColor() const {
    Color color = Color::White() * std::pow(m_SceneColor.Grayscale(), 0.9f);
    color.a = m_SceneColor.a;
    return color;
}

EnvColor EnvColor::DefaultQueue(int queue) {
    EnvColor set;
    set.m_Queue = queue;
    return set;
}

void EnvColor::CombineWith(const EnvColor& base) {
    // The result takes the lower queue, so an overlay at 2 folded onto a base at 0 counts as a
    // base from then on.
    m_Queue = std::min(m_Queue, base.m_Queue);
    m_SceneColor = m_SceneColor * base.m_SceneColor;
    m_CharacterIntensity *= base.m_CharacterIntensity;
    m_CharacterSaturate *= base.m_CharacterSaturate;
    m_SkinSaturate *= base.m_SkinSaturate;
}

void EnvColor::CheckAndCombineQueue(EnvColor& a, EnvColor& b) {
    CombineByQueue(a, b);
}

EnvColor EnvColor::Lerp(EnvColor a, EnvColor b, float t) {
    CheckAndCombineQueue(a, b);
    if (t <= 0)
        return a;
    if (t >= 1)
        return b;
    EnvColor set;
    set.m_Queue = a.m_Queue;
    set.m_SceneColor = Math::Lerp(a.m_SceneColor, b.m_SceneColor, t);
    set.m_CharacterIntensity = Math::Lerp(a.m_CharacterIntensity, b.m_CharacterIntensity, t);
    set.m_CharacterSaturate = Math::Lerp(a.m_CharacterSaturate, b.m_CharacterSaturate, t);
    set.m_SkinSaturate = Math::Lerp(a.m_SkinSaturate, b.m_SkinSaturate, t);
    return set;
}

void EnvColor::ApplyParams(CommandBuffer& buffer) const {
    ApplyParams(buffer, {0, 0, 0, 0});
}

void EnvColor::ApplyParams(CommandBuffer& buffer, Color added) const {
    static const PropertyId scene(Param_GlobalSceneColor), character(Param_GlobalCharacterColor),
        skin(Param_GlobalSkinColor), effect(Param_GlobalEffectColor);
    buffer.SetGlobalColor(scene, m_SceneColor + added);
    buffer.SetGlobalColor(character, m_CharacterColor() + added);
    buffer.SetGlobalColor(skin, m_SkinColor() + added);
    // The effect colour is written without the added colour.
    buffer.SetGlobalColor(effect, m_EffectColor());
}

}  // namespace velk::ES
