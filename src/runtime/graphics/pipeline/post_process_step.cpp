/*
 * Records a camera's post-processing into one command buffer and hands it to the render context.
 * The picture passes back and forth between two targets, `params.source` and `params.destination`:
 * a step that writes the second swaps the two, so that the next one reads the newest picture. The
 * later effects instead gather their values and textures on the uber material `m_uber`, and one
 * last blit applies them. Components may exchange that material while the queues are walked, so
 * values are written to it only afterwards.
 */
#include "runtime/graphics/pipeline/post_process_step.h"

#include <algorithm>
#include <cmath>

#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/pipeline/render_pipeline_asset.h"
#include "runtime/graphics/post_processing/post_effects.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

const PropertyId DESTINATION = "_PostProcessDestination";
const PropertyId BLOOM_TEXTURE = "_BloomTex";
const PropertyId BLOOM_BLUR = "_BloomBlur";
const PropertyId EXPOSURE_TEXTURE = "_ExposureTex";
const PropertyId TEXEL_SIZE = "_TexelSize";
const PropertyId GRADING_LUT = "_GradingLut";
constexpr int EXPOSURE_LEVELS = 16;

// Gives null when the shader is not found; the depth of field, bloom and grading steps test their
// material for that and leave themselves out.
Ref<Material> MaterialFor(std::string_view shader) {
    const Ref<Shader> found = Shader::Find(shader);
    return found ? MakeRef<Material>(found) : nullptr;
}

// A target of 1920 by 1080 gives about (0.00052, 0.00093). A size of zero counts as one, which
// keeps the division finite.
Vector4 TexelSize(const RenderTextureDescriptor& descriptor) {
    return {1.0f / static_cast<float>(std::max(descriptor.width, 1)),
            1.0f / static_cast<float>(std::max(descriptor.height, 1)), 0, 0};
}

RenderTextureDescriptor ColorOnly(RenderTextureDescriptor descriptor, int divisor = 1) {
    descriptor.depthBits = 0;
    descriptor.msaaSamples = 1;
    // Integer division rounds down, so 135 halves to 67, and the lower bound keeps a side of 1
    // from becoming 0.
    descriptor.width = std::max(descriptor.width / divisor, 1);
    descriptor.height = std::max(descriptor.height / divisor, 1);
    descriptor.filterMode = FilterMode::Bilinear;
    return descriptor;
}

PropertyId ExposureLevel(int level) {
    // The ids are built once, on the first call, and then looked up without making strings each
    // frame. `level` must be from 0 to `EXPOSURE_LEVELS` - 1, as nothing checks it here.
    static const std::vector<PropertyId> levels = [] {
        std::vector<PropertyId> ids;
        for (int index = 0; index < EXPOSURE_LEVELS; ++index)
            ids.emplace_back("_ExposureLevel" + std::to_string(index));
        return ids;
    }();
    return levels[static_cast<std::size_t>(level)];
}

}  // namespace

// `m_switch` captures `this` and is handed to components through the params, so it must not be
// called once this object is gone.
PostProcessStep::PostProcessStep()
    : m_defaultUber(MaterialFor("Hidden/PostProcess/Uber")),
      m_depth(MaterialFor("Hidden/PostProcess/Depth")),
      m_blur(MaterialFor("Hidden/PostProcess/DepthOfField")),
      m_bloom(MaterialFor("Hidden/PostProcess/Bloom")),
      m_grading(MaterialFor("Hidden/PostProcess/GradingLut")),
      m_switch([this](const Ref<Material>& material) { SwitchUberMaterial(material); }) {}

PostProcessStep::~PostProcessStep() {
    if (m_library)
        m_library->Cleanup();
}

void PostProcessStep::RemakeLibrary() {
    // The old library is moved out and cleaned up before its successor is made, so the two are
    // never in use together.
    if (const std::unique_ptr<PostProcessLibrary> old = std::move(m_library))
        old->Cleanup();
    // Remembered before the maker is called, so that one which yields no library is not called
    // again each frame, but only once `CreateLibrary` changes. Until then `m_library` stays null.
    m_libraryMaker = CustomPostProcess::CreateLibrary;
    if (m_libraryMaker)
        Log::Guard([&] { m_library = m_libraryMaker(); });
}

void PostProcessStep::Render(RenderContext& context, RenderingData& data, PropertyId source,
                             const RenderTargetId& destination) {
    if (CustomPostProcess::CreateLibrary != m_libraryMaker)
        RemakeLibrary();
    // Each frame starts from the default material again, so an exchange made by a component lasts
    // for one `Render`. The keywords are cleared because the material outlives the frame and would
    // keep those of the last one.
    m_uber = m_defaultUber;
    m_uber->keywords.clear();
    m_buffer.Reset();
    m_buffer.BeginSample("PostProcessing");

    VolumeStack& stack = *data.volumeStack;
    PostProcessParams params{m_library.get(), &m_buffer, source, DESTINATION, ColorOnly(data.cameraTarget),
                             m_uber,          m_switch};
    // The second target of the pair. It has the camera target's size, but neither depth nor
    // multisampling.
    m_buffer.GetTemporaryTarget(DESTINATION, params.descriptor);
    ApplyDepthOfField(stack, data, params, context);
    WalkQueue(PostProcessQueue::BeforePostProcessBlend, data, params);
    WalkQueue(PostProcessQueue::BeforePostProcess, data, params);
    // The order from here on matters: exposure and bloom read the picture that the queues left in
    // `params.source`, and `BakeGrading` copies the uber material's properties, so
    // `WriteUberValues` must have filled them in first.
    MeasureExposure(stack, params);
    ApplyBloom(stack, params);
    WriteUberValues(stack, params.descriptor);
    BakeGrading(stack, params);
    // After any number of swaps `params.source` is the target last written, whichever of the two
    // that is.
    m_buffer.Blit(params.source, destination, m_uber);

    // The releases are recorded behind the final blit, which still reads these textures.
    for (const PropertyId id : {DESTINATION, BLOOM_TEXTURE, BLOOM_BLUR, GRADING_LUT})
        m_buffer.ReleaseTemporaryTarget(id);
    for (int level = 0; level < EXPOSURE_LEVELS; ++level)
        m_buffer.ReleaseTemporaryTarget(ExposureLevel(level));
    m_buffer.EndSample("PostProcessing");
    context.ExecuteCommandBuffer(std::move(m_buffer));
}

void PostProcessStep::WalkQueue(PostProcessQueue queue, RenderingData& data, PostProcessParams& params) {
    for (const std::unique_ptr<VolumeComponent>& component : data.volumeStack->Components()) {
        auto* custom = dynamic_cast<CustomPostProcess*>(component.get());
        if (!custom || custom->RenderQueue() != queue || !custom->IsActive())
            continue;
        // Set again for each component, since the one before may have exchanged the material
        // through `m_switch`.
        params.uberMaterial = m_uber;
        // Starts as false, so a component whose `Render` does not finish causes no swap, and the
        // next one still reads the last complete picture.
        bool recorded = false;
        Log::Guard([&] { recorded = custom->Render(params, data); });
        if (recorded && custom->NeedSwapBuffer())
            std::swap(params.source, params.destination);
    }
}

// Makes `material` the uber material for the rest of the frame. It takes over the values and
// keywords gathered so far, so that nothing set by earlier components is lost. Null, or the
// material already in use, changes nothing.
void PostProcessStep::SwitchUberMaterial(const Ref<Material>& material) {
    if (!material || material == m_uber)
        return;
    // Kept aside and put back after the copy, so that the new material draws with its own render
    // state.
    const RenderState state = material->state;
    material->CopyPropertiesFrom(*m_uber);
    material->keywords = m_uber->keywords;
    material->state = state;
    m_uber = material;
}

void PostProcessStep::ApplyDepthOfField(VolumeStack& stack, RenderingData& data, PostProcessParams& params,
                                        RenderContext&) {
    const auto& field = stack.Get<FastDepthOfField>();
    if (!field.IsActive() || !m_blur || !data.camera)
        return;
    // The third value is the radius scaled by the strength: a radius of 2 at strength 0.5 gives 1.
    // The quality is a static setting shared by all cameras, and is held to 0, 1 or 2.
    m_blur->SetVector("_DepthOfFieldParams",
                      {field.start.Value(), field.end.Value(), field.maxRadius.Value() * field.strength.Value(),
                       static_cast<float>(std::clamp(FastDepthOfField::quality, 0, 2))});
    m_blur->SetVector(TEXEL_SIZE, TexelSize(params.descriptor));
    m_buffer.Blit(params.source, params.destination, m_blur);
    std::swap(params.source, params.destination);
}

void PostProcessStep::BakeGrading(VolumeStack& stack, const PostProcessParams& params) {
    static const PropertyId GRADING = "_GradingParams", LUT = "_LutParams";
    const auto& tonemapping = stack.Get<Tonemapping>();
    const bool tonemaps = tonemapping.IsActive() && tonemapping.mode.Value() != TonemappingMode::None;
    const bool grades = (stack.Get<ColorAdjustments>().IsActive() || tonemaps) && m_grading;
    const RenderPipelineAsset* pipeline = RenderPipelineAsset::current.Get();
    // Without a pipeline asset the size is 32, which makes a strip of 1024 by 32.
    const int size = std::clamp(pipeline ? pipeline->m_ColorGradingLutSize : 32, 16, 65);
    const bool hdr = pipeline && pipeline->m_ColorGradingMode == ColorGradingMode::HighDynamicRange;
    const Vector4 values(grades ? 1.0f : 0.0f, static_cast<float>(size), hdr ? 1.0f : 0.0f, 0);
    // Written even when nothing is graded, since the first value is the switch: a 1 left from an
    // earlier frame would have the final step go on using a table that was not baked.
    m_uber->SetVector(GRADING, values);
    if (!grades)
        return;
    // A strip of `size` slices of blue, each `size` of red across and of green up.
    m_grading->CopyPropertiesFrom(*m_uber);
    // Set after the copy, so that the copy cannot replace it.
    m_grading->SetVector(LUT, values);
    m_buffer.GetTemporaryTarget(GRADING_LUT, {size * size, size, 0, RenderTextureFormat::Default});
    m_buffer.Blit(params.source, GRADING_LUT, m_grading);
    m_buffer.SetGlobalTarget(GRADING_LUT, RenderTargetId(GRADING_LUT));
}

// Halves the picture down to one pixel, whose colour is the mean that the final step exposes for.
void PostProcessStep::MeasureExposure(VolumeStack& stack, PostProcessParams& params) {
    if (!stack.Get<AutoExposure>().IsActive())
        return;
    RenderTargetId from = params.source;
    RenderTextureDescriptor level = params.descriptor;
    // From 1920 by 1080 the levels are 960 by 540, 480 by 270 and so on, reaching 1 by 1 at the
    // tenth. Sixteen halvings bring any side below 131072 down to 1. A picture that is already one
    // pixel takes no level, and is itself published as the result.
    for (int index = 0; index < EXPOSURE_LEVELS && (level.width > 1 || level.height > 1); ++index) {
        level = ColorOnly(level, 2);
        m_buffer.GetTemporaryTarget(ExposureLevel(index), level);
        m_buffer.Blit(from, ExposureLevel(index));
        from = ExposureLevel(index);
    }
    m_buffer.SetGlobalTarget(EXPOSURE_TEXTURE, from);
}

void PostProcessStep::ApplyBloom(VolumeStack& stack, PostProcessParams& params) {
    const auto& bloom = stack.Get<Bloom>();
    // Written before the early return, so that the second value turns bloom off in a material
    // which still holds the last frame's values.
    m_uber->SetVector("_BloomParams", {bloom.intensity.Value(), bloom.IsActive() && m_bloom ? 1.0f : 0.0f, 0, 0});
    if (!bloom.IsActive() || !m_bloom)
        return;
    const RenderTextureDescriptor half = ColorOnly(params.descriptor, 2);
    // The second value grows from 1 at no scatter to 4 at full scatter; 0.5 gives 2.5.
    m_bloom->SetVector("_BloomThreshold", {bloom.threshold.Value(), 1 + bloom.scatter.Value() * 3, 0, 0});
    m_bloom->SetVector(TEXEL_SIZE, TexelSize(half));
    m_buffer.GetTemporaryTarget(BLOOM_TEXTURE, half);
    m_buffer.GetTemporaryTarget(BLOOM_BLUR, half);
    // Pass 0 reads the picture into the half-sized target, and passes 1 and 2 go to the blur
    // target and back. The result thus ends in `BLOOM_TEXTURE`, the one made global below.
    m_buffer.Blit(params.source, BLOOM_TEXTURE, m_bloom, 0);
    m_buffer.Blit(BLOOM_TEXTURE, BLOOM_BLUR, m_bloom, 1);
    m_buffer.Blit(BLOOM_BLUR, BLOOM_TEXTURE, m_bloom, 2);
    m_buffer.SetGlobalTarget(BLOOM_TEXTURE, RenderTargetId(BLOOM_TEXTURE));
    m_uber->SetColor("_BloomTint", bloom.tint.Value());
}

// An effect that is off still gets its value written, a neutral one or a zero switch, because the
// material would otherwise keep what an earlier frame set.
void PostProcessStep::WriteUberValues(VolumeStack& stack, const RenderTextureDescriptor& descriptor) {
    const auto& colors = stack.Get<ColorAdjustments>();
    const bool adjusts = colors.IsActive();
    // Exposure is in stops: 1 doubles the light, -1 halves it, and 0 gives the neutral factor 1.
    m_uber->SetFloat("_Exposure", adjusts ? std::exp2(colors.postExposure.Value()) : 1);
    m_uber->SetColor("_ColorFilter", adjusts ? colors.colorFilter.Value() : Color::White());
    m_uber->SetVector(
        "_ColorParams",
        adjusts ? Vector4(colors.contrast.Value() / 100, colors.saturation.Value() / 100, 0, 0) : Vector4());

    const auto& tonemapping = stack.Get<Tonemapping>();
    m_uber->SetFloat("_Tonemap", tonemapping.IsActive() ? static_cast<float>(tonemapping.mode.Value()) : 0);

    const auto& vignette = stack.Get<Vignette>();
    const Vector2 center = vignette.center.Value();
    m_uber->SetColor("_VignetteColor", vignette.color.Value());
    m_uber->SetVector("_VignetteParams", {center.x, center.y, vignette.IsActive() ? vignette.intensity.Value() : 0,
                                          vignette.smoothness.Value()});
    // The second value is the aspect ratio, about 1.78 for 1920 by 1080.
    m_uber->SetVector("_VignetteShape", {vignette.rounded.Value() ? 1.0f : 0.0f,
                                         static_cast<float>(descriptor.width) / std::max(descriptor.height, 1), 0, 0});

    const auto& exposure = stack.Get<AutoExposure>();
    m_uber->SetFloat("_AutoExposure", exposure.IsActive() ? 1 : 0);
    m_uber->SetVector("_AutoExposureParams", {exposure.keyValue.Value() + exposure.keyValueAdd.Value(),
                                              exposure.minExposure.Value(), exposure.maxExposure.Value(), 0});
}

}  // namespace velk
