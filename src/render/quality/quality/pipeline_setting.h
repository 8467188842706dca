#pragma once

#include "runtime/graphics/pipeline/render_pipeline_asset.h"
#include "runtime/scene/component.h"

namespace velk::Quarv {

/// Reads and writes the settings of the pipeline in force, for developer panels and game code. Without a pipeline
/// the getters give fixed values and the setters do nothing. Setters write values unchanged (enums as numbers).
/// Main thread only.
class PipelineSetting {
public:
    /// Made on first use, with the pipeline in force then.
    static PipelineSetting& Instance();
    /// Forgets the accessor, for tests.
    static void ResetInstance();

    PipelineSetting() : m_PipelineAsset(RenderPipelineAsset::current) {}

    bool NotReady() const { return !m_PipelineAsset; }

    bool GetRequireDepthTexture() const;
    void SetRequireDepthTexture(bool value);
    bool GetRequireOpaqueTexture() const;
    void SetRequireOpaqueTexture(bool value);
    int GetOpaqueDownsampling() const;
    void SetOpaqueDownsampling(int value);
    bool GetSupportsTerrainHoles() const;
    void SetSupportsTerrainHoles(bool value);
    bool GetHDR() const;
    void SetHDR(bool value);
    int GetMSAA() const;
    void SetMSAA(int value);
    float GetRenderScale() const;
    void SetRenderScale(float value);
    bool GetMainLightShadowsSupported() const;
    void SetMainLightShadowsSupported(bool value);
    int GetMainLightShadowmapResolution() const;
    void SetMainLightShadowmapResolution(int value);
    int GetAdditionalLightsRenderingMode() const;
    void SetAdditionalLightsRenderingMode(int value);
    int GetAdditionalLightsPerObjectLimit() const;
    void SetAdditionalLightsPerObjectLimit(int value);
    float GetShadowDistance() const;
    void SetShadowDistance(float value);
    int GetShadowCascades() const;
    void SetShadowCascades(int value);
    bool GetSoftShadowsSupported() const;
    void SetSoftShadowsSupported(bool value);
    int GetColorGradingMode() const;
    void SetColorGradingMode(int value);
    int GetColorGradingLutSize() const;
    void SetColorGradingLutSize(int value);
    bool GetUsePipelineBatcher() const;
    void SetUsePipelineBatcher(bool value);
    bool GetSupportsDynamicBatching() const;
    void SetSupportsDynamicBatching(bool value);
    bool GetMixedLightingSupported() const;
    void SetMixedLightingSupported(bool value);

private:
    Ref<RenderPipelineAsset> m_PipelineAsset;
};

/// Makes the camera on its object draw a depth texture when it is enabled.
class EnableDepthInForwardCamera final : public Component {
private:
    void OnEnable() override;
};

}  // namespace velk::Quarv
