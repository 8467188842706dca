#pragma once

#include <array>
#include <memory>

#include "render/lighting/blurs/layer_def.h"
#include "render/lighting/post_processing/post_process_component_base.h"

namespace velk {

class LayerRenderer;
class Texture;

/// A blur of the whole picture whose radius reaches hundreds of pixels at a cost that grows slowly with it: plain
/// (its strength shaped over the screen by up to two maps), directional along an angle, or radial around a point
/// with a clear centre. Game code drives it through its parameters.
class Blurs final : public PostProcessComponentBase {
public:
    static constexpr std::string_view NAME = "Blurs";

    enum class BlurType { Blur = 1, DirectionalBlur = 2, RadialBlur = 3 };
    using BlurTypeParameter = EnumParameter<BlurType>;

    /// The plain blur's layers; row 0 only serves as the layer before layer 1.
    static const std::array<LayerDef, 6> s_DefaultLayerDefs;

    Blurs();
    ~Blurs() override;

    EPostProcessRenderQueue GetRenderQueue() const override { return EPostProcessRenderQueue::BeforePostProcess; }
    bool IsActive() const override { return active && strength.Value() > 0.001f && maxRadius.Value() > 0.01f; }
    bool NeedSwapBuffer() const override { return true; }
    /// False for a blur type outside 1 to 3, or without the library or its material.
    bool Render(RenderParams& params, RenderingData& renderingData) override;

    /// `primary` when the device draws into it, else `secondary` when it does, else the default.
    static RenderTextureFormat SelectFormat(RenderTextureFormat primary, RenderTextureFormat secondary);

    BlurTypeParameter blurType{BlurType::Blur};
    ClampedFloatParameter strength{0, 0, 1};
    ClampedFloatParameter maxRadius{0.5f, 0, 1};
    /// Only a 2D texture counts.
    ObjectParameter<Texture> blurStrengthMap1;
    ClampedFloatParameter blurStrengthMap1Strength{1, 0, 1};
    VectorParameter blurStrengthMap1ScaleOffset{{1, 1, 0, 0}};
    BoolParameter blurStrengthMap1KeepAspect{false};
    ObjectParameter<Texture> blurStrengthMap2;
    ClampedFloatParameter blurStrengthMap2Strength{0, 0, 1};
    VectorParameter blurStrengthMap2ScaleOffset{{1, 1, 0, 0}};
    BoolParameter blurStrengthMap2KeepAspect{false};
    /// In degrees.
    ClampedFloatParameter blurDirectionAngle{0, 0, 180};
    /// A fraction of the screen.
    Vector2Parameter radialBlurCenterPos{{0.5f, 0.5f}};
    ClampedFloatParameter radialBlurClearRadius{0.15f, 0, 0.5f};
    ClampedFloatParameter radialBlurTransitionRadius{1, 0.2f, 1.5f};
    ClampedFloatParameter radialBlurOffsetPercent{0.2f, 0, 0.5f};

private:
    /// By blur type, 1 to 3.
    std::array<std::unique_ptr<LayerRenderer>, 3> m_Renderers;
};

}  // namespace velk
