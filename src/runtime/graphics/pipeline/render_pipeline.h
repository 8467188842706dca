#pragma once

#include <memory>
#include <vector>

#include "base/delegate.h"
#include "runtime/graphics/pipeline/render_context.h"
#include "runtime/graphics/pipeline/render_pass.h"

namespace velk {

/// The frame as a pipeline that the game extends. Each frame: `BeginFrame`; for every enabled game camera that is a
/// base, from the lowest depth up: `BeginCamera`, culling, the queued passes by event around the built-in steps
/// (the main light's shadow maps, clearing, opaque draws, the sky when the camera clears to it, transparent draws,
/// post-processing), `EndCamera`, then its overlays likewise; the screen-space draws; `EndFrame`. Handlers may
/// unsubscribe themselves or others while being raised. Main thread only.
struct RenderPipeline {
    static inline Action<RenderContext&> BeginFrame;
    static inline Action<RenderContext&, Camera&> BeginCamera;
    static inline Action<RenderContext&, Camera&> EndCamera;
    static inline Action<RenderContext&> EndFrame;

    /// Runs `Create`; a feature added twice is there once.
    static void AddFeature(std::shared_ptr<RendererFeature> feature);
    /// Runs `Dispose`.
    static void RemoveFeature(const std::shared_ptr<RendererFeature>& feature);
    static const std::vector<std::shared_ptr<RendererFeature>>& Features();

    /// Draws one camera with its overlays at once, enabled or not.
    static void RenderCamera(Camera& camera);
    /// Draws the frame now; the frame loop calls it once `Start` has run.
    static void RenderFrame();

    /// A point light's attenuation term for its range is mul / max(1, (range + add)²), from the pair (add, mul):
    /// `pointLightRangePair` while the optimisation is on, else (0, 1).
    static inline bool pointLightRangeOptimization = false;
    static inline Vector2 pointLightRangePair{0, 1};
    static Vector2 PointLightRangePair();
    static float PointLightAttenuationTerm(float range);

    /// Per-light colour adjustments: a light's colour in the frame's light table is multiplied by its factor.
    /// Whoever replaces the scene's lights clears them, so that no stale factor outlives its light.
    static void SetLightColorAdjustment(const Light& light, Color factor);
    /// White for a light without one.
    static Color LightColorAdjustment(const Light& light);
    static void ClearLightColorAdjustments();
};

/// A step that each frame gets a camera's finished picture and writes its own in its place. It acts for the camera
/// on its object while it is enabled, in the order they were enabled. Main thread only.
class ImageEffect : public Component {
public:
    /// `destination` is the next effect's source, or the camera's target (empty for the screen). The picture is
    /// that of the camera and its overlays; nothing is drawn into `destination` unless the effect draws it.
    virtual void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) = 0;

protected:
    /// A derived class that has its own calls these.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace velk
