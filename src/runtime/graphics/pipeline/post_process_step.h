#pragma once

#include <memory>

#include "runtime/graphics/pipeline/render_context.h"
#include "runtime/graphics/post_processing/custom_post_process.h"

namespace velk {

/// The post-processing of a camera: depth of field, the game's components in queue 8 and then 10, and the final
/// combined step (exposure, bloom, colour adjustments, tone mapping and vignette) into the camera's target. Colour
/// adjustments and tone mapping, while either is on, are baked into a lookup table of the pipeline's LUT size, which
/// the final step reads by the colour, clamped to white or (for high dynamic range grading) in a log encoding.
/// Internal to the pipeline; main thread only.
class PostProcessStep {
public:
    PostProcessStep();
    ~PostProcessStep();
    PostProcessStep(const PostProcessStep&) = delete;
    PostProcessStep& operator=(const PostProcessStep&) = delete;

    /// From `source`, a temporary with the scene, into `destination`.
    void Render(RenderContext& context, RenderingData& data, PropertyId source, const RenderTargetId& destination);

private:
    void WalkQueue(PostProcessQueue queue, RenderingData& data, PostProcessParams& params);
    void SwitchUberMaterial(const Ref<Material>& material);
    void WriteUberValues(VolumeStack& stack, const RenderTextureDescriptor& descriptor);
    void BakeGrading(VolumeStack& stack, const PostProcessParams& params);
    void ApplyDepthOfField(VolumeStack& stack, RenderingData& data, PostProcessParams& params, RenderContext& context);
    void MeasureExposure(VolumeStack& stack, PostProcessParams& params);
    void ApplyBloom(VolumeStack& stack, PostProcessParams& params);

    CommandBuffer m_buffer;
    Ref<Material> m_defaultUber;
    Ref<Material> m_uber;
    Ref<Material> m_depth;
    Ref<Material> m_blur;
    Ref<Material> m_bloom;
    Ref<Material> m_grading;
    void RemakeLibrary();

    std::unique_ptr<PostProcessLibrary> m_library;
    /// What `m_library` was made with.
    Delegate<std::unique_ptr<PostProcessLibrary>()> m_libraryMaker;
    Delegate<void(const Ref<Material>&)> m_switch;
};

}  // namespace velk
