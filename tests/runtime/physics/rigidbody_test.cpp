/*
 * Drops balls into a small physics level and checks falling, resting, kinematic placement,
 * explosions, contact callbacks and layer filtering. The tests make their bodies through one
 * helper, let the fixture's frame loop run for a stretch of time, and then read transforms and
 * velocities back. Contacts are gathered by a listener component while the frames run and are
 * counted afterwards.
 */
#include "runtime/physics/rigidbody.h"

#include "runtime/physics/sphere_collider.h"
#include "tests/support/physics_scene.h"
#include "tests/support/runtime_test.h"
#include "tests/support/vector_matchers.h"

namespace velk {
namespace {

using test::IsNear;
using test::PhysicsScene;

struct ContactLog final : Component, IContactListener {
    void OnContact(const Contact& contact) override { contacts.push_back(contact); }

    // Matches both the phase and the collider, because the ball touches the pond as well as the
    // ground.
    int Count(Contact::Phase phase, const Ref<Collider>& other) const {
        return static_cast<int>(std::count_if(contacts.begin(), contacts.end(), [&](const Contact& contact) {
            return contact.phase == phase && contact.other == other;
        }));
    }

    std::vector<Contact> contacts;
};

struct Bodies : test::RuntimeTest {
    PhysicsScene level;

    // With a radius of 0.5, a ball at rest on ground of height 0 has its centre at y = 0.5, which
    // the resting test relies on.
    Ref<Rigidbody> Ball(Vector3 at, const char* name = "Ball") {
        const Ref<SceneObject> object = SceneObject::Create(name);
        object->GetTransform()->SetPosition(at);
        object->AddComponent<SphereCollider>()->SetRadius(0.5f);
        return object->AddComponent<Rigidbody>();
    }
};

TEST_F(Bodies, ABallFallsComesToRestAndSleeps) {
    const Ref<Rigidbody> ball = Ball({15, 4, 15});
    frames.RunFor(0.5);
    EXPECT_LT(ball->GetTransform()->Position().y, 3);
    EXPECT_LT(ball->Velocity().y, -1);
    frames.RunFor(5);
    EXPECT_NEAR(ball->GetTransform()->Position().y, 0.5f, 0.05f);
    EXPECT_TRUE(ball->IsSleeping());
    // No frame runs between this call and the check, so waking has to take effect at once.
    ball->WakeUp();
    EXPECT_FALSE(ball->IsSleeping());
}

TEST_F(Bodies, ABodyGivenADerivedTransformFallsOnWithIt) {
    struct Panel : Transform {};
    const Ref<Rigidbody> ball = Ball({15, 4, 15});
    frames.RunFor(0.1);
    ball->GetSceneObject()->AddComponent<Panel>();
    frames.Step();
    // Adding the Panel replaces the object's transform, so the starting height is read after the
    // step and through the new one.
    const float from = ball->GetTransform()->Position().y;
    frames.RunFor(0.3);
    EXPECT_LT(ball->GetTransform()->Position().y, from - 0.2f);
    DestroyNow(ball->GetSceneObject());
    frames.Step();
}

TEST_F(Bodies, AKinematicBodyStaysWhereItsTransformPutsIt) {
    const Ref<Rigidbody> ball = Ball({15, 4, 15});
    ball->SetIsKinematic(true);
    frames.RunFor(1);
    EXPECT_THAT(ball->GetTransform()->Position(), IsNear({15, 4, 15}, 1e-5f));
    // No step follows, so the ray can only hit if the query picks up the moved transform itself.
    // At x = 14 it would miss the old place, which spans 14.5 to 15.5; at the new one it meets the
    // ball's top at 4 + 0.5 = 4.5.
    ball->GetTransform()->SetPosition({14, 4, 15});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({14, 10, 15}, -Vector3::Up(), hit));
    EXPECT_NEAR(hit.point.y, 4.5f, 1e-4f);
}

TEST_F(Bodies, AnExplosionPushesWhatIsWithinItsRadius) {
    const Ref<Rigidbody> near = Ball({15, 0.5f, 15}, "Near");
    const Ref<Rigidbody> far = Ball({19, 0.5f, 19}, "Far");
    frames.RunFor(0.25);
    // The centre is 2 from the near ball, inside the radius of 5, and about 7.2 from the far one
    // (6 along x, 4 along z), so only the first may gain speed.
    near->AddExplosionForce(2000, {13, 0.5f, 15}, 5, 1);
    far->AddExplosionForce(2000, {13, 0.5f, 15}, 5, 1);
    frames.Step();
    EXPECT_GT(near->Velocity().x, 1);
    EXPECT_GT(near->Velocity().y, 0) << "the upward modifier lifts";
    EXPECT_NEAR(far->Velocity().x, 0, 1e-3f);
}

TEST_F(Bodies, ContactsReachBothSidesFromEnterToExit) {
    const Ref<Rigidbody> ball = Ball({10, 2, -10});
    const Ref<ContactLog> ballLog = ball->GetSceneObject()->AddComponent<ContactLog>();
    const Ref<ContactLog> pondLog = level.pond->GetSceneObject()->AddComponent<ContactLog>();
    const Ref<ContactLog> groundLog = level.terrain->GetSceneObject()->AddComponent<ContactLog>();
    frames.RunFor(2);

    const Ref<Collider> ballCollider = ball->GetSceneObject()->GetComponent<Collider>();
    EXPECT_EQ(ballLog->Count(Contact::Phase::Enter, level.pond), 1);
    EXPECT_EQ(pondLog->Count(Contact::Phase::Enter, ballCollider), 1);
    EXPECT_GT(pondLog->Count(Contact::Phase::Stay, ballCollider), 0);
    EXPECT_EQ(groundLog->Count(Contact::Phase::Enter, ballCollider), 1);
    const auto landing = std::find_if(groundLog->contacts.begin(), groundLog->contacts.end(),
                                      [](const Contact& contact) { return contact.phase == Contact::Phase::Enter; });
    EXPECT_FALSE(landing->isTrigger);
    // The ball falls with a negative y velocity, so a positive value here is the listener's
    // velocity minus the other body's.
    EXPECT_GT(landing->relativeVelocity.y, 1) << "the ball came down onto the ground";
    EXPECT_THAT(landing->normal, IsNear(-Vector3::Up(), 0.05f)) << "pointing from the ball to the ground";

    ball->GetSceneObject()->SetActive(false);
    // Deactivating the ball ends its contacts without it moving away; the other sides are checked
    // for their exit after one step.
    frames.Step();
    EXPECT_EQ(pondLog->Count(Contact::Phase::Exit, ballCollider), 1);
    EXPECT_EQ(groundLog->Count(Contact::Phase::Exit, ballCollider), 1);
}

TEST_F(Bodies, TheCollisionMatrixLetsLayersPassThroughEachOther) {
    const Ref<Rigidbody> ball = Ball({15, 2, 15});
    ball->GetSceneObject()->SetLayer(8);
    // Set as (8, terrain) and read back as (terrain, 8): the matrix is symmetric.
    Physics::IgnoreLayerCollision(8, PhysicsScene::TERRAIN_LAYER);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(PhysicsScene::TERRAIN_LAYER, 8));
    EXPECT_EQ(Physics::CollisionMaskOf(8) & (1 << PhysicsScene::TERRAIN_LAYER), 0);
    frames.RunFor(1.5);
    // Ground that still collided would hold the centre near 0.5, so a height below -2 means the
    // ball went through.
    EXPECT_LT(ball->GetTransform()->Position().y, -2);
}

}  // namespace
}  // namespace velk
