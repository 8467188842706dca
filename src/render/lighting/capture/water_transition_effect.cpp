/*
 * Runs a timed noise distortion over the camera's picture. Each update advances a clock and turns
 * it into a strength; the render call passes that strength to a material built on demand and draws
 * through it. Disabling destroys the material, and the next render call builds another.
 */
#include "render/lighting/capture/water_transition_effect.h"

#include "runtime/assets/built_in.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/scene/time.h"
#include "runtime/system/screen.h"

namespace velk {

void WaterTransitionEffect::OnStart() {
    _CurShader = Shader::Find(name1);
    _NoiseTex = BuiltIn::Load<Texture2D>("WaterTransition");
}

const Ref<Material>& WaterTransitionEffect::CurMaterial() {
    // Made again after each disable, so the noise is set whenever one is made.
    if (!_CurMaterial && _CurShader) {
        _CurMaterial = MakeRef<Material>(_CurShader);
        _CurMaterial->SetTexture("_NoiseTex", _NoiseTex);
    }
    return _CurMaterial;
}

void WaterTransitionEffect::OnUpdate() {
    if (FadeNow) {
        _time = 0;
        FadeNow = false;
    }
    _time += Time::DeltaTime();
    // The rise takes a third of the time and the fall two thirds. With a FadeTime of 1 and a
    // NoiseMax of 0.3, the peak comes at 0.333, and at 0.5 the strength is 0.3 * (1 - 0.167 /
    // 0.667) = 0.225. A FadeTime of 0 reaches neither division.
    const float rise = FadeTime / 3;
    if (_time > 0 && _time < rise)
        NoiseFactor = NoiseMax * _time / rise;
    else if (_time >= rise && _time < FadeTime)
        NoiseFactor = NoiseMax * (1 - (_time - rise) / (FadeTime - rise));
    else if (_time >= FadeTime && NoiseFactor != 0)
        NoiseFactor = 0;
}

void WaterTransitionEffect::OnRenderWaterTranstion(const Ref<RenderTexture>& source,
                                                   const Ref<RenderTexture>& destination) {
    GraphicsDevice& device = GraphicsDevice::Current();
    const Ref<Material>& material = CurMaterial();
    if (!material) {
        device.Blit(source, destination);
        return;
    }
    material->SetFloat("_NoiseFactor", NoiseFactor);
    RenderTextureDescriptor descriptor{Screen::Width, Screen::Height, 0, RenderTextureFormat::ARGB32};
    const Ref<RenderTexture> temporary = RenderTexture::GetTemporary(descriptor);
    device.Blit(source, temporary, material);
    device.Blit(temporary, destination);
    RenderTexture::ReleaseTemporary(temporary);
}

void WaterTransitionEffect::OnDisable() {
    if (_CurMaterial)
        DestroyNow(_CurMaterial);
    _CurMaterial = nullptr;
}

}  // namespace velk
