/*
 * Walks character controllers through the test scene frame by frame and checks where they end up,
 * which collision flags they report and which listeners hear of it. Walk supplies the gravity,
 * because Move is given a plain displacement and the caller keeps the falling speed. Most expected
 * positions are sums of a wall's place, the capsule's radius of 0.5 and the skin width of 0.02
 * that Spawn sets.
 */
#include "runtime/physics/character_controller.h"

#include <cmath>

#include "runtime/scene/time.h"
#include "tests/support/physics_scene.h"
#include "tests/support/runtime_test.h"
#include "tests/support/vector_matchers.h"

namespace velk {
namespace {

using test::IsNear;
using test::PhysicsScene;

// Keeps a copy of each reported hit in the order of arrival, so a test can look at them after the
// move.
struct HitLog final : Component, IControllerHitListener {
    void OnControllerColliderHit(const ControllerColliderHit& hit) override { hits.push_back(hit); }

    std::vector<ControllerColliderHit> hits;
};

struct Triggered final : Component, IContactListener {
    void OnContact(const Contact& contact) override {
        // Ordinary contacts are dropped, so the list holds nothing but the phases of trigger
        // contacts.
        if (contact.isTrigger)
            phases.push_back(contact.phase);
    }

    std::vector<Contact::Phase> phases;
};

struct Walker : test::RuntimeTest {
    PhysicsScene level;

    /// A capsule of radius 0.5 and height 2 whose feet are at `feet`.
    Ref<CharacterController> Spawn(Vector3 feet, const char* name = "Walker") {
        const Ref<SceneObject> object = SceneObject::Create(name);
        object->GetTransform()->SetPosition(feet);
        const Ref<CharacterController> controller = object->AddComponent<CharacterController>();
        // The centre is raised by half the height of 2, which puts the object's own position at
        // the feet. Feet and the height checks depend on this.
        controller->SetCenter({0, 1, 0});
        controller->SetStepOffset(0.4f);
        controller->SetSkinWidth(0.02f);
        return controller;
    }

    /// Walks at `speed` along the ground, falling as it goes, for `seconds` of frames.
    static int Walk(const Ref<CharacterController>& controller, Vector3 velocity, float seconds,
                    test::FrameDriver& frames) {
        int flags = 0;
        float fall = 0;
        for (float t = 0; t < seconds; t += static_cast<float>(test::FrameDriver::FRAME)) {
            frames.Step();
            // On the ground a steady downward speed of 1 keeps the capsule pressed against it, so
            // that it stays grounded and follows slopes. In the air the speed grows by 9.8 per
            // second.
            fall = controller->IsGrounded() ? 1 : fall + 9.8f * Time::DeltaTime();
            flags = controller->Move((velocity - Vector3::Up() * fall) * Time::DeltaTime());
        }
        // These are the flags of the last move alone, or 0 if no frame was walked.
        return flags;
    }

    static Vector3 Feet(const Ref<CharacterController>& controller) { return controller->GetTransform()->Position(); }
};

TEST_F(Walker, FallsToTheGroundAndIsGroundedThere) {
    const Ref<CharacterController> walker = Spawn({15, 3, 15});
    EXPECT_FALSE(walker->IsGrounded());
    Walk(walker, Vector3::Zero(), 2, frames);
    EXPECT_TRUE(walker->IsGrounded());
    // The ground is at 0 here, and the capsule rests a skin width of 0.02 above it.
    EXPECT_NEAR(Feet(walker).y, 0.02f, 0.01f);
    EXPECT_EQ(walker->GetCollisionFlags() & CollisionFlags::Sides, 0);
}

TEST_F(Walker, WalksUpTheHillOnItsGround) {
    const Ref<CharacterController> walker = Spawn({PhysicsScene::HILL_X, 0, -1});
    // At speed 2 for 4.25 seconds a flat walk would go from z = -1 to 7.5, so passing 7 means that
    // the hill hardly slowed it.
    Walk(walker, {0, 0, 2}, 4.25f, frames);
    const Vector3 feet = Feet(walker);
    EXPECT_GT(feet.z, 7);
    EXPECT_GT(feet.y, 2.5f);
    EXPECT_TRUE(walker->IsGrounded());
    // It stands on the ground, a skin width above it along the slope.
    EXPECT_NEAR(feet.y, level.GroundAt(feet.x, feet.z), 0.08f);
}

TEST_F(Walker, StopsAtTheSlopeLimit) {
    const Ref<CharacterController> walker = Spawn({PhysicsScene::CONE_X, 0, 1});
    // Unhindered it would reach z = 9. The cone's side is too steep, so it must stop low on the
    // slope and still count as grounded.
    Walk(walker, {0, 0, 2}, 4, frames);
    const Vector3 feet = Feet(walker);
    EXPECT_LT(feet.y, 0.5f);
    EXPECT_LT(feet.z, PhysicsScene::CONE_Z - 2);
    EXPECT_TRUE(walker->IsGrounded());
}

TEST_F(Walker, AStepThatIsGivenUpTellsOfNothing) {
    const Ref<CharacterController> walker = Spawn({PhysicsScene::CONE_X, 0, 1});
    Walk(walker, {0, 0, 2}, 4, frames);
    // Added only after the walk, so the log holds the hits of the single move below and none from
    // the approach.
    const Ref<HitLog> log = walker->GetSceneObject()->AddComponent<HitLog>();
    frames.Step();
    const Vector3 before = Feet(walker);
    // The slope stops it low enough to be tried as a step, and the step lands on ground too steep to stand on.
    walker->Move(Vector3(0, -0.02f, 0.04f));
    EXPECT_THAT(Feet(walker), IsNear(before, 0.01f));
    ASSERT_EQ(log->hits.size(), 2u) << "the slope that stopped it and the ground under it, once each";
    // A normal's y is the cosine of the slope's angle, so a smaller value means steeper ground.
    // With a limit of 45 degrees, for example, the bound is about 0.707. The first hit is beyond
    // the limit and the second within it.
    EXPECT_LT(log->hits[0].normal.y, std::cos(walker->SlopeLimit() * 3.14159265f / 180));
    EXPECT_GT(log->hits[1].normal.y, std::cos(walker->SlopeLimit() * 3.14159265f / 180));
}

TEST_F(Walker, ClimbsALowStepButNotAHighOne) {
    const Ref<CharacterController> low = Spawn({-10, 0, -1}, "Low");
    const Ref<CharacterController> high = Spawn({-14, 0, -1}, "High");
    Walk(low, {0, 0, -2}, 2, frames);
    Walk(high, {0, 0, -2}, 2, frames);
    // The low step of 0.3 is under the step offset of 0.4, so the walker ends on top of it.
    EXPECT_NEAR(Feet(low).y, 0.3f, 0.03f);
    EXPECT_LT(Feet(low).z, -4);
    EXPECT_NEAR(Feet(high).y, 0, 0.03f);
    // The high step's face is at z = -3, and the walker stops a radius and a skin width before it,
    // at -2.48, though its speed would have taken it to -5.
    EXPECT_NEAR(Feet(high).z, -3 + 0.5f + 0.02f, 0.03f);
    EXPECT_NE(high->GetCollisionFlags() & CollisionFlags::Sides, 0);
}

TEST_F(Walker, SlidesAlongTheHouseWallAndHearsOfIt) {
    const Ref<CharacterController> walker = Spawn({5, 0, -10});
    const Ref<HitLog> log = walker->GetSceneObject()->AddComponent<HitLog>();
    const int flags = Walk(walker, {-2, 0, 1}, 1, frames);
    const Vector3 feet = Feet(walker);
    // The wall's face at 3.2 plus radius and skin gives 3.72. Without the wall it would have come
    // to x = 3.
    EXPECT_NEAR(feet.x, 3.2f + 0.5f + 0.02f, 0.01f);
    EXPECT_GT(feet.z, -9.2f) << "it went on along the wall";
    EXPECT_NE(flags & CollisionFlags::Sides, 0);
    EXPECT_NE(flags & CollisionFlags::Below, 0);

    // The log also holds hits on the ground, so the first one on the wall is searched for.
    const auto wall = std::find_if(log->hits.begin(), log->hits.end(), [&](const ControllerColliderHit& hit) {
        return hit.collider == Ref<Collider>(level.rightWall);
    });
    ASSERT_NE(wall, log->hits.end());
    EXPECT_THAT(wall->normal, IsNear(Vector3::Right(), 1e-3f));
    EXPECT_NEAR(wall->point.x, 3.2f, 1e-3f);
    EXPECT_EQ(wall->controller, walker);
    EXPECT_GT(wall->moveLength, 0);
    EXPECT_THAT(wall->moveDirection.Magnitude(), testing::FloatNear(1, 1e-4f));
}

TEST_F(Walker, ItsVelocityIsWhatItDidOverTheFrame) {
    const Ref<CharacterController> walker = Spawn({15, 0.02f, 15});
    frames.StepFrames(2);
    walker->Move({0.1f, -0.05f, 0});
    // The ground stops the downward part of the move, so only the part along x shows in the
    // velocity.
    EXPECT_THAT(walker->Velocity(), IsNear(Vector3(0.1f, 0, 0) / Time::DeltaTime(), 0.02f));
    // Shorter than the least move: it stays, and says it did not move.
    const Vector3 before = Feet(walker);
    walker->SetMinMoveDistance(0.01f);
    // No frame passes between the two moves, so the velocity of this one replaces that of the
    // first.
    walker->Move({0.005f, 0, 0});
    EXPECT_THAT(Feet(walker), IsNear(before, 1e-6f));
    EXPECT_THAT(walker->Velocity(), IsNear(Vector3::Zero(), 1e-6f));
}

TEST_F(Walker, AWrittenPositionSticksAndADisabledControllerStays) {
    const Ref<CharacterController> walker = Spawn({15, 0.02f, 15});
    // The position is written to the transform and not through Move. The controller must take it
    // over, or the next move would start from the old place near x = 15.
    walker->GetTransform()->SetPosition({-15, 0.02f, 15});
    frames.Step();
    walker->Move({0.1f, -0.01f, 0});
    EXPECT_THAT(Feet(walker), IsNear({-14.9f, 0.02f, 15}, 0.02f));

    walker->SetEnabled(false);
    EXPECT_EQ(walker->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_THAT(Feet(walker), IsNear({-14.9f, 0.02f, 15}, 0.02f));
}

TEST_F(Walker, ControllersMeetEachOtherAndQueriesMeetThem) {
    const Ref<CharacterController> standing = Spawn({15, 0.02f, -16}, "Standing");
    const Ref<CharacterController> walking = Spawn({12, 0.02f, -16}, "Walking");
    Walk(walking, {3, 0, 0}, 1.5f, frames);
    // Two radii and a skin width keep the walkers 1.02 apart. Unhindered, this one would have gone
    // on to x = 16.5.
    EXPECT_NEAR(Feet(walking).x, 15 - 1 - 0.02f, 0.03f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({15, 10, -16}, -Vector3::Up(), hit));
    EXPECT_EQ(hit.collider, Ref<Collider>(standing));
    // The feet at 0.02 plus the height of 2 put the top at 2.02.
    EXPECT_NEAR(hit.point.y, 2.02f, 1e-3f);
}

TEST_F(Walker, WalkingThroughATriggerEntersAndLeavesIt) {
    const Ref<CharacterController> walker = Spawn({10, 0.02f, -15});
    const Ref<Triggered> pond = level.pond->GetSceneObject()->AddComponent<Triggered>();
    const Ref<Triggered> self = walker->GetSceneObject()->AddComponent<Triggered>();
    // The walk goes from z = -15 to about -3, right through the pond around z = -10 and out on the
    // far side.
    Walk(walker, {0, 0, 3}, 4, frames);
    ASSERT_GE(pond->phases.size(), 3u);
    EXPECT_EQ(pond->phases.front(), Contact::Phase::Enter);
    EXPECT_EQ(pond->phases.back(), Contact::Phase::Exit);
    // Both sides of the contact are told the same phases in the same order.
    EXPECT_EQ(self->phases, pond->phases);
}

TEST_F(Walker, OverlapRecoveryPushesItOutOfAWall) {
    const Ref<CharacterController> walker = Spawn({3.5f, 0.02f, -8});
    // The capsule reaches from x = 3 to 4, so it is 0.2 deep in the wall that ends at 3.2. A move
    // has to push it out to about 3.7, far more than the 0.01 asked for.
    frames.Step();
    walker->Move({0.01f, 0, 0});
    EXPECT_GT(Feet(walker).x, 3.2f + 0.5f - 0.01f);

    const Ref<CharacterController> stuck = Spawn({3.5f, 0.02f, -7}, "Stuck");
    stuck->SetEnableOverlapRecovery(false);
    stuck->Move({0.01f, 0, 0});
    // Without recovery it makes just the small move, to about 3.51, and stays in the wall.
    EXPECT_LT(Feet(stuck).x, 3.6f);
}

}  // namespace
}  // namespace velk
