/*
 * Holds the eye border's parameters and tells the post-processing when to run it; strength starts
 * at 0, so it stays inactive until that is raised.
 */
#pragma once

#include "render/lighting/post_processing/post_process_component_base.h"

namespace velk {

/// An eye-opening border, drawn by the final combined step.
class OpenEye final : public PostProcessComponentBase {
public:
    static constexpr std::string_view NAME = "OpenEye";

    OpenEye() { AddParameters({&strength, &borderColor, &fadeDistance, &openPercent}); }

    EPostProcessRenderQueue GetRenderQueue() const override { return EPostProcessRenderQueue::BeforePostProcess; }
    bool IsActive() const override { return active && strength.Value() * borderColor.Value().a > 0.01f; }
    // `Render` only sets material values and leaves `dst` unwritten, so swapping would replace the
    // picture with stale contents.
    bool NeedSwapBuffer() const override { return false; }
    bool Render(RenderParams& params, RenderingData& renderingData) override;

    ClampedFloatParameter strength{0, 0, 1};
    ColorParameter borderColor{{0, 0, 0, 1}};
    ClampedFloatParameter fadeDistance{0.5f, 0.01f, 1};
    ClampedFloatParameter openPercent{1, 0, 1};
};

}  // namespace velk
