#pragma once

#include "runtime/graphics/quality_settings.h"

namespace velk {

class Camera;
class Light;

/// What the main light's shadows are for one camera's draw, resolved from the engine's `QualitySettings`, the pipeline
/// in force (`RenderPipelineAsset::current`) and the light itself. This is the one place that reads the shadow values
/// of either; everything that draws or tunes the main light's shadows goes through it.
///
/// The two stores carry the same settings and are written by different quality code, and the later write wins. So
/// for each setting that both carry (on or off, soft edges allowed, distance, cascades, map resolution), the store
/// whose value changed last is in force. A change is seen at the next resolve (each camera's draw); until either store
/// changes a setting, the pipeline's own value holds, and without a pipeline the engine's. When both change between
/// two resolves, the pipeline's wins. Projection and the shadow-mask mode are only the engine's. The light adds its
/// own terms: no shadows when it casts none, hard edges when it asks for hard ones. Main thread only.
struct ShadowSettings {
    /// Whether the map is drawn at all.
    bool drawn = false;
    /// Filtered edges rather than one test a pixel.
    bool soft = false;
    /// 1, 2 or 4 slices of the view, each nearer one `Lighting::cascadeSplit` as deep as the next.
    int cascades = 1;
    /// How far from the camera shadows reach, in metres, at most the camera's far plane.
    float distance = 0;
    /// The map's width in texels: 256 to 4096.
    int resolution = 2048;
    ShadowProjection projection = ShadowProjection::StableFit;
    /// How the probes' baked share of the main light's shadow goes with the real-time one: under the plain shadow mask
    /// both darken the light everywhere; under the distance shadow mask the real-time shadow stands in for the baked
    /// one as far as it reaches, and the baked one darkens the light beyond. Only the engine's.
    ShadowmaskMode shadowmask = ShadowmaskMode::Shadowmask;

    /// The settings for `camera`'s draw, with `light` as the main light (none: not drawn).
    static ShadowSettings For(const Camera& camera, const Light* light);

    /// The map's width for an engine resolution level.
    static int MapSize(ShadowResolution resolution);
    /// 1, 2 or 4 from any count (0 and below: 1; 3: 2; above 4: 4).
    static int CascadeCount(int count);
    /// Starts over as if neither store had been written: the pipeline's values hold again.
    static void Forget();
};

}  // namespace velk
