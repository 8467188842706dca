#pragma once

#include "base/math/color.h"
#include "runtime/assets/asset.h"

namespace velk {

// The numbers of the pipeline's choices. A field of one of these types holds any number written to it.
enum class Downsampling : int { None, _2xBilinear, _4xBox, _4xBilinear };
enum class MsaaQuality : int { Disabled = 1, _2x = 2, _4x = 4, _8x = 8 };
enum class ShadowResolutionSetting : int {
    _256 = 256,
    _512 = 512,
    _1024 = 1024,
    _2048 = 2048,
    _4096 = 4096,
};
enum class LightRenderingMode : int { Disabled, PerVertex = 2, PerPixel = 1 };
enum class ShadowCascadesOption : int { NoCascades, TwoCascades, FourCascades };
enum class ColorGradingMode : int { LowDynamicRange, HighDynamicRange };

/// The settings of the render pipeline that quality code reads and writes. Each camera's drawing follows the depth
/// and opaque textures (made for the cameras that draw for the screen while asked for here, else when the camera
/// asks), the opaque picture's downsampling, HDR (a float target for post-processing), `m_MSAA` and `m_RenderScale`
/// (cameras that clear for the screen), the shadow values (through `ShadowSettings`), the additional lights, mixed
/// lighting, colour grading and dynamic batching; the screen-space draws follow `m_UIRenderScale`. Terrain holes
/// are kept: no terrain here has any. Main thread only.
class RenderPipelineAsset final : public Asset {
public:
    /// The pipeline in force; empty when there is none.
    static inline Ref<RenderPipelineAsset> current;

    bool m_RequireDepthTexture = false;
    bool m_RequireOpaqueTexture = false;
    Downsampling m_OpaqueDownsampling = Downsampling::_2xBilinear;
    bool m_SupportsTerrainHoles = true;
    bool m_SupportsHDR = true;
    MsaaQuality m_MSAA = MsaaQuality::Disabled;
    /// Of the screen's size; kept in 0.1 to 2 when drawn.
    float m_RenderScale = 1;
    float m_UIRenderScale = 1;
    bool m_MainLightShadowsSupported = true;
    ShadowResolutionSetting m_MainLightShadowmapResolution = ShadowResolutionSetting::_2048;
    LightRenderingMode m_AdditionalLightsRenderingMode = LightRenderingMode::PerPixel;
    int m_AdditionalLightsPerObjectLimit = 4;
    float m_ShadowDistance = 50;
    ShadowCascadesOption m_ShadowCascades = ShadowCascadesOption::NoCascades;
    /// 1 to 4.
    int m_ShadowCascadeCount = 1;
    bool m_SoftShadowsSupported = false;
    ColorGradingMode m_ColorGradingMode = ColorGradingMode::LowDynamicRange;
    int m_ColorGradingLutSize = 32;
    bool m_UsePipelineBatcher = true;
    bool m_SupportsDynamicBatching = false;
    bool m_MixedLightingSupported = true;

    /// A developer's view of overdraw: every scene draw adds `overdrawTint`, front or back, on a black background, so
    /// a pixel is as bright as the number of times it was drawn. Screen-space draws stay as they are.
    bool drawsOverdraw = false;
    Color overdrawTint{0.1f, 0.04f, 0.02f, 1};

    /// The picture's size in pixels for a screen of `width` x `height` at `scale`: each side rounded, at least 1.
    static int ScaledSide(int side, float scale);
    /// `m_RenderScale` (or `m_UIRenderScale`) of the current pipeline, 1 without one, kept in 0.1 to 2.
    static float CurrentRenderScale();
    static float CurrentUIRenderScale();
    /// Whether the current pipeline draws overdraw.
    static bool CurrentDrawsOverdraw() { return current && current->drawsOverdraw; }
};

}  // namespace velk
