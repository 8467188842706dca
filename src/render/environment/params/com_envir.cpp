#include "render/environment/params/com_envir.h"

#include "base/reflection/describe.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/components/skybox.h"

namespace velk::ES {

VELK_REGISTER_TYPE(LightData, "ES.LightData")
    .Field("m_MainLight", &LightData::m_MainLight)
    .Field("m_FillLight", &LightData::m_FillLight);
VELK_REGISTER_TYPE(SkyBoxData, "ES.SkyBoxData")
    .Field("m_Skybox", &SkyBoxData::m_Skybox)
    .Field("m_Sun", &SkyBoxData::m_Sun)
    .Field("m_Hill", &SkyBoxData::m_Hill);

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
    CheckAndCombineQueue(a, b);
    if (t <= 0)
        return a;
    if (t >= 1)
        return b;
    return {EnvColor::Lerp(a.m_EnvColor, b.m_EnvColor, t), LightColor::Lerp(a.m_LightColor, b.m_LightColor, t),
            Fog::Lerp(a.m_Fog, b.m_Fog, t), SkyBox::Lerp(a.m_SkyBox, b.m_SkyBox, t)};
}

}  // namespace velk::ES
