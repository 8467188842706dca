/*
 * Draws light shafts for the current `OvelMainLight` as a screen effect. `Render` projects the
 * light, switches the keyword to match, fills the library's shared material and hands over to
 * `RenderOneLight`, which records a shaft pass, a number of blur passes and a final pass into the
 * destination. The marker is fetched again on each call, so a change of light takes effect at the
 * next render.
 */
#include "render/environment/light_shafts/ovel_volumetric_lighting.h"

#include <cmath>

#include "render/environment/light_shafts/ovel_main_light.h"
#include "render/environment/light_shafts/ovel_shader_ids.h"
#include "render/lighting/post_processing/quarv_library.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/pipeline/render_context.h"
#include "runtime/graphics/resources/material.h"

namespace velk::Ovel {
namespace {

const PropertyId& TempTarget1() {
    static const PropertyId id("_OvelVolumetricLightingTempRT1");
    return id;
}

const PropertyId& TempTarget2() {
    static const PropertyId id("_OvelVolumetricLightingTempRT2");
    return id;
}

const PropertyId CAMERA_FAR_CLIP{"_CameraFarClip"};

int ShaftSide(float ratio, int side) {
    return Math::FloorToInt(ratio * static_cast<float>(side) / 8) * 8;
}

}  // namespace

// Returns true when a marker exists and its light passes the view test, false otherwise. It also
// refreshes `mainLight`, which `Render` dereferences only after a true result.
bool OvelVolumetricLighting::AllMainLightsOutOfView(const Camera& camera, Vector2& screen) {
    mainLight = OvelMainLight::mainLight;
    screen = {};
    if (!mainLight)
        return false;
    return mainLight->UpdateViewPosition(camera, screen);
}

void OvelVolumetricLighting::PrepareOneLight(const OvelMainLight& marker, Material& material,
                                             float shaderStrength) const {
    material.SetVector(OvelShaderIDs::MainLightViewPosition, {marker.GetViewPosition(), 0});
    material.SetFloat(OvelShaderIDs::DepthThreshold, marker.depthThreshold);
    material.SetFloat(OvelShaderIDs::LightingRadius, marker.lightingRadius);
    material.SetFloat(OvelShaderIDs::LightingSampleWeight, marker.lightingSampleWeight);
    material.SetFloat(OvelShaderIDs::LightingDecay, marker.lightingDecay);
    material.SetFloat(OvelShaderIDs::LightingIntensity, marker.lightingIntensity);
    material.SetColor(OvelShaderIDs::LightingColor, marker.lightingColor());
    material.SetFloat(OvelShaderIDs::SampleNum, static_cast<float>(sampleNum.Value()));
    material.SetFloat(OvelShaderIDs::SampleDensity, sampleDensity.Value());
    material.SetFloat(OvelShaderIDs::Strength, shaderStrength);
}

bool OvelVolumetricLighting::Render(RenderParams& params, RenderingData& renderingData) {
    const QuarvPostProcessDataLibrary* lib = QuarvLibraryOf(params);
    if (!lib || !lib->volumeLight || !renderingData.camera)
        return false;
    Vector2 screen;
    if (!AllMainLightsOutOfView(*renderingData.camera, screen)) {
        params.cmd->DisableKeyword(KEYWORD);
        return false;
    }
    params.cmd->EnableKeyword(KEYWORD);
    // The shafts find the sky by the camera's depth, which it makes from its next frame on.
    renderingData.camera->depthTexture = true;
    lib->volumeLight->SetFloat(CAMERA_FAR_CLIP, renderingData.camera->farClip);
    // Falls to 0 at the screen's edges and below 0 beyond them.
    const float edge = std::min(1 - 2 * std::abs(screen.x - 0.5f), 1 - 2 * std::abs(screen.y - 0.5f));
    // The curve `scaled * (2 - scaled)` rises quickly and flattens towards 1: 0.5 gives 0.75 and 1
    // gives 1. Above 1 it falls again, reaching 0 at 2.
    const float scaled = edge * strength.Value();
    PrepareOneLight(*mainLight, *lib->volumeLight, scaled * (2 - scaled));
    RenderOneLight(params, lib->volumeLight, ShaftSide(renderTextureRatio.Value(), params.descriptor.width),
                   ShaftSide(renderTextureRatio.Value(), params.descriptor.height));
    return true;
}

void OvelVolumetricLighting::RenderOneLight(RenderParams& params, const Ref<Material>& material, int width,
                                            int height) const {
    CommandBuffer& cmd = *params.cmd;
    cmd.BeginSample("Volumetric Lighting");
    RenderTextureDescriptor descriptor = params.descriptor;
    descriptor.width = std::max(width, 1);
    descriptor.height = std::max(height, 1);
    descriptor.filterMode = FilterMode::Bilinear;
    // Both targets share one descriptor, so they can trade places as source and destination of the
    // blur.
    PropertyId newest = TempTarget1(), other = TempTarget2();
    cmd.GetTemporaryTarget(newest, descriptor);
    cmd.GetTemporaryTarget(other, descriptor);
    cmd.Blit(RenderTargetId(params.src), RenderTargetId(newest), material, 0);
    // Each pass reads the latest image and writes the other target, then the swap makes `newest`
    // name the result. With no blur passes, `newest` is still the output of pass 0.
    for (int i = 0; i < blurNum.Value(); ++i) {
        cmd.Blit(RenderTargetId(newest), RenderTargetId(other), material, 1);
        std::swap(newest, other);
    }
    cmd.SetGlobalTarget(OvelShaderIDs::VolumetricLightingTex, RenderTargetId(newest));
    // Reads the original image again as its source; the shafts reach it through the global texture
    // set just above, so both temporary targets must live until this is recorded.
    cmd.Blit(RenderTargetId(params.src), RenderTargetId(params.dst), material, 2);
    // Released by their fixed ids, since after an odd number of swaps the local names are
    // exchanged.
    cmd.ReleaseTemporaryTarget(TempTarget1());
    cmd.ReleaseTemporaryTarget(TempTarget2());
    cmd.EndSample("Volumetric Lighting");
}

}  // namespace velk::Ovel
