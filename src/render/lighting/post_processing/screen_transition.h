#pragma once

#include "render/lighting/post_processing/post_process_component_base.h"

namespace velk {

class Texture;
class Texture2D;

/// Full-screen fades of a colour or of up to three textured layers, optionally shaped by a template map, done in
/// the final combined step.
class ScreenTransition final : public PostProcessComponentBase {
public:
    static constexpr std::string_view NAME = "ScreenTransition";

    /// One layer as the shader gets it.
    struct LayerData {
        /// `texture` counts only when it is a plain 2D texture and the layer shows (alpha at least 0.001); without
        /// one the layer samples white.
        LayerData(const Ref<Texture>& texture, bool keepAspect, Color color, Vector4 scaleOffset, float strength,
                  float aspect);

        /// Sets the colour, and the texture with its tiling when it has one or `forceSetTex`.
        void SetMtrLayer(Material& material, PropertyId colorId, PropertyId texId, PropertyId tilingId,
                         bool forceSetTex) const;

        Color c;
        Ref<Texture2D> tex;
        Vector4 st;
        bool hasTex = false;
    };

    ScreenTransition();

    EPostProcessRenderQueue GetRenderQueue() const override { return EPostProcessRenderQueue::BeforePostProcess; }
    bool IsActive() const override { return active && strength.Value() > 0.01f; }
    bool NeedSwapBuffer() const override { return false; }
    bool Render(RenderParams& params, RenderingData& renderingData) override;

    ClampedFloatParameter strength{0, 0, 1};
    ObjectParameter<Texture> templateMap;
    VectorParameter templateMapScaleOffset{{1, 1, 0, 0}};
    BoolParameter templateMapKeepAspect{false};
    ColorParameter color1{{1, 1, 1, 1}};
    ObjectParameter<Texture> texture1;
    VectorParameter texture1ScaleOffset{{1, 1, 0, 0}};
    BoolParameter texture1KeepAspect{false};
    ColorParameter color2{{1, 1, 1, 0}};
    ObjectParameter<Texture> texture2;
    VectorParameter texture2ScaleOffset{{1, 1, 0, 0}};
    BoolParameter texture2KeepAspect{false};
    ColorParameter color3{{1, 1, 1, 0}};
    ObjectParameter<Texture> texture3;
    VectorParameter texture3ScaleOffset{{1, 1, 0, 0}};
    BoolParameter texture3KeepAspect{false};
    ColorParameter color4{{1, 1, 1, 0}};
    /// Not read by this component.
    ClampedFloatParameter fadeDistance{0.5f, 0.01f, 1};
    ClampedFloatParameter openPercent{1, 0, 1};
};

}  // namespace velk
