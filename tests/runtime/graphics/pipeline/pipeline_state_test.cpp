/*
 * Checks what the pipeline does and in which order, without looking at pixels: passes, features
 * and handlers append strings to one shared list, while a recording device keeps the draw calls
 * for inspection. The fixture subscribes the handlers and installs the device before a test body
 * runs, and unsubscribes and empties the list afterwards. Tests then step whole frames, render a
 * single camera, or drive a render context by hand through cull, draw and submit, and compare the
 * list or the recorded draws with what they expect.
 */
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/lighting.h"
#include "runtime/graphics/pipeline/render_pipeline.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using testing::ElementsAre;

// The list is a static inside a function, so passes, handlers and tests share one instance that is
// built on first use. It outlives each fixture, which is why the fixture's destructor empties it.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

/// Notes its name when it runs.
class NotingPass final : public RenderPass {
public:
    // The offset shifts a pass within its event: -1 puts it ahead of passes at the same event that
    // have 0.
    NotingPass(RenderPassEvent at, std::string label, int offset = 0) {
        renderPassEvent = at;
        eventOffset = offset;
        name = std::move(label);
    }

    void Execute(RenderContext&, RenderingData& data) override {
        // An entry is the pass's name and then the camera's, such as "before A", so that one list
        // shows the order of passes and of cameras together.
        Events().push_back(name + " " + data.camera->GetSceneObject()->Name());
    }
    // Counts the clean-ups, which come once for each camera the pass ran for.
    void FrameCleanup(CommandBuffer&) override { ++cleanedUp; }

    int cleanedUp = 0;
};

/// Queues its passes for every camera, in an order of its own.
class NotingFeature final : public RendererFeature {
public:
    void Create() override {}
    void AddRenderPasses(PassQueue& queue, RenderingData&) override {
        // The passes are queued last event first, and the one with the offset at the very end, so
        // the expected order can't come about by queueing alone. The two with equal event and
        // offset show that ties keep the order of queueing.
        for (NotingPass* pass : {&after, &before, &sameAsBefore, &offset})
            queue.EnqueuePass(*pass);
    }

    NotingPass after{RenderPassEvent::AfterEverything, "after"};
    NotingPass before{RenderPassEvent::BeforeShadows, "before"};
    NotingPass sameAsBefore{RenderPassEvent::BeforeShadows, "same"};
    NotingPass offset{RenderPassEvent::BeforeShadows, "offset", -1};
};

class PipelineState : public RuntimeTest {
protected:
    // BeginCamera gets no handler here; the test that needs it adds its own, and the destructor
    // resets it with the others.
    PipelineState() {
        RenderPipeline::BeginFrame += [](RenderContext&) { Events().push_back("frame"); };
        RenderPipeline::EndFrame += [](RenderContext&) { Events().push_back("end frame"); };
        RenderPipeline::EndCamera +=
            [](RenderContext&, Camera& camera) { Events().push_back("end " + camera.GetSceneObject()->Name()); };
    }
    // The events outlive a test: none of its handlers may be left to note the next test's frames.
    ~PipelineState() override {
        RenderPipeline::BeginFrame = {};
        RenderPipeline::EndFrame = {};
        RenderPipeline::BeginCamera = {};
        RenderPipeline::EndCamera = {};
        Events().clear();
    }

    // The camera stands at z = -10 and looks towards the origin, where AddQuad leaves its quads.
    // Cameras with a lower depth are drawn earlier.
    static Ref<Camera> AddCamera(const char* name, float depth = 0) {
        const auto camera = SceneObject::Create(name)->AddComponent<Camera>();
        camera->depth = depth;
        camera->GetTransform()->SetPosition({0, 0, -10});
        return camera;
    }

    // Each quad gets a material of its own, so setting the queue on one leaves the others alone.
    // The queue also serves as the quad's mark when a test lists what was drawn.
    static Ref<MeshRenderer> AddQuad(const char* shader, int queue, int layer = 0) {
        const auto quad = SceneObject::Create("Quad")->AddComponent<MeshRenderer>();
        quad->mesh = Mesh::Quad();
        quad->SetMaterial(MakeRef<Material>(Shader::Find(shader)));
        quad->SharedMaterial()->state.queue = queue;
        quad->GetSceneObject()->SetLayer(layer);
        return quad;
    }

    RecordingDevice device;
    // Declared after the device, so the scope is destroyed first and doesn't outlast the device it
    // refers to.
    GraphicsDevice::Scope scope{device};
};

TEST_F(PipelineState, CamerasRunTheirPassesByEventAndInQueueOrderWithinOne) {
    // B is added first but has the greater depth, so the expected order, A and then B, shows that
    // depth decides.
    AddCamera("B", 1);
    AddCamera("A", 0);
    const auto feature = std::make_shared<NotingFeature>();
    RenderPipeline::AddFeature(feature);
    frames.Step();
    EXPECT_THAT(Events(), ElementsAre("frame", "offset A", "before A", "same A", "after A", "end A", "offset B",
                                      "before B", "same B", "after B", "end B", "end frame"));
    // One clean-up for each of the two cameras, in a single frame.
    EXPECT_EQ(feature->after.cleanedUp, 2);

    Events().clear();
    // An inactive feature stays registered but queues nothing; the cameras still begin and end
    // their frame.
    feature->isActive = false;
    frames.Step();
    EXPECT_THAT(Events(), ElementsAre("frame", "end A", "end B", "end frame"));
}

TEST_F(PipelineState, AHandlerMayRemoveItselfAndOthersWhileRaised) {
    AddCamera("A");
    Action<RenderContext&, Camera&> other = [](RenderContext&, Camera&) { Events().push_back("other"); };
    // Declared empty and then assigned, so that the lambda can capture the very handler it has to
    // remove.
    Action<RenderContext&, Camera&> self;
    self = [&](RenderContext&, Camera&) {
        Events().push_back("self");
        RenderPipeline::BeginCamera -= self;
        RenderPipeline::BeginCamera -= other;
    };
    RenderPipeline::BeginCamera += self;
    RenderPipeline::BeginCamera += other;
    frames.Step();
    frames.Step();
    // In the first frame "other" still runs although "self" has just removed it: a raise goes
    // through the handlers it started with. The removal shows in the second frame, where neither
    // is noted.
    EXPECT_THAT(Events(), ElementsAre("frame", "self", "other", "end A", "end frame", "frame", "end A", "end frame"));
}

TEST_F(PipelineState, OnlyGameCamerasThatAreBasesDrawEachFrameAndOthersWhenAsked) {
    AddCamera("Game");
    const auto reflection = AddCamera("Reflection");
    reflection->cameraType = CameraType::Reflection;
    const auto overlay = AddCamera("Overlay");
    overlay->renderType = CameraRenderType::Overlay;
    frames.Step();
    EXPECT_THAT(Events(), ElementsAre("frame", "end Game", "end frame"));

    Events().clear();
    const auto base = AddCamera("Base");
    base->SetEnabled(false);
    // The stack holds an overlay, the base itself and a reflection camera. The overlay alone is
    // drawn after the base; the other two are passed over, so a base that lists itself doesn't
    // recurse.
    base->stack = {overlay, base, reflection};
    // An explicit Render works on a disabled camera, and raises no frame events around it.
    base->Render();
    EXPECT_THAT(Events(), ElementsAre("end Base", "end Overlay"));
}

TEST_F(PipelineState, DrawRenderersTakesWhatTheFilterAndThePassTagsLetThrough) {
    const auto camera = AddCamera("A");
    AddQuad("Unlit", 2000, 0);
    AddQuad("Unlit", 2600, 1);
    AddQuad("UI/Default", 3000, 2)->renderingLayerMask = 2;
    const auto override = MakeRef<Material>(Shader::Find("Unlit"));

    RenderContext context;
    // The cull has to come before the camera is disabled; its results are then reused for all the
    // cases below.
    const CullResults results = context.Cull(CullingParameters::FromCamera(*camera));
    ASSERT_EQ(results.items.size(), 3u);
    // What the device gets is then only what this test draws.
    camera->SetEnabled(false);
    // Passed in a state block with depth writing off. Both must show on every draw in place of
    // what the material says.
    const StencilState stencil{StencilState::Test::Equal, 4, 4, 4, StencilState::Operation::Zero};
    const struct {
        FilteringSettings filter;
        DrawingSettings drawing;
        std::vector<int> queues;
    } cases[] = {
        {{}, {}, {2000, 2600, 3000}},
        {FilteringSettings::Opaque(), {}, {2000}},
        {FilteringSettings::Transparent(), {}, {2600, 3000}},
        {{.queueMin = 0, .queueMax = 2910, .layerMask = ~2u}, {}, {2000}},
        {{.renderingLayerMask = 2}, {}, {3000}},
        {{}, {.passTags = {"ShadowCaster"}}, {}},
        {{}, {.passTags = {"DepthOnly", "Forward"}}, {2000, 2600, 3000}},
    };
    // In the fourth case, queueMax 2910 drops the quad at 3000 and the mask ~2u drops layer 1, the
    // one at 2600, so 2000 is left. In the last case several tags are given, and each quad is
    // still drawn once.
    for (const auto& [filter, drawing, queues] : cases) {
        context.DrawRenderers(results, drawing, filter, RenderStateBlock{stencil, false});
        context.Submit();
        std::vector<int> seen;
        for (const CommandBuffer::Draw& draw : device.Draws()) {
            seen.push_back(draw.material->state.queue);
            EXPECT_EQ(draw.state->stencil, stencil);
            EXPECT_FALSE(draw.state->depthWrite);
        }
        EXPECT_EQ(seen, queues);
        frames.Step();
    }

    // The override takes the place of each quad's own material, and its pass index replaces the
    // one chosen by tags.
    context.DrawRenderers(results, {.overrideMaterial = override, .overrideMaterialPass = 2}, {});
    context.Submit();
    for (const CommandBuffer::Draw& draw : device.Draws()) {
        EXPECT_EQ(draw.material, override);
        EXPECT_EQ(draw.pass, 2);
    }
}

TEST_F(PipelineState, ADisabledCameraCullsFromItsOwnViewWithTheLodOriginItIsGiven) {
    const auto camera = AddCamera("Culling");
    camera->SetEnabled(false);
    // Of the three quads below, the mask drops the one on layer 0 and the view drops the one at z
    // = -20, which is behind the camera. One is left.
    camera->cullingMask = 1 << 3;
    AddQuad("Unlit", 2000, 3);
    AddQuad("Unlit", 2000, 0);
    AddQuad("Unlit", 2000, 3)->GetTransform()->SetPosition({0, 0, -20});

    CullingParameters parameters = CullingParameters::FromCamera(*camera);
    EXPECT_EQ(parameters.lodOrigin, Vector3(0, 0, -10));
    // The LOD origin is independent of the view: moving it changes nothing about what is visible,
    // and it comes back unchanged in the results.
    parameters.lodOrigin = {5, 5, 5};
    RenderContext context;
    const CullResults results = context.Cull(parameters);
    ASSERT_EQ(results.items.size(), 1u);
    EXPECT_EQ(results.items[0].layer, 3);
    EXPECT_EQ(results.parameters.lodOrigin, Vector3(5, 5, 5));

    // The view given is the one culled against: turned round, it sees only the quad behind the camera.
    parameters.viewProjection =
        camera->Projection() * Matrix4::TRS({}, Quaternion::Euler({0, 180, 0}), Vector3::One()) * camera->WorldToView();
    const CullResults turned = context.Cull(parameters);
    ASSERT_EQ(turned.items.size(), 1u);
    // From z = -10, the quad at -20 is ten units in front once the view is turned. The half turn
    // is applied after the world-to-view matrix, so it turns about the camera and not about the
    // world's origin.
    EXPECT_EQ(turned.items[0].draw.localToWorld.Translation().z, -20);
}

TEST_F(PipelineState, ACullGathersTheLightsThatReachTheViewOnlyWhenAsked) {
    const auto camera = AddCamera("A");
    const auto quad = AddQuad("Standard", 2000);
    const auto addLight = [](LightType type, Vector3 at) {
        const auto light = SceneObject::Create("Light")->AddComponent<Light>();
        light->type = type;
        light->range = 3;
        light->GetTransform()->SetPosition(at);
        return light;
    };
    const auto sun = addLight(LightType::Directional, {});
    // One unit from the quad and within the range of 3; the next light, 500 units away, reaches
    // neither the quad nor the view.
    const auto near = addLight(LightType::Point, {0, 0, -1});
    addLight(LightType::Point, {500, 0, 0});
    // The table is built once the lights have their types, ranges and places, and before the cull
    // that gathers from it.
    Lighting::BuildLightTable();

    RenderContext context;
    CullingParameters parameters = CullingParameters::FromCamera(*camera);
    CullResults results = context.Cull(parameters);
    EXPECT_TRUE(results.visibleLights.empty());
    EXPECT_TRUE(results.lightIndexMap.empty());

    parameters.perObjectData = PerObjectData::LightData | PerObjectData::LightIndices;
    // This overload refills the results it is given, so the same object goes from no lights to
    // two.
    context.Cull(parameters, results);
    EXPECT_THAT(results.visibleLights, testing::UnorderedElementsAre(sun.Get(), near.Get()));
    ASSERT_EQ(results.lightIndexMap.size(), 1u);
    std::vector<Light*> lighting;
    // The map has one list for each culled item, and its entries are indices into visibleLights.
    // They are resolved to lights before comparing, because the order of either list isn't fixed
    // by the test.
    for (const int index : results.lightIndexMap[0])
        lighting.push_back(results.visibleLights.at(static_cast<std::size_t>(index)));
    EXPECT_THAT(lighting, testing::UnorderedElementsAre(sun.Get(), near.Get()));

    // A draw call that asks for no lights leaves them out.
    context.DrawRenderers(results, {}, {});
    context.DrawRenderers(results, {.perObjectData = PerObjectData::LightProbe}, {});
    camera->SetEnabled(false);
    context.Submit();
    const std::vector<CommandBuffer::Draw> draws = device.Draws();
    ASSERT_EQ(draws.size(), 2u);
    // The first call, with default settings, carries both lights; the second asks for light probes
    // alone and carries none.
    EXPECT_EQ(draws[0].lighting.LightCount(), 2);
    EXPECT_EQ(draws[1].lighting.LightCount(), 0);
    static_cast<void>(quad);
}

TEST_F(PipelineState, BuffersAndTemporariesAreReusedOnceGivenBack) {
    auto buffer = CommandBufferPool::Get("First");
    // The bare pointer is kept just to compare addresses after the buffer has gone back to the
    // pool.
    CommandBuffer* const first = buffer.get();
    buffer->SetGlobalFloat("_Anything", 1);
    CommandBufferPool::Release(std::move(buffer));
    buffer = CommandBufferPool::Get("Second");
    EXPECT_EQ(buffer.get(), first);
    // The reused buffer comes back with its old command dropped and under the new name.
    EXPECT_TRUE(buffer->commands.empty());
    EXPECT_EQ(buffer->name, "Second");

    const PropertyId id = "_Scratch";
    const RenderTextureDescriptor descriptor{16, 8, 0, RenderTextureFormat::R8, FilterMode::Point};
    buffer->GetTemporaryTarget(id, descriptor);
    buffer->SetGlobalTarget("_ScratchTexture", id);
    device.Execute(*buffer);
    const Ref<Texture> made = Shader::Globals().GetTexture("_ScratchTexture");
    ASSERT_TRUE(made);
    EXPECT_EQ(made.As<RenderTexture>()->Descriptor(), descriptor);

    // Without the reset, executing the buffer again would request the temporary a second time and
    // not simply release it.
    buffer->Reset();
    buffer->ReleaseTemporaryTarget(id);
    device.Execute(*buffer);
    EXPECT_EQ(RenderTexture::GetTemporary(descriptor), made);
    // The line above has taken the released texture and still holds it, so an equal descriptor now
    // has to yield another one.
    EXPECT_NE(RenderTexture::GetTemporary(descriptor), made);
}

TEST_F(PipelineState, APointLightsTermFollowsTheRangePairWhileTheOptimisationIsOn) {
    RenderPipeline::pointLightRangePair = {-2, 0.5f};
    // Switched off, the term is the inverse square of the range, held at 1 for short ranges: 4
    // gives 1/16, and 0.5 gives 1 instead of 4. Switched on, the expected values fit a range
    // shifted by -2 and a result scaled by 0.5: 4 becomes 2, and 1/4 * 0.5 is 0.125; 2.5 becomes
    // 0.5, is held at 1 and gives 0.5.
    for (const auto& [on, range, term] :
         {std::tuple(false, 4.0f, 1 / 16.0f), {false, 0.5f, 1.0f}, {true, 4.0f, 0.125f}, {true, 2.5f, 0.5f}}) {
        RenderPipeline::pointLightRangeOptimization = on;
        EXPECT_FLOAT_EQ(RenderPipeline::PointLightAttenuationTerm(range), term) << on << " " << range;
    }
    // The last case leaves the optimisation on, so the pair is read here while it applies.
    EXPECT_EQ(RenderPipeline::PointLightRangePair(), Vector2(-2, 0.5f));
}

}  // namespace
}  // namespace velk::test
