#include "runtime/graphics/pipeline/render_pipeline.h"

#include <set>

#include "base/immortal.h"
#include "base/text/format.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/lens_flare.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/components/skybox.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/lighting.h"
#include "runtime/graphics/pipeline/post_process_step.h"
#include "runtime/graphics/pipeline/render_pipeline_asset.h"
#include "runtime/graphics/post_processing/post_effects.h"
#include "runtime/graphics/post_processing/volume.h"
#include "runtime/graphics/shadows.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "runtime/system/log.h"
#include "runtime/system/screen.h"

namespace velk {
namespace {

/// In clip space: in front of the far plane, behind anything drawn.
constexpr float FAR_DEPTH = 0.99999f;
const PropertyId COLOR_TEXTURE = "_CameraColorTexture";
const PropertyId OPAQUE_TEXTURE = "_CameraOpaqueTexture";
const PropertyId DEPTH_TEXTURE = "_CameraDepthTexture";
const PropertyId OPAQUE_HALF = "_CameraOpaqueHalf";
const PropertyId UI_TEXTURE = "_UITexture";

const Ref<Material>& DepthMaterial() {
    static Immortal<Ref<Material>> material(Shader::Find("Hidden/PostProcess/Depth")
                                                ? MakeRef<Material>(Shader::Find("Hidden/PostProcess/Depth"))
                                                : nullptr);
    return *material;
}

/// Lays a picture whose colours are premultiplied by their alpha over the target.
const Ref<Material>& ComposeMaterial() {
    static Immortal<Ref<Material>> material([] {
        const auto made = MakeRef<Material>(Shader::Find("Unlit"));
        made->state.blend = BlendMode::Premultiplied;
        return made;
    }());
    return *material;
}

/// Draws every scene draw of an overdraw view, in the pipeline's tint.
const Ref<Material>& OverdrawMaterial() {
    static Immortal<Ref<Material>> material(MakeRef<Material>(Shader::Find("Hidden/Overdraw")));
    static const PropertyId COLOR = "_Color";
    (*material)->SetColor(COLOR, RenderPipelineAsset::current->overdrawTint);
    return *material;
}

/// The scene draws of a buffer, drawn as overdraw.
void DrawAsOverdraw(CommandBuffer& buffer) {
    const auto replace = [](auto& draw) {
        draw.material = OverdrawMaterial();
        draw.state.reset();
        if constexpr (requires { draw.pass; })
            draw.pass = 0;
    };
    for (CommandBuffer::Command& command : buffer.commands) {
        if (auto* draw = std::get_if<CommandBuffer::Draw>(&command))
            replace(*draw);
        else if (auto* instanced = std::get_if<CommandBuffer::DrawInstanced>(&command))
            replace(*instanced);
        // Indirect draws keep their materials, which bind the records that place their copies.
    }
}

RenderTextureDescriptor ColorOnly(RenderTextureDescriptor descriptor) {
    descriptor.depthBits = 0;
    descriptor.msaaSamples = 1;
    return descriptor;
}

/// The pipeline's MSAA samples for a camera's target of `format`, at most what the driver offers (said once for
/// each count above it); 1 without a pipeline.
int PipelineSamples(RenderTextureFormat format) {
    const RenderPipelineAsset* asset = RenderPipelineAsset::current.Get();
    const int wanted = asset ? std::max(static_cast<int>(asset->m_MSAA), 1) : 1;
    const int most = std::max(GraphicsDevice::Current().MaxSamples(format), 1);
    static std::set<int> said;
    if (wanted > most && said.insert(wanted).second)
        Log::Warning(Format("MSAA of {0} samples is more than the graphics driver offers; cameras draw with {1}.",
                            wanted, most));
    return std::min(wanted, most);
}

/// What one camera's drawing reuses from frame to frame, so that a warm frame allocates nothing. A camera drawn
/// from inside another's gets the next level.
struct Level {
    CullResults cullResults;
    PassQueue queue;
    CommandBuffer buffer;
    std::vector<RenderPass*> ranPasses;
    std::vector<Ref<ImageEffect>> effects;
};

struct Frame {
    RenderContext context;
    std::vector<std::shared_ptr<RendererFeature>> features;
    std::vector<std::unique_ptr<Level>> levels;
    std::size_t depth = 0;
    PostProcessStep postProcessing;
    std::vector<ImageEffect*> imageEffects;
    std::vector<Ref<Camera>> cameras;
};

Frame& TheFrame() {
    static Immortal<Frame> frame;
    return *frame;
}

void Guarded(const auto& event, auto&... arguments) {
    event.ForEach([&](const auto& handler) { Log::Guard([&] { handler(arguments...); }); });
}

/// The built-in steps, each run just before the passes of the event beside it.
enum class Step { Shadows, CameraSetUp, Opaque, Sky, Transparent, PostProcessing, Count };
constexpr RenderPassEvent STEP_ENDS[] = {RenderPassEvent::AfterShadows,     RenderPassEvent::AfterShadows,
                                         RenderPassEvent::AfterOpaque,      RenderPassEvent::AfterSky,
                                         RenderPassEvent::AfterTransparent, RenderPassEvent::AfterPostProcessing};
static_assert(std::size(STEP_ENDS) == static_cast<std::size_t>(Step::Count));

class CameraFrame {
public:
    CameraFrame(Frame& frame, Level& level, Camera& camera, const RenderTargetId& finalTarget, bool isOverlay,
                Vector2 pixels)
        : m_frame(frame),
          m_level(level),
          m_camera(camera),
          m_finalTarget(finalTarget),
          m_isOverlay(isOverlay),
          m_pixels(pixels) {}

    void Render() {
        RenderContext& context = m_frame.context;
        Guarded(RenderPipeline::BeginCamera, context, m_camera);
        PrepareData();
        const RenderTargetId outer = context.CameraTarget();
        context.SetCameraTarget(m_data.colorTarget);
        context.Cull(CullingParameters::FromCamera(m_camera), m_level.cullResults);
        QueuePasses();

        std::size_t next = 0;
        for (int step = 0; step < static_cast<int>(Step::Count); ++step) {
            next = RunPassesBefore(static_cast<int>(STEP_ENDS[step]), next);
            RunStep(static_cast<Step>(step));
        }
        RunPassesBefore(std::numeric_limits<int>::max(), next);
        CleanUp();
        Guarded(RenderPipeline::EndCamera, context, m_camera);
        context.Submit();
        context.SetCameraTarget(outer);
    }

private:
    void PrepareData() {
        const Vector2 pixels = m_pixels;
        m_data = {};
        m_data.camera = &m_camera;
        m_data.cullResults = &m_level.cullResults;
        m_data.isOverlay = m_isOverlay;
        m_data.postProcessing = m_camera.postProcessing && !m_isOverlay;
        if (m_data.postProcessing) {
            const Transform& trigger = m_camera.volumeTrigger ? *m_camera.volumeTrigger : *m_camera.GetTransform();
            VolumeManager::Update(m_camera.GetVolumeStack(), trigger.Position(), m_camera.volumeLayerMask);
            m_data.volumeStack = &m_camera.GetVolumeStack();
        }
        const RenderPipelineAsset* asset = RenderPipelineAsset::current.Get();
        // Post-processing gets the scene in floats, so that what is brighter than white survives to its tone
        // mapping; without HDR it is cut at white first.
        m_data.hdr = m_data.postProcessing && (!asset || asset->m_SupportsHDR) &&
                     RenderTexture::SupportsFormat(RenderTextureFormat::ARGBHalf);
        m_data.cameraTarget = {Math::ToInt(pixels.x), Math::ToInt(pixels.y), 24,
                               m_data.hdr ? RenderTextureFormat::ARGBHalf : RenderTextureFormat::Default};
        // The pipeline's textures are for the cameras that draw a scene afresh for the screen. One that draws over
        // what is already there keeps to its target unless it asks itself, since a target of its own would not hold
        // the picture that it draws over; one that draws into a render texture keeps to that, and its slice.
        const bool afresh = !m_isOverlay && !m_camera.targetTexture &&
                            (m_camera.clearMode == ClearMode::Color || m_camera.clearMode == ClearMode::Skybox);
        m_opaqueTexture =
            !m_isOverlay && (m_camera.opaqueTexture || (afresh && asset && asset->m_RequireOpaqueTexture));
        m_depthTexture = m_camera.depthTexture || (afresh && asset && asset->m_RequireDepthTexture);
        // Such a camera draws with the pipeline's samples into a target of its own, which is resolved as it is read:
        // by post-processing, or by the copy to the screen.
        m_data.cameraTarget.msaaSamples = afresh ? PipelineSamples(m_data.cameraTarget.format) : 1;
        // The opaque picture is copied from the camera's own colour target, which the screen is not.
        m_intermediate = m_data.postProcessing || m_opaqueTexture || m_data.cameraTarget.msaaSamples > 1;
        m_data.colorTarget = m_intermediate ? RenderTargetId(COLOR_TEXTURE) : m_finalTarget;
        m_overdraw = RenderPipelineAsset::CurrentDrawsOverdraw();
    }

    /// The scene's draws of one queue range: as overdraw, when the pipeline shows it.
    void DrawScene(const FilteringSettings& filtering) {
        DrawingSettings drawing;
        if (m_overdraw)
            drawing.overrideMaterial = OverdrawMaterial();
        m_frame.context.DrawRenderers(m_level.cullResults, drawing, filtering);
    }

    /// The "PlanarShadow" passes, once a planar shadow's plane has been given: blended over what is drawn, each pixel
    /// darkened once, whatever the number of draws that cover it.
    void DrawPlanarShadows() {
        static const PropertyId HEIGHT = "_PlanarHeight", UI_HEIGHT = "_UIPlanarHeight";
        if (m_overdraw || (!Shader::Globals().Has(HEIGHT) && !Shader::Globals().Has(UI_HEIGHT)))
            return;
        static const std::vector<std::string> tags{"PlanarShadow"};
        constexpr std::uint8_t bit = 0x80;
        const StencilState once{
            .test = StencilState::Test::NotEqual, .reference = bit, .readMask = bit, .writeMask = bit};
        m_frame.context.DrawRenderers(
            m_level.cullResults, {.passTags = tags}, {},
            RenderStateBlock{.stencil = once, .depthWrite = false, .blend = BlendMode::Alpha});
    }

    /// Over everything of the scene, for a camera with a flare layer.
    void DrawLensFlares() {
        if (m_overdraw || m_isOverlay || !LensFlare::DrawnBy(m_camera))
            return;
        CommandBuffer& buffer = m_level.buffer;
        buffer.Reset();
        LensFlare::DrawAll(m_camera, buffer);
        m_frame.context.ExecuteCommandBuffer(std::move(buffer));
    }

    void QueuePasses() {
        m_level.queue.Clear();
        for (std::size_t index = 0; index < m_frame.features.size(); ++index) {
            const std::shared_ptr<RendererFeature> feature = m_frame.features[index];
            if (feature->isActive)
                Log::Guard([&] { feature->AddRenderPasses(m_level.queue, m_data); });
        }
        m_level.queue.Sort();
    }

    std::size_t RunPassesBefore(int event, std::size_t next) {
        const std::vector<RenderPass*>& passes = m_level.queue.Passes();
        for (; next < passes.size(); ++next) {
            RenderPass& pass = *passes[next];
            if (static_cast<int>(pass.renderPassEvent) + pass.eventOffset >= event)
                break;
            RunPass(pass);
        }
        return next;
    }

    void RunPass(RenderPass& pass) {
        CommandBuffer& buffer = m_level.buffer;
        buffer.Reset();
        pass.ResetTarget();
        Log::Guard([&] { pass.Configure(buffer, m_data.cameraTarget); });
        buffer.SetRenderTarget(pass.OverridesTarget() ? pass.ColorTarget() : m_data.colorTarget, pass.ColorLoad());
        if (pass.ClearOnBegin())
            buffer.commands.emplace_back(*pass.ClearOnBegin());
        SetView(buffer);
        m_frame.context.ExecuteCommandBuffer(std::move(buffer));
        Log::Guard([&] { pass.Execute(m_frame.context, m_data); });
        m_level.ranPasses.push_back(&pass);
    }

    void SetView(CommandBuffer& buffer) const {
        buffer.commands.emplace_back(CommandBuffer::SetViewProjection{
            m_camera.ViewProjection(), m_camera.GetTransform()->Position(), m_camera.invertCulling});
    }

    void RunStep(Step step) {
        switch (step) {
            case Step::Shadows: return RenderShadows();
            case Step::CameraSetUp: return SetUpCamera();
            case Step::Opaque:
                Rebind();
                DrawScene(FilteringSettings::Opaque());
                AddInstancedDraws();
                return MakeCameraTextures();
            case Step::Sky: return DrawSky();
            case Step::Transparent:
                Rebind();
                DrawPlanarShadows();
                DrawScene(FilteringSettings::Transparent());
                DrawLensFlares();
                return RaiseBufferEvent(Rendering::CameraEnds);
            case Step::PostProcessing: return FinishPicture();
            case Step::Count: break;
        }
    }

    void RenderShadows() {
        CommandBuffer& buffer = m_level.buffer;
        buffer.Reset();
        Lighting::Publish();
        Guarded(Rendering::CameraBegins, m_camera, buffer);
        Guarded(Rendering::BeforeShadows, m_camera, buffer);
        if (!m_isOverlay)
            Shadows::Render(m_camera, buffer);
        m_frame.context.ExecuteCommandBuffer(std::move(buffer));
    }

    void SetUpCamera() {
        CommandBuffer& buffer = m_level.buffer;
        buffer.Reset();
        if (m_intermediate)
            buffer.GetTemporaryTarget(COLOR_TEXTURE, m_data.cameraTarget);
        buffer.SetRenderTarget(m_data.colorTarget);
        if (!m_intermediate)
            std::get<CommandBuffer::SetTarget>(buffer.commands.back()).slice = m_camera.targetSlice;
        const bool clearsColor =
            (m_camera.clearMode == ClearMode::Color || m_camera.clearMode == ClearMode::Skybox) && !m_isOverlay;
        const Color background = m_overdraw ? Color::Black() : m_camera.background;
        buffer.commands.emplace_back(CommandBuffer::Clear{clearsColor ? std::optional(background) : std::nullopt,
                                                          m_camera.clearMode != ClearMode::Nothing || m_isOverlay});
        SetView(buffer);
        m_frame.context.ExecuteCommandBuffer(std::move(buffer));
    }

    /// The camera's target and view again, which a pass or a camera drawn inside a handler may have changed.
    void Rebind() {
        CommandBuffer& buffer = m_level.buffer;
        buffer.Reset();
        buffer.SetRenderTarget(m_data.colorTarget);
        if (!m_intermediate)
            std::get<CommandBuffer::SetTarget>(buffer.commands.back()).slice = m_camera.targetSlice;
        SetView(buffer);
        m_frame.context.ExecuteCommandBuffer(std::move(buffer));
    }

    /// The instanced draws of the frame go with the opaque things.
    void AddInstancedDraws() {
        CommandBuffer& buffer = m_level.buffer;
        buffer.Reset();
        Rendering::AddInstancedDraws(m_camera, buffer);
        if (m_overdraw)
            DrawAsOverdraw(buffer);
        m_frame.context.ExecuteCommandBuffer(std::move(buffer));
    }

    /// The depth and the opaque picture, for the passes and steps after, when the camera or its depth of field
    /// asks for them. Depth is the distance along the view.
    void MakeCameraTextures() {
        const bool focuses = m_data.volumeStack && m_data.volumeStack->Get<FastDepthOfField>().IsActive();
        CommandBuffer& buffer = m_level.buffer;
        buffer.Reset();
        if (m_opaqueTexture) {
            CopyOpaquePicture(buffer);
            m_madeTextures = true;
        }
        // Lens flares read the depth to tell how much of their light is hidden.
        const bool flares = !m_isOverlay && LensFlare::DrawnBy(m_camera);
        if ((m_depthTexture || focuses || flares) && DepthMaterial()) {
            RenderTextureDescriptor depth = m_data.cameraTarget;
            depth.msaaSamples = 1;
            depth.format = RenderTexture::SupportsFormat(RenderTextureFormat::ARGBHalf) ? RenderTextureFormat::ARGBHalf
                                                                                        : RenderTextureFormat::Default;
            depth.filterMode = FilterMode::Point;
            buffer.GetTemporaryTarget(DEPTH_TEXTURE, depth);
            buffer.SetRenderTarget(DEPTH_TEXTURE);
            buffer.ClearRenderTarget(true, true, Color(m_camera.farClip, m_camera.farClip, m_camera.farClip, 1));
            const Transform& eye = *m_camera.GetTransform();
            buffer.SetGlobalVector("_CameraForward", Vector4(eye.Forward(), 0));
            SetView(buffer);
            m_frame.context.ExecuteCommandBuffer(std::move(buffer));
            m_frame.context.DrawRenderers(m_level.cullResults, {.overrideMaterial = DepthMaterial()},
                                          FilteringSettings::Opaque());
            buffer.Reset();
            buffer.SetGlobalTarget(DEPTH_TEXTURE, RenderTargetId(DEPTH_TEXTURE));
            m_madeTextures = true;
        }
        m_frame.context.ExecuteCommandBuffer(std::move(buffer));
    }

    /// The opaque picture at the pipeline's downsampling: half or a quarter of the camera's size, the quarter by
    /// one bilinear step (four pixels of each block of sixteen) or as the mean of the whole block.
    void CopyOpaquePicture(CommandBuffer& buffer) const {
        const RenderPipelineAsset* asset = RenderPipelineAsset::current.Get();
        const Downsampling mode = asset ? asset->m_OpaqueDownsampling : Downsampling::None;
        const int divisor = mode == Downsampling::_2xBilinear                                   ? 2
                            : mode == Downsampling::_4xBox || mode == Downsampling::_4xBilinear ? 4
                                                                                                : 1;
        const auto scaled = [this](int by) {
            RenderTextureDescriptor descriptor = ColorOnly(m_data.cameraTarget);
            descriptor.width = std::max(descriptor.width / by, 1);
            descriptor.height = std::max(descriptor.height / by, 1);
            return descriptor;
        };
        buffer.GetTemporaryTarget(OPAQUE_TEXTURE, scaled(divisor));
        if (mode == Downsampling::_4xBox) {
            buffer.GetTemporaryTarget(OPAQUE_HALF, scaled(2));
            buffer.Blit(m_data.colorTarget, OPAQUE_HALF);
            buffer.Blit(OPAQUE_HALF, OPAQUE_TEXTURE);
            buffer.ReleaseTemporaryTarget(OPAQUE_HALF);
        } else {
            buffer.Blit(m_data.colorTarget, OPAQUE_TEXTURE);
        }
        buffer.SetGlobalTarget(OPAQUE_TEXTURE, RenderTargetId(OPAQUE_TEXTURE));
    }

    /// Behind everything drawn so far: at the far end of the depth range, where nothing has been drawn.
    void DrawSky() {
        static const PropertyId INVERSE = "_InverseViewProjection";
        const Ref<Skybox> own = m_camera.GetSceneObject()->GetComponent<Skybox>();
        const Ref<Material>& sky = own && own->Enabled() && own->material ? own->material : Lighting::skybox;
        if (!sky || m_camera.clearMode != ClearMode::Skybox || m_isOverlay || m_overdraw)
            return;
        CommandBuffer& buffer = m_level.buffer;
        buffer.Reset();
        buffer.SetRenderTarget(m_data.colorTarget);
        if (!m_intermediate)
            std::get<CommandBuffer::SetTarget>(buffer.commands.back()).slice = m_camera.targetSlice;
        CommandBuffer::Draw draw{Mesh::Quad(), sky, Matrix4::TRS({0, 0, FAR_DEPTH}, {}, {2, 2, 1})};
        draw.properties.SetMatrix(INVERSE, m_camera.ViewProjection().Inverse());
        draw.state = RenderState{.queue = 1000, .depthWrite = false, .cullBack = false};
        buffer.commands.emplace_back(CommandBuffer::SetViewProjection{Matrix4(), m_camera.GetTransform()->Position()});
        buffer.commands.emplace_back(std::move(draw));
        SetView(buffer);
        m_frame.context.ExecuteCommandBuffer(std::move(buffer));
    }

    void RaiseBufferEvent(const Action<Camera&, CommandBuffer&>& event) {
        if (!event)
            return;
        CommandBuffer& buffer = m_level.buffer;
        buffer.Reset();
        SetView(buffer);
        Guarded(event, m_camera, buffer);
        m_frame.context.ExecuteCommandBuffer(std::move(buffer));
    }

    void FinishPicture() {
        if (m_data.postProcessing) {
            m_frame.postProcessing.Render(m_frame.context, m_data, COLOR_TEXTURE, m_finalTarget);
        } else if (m_intermediate) {
            CommandBuffer& buffer = m_level.buffer;
            buffer.Reset();
            buffer.Blit(COLOR_TEXTURE, m_finalTarget);
            m_frame.context.ExecuteCommandBuffer(std::move(buffer));
        }
    }

    void CleanUp() {
        CommandBuffer& buffer = m_level.buffer;
        buffer.Reset();
        for (RenderPass* pass : m_level.ranPasses)
            Log::Guard([&] { pass->FrameCleanup(buffer); });
        if (m_intermediate)
            buffer.ReleaseTemporaryTarget(COLOR_TEXTURE);
        if (m_madeTextures)
            for (const PropertyId id : {OPAQUE_TEXTURE, DEPTH_TEXTURE})
                buffer.ReleaseTemporaryTarget(id);
        m_frame.context.ExecuteCommandBuffer(std::move(buffer));
        m_level.ranPasses.clear();
    }

    Frame& m_frame;
    Level& m_level;
    Camera& m_camera;
    RenderTargetId m_finalTarget;
    bool m_isOverlay;
    Vector2 m_pixels;
    bool m_intermediate = false;
    bool m_madeTextures = false;
    bool m_overdraw = false;
    bool m_opaqueTexture = false;
    bool m_depthTexture = false;
    RenderingData m_data;
};

/// The image effects of the camera's object that are enabled, in the order they were enabled.
void ImageEffectsOf(const Camera& camera, std::vector<Ref<ImageEffect>>& effects) {
    effects.clear();
    for (ImageEffect* effect : TheFrame().imageEffects)
        if (effect->GetSceneObject() == camera.GetSceneObject())
            effects.emplace_back(effect);
}

Level& LevelAt(Frame& frame, std::size_t depth) {
    while (frame.levels.size() <= depth)
        frame.levels.push_back(std::make_unique<Level>());
    return *frame.levels[depth];
}

void RunImageEffects(Camera& camera, const std::vector<Ref<ImageEffect>>& effects, Ref<RenderTexture> source) {
    const RenderTextureDescriptor descriptor = source->Descriptor();
    for (std::size_t index = 0; index < effects.size(); ++index) {
        const bool last = index + 1 == effects.size();
        const Ref<RenderTexture> destination = last ? camera.targetTexture : RenderTexture::GetTemporary(descriptor);
        const Ref<ImageEffect> effect = effects[index];
        Log::Guard([&] { effect->OnRenderImage(source, destination); });
        RenderTexture::ReleaseTemporary(source);
        source = destination;
    }
}

}  // namespace

void RenderPipeline::AddFeature(std::shared_ptr<RendererFeature> feature) {
    auto& features = TheFrame().features;
    if (!feature || std::ranges::find(features, feature) != features.end())
        return;
    features.push_back(feature);
    Log::Guard([&] { feature->Create(); });
}

void RenderPipeline::RemoveFeature(const std::shared_ptr<RendererFeature>& feature) {
    auto& features = TheFrame().features;
    const auto found = std::ranges::find(features, feature);
    if (found == features.end())
        return;
    const std::shared_ptr<RendererFeature> removed = *found;
    features.erase(found);
    Log::Guard([&] { removed->Dispose(); });
}

const std::vector<std::shared_ptr<RendererFeature>>& RenderPipeline::Features() {
    return TheFrame().features;
}

void RenderPipeline::RenderCamera(Camera& camera) {
    Frame& frame = TheFrame();
    Level& level = LevelAt(frame, frame.depth++);
    struct Leave {
        Frame& frame;
        ~Leave() { --frame.depth; }
    } leave{frame};

    ImageEffectsOf(camera, level.effects);
    // A camera that draws to the screen draws at the pipeline's render scale, and its picture is stretched over
    // the screen afterwards.
    Vector2 pixels = camera.PixelSize();
    const float scale = camera.targetTexture ? 1.0f : RenderPipelineAsset::CurrentRenderScale();
    if (scale != 1)
        pixels = {static_cast<float>(RenderPipelineAsset::ScaledSide(Math::ToInt(pixels.x), scale)),
                  static_cast<float>(RenderPipelineAsset::ScaledSide(Math::ToInt(pixels.y), scale))};
    Ref<RenderTexture> picture;
    if (!level.effects.empty() || scale != 1)
        picture = RenderTexture::GetTemporary(Math::ToInt(pixels.x), Math::ToInt(pixels.y));
    const RenderTargetId target = picture ? RenderTargetId(picture) : RenderTargetId(camera.targetTexture);
    CameraFrame(frame, level, camera, target, false, pixels).Render();
    for (std::size_t index = 0; index < camera.stack.size(); ++index) {
        const Ref<Camera> overlay = camera.stack[index];
        if (overlay && overlay.Get() != &camera && overlay->renderType == CameraRenderType::Overlay)
            CameraFrame(frame, level, *overlay, target, true, pixels).Render();
    }
    if (!level.effects.empty())
        return RunImageEffects(camera, level.effects, picture);
    if (!picture)
        return;
    CommandBuffer& buffer = level.buffer;
    buffer.Reset();
    buffer.Blit(RenderTargetId(picture), RenderTargetId(camera.targetTexture));
    frame.context.ExecuteCommandBuffer(std::move(buffer));
    frame.context.Submit();
    RenderTexture::ReleaseTemporary(picture);
}

void RenderPipeline::RenderFrame() {
    Lighting::BuildLightTable();
    Frame& frame = TheFrame();
    RenderContext& context = frame.context;
    Level& level = LevelAt(frame, 0);
    // Whatever no camera covers is black, not last frame's picture.
    CommandBuffer& buffer = level.buffer;
    buffer.Reset();
    buffer.SetRenderTarget({});
    buffer.commands.emplace_back(CommandBuffer::Clear{Color::Black()});
    context.ExecuteCommandBuffer(std::move(buffer));
    Guarded(BeginFrame, context);
    context.Submit();

    Camera::AllEnabled(frame.cameras);
    for (const Ref<Camera>& camera : frame.cameras)
        if (camera && camera->cameraType == CameraType::Game && camera->renderType == CameraRenderType::Base)
            Log::Guard([&] { RenderCamera(*camera); });
    Rendering::EndFrame();

    // The screen-space draws keep their layout in screen pixels; at a UI render scale other than 1 they are drawn
    // into a clear picture of that scale, which holds them premultiplied by their alpha, and that is laid over the
    // scene.
    const float uiScale = RenderPipelineAsset::CurrentUIRenderScale();
    const RenderTargetId ui = uiScale == 1 ? RenderTargetId() : RenderTargetId(UI_TEXTURE);
    const Vector3 pixelToClip(2.0f / Screen::Width, 2.0f / Screen::Height, 0);
    buffer.Reset();
    if (uiScale != 1)
        buffer.GetTemporaryTarget(UI_TEXTURE, {RenderPipelineAsset::ScaledSide(Screen::Width, uiScale),
                                               RenderPipelineAsset::ScaledSide(Screen::Height, uiScale)});
    buffer.SetRenderTarget(ui);
    buffer.commands.insert(buffer.commands.end(),
                           {CommandBuffer::Clear{uiScale == 1 ? std::nullopt : std::optional(Color(0, 0, 0, 0))},
                            CommandBuffer::SetViewProjection{Matrix4::TRS({-1, -1, 0}, {}, pixelToClip)}});
    context.ExecuteCommandBuffer(std::move(buffer));
    CullingParameters screen;
    context.Cull(screen, level.cullResults);
    context.DrawRenderers(level.cullResults, {}, {});
    if (uiScale != 1) {
        buffer.Reset();
        buffer.Blit(ui, RenderTargetId(), ComposeMaterial());
        buffer.ReleaseTemporaryTarget(UI_TEXTURE);
        context.ExecuteCommandBuffer(std::move(buffer));
    }
    Guarded(EndFrame, context);
    context.Submit();
}

void ImageEffect::OnEnable() {
    TheFrame().imageEffects.push_back(this);
}

void ImageEffect::OnDisable() {
    std::erase(TheFrame().imageEffects, this);
}

Vector2 RenderPipeline::PointLightRangePair() {
    return pointLightRangeOptimization ? pointLightRangePair : Vector2(0, 1);
}

float RenderPipeline::PointLightAttenuationTerm(float range) {
    const Vector2 pair = PointLightRangePair();
    const float reach = range + pair.x;
    return pair.y / std::max(1.0f, reach * reach);
}

namespace {

/// Small, and walked for each light of the frame's table; a light's handle keeps its identity once it has gone.
std::vector<std::pair<Ref<Light>, Color>>& Adjustments() {
    static std::vector<std::pair<Ref<Light>, Color>> adjustments;
    return adjustments;
}

}  // namespace

void RenderPipeline::SetLightColorAdjustment(const Light& light, Color factor) {
    const Ref<Light> handle(const_cast<Light*>(&light));
    for (auto& [adjusted, color] : Adjustments())
        if (adjusted == handle) {
            color = factor;
            return;
        }
    Adjustments().emplace_back(handle, factor);
}

Color RenderPipeline::LightColorAdjustment(const Light& light) {
    for (const auto& [adjusted, color] : Adjustments())
        if (adjusted.Get() == &light)
            return color;
    return Color::White();
}

void RenderPipeline::ClearLightColorAdjustments() {
    Adjustments().clear();
}

}  // namespace velk
