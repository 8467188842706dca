#pragma once

#include "render/environment/params/env_color.h"
#include "render/environment/params/fog.h"
#include "render/environment/params/light_color.h"
#include "render/environment/params/sky_box.h"

namespace velk {
class Light;
class MeshRenderer;
class Skybox;
}  // namespace velk

namespace velk::ES {

/// One complete environment: global colour, lighting, fog and sky. A value, copied freely.
struct ComEnvir {
    EnvColor m_EnvColor;
    LightColor m_LightColor;
    Fog m_Fog;
    SkyBox m_SkyBox;

    static ComEnvir DefaultBase() { return {}; }
    static ComEnvir Default() { return {}; }
    static ComEnvir DefaultQueue(int queue);
    void ResetToDefaultBase() { *this = DefaultBase(); }
    void ResetToDefaultInQueue(int queue) { *this = DefaultQueue(queue); }

    /// The four parts in order.
    void CombineWith(const ComEnvir& base);
    static void CheckAndCombineQueue(ComEnvir& a, ComEnvir& b);
    static ComEnvir Lerp(ComEnvir a, ComEnvir b, float t);
};

/// The scene's lights that the lighting acts on.
struct LightData {
    Ref<Light> m_MainLight;
    /// The characters' fill light.
    Ref<Light> m_FillLight;

    void Reset() { *this = {}; }
};

/// The scene objects that the sky acts on.
struct SkyBoxData {
    Ref<Skybox> m_Skybox;
    Ref<MeshRenderer> m_Sun;
    Ref<MeshRenderer> m_Hill;

    void Reset() { *this = {}; }
};

}  // namespace velk::ES
