/*
 * Handles the four parts of an environment, global colour, light, fog and sky, as one value, and
 * registers the fields of these types by name. Each operation passes the work to the same-named
 * operation of each part, so the rules for combining and blending live in the parts. A part
 * carries its own queue, so which side is folded onto which is decided part by part. A blend first
 * brings both sides to matching queues and looks at t afterwards.
 */
#include "render/environment/params/com_envir.h"

#include "base/reflection/describe.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/components/skybox.h"
#include "runtime/graphics/resources/texture.h"

namespace velk::ES {

// The name strings stand apart from the member pointers: renaming a member in C++ leaves its
// registered name as it was, and a new field stays unregistered until it gets a line here.
VELK_REGISTER_TYPE(EnvColor, "ES.EnvColor")
    .Field("m_Queue", &EnvColor::m_Queue)
    .Field("m_SceneColor", &EnvColor::m_SceneColor)
    .Field("m_CharacterIntensity", &EnvColor::m_CharacterIntensity)
    .Field("m_CharacterSaturate", &EnvColor::m_CharacterSaturate)
    .Field("m_SkinSaturate", &EnvColor::m_SkinSaturate);
VELK_REGISTER_TYPE(LightColor, "ES.LightColor")
    .Field("m_Queue", &LightColor::m_Queue)
    .Field("m_MainLightColor", &LightColor::m_MainLightColor)
    .Field("m_MainLightIntensity", &LightColor::m_MainLightIntensity)
    .Field("m_CharacterIntensity", &LightColor::m_CharacterIntensity)
    .Field("m_SkinIntensity", &LightColor::m_SkinIntensity)
    .Field("m_FillLightColor", &LightColor::m_FillLightColor)
    .Field("m_FillLightIntensity", &LightColor::m_FillLightIntensity);
VELK_REGISTER_TYPE(Fog, "ES.Fog")
    .Field("m_Queue", &Fog::m_Queue)
    .Field("m_Enabled", &Fog::m_Enabled)
    .Field("m_Start", &Fog::m_Start)
    .Field("m_DistanceEV", &Fog::m_DistanceEV)
    .Field("m_HeightEnabled", &Fog::m_HeightEnabled)
    .Field("m_HeightBase", &Fog::m_HeightBase)
    .Field("m_HeightDistanceEV", &Fog::m_HeightDistanceEV)
    .Field("m_FogColor", &Fog::m_FogColor);
VELK_REGISTER_TYPE(SkyBox, "ES.SkyBox")
    .Field("m_Queue", &SkyBox::m_Queue)
    .Field("m_SkyTex", &SkyBox::m_SkyTex)
    .Field("m_SkyColor", &SkyBox::m_SkyColor)
    .Field("m_CloudTex", &SkyBox::m_CloudTex)
    .Field("m_CloudColor", &SkyBox::m_CloudColor)
    .Field("m_SunTex", &SkyBox::m_SunTex)
    .Field("m_SunColor", &SkyBox::m_SunColor)
    .Field("m_SunSize", &SkyBox::m_SunSize)
    .Field("m_HillTex", &SkyBox::m_HillTex)
    .Field("m_HillColor", &SkyBox::m_HillColor)
    .Field("m_VolumeLightStrength", &SkyBox::m_VolumeLightStrength);
// The environment has no queue of its own; the queues are registered inside the four parts.
VELK_REGISTER_TYPE(ComEnvir, "ES.ComEnvir")
    .Field("m_EnvColor", &ComEnvir::m_EnvColor)
    .Field("m_LightColor", &ComEnvir::m_LightColor)
    .Field("m_Fog", &ComEnvir::m_Fog)
    .Field("m_SkyBox", &ComEnvir::m_SkyBox);
VELK_REGISTER_TYPE(LightData, "ES.LightData")
    .Field("m_MainLight", &LightData::m_MainLight)
    .Field("m_FillLight", &LightData::m_FillLight);
VELK_REGISTER_TYPE(SkyBoxData, "ES.SkyBoxData")
    .Field("m_Skybox", &SkyBoxData::m_Skybox)
    .Field("m_Sun", &SkyBoxData::m_Sun)
    .Field("m_Hill", &SkyBoxData::m_Hill);

// Gives all four parts the same queue, though nothing later forces them to stay equal.
ComEnvir ComEnvir::DefaultQueue(int queue) {
    return {EnvColor::DefaultQueue(queue), LightColor::DefaultQueue(queue), Fog::DefaultQueue(queue),
            SkyBox::DefaultQueue(queue)};
}

void ComEnvir::CombineWith(const ComEnvir& base) {
    m_EnvColor.CombineWith(base.m_EnvColor);
    m_LightColor.CombineWith(base.m_LightColor);
    m_Fog.CombineWith(base.m_Fog);
    m_SkyBox.CombineWith(base.m_SkyBox);
}

void ComEnvir::CheckAndCombineQueue(ComEnvir& a, ComEnvir& b) {
    EnvColor::CheckAndCombineQueue(a.m_EnvColor, b.m_EnvColor);
    LightColor::CheckAndCombineQueue(a.m_LightColor, b.m_LightColor);
    Fog::CheckAndCombineQueue(a.m_Fog, b.m_Fog);
    SkyBox::CheckAndCombineQueue(a.m_SkyBox, b.m_SkyBox);
}

ComEnvir ComEnvir::Lerp(ComEnvir a, ComEnvir b, float t) {
    // This comes before the tests on t so that the ends are resolved too: with a an overlay and b
    // a base, t = 0 returns a already combined onto b, not the bare factors.
    CheckAndCombineQueue(a, b);
    if (t <= 0)
        return a;
    if (t >= 1)
        return b;
    // The parts check the queues again for callers that blend a single part; here they already
    // match, so nothing is multiplied in twice.
    return {EnvColor::Lerp(a.m_EnvColor, b.m_EnvColor, t), LightColor::Lerp(a.m_LightColor, b.m_LightColor, t),
            Fog::Lerp(a.m_Fog, b.m_Fog, t), SkyBox::Lerp(a.m_SkyBox, b.m_SkyBox, t)};
}

}  // namespace velk::ES
