/*
 * Builds a strand of bones under a character, drives it with Swaybone and checks where the bones
 * end up. The fixture only describes the chain; each test edits that description where needed,
 * calls InitSwaybone to build the particles from it, then steps frames. Results are read from the
 * bone transforms or from the component's own counters. The collider shape functions are tested
 * alone, without a scene, and the last test reads the swing from rendered pixels.
 */
#include "engine/entity/swaybone.h"

#include <gtest/gtest.h>

#include "runtime/display/display.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"
#include "runtime/system/screen.h"
#include "tests/support/runtime_test.h"
#include "tests/support/vector_matchers.h"

namespace velk::ZoEngine {
namespace {

using test::IsNear;

/// A character root with a head bone and a strand of hair hanging from it: four bones a quarter apart.
class Hair : public test::RuntimeTest {
protected:
    Hair() {
        root = SceneObject::Create("Character")->GetTransform();
        head = SceneObject::Create("Head", root)->GetTransform();
        head->SetLocalPosition({0, 2, 0});
        Ref<Transform> parent = head;
        for (int i = 0; i < 4; ++i) {
            parent = SceneObject::Create("Hair" + std::to_string(i), parent)->GetTransform();
            // The first bone sits exactly on the head, so the strand's world heights are 2, 1.75,
            // 1.5 and 1.25.
            parent->SetLocalPosition({0, i == 0 ? 0.0f : -0.25f, 0});
            strand.push_back(parent);
        }
        sway = root->GetSceneObject()->AddComponent<Swaybone>();
        Swaybone::BoneData chain;
        chain.m_Root = strand[0];
        chain.m_Damping = 0.2f;
        chain.m_Elasticity = 0.05f;
        chain.m_Stiffness = 0;
        sway->m_AllBoneDataArray.push_back(chain);
    }

    // Refers to the element inside the component's array, so edits made before InitSwaybone are
    // what gets simulated; adding another chain may move the element and end the reference.
    Swaybone::BoneData& Chain() { return sway->m_AllBoneDataArray[0]; }
    Vector3 Tip() const { return strand.back()->Position(); }

    Ref<Transform> root;
    Ref<Transform> head;
    std::vector<Ref<Transform>> strand;
    Ref<Swaybone> sway;
};

TEST_F(Hair, SwingsBehindAMoveAndSettlesBackIntoItsPose) {
    sway->InitSwaybone(root);
    ASSERT_EQ(Chain().m_Particles.size(), 4u);
    frames.Step();
    EXPECT_THAT(Tip(), IsNear({0, 1.25f, 0}));

    root->SetPosition({1, 0, 0});
    frames.Step();
    // The root bone follows the character at once; the tip is left behind and the strand keeps its lengths.
    EXPECT_THAT(strand[0]->Position(), IsNear({1, 2, 0}));
    EXPECT_LT(Tip().x, 0.9f);
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR(Vector3::Distance(strand[i]->Position(), strand[i - 1]->Position()), 0.25f, 1e-3f);

    // The largest x is kept along the way, since the resting position alone would not show the
    // overshoot.
    float farthest = 0;
    for (int i = 0; i < 32 * 6; ++i) {
        frames.Step();
        farthest = std::max(farthest, Tip().x);
    }
    EXPECT_GT(farthest, 1.0f) << "it swings past its pose";
    EXPECT_THAT(Tip(), IsNear({1, 1.25f, 0}, 0.01f)) << "and comes to rest in it";
}

TEST_F(Hair, StepsPerFrameFollowTheRate) {
    sway->InitSwaybone(root);
    struct Case {
        float rate;
        double frame;
        std::vector<int> loops;
    };
    // At rate 60 a step lasts 1/60 s. A frame of 1/30 s holds two; one of 0.1 s would hold six but
    // is cut to three. Frames of 1/128 s add up: 0.0078 and 0.0156 are too short, 0.0234 gives a
    // step and leaves 0.0068, 0.0146 is too short again and 0.0224 gives the next. Rate 0 takes
    // one step per frame, whatever its length.
    const Case cases[] = {
        {60, 1.0 / 30, {2, 2, 2}},
        {60, 0.1, {3, 3}},
        {60, 1.0 / 128, {0, 0, 1, 0, 1}},
        {0, 0.5, {1, 1}},
    };
    for (const Case& c : cases) {
        sway->m_UpdateRate = c.rate;
        sway->InitSwaybone(root);
        // Time left over from the case before would shift the pattern: the 1/128 s case ends with
        // about 0.0057 s unspent.
        sway->m_Time = 0;
        std::vector<int> loops;
        for (std::size_t i = 0; i < c.loops.size(); ++i) {
            frames.Step(c.frame);
            loops.push_back(sway->m_Loop);
        }
        EXPECT_EQ(loops, c.loops) << "rate " << c.rate << ", frame " << c.frame;
        if (c.frame == 0.1) {
            EXPECT_EQ(sway->m_Time, 0) << "the rest of a slow frame is dropped";
        }
    }
}

TEST_F(Hair, AnEndPointLiesOneLeafLengthBeyondTheLeaf) {
    // Measured in lengths of the last segment: 1 adds a fifth particle 0.25 below the leaf at
    // 1.25, hence 1.0. The total length is then four segments of 0.25.
    Chain().m_EndLength = 1;
    sway->InitSwaybone(root);
    ASSERT_EQ(Chain().m_Particles.size(), 5u);
    EXPECT_THAT(Chain().m_Particles.back().m_Position, IsNear({0, 1.0f, 0}));
    EXPECT_FLOAT_EQ(Chain().m_BoneTotalLength, 1.0f);
}

TEST_F(Hair, CollidersPushTheStrandAway) {
    // A sphere just in front of the strand's rest place, found by its bone's name.
    SwayboneCollider outside;
    outside.m_RootName = "Head";
    // In world space the centre is (0, 1.25, 0.1). The resting tip lies 0.1 from it, inside the
    // radius, while the bone above is about 0.27 away and clear. The way out through the tip
    // points to negative z.
    outside.m_Center = {0, -0.75f, 0.1f};
    outside.m_Radius = 0.2f;
    Chain().m_Colliders.push_back(outside);
    sway->InitSwaybone(root);
    // Read through the chain, because push_back copied the collider and the local one does not
    // receive the bone found by name.
    ASSERT_EQ(Chain().m_Colliders[0].m_Root, head);
    frames.StepFrames(64);
    const Vector3 centre = head->TransformPoint(outside.m_Center);
    for (int i = 1; i < 4; ++i)
        EXPECT_GE(Vector3::Distance(strand[i]->Position(), centre), 0.2f - 1e-3f) << i;
    EXPECT_LT(strand[3]->Position().z, -0.01f) << "pushed back";
}

TEST_F(Hair, EachColliderTakesTheScaleOfItsOwnBone) {
    // A collider on a bone four times larger, far from the strand, comes first: the sphere on the head after it
    // keeps its own size, so the strand comes to rest against it rather than four times as far away.
    const Ref<Transform> shoulder = SceneObject::Create("Shoulder", root)->GetTransform();
    shoulder->SetLocalPosition({5, 0, 0});
    shoulder->SetLocalScale({4, 4, 4});
    SwayboneCollider far, near;
    far.m_Root = shoulder;
    far.m_Radius = 0.2f;
    near.m_Root = head;
    near.m_Center = {0, -0.75f, 0.1f};
    near.m_Radius = 0.2f;
    // The order matters: if the first bone's scale of 4 carried over, the head's sphere would grow
    // from 0.2 to 0.8 and the strand would miss the upper bound of 0.3.
    Chain().m_Colliders = {far, near};
    sway->InitSwaybone(root);
    frames.StepFrames(64);
    const Vector3 centre = head->TransformPoint(near.m_Center);
    float closest = 1e9f;
    for (int i = 1; i < 4; ++i)
        closest = std::min(closest, Vector3::Distance(strand[i]->Position(), centre));
    EXPECT_GE(closest, 0.2f - 1e-3f);
    EXPECT_LT(closest, 0.3f);
}

TEST(SwayboneColliders, ShapesKeepPointsOutOrIn) {
    Vector3 p{0.1f, 0, 0};
    // The point is moved in place along its line from the centre. Outside a sphere the two radii
    // add up, 0.4 + 0.1 = 0.5; inside, the point's own radius is taken off, 1 - 0.1 = 0.9.
    SwayboneCollider::OutsideSphere(p, 0.1f, Vector3::Zero(), 0.4f);
    EXPECT_THAT(p, IsNear({0.5f, 0, 0}));
    p = {2, 0, 0};
    SwayboneCollider::InsideSphere(p, 0.1f, Vector3::Zero(), 1);
    EXPECT_THAT(p, IsNear({0.9f, 0, 0}));
    p = Vector3::Zero();
    SwayboneCollider::OutsideSphere(p, 0.1f, Vector3::Zero(), 1);
    EXPECT_THAT(p, IsNear(Vector3::Zero())) << "a point at the centre has no way out";
    // Along a capsule's side, and beyond its ends.
    p = {0.1f, 0.5f, 0};
    SwayboneCollider::OutsideCapsule(p, 0, {0, 0, 0}, {0, 1, 0}, 0.3f);
    EXPECT_THAT(p, IsNear({0.3f, 0.5f, 0}));
    // Past the end, distance counts from the end point, 0.1 here, so the point moves on along the
    // axis to 1 + 0.3.
    p = {0, 1.1f, 0};
    SwayboneCollider::OutsideCapsule(p, 0, {0, 0, 0}, {0, 1, 0}, 0.3f);
    EXPECT_THAT(p, IsNear({0, 1.3f, 0}));
    p = {1, 0.5f, 0};
    SwayboneCollider::InsideCapsule(p, 0, {0, 0, 0}, {0, 1, 0}, 0.3f);
    EXPECT_THAT(p, IsNear({0.3f, 0.5f, 0}));
}

TEST_F(Hair, StatePosesTurnTheParentBoneOnlyForTheirState) {
    // Names and rotations pair up by index. The rotation, in degrees, goes to the parent of the
    // chain's root, which is the head.
    Chain().m_StateNameArray = {"Run"};
    Chain().m_ParentLocalRotationArray = {{0, 0, 30}};
    // Differs from the head's actual rotation of zero, so the last angle check shows that this
    // stored value is what gets restored.
    Chain().m_OriginalLocalRotation = {0, 0, 5};
    sway->InitSwaybone(root);
    sway->SetParentLocalRotationByState("Walk");
    EXPECT_TRUE(sway->m_CurrentStateName.empty());
    EXPECT_NEAR(Quaternion::Angle(head->LocalRotation(), Quaternion::Identity()), 0, 1e-3f);
    sway->SetParentLocalRotationByState("Run");
    EXPECT_EQ(sway->m_CurrentStateName, "Run");
    EXPECT_NEAR(Quaternion::Angle(head->LocalRotation(), Quaternion::Euler({0, 0, 30})), 0, 1e-3f);
    sway->ReSetParentLocalRotationByState("Walk");
    EXPECT_EQ(sway->m_CurrentStateName, "Run") << "leaving another state restores nothing";
    sway->ReSetParentLocalRotationByState("Run");
    EXPECT_NEAR(Quaternion::Angle(head->LocalRotation(), Quaternion::Euler({0, 0, 5})), 0, 1e-3f);
    EXPECT_TRUE(sway->m_CurrentStateName.empty());
}

/// The strand's tip carries a red square; two frames on a small screen show it swing out and come back.
TEST_F(Hair, TwoFramesShowTheTipSwingAndSettle) {
    // With an orthographic size of 1, two world units fill 8 pixels, 0.25 each, so the 0.5 square
    // is two pixels wide. The camera looks at the tip's resting height, which puts the square on
    // the middle row in columns 3 and 4.
    Screen::Width = Screen::Height = 8;
    const std::unique_ptr<Display> display = Display::OpenOffscreen();
    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->GetTransform()->SetPosition({0, 1.25f, -10});
    camera->orthographic = true;
    camera->orthographicSize = 1;
    const Ref<MeshRenderer> square = SceneObject::Create("Square", strand.back())->AddComponent<MeshRenderer>();
    square->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
    square->mesh = Mesh::Quad();
    square->SetMaterial(MakeRef<Material>(Shader::Find("Unlit")));
    square->SharedMaterial()->SetColor("_Color", {1, 0, 0, 1});
    square->SharedMaterial()->state.cullBack = false;
    sway->InitSwaybone(root);

    // The red columns of the middle row.
    const auto redColumns = [&] {
        frames.Step();
        const Bitmap picture = GraphicsDevice::Current().ReadScreen();
        std::string row;
        for (int x = 0; x < picture.width; ++x)
            row += picture.PixelAt(x, picture.height / 2).r > 127 ? 'r' : '.';
        return row;
    };
    EXPECT_EQ(redColumns(), "...rr...");
    root->SetPosition({0.5f, 0, 0});
    frames.Step();
    root->SetPosition({0.75f, 0, 0});
    frames.Step();
    // The root is back under the camera when the picture is taken, so a displaced square shows the
    // strand's lag and not the character's position.
    root->SetPosition({0, 0, 0});
    const std::string swung = redColumns();
    EXPECT_NE(swung, "...rr...") << "the tip is still out to the side";
    frames.RunFor(6);
    EXPECT_EQ(redColumns(), "...rr...") << "and back under the head";
}

}  // namespace
}  // namespace velk::ZoEngine
