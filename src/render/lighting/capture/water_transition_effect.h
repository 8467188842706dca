#pragma once

#include <string>

#include "runtime/scene/component.h"

namespace velk {

class Material;
class RenderTexture;
class Shader;
class Texture2D;

/// Distorts the camera's picture with a noise texture whose strength rises over the first third of `FadeTime` and
/// falls over the rest, once after it starts and again whenever `FadeNow` is set; for passing through water. Its
/// owner hands it the camera's pictures.
class WaterTransitionEffect final : public Component {
public:
    /// Without the shader, a plain copy.
    void OnRenderWaterTranstion(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination);
    /// Made on first use from the shader, with the noise texture; none without the shader.
    const Ref<Material>& CurMaterial();

    Ref<Shader> _CurShader;
    Ref<Texture2D> _NoiseTex;
    float NoiseFactor = 0;
    float NoiseMax = 0.3f;
    std::string name1 = "ZoE/WaterTransition";
    float _OriginLightFaceScale = 1;
    float _ScaleScale = 1;
    float MaxAddScale = 2;
    float FadeTime = 1;
    float _time = 0;
    bool FadeNow = false;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

    Ref<Material> _CurMaterial;
};

}  // namespace velk
