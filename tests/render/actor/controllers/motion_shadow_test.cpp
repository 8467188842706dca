/*
 * Checks the fading copies that a motion shadow controller leaves behind an actor's skinned parts.
 * A start makes one wave at once, a copy for each part, and further waves follow at the interval
 * until the count or the life time runs out. Faded or broken copies are hidden and kept with their
 * meshes for later waves, so the tests count the active copies in the scene apart from the cached
 * meshes. The controller is initialised before any start, and a new start first breaks the run in
 * progress.
 */
#include <gmock/gmock.h>

#include <limits>

#include "base/io/file.h"
#include "engine/core/zoe_layer_def.h"
#include "render/actor/controllers/motion_shadow_controller.h"
#include "runtime/animation/skinned_mesh_renderer.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/runtime_test.h"

namespace velk::ZoEngine {
namespace {

/// An actor of two skinned parts.
class MotionShadows : public test::RuntimeTest {
protected:
    MotionShadows() {
        actor = SceneObject::Create("Actor");
        for (const char* name : {"Body", "Hair"}) {
            const auto part = SceneObject::Create(name, actor->GetTransform())->AddComponent<SkinnedMeshRenderer>();
            part->SetSharedMesh(Mesh::Quad());
            // Each part gets a blue material of its own, so the red of a copy cannot have come
            // from the part.
            part->SetMaterials({MakeRef<Material>(Shader::Find("Standard"))});
            part->SharedMaterial()->SetColor("_Color", {0, 0, 1, 1});
            parts.push_back(part);
        }
        shadows = actor->AddComponent<MotionShadowController>();
        shadows->Init({});
    }

    // Fixes the look and leaves the timing to the test: a red colour, a green rim of power 3 and
    // intensity 2, and a starting alpha of 0.8.
    void Start(float lifeTime, float fade, float interval, int count, Action<> callback = {}) {
        shadows->StartMotionShadow(shader, lifeTime, fade, interval, count, {1, 0, 0, 1}, {0, 1, 0, 1}, 3, 2, 0.8f,
                                   std::move(callback));
    }

    /// The copies shown now, found in the scene.
    std::vector<Ref<MeshRenderer>> Copies() const {
        std::vector<Ref<MeshRenderer>> found;
        // Hidden copies stay in the scene for reuse, so the name alone would count them too.
        // Searching the roots is enough because copies have no parent.
        for (const Ref<SceneObject>& root : actor->GetScene()->Roots())
            if (root->Name() == MotionShadowController::MOTION_OBJ_NAME && root->ActiveSelf())
                found.push_back(root->GetComponent<MeshRenderer>());
        return found;
    }

    Ref<Shader> shader = MakeRef<Shader>("MotionShadow", File::ReadText(SAMPLE_CONTENT "/acts/MotionShadow.shader"));
    Ref<SceneObject> actor;
    std::vector<Ref<SkinnedMeshRenderer>> parts;
    Ref<MotionShadowController> shadows;
};

TEST_F(MotionShadows, CopiesComeInWavesForEveryPartAndFadeLinearly) {
    // Steps of 0.125 seconds are exact in binary, so waves and fades fall on the expected frame
    // without rounding. The waves come at 0, 0.125 and 0.25 seconds.
    Start(5, 0.5f, 0.125f, 3);
    ASSERT_EQ(Copies().size(), 2u) << "the first wave comes at once";
    const Ref<MeshRenderer> first = Copies()[0];
    EXPECT_EQ(first->GetSceneObject()->Layer(), ZoELayerDef::MotionShadow);
    EXPECT_FALSE(first->GetTransform()->Parent()) << "copies are roots";
    const Material& material = *first->SharedMaterial();
    EXPECT_EQ(material.GetShader(), shader);
    EXPECT_EQ(material.GetColor("_Color"), Color(1, 0, 0, 1));
    EXPECT_EQ(material.GetColor("_Rimcolor"), Color(0, 1, 0, 1));
    EXPECT_EQ(material.GetFloat("_Rimpower"), 3);
    EXPECT_EQ(material.GetFloat("_Rimintensity"), 2);
    EXPECT_EQ(parts[0]->SharedMaterial()->GetShader(), Shader::Find("Standard")) << "the part keeps its own";

    frames.Step(0.125);
    EXPECT_EQ(Copies().size(), 4u);
    // The alpha falls in a straight line over the fade: 0.8 * 0.375 / 0.5 is 0.6 after one step,
    // and 0.4 after two.
    EXPECT_NEAR(first->properties.GetFloat("_AlphaScale"), 0.8f * (0.5f - 0.125f) / 0.5f, 1e-4f);
    frames.Step(0.125);
    EXPECT_EQ(Copies().size(), 6u) << "three waves of two";
    EXPECT_NEAR(first->properties.GetFloat("_AlphaScale"), 0.8f * 0.5f, 1e-4f);
    frames.Step(0.125);
    EXPECT_EQ(Copies().size(), 6u);
    // The first wave is now 0.5 seconds old, its whole fade time. The two later waves of two
    // copies remain.
    frames.Step(0.125);
    EXPECT_EQ(Copies().size(), 4u) << "the first wave has faded out";
    EXPECT_FALSE(first->GetSceneObject()->ActiveSelf());
    frames.RunFor(0.5);
    EXPECT_TRUE(Copies().empty());
    EXPECT_EQ(shadows->CacheMeshes().size(), 6u);

    Start(5, 0.5f, 0.125f, 1);
    EXPECT_EQ(Copies().size(), 2u);
    EXPECT_EQ(shadows->CacheMeshes().size(), 6u) << "copies and their meshes come from the cache";
}

TEST_F(MotionShadows, ACopyLiesWhereItsRendererDrawsAlsoWhenTheRendererIsMirrored) {
    actor->GetTransform()->SetPosition({3, 1, -2});
    actor->GetTransform()->SetRotation(Quaternion::Euler({10, 30, 0}));
    // The first scale is uneven but not mirrored. The others have one or three negative axes,
    // which no rotation with positive scales can reproduce, so a copy that dropped the signs would
    // land elsewhere.
    for (const Vector3 scale : {Vector3(2, 8, 1), Vector3(-1, 1, 1), Vector3(1, -2, 3), Vector3(-1, -1, -1)}) {
        SCOPED_TRACE(::testing::PrintToString(scale));
        for (const Ref<SkinnedMeshRenderer>& part : parts) {
            part->GetTransform()->SetLocalRotation(Quaternion::Euler({0, 0, 20}));
            part->GetTransform()->SetLocalScale(scale);
        }
        Start(5, 0.5f, 0.125f, 1);
        ASSERT_EQ(Copies().size(), 2u);
        // One matrix serves for both parts, since they share a parent and are given the same
        // rotation and scale.
        const Matrix4 drawn = parts[0]->GetTransform()->LocalToWorld();
        for (const Ref<MeshRenderer>& copy : Copies()) {
            const Matrix4 placed = copy->GetTransform()->LocalToWorld();
            for (const Vertex& vertex : copy->mesh->Data().vertices) {
                // Compares where each vertex lands and not the rotation and scale, because
                // different pairs of those can place a mesh identically.
                const Vector3 want = drawn.MultiplyPoint(vertex.position), got = placed.MultiplyPoint(vertex.position);
                EXPECT_NEAR(got.x, want.x, 1e-4f);
                EXPECT_NEAR(got.y, want.y, 1e-4f);
                EXPECT_NEAR(got.z, want.z, 1e-4f);
            }
        }
        shadows->BreakMotionShadow();
    }
}

TEST_F(MotionShadows, ABreakHidesEveryCopyAndARestartEndsTheRunningOne) {
    int ended = 0;
    Start(5, 1, 0.125f, 4, [&] { ++ended; });
    frames.Step(0.125);
    EXPECT_EQ(shadows->ShownCount(), 4);
    // The second callback adds 10 where the first adds 1, so a wrong value of the counter would
    // tell which one ran.
    Start(5, 1, 0.125f, 1, [&] { ended += 10; });
    EXPECT_EQ(shadows->ShownCount(), 2) << "the old run was broken first";
    EXPECT_EQ(ended, 0) << "a break calls nobody back";
    shadows->BreakMotionShadow();
    EXPECT_TRUE(Copies().empty());
    frames.RunFor(1);
    EXPECT_EQ(shadows->ShownCount(), 0);
    // Six copies were shown in all, four by the first run and two by the second, but the second
    // run took its two from the cache.
    EXPECT_EQ(shadows->CacheMeshes().size(), 4u) << "each mesh once, however often it was shown";
}

TEST_F(MotionShadows, TheRunEndsAfterItsLifeAndCallsBackOnceUnlessPaused) {
    int ended = 0;
    // A hundred waves at 0.05 seconds would need almost five seconds, so the life time ends this
    // run and not the count.
    Start(0.5f, 0.1f, 0.05f, 100, [&] { ++ended; });
    shadows->PauseMotionShadow(true);
    // Twice the life time passes while paused. None of it counts, since the run still needs its
    // full half second afterwards.
    frames.RunFor(1);
    EXPECT_EQ(ended, 0);
    shadows->PauseMotionShadow(false);
    frames.RunFor(0.5);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(Copies().empty());
    frames.RunFor(0.5);
    EXPECT_EQ(ended, 1);

    // Every comparison with NaN is false, so a test for a life time of zero or less would miss it.
    // Each of the three starts calls back once, taking the counter from 1 to 4.
    for (const float life : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
        Start(life, 0.1f, 0.05f, 1, [&] { ++ended; });
    EXPECT_EQ(ended, 4) << "no life time: called back at once";
    shadows->StartMotionShadow(nullptr, 1, 0.1f, 0.05f, 1, {}, {}, 0, 0, 1, [&] { ++ended; });
    EXPECT_EQ(ended, 5) << "no shader either";

    const auto bare = SceneObject::Create("Bare")->AddComponent<MotionShadowController>();
    bare->StartMotionShadow(shader, 1, 0.1f, 0.05f, 1, {}, {}, 0, 0, 1, [&] { ++ended; });
    EXPECT_EQ(ended, 5) << "nothing to copy: no call back at all";
}

TEST_F(MotionShadows, EndlessCountsWithoutAnIntervalMakeACopyAFrameUntilTheRunEnds) {
    // Both come from act files unchecked.
    for (const float interval : {0.0f, -1.0f}) {
        // With no usable interval and a practically endless count, a loop that made every due copy
        // at once would not come to an end. The controller has to settle for one wave a frame.
        Start(0.25f, 0.0f, interval, std::numeric_limits<int>::max());
        EXPECT_EQ(shadows->ShownCount(), 0) << "a copy without a fade time is cached at once";
        frames.RunFor(0.5);
        EXPECT_EQ(shadows->ShownCount(), 0);
        // Each wave is cached before the next one is made, so the same two meshes, one for each
        // part, serve the whole run.
        EXPECT_LE(shadows->CacheMeshes().size(), 2u);
    }
    // A fade of one second outlasts the four frames, so nothing drops out: the wave of the start
    // and four more, with two parts each, make ten.
    Start(0.25f, 1, 0, std::numeric_limits<int>::max());
    frames.StepFrames(4);
    EXPECT_EQ(shadows->ShownCount(), 10) << "one a frame for each part, from the first";
}

TEST_F(MotionShadows, ReleaseFreesEveryCopyMeshAndMaterial) {
    Start(5, 1, 0.125f, 2);
    frames.Step(0.125);
    // Copies the list, as the controller's own is empty after the release. The material below is
    // fetched early for the same reason: no copy can be found afterwards.
    const std::vector<Ref<Mesh>> meshes = shadows->CacheMeshes();
    const Ref<Material> material = Copies()[0]->SharedMaterial();
    shadows->Release();
    // Lets the destruction take effect. The references held here then turn false, which shows that
    // the objects are gone and not merely hidden.
    frames.Step();
    EXPECT_TRUE(Copies().empty());
    for (const Ref<Mesh>& mesh : meshes)
        EXPECT_FALSE(mesh);
    EXPECT_FALSE(material);
    EXPECT_TRUE(shadows->CacheMeshes().empty());
}

}  // namespace
}  // namespace velk::ZoEngine
