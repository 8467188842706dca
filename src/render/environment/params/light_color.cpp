/*
 * Turns the scene's main and fill lights, the light factors and the global colour into the shader
 * globals for scene, character and skin lighting. The factors scale the lights passed in and do
 * not replace them, so a neutral set leaves the main light as it is. When applied, the fill light
 * is worked out before the character and skin colours, because their alpha depends on its
 * brightness. Combining and blending work on the factors alone and never read a light.
 */
#include "render/environment/params/light_color.h"

#include <algorithm>

#include "base/math/scalar.h"
#include "render/environment/params/env_color.h"
#include "render/environment/params/queue.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/device/command_buffer.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk::ES {
namespace {

/// The share of light that stays in shadow. Without a fill light both are 0, and a black colour then gives 0 rather
/// than 0 / 0, which would spread through every shader that reads it.
float ShadowRemain(float k, float h, const Color& color) {
    // With k 0.4 and h 0.5, a colour of grey 2 gets 0.2, and one of grey 0.1 gets 0.8 instead of
    // 4. The floor h thus caps the share for dim colours.
    const float divisor = std::max(h, color.Grayscale());
    return divisor > 0 ? k / divisor : 0;
}

}  // namespace

LightColor LightColor::DefaultQueue(int queue) {
    LightColor set;
    set.m_Queue = queue;
    return set;
}

// ApplyParams multiplies these fields by the light it is given, so passing it the same light
// counts the light twice: intensity 2 acts as 4.
void LightColor::SetMainLight(const Ref<Light>& light) {
    m_MainLightColor = light ? light->color : Color::White();
    m_MainLightIntensity = light ? light->intensity : 1;
}

void LightColor::SetFillLight(const Ref<Light>& light) {
    m_FillLightColor = light ? light->color : Color::White();
    m_FillLightIntensity = light ? light->intensity : 1;
}

void LightColor::CombineWith(const LightColor& base) {
    m_Queue = std::min(m_Queue, base.m_Queue);
    m_MainLightColor = m_MainLightColor * base.m_MainLightColor;
    m_MainLightIntensity *= base.m_MainLightIntensity;
    m_CharacterIntensity *= base.m_CharacterIntensity;
    m_SkinIntensity *= base.m_SkinIntensity;
    m_FillLightColor = m_FillLightColor * base.m_FillLightColor;
    m_FillLightIntensity *= base.m_FillLightIntensity;
}

void LightColor::CheckAndCombineQueue(LightColor& a, LightColor& b) {
    CombineByQueue(a, b);
}

LightColor LightColor::Lerp(LightColor a, LightColor b, float t) {
    CheckAndCombineQueue(a, b);
    if (t <= 0)
        return a;
    if (t >= 1)
        return b;
    LightColor set;
    set.m_Queue = a.m_Queue;
    // Colour and intensity are blended apart, so their product is not a straight blend: from white
    // at 1 to black at 3, halfway gives 0.5 × 2 = 1, not 0.5.
    set.m_MainLightColor = Math::Lerp(a.m_MainLightColor, b.m_MainLightColor, t);
    set.m_MainLightIntensity = Math::Lerp(a.m_MainLightIntensity, b.m_MainLightIntensity, t);
    set.m_CharacterIntensity = Math::Lerp(a.m_CharacterIntensity, b.m_CharacterIntensity, t);
    set.m_SkinIntensity = Math::Lerp(a.m_SkinIntensity, b.m_SkinIntensity, t);
    set.m_FillLightColor = Math::Lerp(a.m_FillLightColor, b.m_FillLightColor, t);
    set.m_FillLightIntensity = Math::Lerp(a.m_FillLightIntensity, b.m_FillLightIntensity, t);
    return set;
}

void LightColor::ApplyParams(CommandBuffer& buffer, const Ref<Light>& mainLight, const Ref<Light>& fillLight,
                             const EnvColor& envColor) const {
    ApplyParams(buffer, mainLight, fillLight, envColor.m_SceneColor, envColor.m_CharacterIntensity,
                envColor.m_CharacterColor());
}

void LightColor::ApplyParams(CommandBuffer& buffer, const Ref<Light>& mainLight, const Ref<Light>& fillLight,
                             Color scene, float characterIntensity, Color characterColor) const {
    static const PropertyId sceneMain(Param_GlobalSceneMainLightColor),
        characterMain(Param_GlobalCharacterMainLightColor), skinMain(Param_GlobalSkinMainLightColor),
        fillDir(Param_GlobalCharacterFillLightDir), fillColor(Param_GlobalCharacterFillLightColor),
        sceneSpec(Param_GlobalSceneGISpecAdjust), characterSpec(Param_GlobalCharacterGISpecAdjust);

    // The fill colour is divided by this grey; the floor keeps a black scene from dividing by 0.
    const float sceneGrey = std::max(0.001f, scene.Grayscale());

    // A missing main light counts as white, so the factors alone light the scene, while one that
    // is present but switched off gives black.
    Color mainBase = Color::White();
    if (mainLight)
        mainBase = mainLight->IsActiveAndEnabled() ? mainLight->color * mainLight->intensity : Color::Black();
    const Color main = mainBase * (m_MainLightColor * m_MainLightIntensity);

    Color fill = Color::Black();
    float shadowRemain = 0, fillShare = 0;
    if (fillLight && fillLight->GetSceneObject()->ActiveInHierarchy()) {
        // The fill follows the main light's intensity factor, so dimming the main light through
        // this set dims the fill by the same ratio.
        const float intensity = fillLight->intensity * characterIntensity * m_MainLightIntensity *
                                m_CharacterIntensity * m_FillLightIntensity;
        // Half the fill takes the scene's hue and half stays white. Dividing by the scene's grey
        // removes its brightness: at intensity 2 a plain grey scene of 0.4 gives 0.4 × (1 / 0.4) +
        // 1 = 2, the same as a white one.
        fill = (scene * (intensity * FillLightSaturate / sceneGrey) +
                Color::White() * (intensity - intensity * FillLightSaturate)) *
               (fillLight->color * m_FillLightColor);
        fill.a = 1;
        shadowRemain = fill.Grayscale() * MainLightShadowRemainCoef;
        // As the floor in ShadowRemain, this limits the share to 0.8 / scene grey, whatever the
        // fill's brightness.
        fillShare = sceneGrey * fill.Grayscale();
    }

    Color sceneMainColor = main * scene;
    sceneMainColor.a = 1;
    buffer.SetGlobalColor(sceneMain, sceneMainColor);

    Color character = main * characterColor * m_CharacterIntensity;
    // The alpha carries the shadow share, not opacity. Above the floor, share × grey equals 0.8 of
    // the fill's grey, so a brighter main light does not brighten the shadow.
    character.a = ShadowRemain(shadowRemain, fillShare, character);
    buffer.SetGlobalColor(characterMain, character);

    Color skin = character * m_SkinIntensity;
    // Worked out anew from skin's own grey, since the copy above starts from the character's
    // alpha.
    skin.a = ShadowRemain(shadowRemain, fillShare, skin);
    buffer.SetGlobalColor(skinMain, skin);

    // The light's local -Z axis turned into world space. It is sent even when the fill is
    // inactive, as the black fill colour already removes its effect.
    const Vector3 direction = fillLight ? fillLight->GetTransform()->Rotation() * Vector3(0, 0, -1) : Vector3(0, 0, -1);
    buffer.SetGlobalVector(fillDir, {direction, 0});
    buffer.SetGlobalColor(fillColor, fill);

    // Follows this set's factors alone, not the scene light. A neutral set gives 0.75 × 0.5 =
    // 0.375 and, with the base, 0.625.
    const float sceneSpecular =
        m_MainLightColor.Grayscale() * m_MainLightIntensity * SceneGISpecRange * GISpecShadowCoef;
    buffer.SetGlobalVector(sceneSpec, {sceneSpecular, sceneSpecular + SceneGISpecBase, 0, 0});
    // Also scaled by the character factor; a neutral set gives 0.375 and 0.875. At intensity 0 the
    // second value stays at its base of 0.5.
    const float characterSpecular = m_MainLightColor.Grayscale() * m_MainLightIntensity * m_CharacterIntensity *
                                    CharacterGISpecRange * GISpecShadowCoef_1;
    buffer.SetGlobalVector(characterSpec, {characterSpecular, characterSpecular + CharacterGISpecBase, 0, 0});
}

}  // namespace velk::ES
