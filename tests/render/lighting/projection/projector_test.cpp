/*
 * Tests the projectors' bookkeeping without looking at pixels: frustum maths, culling, pooled
 * containers, stencil bits, shared passes, terrain switching and the controller's caster map.
 * Projectors join passes grouped by camera and event; the feature queues these for drawing, and
 * once the frame is over the passes and their containers are back in static pools. The tests step
 * whole frames and then look at what was culled, queued or given back. As pools, features and
 * events are static, the Projectors fixture empties the pools first and unregisters its feature
 * last.
 */
#include <cmath>

#include "render/lighting/projection/projector_renderer_pass.h"
#include "render/lighting/projection/projector_tarn.h"
#include "render/lighting/projection/projector_tarn_controller.h"
#include "render/lighting/projection/stencil_mask_allocator.h"
#include "render/lighting/projection/terrain_instancing_handler.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/graphics/terrain/terrain.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using Projection::Pipeline::ObjectPool;
using Projection::Pipeline::PassesByEvent;
using Projection::Pipeline::ProjectorRendererFeature;
using Projection::Pipeline::ProjectorRendererPass;
using Projection::Pipeline::ProjectorRendererPassManager;
using Projection::Pipeline::ProjectorTARN;
using Projection::Pipeline::StencilMaskAllocator;

// Looks straight down from `at` with the component's default shape, a box of half size 1 whose
// near plane is at 0.1; the expected corners and cull counts below rest on it. The object is
// active from the start, so the material and the event are set on a live component, before the
// first frame is stepped.
Ref<ProjectorTARN> MakeProjector(Vector3 at, RenderPassEvent event = RenderPassEvent::AfterOpaque) {
    const Ref<SceneObject> object = SceneObject::Create("Projector");
    object->GetTransform()->SetPosition(at);
    object->GetTransform()->SetRotation(Quaternion::Euler({90, 0, 0}));
    const Ref<ProjectorTARN> projector = object->AddComponent<ProjectorTARN>();
    projector->material = MakeRef<Material>(Shader::Find("Unlit"));
    projector->m_renderPassEvent = event;
    return projector;
}

class Projectors : public RuntimeTest {
protected:
    Projectors() {
        // The pools live for the run: each test counts from empty ones.
        ObjectPool<ProjectorRendererPass>::Clear();
        ObjectPool<PassesByEvent>::Clear();
        RenderPipeline::AddFeature(feature);
        camera = SceneObject::Create("Eye")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({0, 10, 0});
        camera->GetTransform()->SetRotation(Quaternion::Euler({90, 0, 0}));
        const auto ground = SceneObject::Create("Ground")->AddComponent<MeshRenderer>();
        ground->GetTransform()->SetRotation(Quaternion::Euler({90, 0, 0}));
        ground->GetTransform()->SetLocalScale({16, 16, 1});
        ground->mesh = Mesh::Quad();
        ground->SetMaterial(MakeRef<Material>(Shader::Find("Unlit")));
    }
    ~Projectors() override { RenderPipeline::RemoveFeature(feature); }

    std::shared_ptr<ProjectorRendererFeature> feature = std::make_shared<ProjectorRendererFeature>();
    Ref<Camera> camera;
};

/// Made on an inactive object, so that the projector first starts with these values.
Ref<ProjectorTARN> MakeFrustum(bool orthographic, float size, float fieldOfView) {
    const Ref<SceneObject> object = SceneObject::Create("P");
    object->SetActive(false);
    const Ref<ProjectorTARN> projector = object->AddComponent<ProjectorTARN>();
    projector->orthographic = orthographic;
    projector->orthographicSize = size;
    projector->fieldOfView = fieldOfView;
    projector->nearClipPlane = 0.1f;
    projector->farClipPlane = 100;
    object->SetActive(true);
    return projector;
}

TEST(ProjectorFrustum, MapsItsBoxAndPyramidToTextureCoordinates) {
    // No fixture here, so the test runs the frame loop itself and shuts it down at its end.
    test::FrameDriver frames;
    const Ref<ProjectorTARN> box = MakeFrustum(true, 2, 60);
    // The point is the box's lower right edge halfway in: x = 2 maps to 1, y = -2 to 0, and the
    // depth (0.1 + 100) / 2 = 50.05 to 0.5.
    const Vector4 uv = box->localToProjectorTexcoordMatrix() * Vector4(2, -2, 50.05f, 1);
    EXPECT_NEAR(uv.x, 1, 1e-5f);
    EXPECT_NEAR(uv.y, 0, 1e-5f);
    EXPECT_NEAR(uv.z, 0.5f, 1e-5f);
    // In the order of the corners, 0 is the near lower left and 3 the near upper right, and 4 and
    // 7 are the same two on the far plane.
    EXPECT_EQ(box->FrustumVertices()[0], Vector3(-2, -2, 0.1f));
    EXPECT_EQ(box->FrustumVertices()[7], Vector3(2, 2, 100));

    // At 90 degrees the half width equals the distance, since tan(45°) is 1: 0.1 at the near plane
    // and 100 at the far one. The size of 1 plays no part.
    const Ref<ProjectorTARN> pyramid = MakeFrustum(false, 1, 90);
    EXPECT_EQ(pyramid->FrustumVertices()[3], Vector3(0.1f, 0.1f, 0.1f));
    EXPECT_EQ(pyramid->FrustumVertices()[4], Vector3(-100, -100, 100));
    // At depth 50 the pyramid reaches 50 to each side, so this is its lower right edge. Its
    // coordinates have to be divided by w, unlike the box's above.
    const Vector4 corner = pyramid->localToProjectorTexcoordMatrix() * Vector4(50, -50, 50, 1);
    EXPECT_NEAR(corner.x / corner.w, 1, 1e-5f);
    EXPECT_NEAR(corner.y / corner.w, 0, 1e-5f);
    FrameLoop::Shutdown();
}

TEST_F(Projectors, RecomputeTheFrustumOnlyWhenItsShapeChanges) {
    const Ref<ProjectorTARN> projector = MakeProjector({0, 5, 0});
    // A box doesn't use the angle, so its corners stay at half size 1. The size set further down
    // does reshape it, by the next frame.
    projector->fieldOfView = 20;
    frames.Step();
    EXPECT_EQ(projector->FrustumVertices()[0], Vector3(-1, -1, 0.1f));
    projector->orthographicSize = 3;
    frames.Step();
    EXPECT_EQ(projector->FrustumVertices()[0], Vector3(-3, -3, 0.1f));
}

TEST_F(Projectors, CullAsWideAsTheirObjectIsScaledAndOnlyForTheirCamera) {
    // Two small receivers 1.5 to each side, outside a box of half size 1 but inside one scaled twice as wide.
    for (const float x : {-1.5f, 1.5f}) {
        const auto tile = SceneObject::Create("Tile")->AddComponent<MeshRenderer>();
        tile->GetTransform()->SetPosition({x, 0, 0});
        tile->GetTransform()->SetRotation(Quaternion::Euler({90, 0, 0}));
        // Each tile reaches from 1.25 to 1.75, wholly outside the half size of 1 and wholly inside
        // the 2 that the doubled scale gives.
        tile->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
        tile->mesh = Mesh::Quad();
        tile->SetMaterial(MakeRef<Material>(Shader::Find("Unlit")));
    }
    const Ref<ProjectorTARN> projector = MakeProjector({0, 5, 0});
    // Runs after the projector's own handler and takes what it culled.
    std::size_t culled = 0;
    Action<RenderContext&, Camera&> take = [&](RenderContext&, Camera& seen) {
        CullResults results;
        if (projector->GetAndResetCullingResults(seen, results))
            culled = results.items.size();
    };
    // The event is static and the lambda holds references to locals of this test, so it has to
    // come off again before they go.
    RenderPipeline::BeginCamera += take;
    frames.Step();
    EXPECT_EQ(culled, 1u);
    projector->GetTransform()->SetLocalScale({2, 1, 1});
    frames.Step();
    // The ground and both tiles.
    EXPECT_EQ(culled, 3u);
    RenderPipeline::BeginCamera -= take;

    // The results are only for the camera they were culled for, and are dropped once asked for.
    const Ref<Camera> other = SceneObject::Create("Other")->AddComponent<Camera>();
    // Disabled, it isn't drawn, so the handler runs once a frame, for the fixture's camera, and
    // adds two answers each time.
    other->SetEnabled(false);
    std::string answers;
    bool otherFirst = true;
    take = [&](RenderContext&, Camera& seen) {
        CullResults results;
        for (Camera* asking : {otherFirst ? other.Get() : &seen, &seen})
            answers += projector->GetAndResetCullingResults(*asking, results) ? '1' : '0';
    };
    RenderPipeline::BeginCamera += take;
    frames.Step();
    otherFirst = false;
    frames.Step();
    // In the first frame the other camera asks first: it gets nothing and the results are dropped,
    // so the right camera gets nothing either, "00". In the second the right camera asks twice:
    // the first call takes the results and the next finds none, "10".
    EXPECT_EQ(answers, "0010");
    RenderPipeline::BeginCamera -= take;
}

struct Box {
    std::vector<int> items;
};

TEST(ObjectPools, AMapTakesItsValuesFromThePoolAndGivesThemBackEmptied) {
    using Pool = ObjectPool<Box>;
    // Set on the pool of this type, not on the map: it is how boxes that were given back come out
    // empty for their next user.
    Pool::clearFunction = [](Box& box) { box.items.clear(); };
    Pool::Map<int> map;
    map[3].items.push_back(1);
    map[1].items = {2, 2};
    // Keys keep the order in which they were added, 3 before 1, and the values follow the same
    // order.
    EXPECT_THAT(std::vector<int>(map.Keys().begin(), map.Keys().end()), testing::ElementsAre(3, 1));
    std::vector<std::size_t> sizes;
    for (const Box& box : map.Values())
        sizes.push_back(box.items.size());
    EXPECT_THAT(sizes, testing::ElementsAre(1u, 2u));

    EXPECT_TRUE(map.Remove(3));
    // A missing key gives nothing back, so the free count stays at one. A second return would hand
    // the same box to two keys.
    EXPECT_FALSE(map.Remove(3));
    EXPECT_EQ(Pool::FreeCount(), 1u);
    // Looking up a new key adds it and takes the free box, the one that held an item under key 3.
    const Box& reused = map[7];
    EXPECT_TRUE(reused.items.empty());
    EXPECT_EQ(Pool::FreeCount(), 0u);
    map.Clear();
    EXPECT_EQ(Pool::FreeCount(), 2u);
    EXPECT_FALSE(map.ContainsKey(1));
}

TEST(StencilBits, HandOutTheLowestBitsOfTheMask) {
    struct Case {
        int mask, allocations, temporary;
    };
    // The temporary bit is the lowest one of the mask not yet allocated: 255 with one allocation
    // leaves 2 as the lowest, while 0b1100 with two has none left and gives 0.
    for (const Case& c : {Case{255, 0, 1}, Case{0b1100, 0, 4}, Case{0, 0, 0}, Case{255, 1, 2}, Case{0b1100, 2, 0},
                          Case{1 << 7, 0, 128}}) {
        SCOPED_TRACE(c.mask);
        // Starts the static allocator over, so bits taken in an earlier case don't count in this
        // one.
        StencilMaskAllocator::Init(c.mask);
        for (int i = 0; i < c.allocations; ++i)
            EXPECT_NE(StencilMaskAllocator::AllocateSingleBit(), 0);
        EXPECT_EQ(StencilMaskAllocator::GetTemporaryBit(), c.temporary);
        // Asked again, the same bit comes back: looking at the temporary bit doesn't allocate it.
        EXPECT_EQ(StencilMaskAllocator::GetTemporaryBit(), c.temporary);
    }
    StencilMaskAllocator::Init(0b1100);
    EXPECT_EQ(StencilMaskAllocator::AllocateSingleBit(), 4);
    EXPECT_EQ(StencilMaskAllocator::AllocateSingleBit(), 8);
    // An exhausted mask answers 0 instead of failing, so callers have to take 0 as no bit.
    EXPECT_EQ(StencilMaskAllocator::AllocateSingleBit(), 0);
}

TEST_F(Projectors, ShareOnePassPerCameraAndEventAndGiveTheContainersBack) {
    const Ref<ProjectorTARN> first = MakeProjector({-4, 5, 0});
    const Ref<ProjectorTARN> second = MakeProjector({4, 5, 0});
    const Ref<ProjectorTARN> third = MakeProjector({0, 5, 4}, RenderPassEvent::BeforeTransparent);
    // Looked at from inside the camera: a pass that runs last lists what the projector passes held.
    struct Spy final : RendererFeature {
        struct Pass final : RenderPass {
            void Execute(RenderContext&, RenderingData&) override {}
        } pass;
        void Create() override { pass.renderPassEvent = RenderPassEvent::AfterEverything; }
        void AddRenderPasses(PassQueue& queue, RenderingData&) override {
            passes.clear();
            // The fixture's feature was added before the spy, so its passes are already in the
            // queue. Their projectors are copied now because the passes go back to the pool before
            // the frame is over.
            for (RenderPass* queued : queue.Passes())
                if (auto* projectors = dynamic_cast<ProjectorRendererPass*>(queued))
                    passes.push_back(projectors->Renderers());
            queue.EnqueuePass(pass);
        }
        std::vector<std::vector<Projection::Pipeline::IProjectorRenderer*>> passes;
    };
    const auto spy = std::make_shared<Spy>();
    RenderPipeline::AddFeature(spy);
    frames.Step();
    // Three projectors make two passes: the first two share an event and the third has its own.
    ASSERT_EQ(spy->passes.size(), 2u);
    EXPECT_THAT(spy->passes[0], testing::ElementsAre(first.Get(), second.Get()));
    EXPECT_THAT(spy->passes[1], testing::ElementsAre(third.Get()));
    EXPECT_EQ(ProjectorRendererFeature::CameraCount(), 0u);
    EXPECT_EQ(ProjectorRendererPassManager::staticInstance().CameraCount(), 0u);
    EXPECT_EQ(ObjectPool<ProjectorRendererPass>::FreeCount(), 2u);
    // One container for the one camera, holding both passes by their event.
    EXPECT_EQ(ObjectPool<PassesByEvent>::FreeCount(), 1u);

    // Another frame reuses them.
    frames.Step();
    // Still two: the second frame took the pooled passes and returned them, where new ones would
    // have raised the count.
    EXPECT_EQ(ObjectPool<ProjectorRendererPass>::FreeCount(), 2u);
    RenderPipeline::RemoveFeature(spy);
}

TEST_F(Projectors, WithoutTheFeatureAreNeverDrawnAndKeepNothing) {
    // The fixture's destructor removes the feature a second time, so RemoveFeature has to accept
    // one that is no longer there.
    RenderPipeline::RemoveFeature(feature);
    MakeProjector({0, 5, 0});
    frames.StepFrames(3);
    EXPECT_EQ(ProjectorRendererFeature::CameraCount(), 0u);
    EXPECT_EQ(ProjectorRendererPassManager::staticInstance().CameraCount(), 0u);
    // The projector still joins a pass each frame, though nothing draws it. One free pass after
    // three frames means that it was returned and reused each time.
    EXPECT_EQ(ObjectPool<ProjectorRendererPass>::FreeCount(), 1u);
}

TEST_F(Projectors, SwitchTerrainInstancingOffWhileTheyDrawAndBack) {
    const auto terrain = SceneObject::Create("Terrain")->AddComponent<Terrain>();
    terrain->terrainData = MakeRef<TerrainData>(17, 16);
    terrain->GetTransform()->SetPosition({-8, -50, -8});
    terrain->drawInstanced = true;
    const Ref<ProjectorTARN> first = MakeProjector({-4, 5, 0});
    const Ref<ProjectorTARN> second = MakeProjector({4, 5, 0});
    frames.Step();
    EXPECT_FALSE(terrain->drawInstanced);
    EXPECT_EQ(Projection::TerrainInstancingHandler::Terrains().size(), 1u);
    // One projector is still drawing, so instancing stays off. Only when the last one goes, here
    // by its object being deactivated, does the terrain get its setting back, at once and without
    // another frame.
    first->SetEnabled(false);
    EXPECT_FALSE(terrain->drawInstanced);
    second->GetSceneObject()->SetActive(false);
    EXPECT_TRUE(terrain->drawInstanced);
    EXPECT_TRUE(Projection::TerrainInstancingHandler::Terrains().empty());
}

TEST_F(Projectors, MakeTheCullingCameraAgainAfterADisable) {
    const Ref<ProjectorTARN> projector = MakeProjector({0, 5, 0});
    frames.Step();
    const Ref<Camera> culling = projector->CullingCamera();
    ASSERT_TRUE(culling);
    // Disabled, so that the pipeline doesn't draw it as a camera of its own; it serves the
    // projector's culling.
    EXPECT_FALSE(culling->Enabled());
    EXPECT_EQ(culling->GetSceneObject()->Name(), "Projector Camera");
    projector->SetEnabled(false);
    frames.Step();
    // The test still holds this reference, which turns empty because the camera itself was
    // destroyed. The projector has to make a new one when it is enabled again.
    EXPECT_FALSE(culling);
    projector->SetEnabled(true);
    frames.Step();
    EXPECT_TRUE(projector->CullingCamera());
}

// Wires a controller by hand to its camera, two projectors, caster material and target renderer.
// Nothing is enabled here; the test starts it through EnableProjector.
class CasterMap : public RuntimeTest {
protected:
    CasterMap() {
        controller = SceneObject::Create("Caster")->AddComponent<ProjectorTARNController>();
        controller->m_Camera = SceneObject::Create("CasterEye")->AddComponent<Camera>();
        controller->m_BuiltinProjector = MakeProjector({0, 5, 0});
        controller->m_TarnProjector = MakeProjector({0, 5, 0});
        controller->m_ProjectorCaster = MakeRef<Material>(Shader::Find("Unlit"));
        const auto target = SceneObject::Create("Hero")->AddComponent<MeshRenderer>();
        target->mesh = Mesh::Quad();
        controller->m_TargetRenderer = target;
        hero = target->GetTransform();
    }

    Ref<ProjectorTARNController> controller;
    Ref<Transform> hero;
};

TEST_F(CasterMap, RendersTwoFramesKeepsItsMapAndFreesItTenSecondsAfter) {
    // The arguments after the target are the height above it, the map's width and height, and the
    // projectors' half size and far plane.
    controller->EnableProjector(true, hero, 3, 128, 128, 4, 20);
    const Ref<RenderTexture> map = controller->CasterMap();
    ASSERT_TRUE(map);
    EXPECT_EQ(controller->m_Camera->targetTexture, map);
    EXPECT_EQ(controller->m_ProjectorCaster->GetTexture(ProjectorTARNController::SHADER_CASTER_PROP),
              Ref<Texture>(map));
    EXPECT_EQ(controller->m_BuiltinProjector->orthographicSize, 4);
    EXPECT_EQ(controller->m_BuiltinProjector->farClipPlane, 20);
    EXPECT_TRUE(controller->m_Camera->Enabled());
    // Moved after enabling, so the position checked below shows that the controller follows its
    // target: (2, 0, 1) raised by 3 is (2, 3, 1).
    hero->SetPosition({2, 0, 1});
    frames.StepFrames(3);
    // By now the map is drawn, and its camera and the target's renderer are switched off; the map
    // stays for the projectors to use.
    EXPECT_FALSE(controller->m_Camera->Enabled());
    EXPECT_FALSE(controller->m_TargetRenderer->Enabled());
    EXPECT_EQ(controller->GetTransform()->Position(), Vector3(2, 3, 1));

    // The same size again keeps the texture instead of making another.
    controller->EnableProjector(true, hero, 3, 128, 128, 4, 20);
    EXPECT_EQ(controller->CasterMap(), map);
    controller->EnableProjector(false, {}, 0, 0, 0, 0, 0);
    EXPECT_FALSE(controller->m_TarnProjector->Enabled());
    // One second short of the release, so the map is still there to be taken up again.
    frames.RunFor(9);
    controller->EnableProjector(true, hero, 3, 128, 128, 4, 20);
    EXPECT_EQ(controller->CasterMap(), map);
    // Enabled again, the pending release is off.
    frames.RunFor(2);
    // Eleven seconds after the disable, past the ten at which the map would have been released.
    EXPECT_EQ(controller->CasterMap(), map);
    controller->EnableProjector(false, {}, 0, 0, 0, 0, 0);
    frames.RunFor(10.1);
    EXPECT_FALSE(controller->CasterMap());
    // The test's own reference is empty too: the texture was destroyed, not just let go by the
    // controller.
    EXPECT_FALSE(map);
    // After a release, enabling makes a new map at the size now asked for.
    controller->EnableProjector(true, hero, 3, 256, 128, 4, 20);
    EXPECT_TRUE(controller->CasterMap());
    EXPECT_EQ(controller->CasterMap()->Width(), 256);
}

}  // namespace
}  // namespace velk::test
