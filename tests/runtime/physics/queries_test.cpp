/*
 * Checks the physics queries against a scene whose geometry is known, so that the expected points
 * and distances can be worked out by hand. Rays, sphere casts and overlaps are asked first of
 * fixed colliders, then after objects were moved, reparented, switched off or destroyed with no
 * explicit sync in between. Many tests share one ray along -x at z = -8, which meets the right
 * wall, 0.4 thick around x = 3, and then the left wall around x = -3.
 */
#include "runtime/graphics/resources/mesh.h"
#include "runtime/physics/capsule_collider.h"
#include "runtime/physics/mesh_collider.h"
#include "runtime/physics/physics.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/sphere_collider.h"
#include "tests/support/physics_scene.h"
#include "tests/support/runtime_test.h"
#include "tests/support/vector_matchers.h"

namespace velk {
namespace {

using test::IsNear;
using test::PhysicsScene;

// The tolerance for results that follow directly from the geometry. The sphere casts are given ten
// times as much.
constexpr float EXACT = 1e-4f;

struct Queries : test::RuntimeTest {
    PhysicsScene level;
};

TEST_F(Queries, ADownRayMeetsTheTerrainOnItsTriangles) {
    // The points are mostly off the whole numbers, so that the height has to come from within a
    // triangle and not from a corner of the terrain.
    for (const auto& [x, z] : {std::pair{8.0f, 8.0f}, {6.3f, 9.7f}, {10.55f, 4.2f}, {-8.2f, 7.9f}, {15.5f, 15.5f}}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({x, 50, z}, -Vector3::Up(), hit)) << x << ", " << z;
        EXPECT_NEAR(hit.point.y, level.GroundAt(x, z), EXACT);
        // The ray starts at y = 50 and points straight down, so the distance is 50 less the
        // ground's height.
        EXPECT_NEAR(hit.distance, 50 - level.GroundAt(x, z), EXACT);
        EXPECT_EQ(hit.collider, Ref<Collider>(level.terrain));
        EXPECT_GT(hit.normal.y, 0);
    }
}

TEST_F(Queries, ARayMeetsAWallOnItsFaceWithItsNormal) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10, 1, -8}, -Vector3::Right(), hit));
    EXPECT_EQ(hit.collider, Ref<Collider>(level.rightWall));
    EXPECT_THAT(hit.point, IsNear({3.2f, 1, -8}, EXACT));
    EXPECT_THAT(hit.normal, IsNear(Vector3::Right(), EXACT));
    EXPECT_NEAR(hit.distance, 6.8f, EXACT);

    // The face is 10 - 3.2 = 6.8 away, so a limit of 6.7 falls short of it and one of 6.9 reaches
    // it.
    EXPECT_FALSE(Physics::Raycast({10, 1, -8}, -Vector3::Right(), hit, 6.7f));
    EXPECT_TRUE(Physics::Raycast({10, 1, -8}, -Vector3::Right(), hit, 6.9f));
}

TEST_F(Queries, ARayThatStartsOnOrInsideAColliderPassesIt) {
    RaycastHit hit;
    // Exactly on the roof's underside, looking down: the floor of the house is next.
    ASSERT_TRUE(Physics::Raycast({0, 3, -8}, -Vector3::Up(), hit));
    EXPECT_EQ(hit.collider, Ref<Collider>(level.terrain));
    EXPECT_NEAR(hit.distance, 3, EXACT);
    // Inside the right wall, looking out through the left one.
    ASSERT_TRUE(Physics::Raycast({3, 1, -8}, -Vector3::Right(), hit));
    EXPECT_EQ(hit.collider, Ref<Collider>(level.leftWall));
    // This is the inner face of the left wall, so the ray crossed the whole room after leaving the
    // right wall unreported.
    EXPECT_NEAR(hit.point.x, -2.8f, EXACT);
}

TEST_F(Queries, MasksAndTriggersChooseWhatARayMeets) {
    RaycastHit hit;
    // Every layer except that of the walls, which leaves nothing in the way of a level ray at this
    // height.
    const int noColliders = ~(1 << PhysicsScene::COLLIDER_LAYER);
    EXPECT_FALSE(Physics::Raycast({10, 1, -8}, -Vector3::Right(), hit, 100, noColliders));

    // A trigger is met like any other collider unless the query asks to ignore triggers. The
    // pond's surface at 0.5 then gives way to the terrain below it.
    ASSERT_TRUE(Physics::Raycast({10, 5, -10}, -Vector3::Up(), hit, 100, Physics::ALL_LAYERS));
    EXPECT_EQ(hit.collider, Ref<Collider>(level.pond));
    EXPECT_NEAR(hit.point.y, 0.5f, EXACT);
    ASSERT_TRUE(Physics::Raycast({10, 5, -10}, -Vector3::Up(), hit, 100, Physics::ALL_LAYERS, TriggerPolicy::Ignore));
    EXPECT_EQ(hit.collider, Ref<Collider>(level.terrain));
    // Neither the pond nor the terrain beneath it is on this layer.
    EXPECT_FALSE(Physics::Raycast({10, 5, -10}, -Vector3::Up(), hit, 100, 1 << PhysicsScene::COLLIDER_LAYER));

    level.lowStep->GetSceneObject()->SetLayer(2);
    EXPECT_TRUE(Physics::Raycast({-10, 5, -4}, -Vector3::Up(), hit));
    EXPECT_EQ(hit.collider, Ref<Collider>(level.terrain)) << "layer 2 is left out by default";
}

TEST_F(Queries, AllHitsComeNearestFirstOnceEach) {
    const Ray ray({10, 1, -8}, -Vector3::Right());
    const std::vector<RaycastHit> all = Physics::RaycastAll(ray, 30);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, Ref<Collider>(level.rightWall));
    EXPECT_EQ(all[1].collider, Ref<Collider>(level.leftWall));
    EXPECT_NEAR(all[1].point.x, -2.8f, EXACT);

    // A down ray through the hill and a box on it meets the terrain once.
    const std::vector<RaycastHit> down = Physics::RaycastAll(Ray({10, 50, -10}, -Vector3::Up()));
    ASSERT_EQ(down.size(), 2u);
    EXPECT_EQ(down[0].collider, Ref<Collider>(level.pond));
    EXPECT_EQ(down[1].collider, Ref<Collider>(level.terrain));

    // The ray meets two walls but there is room for one hit: the count is what was written, not
    // what was met, and the nearest is the one kept.
    std::array<RaycastHit, 1> one;
    EXPECT_EQ(Physics::RaycastNonAlloc(ray, one, 30), 1);
    EXPECT_EQ(one[0].collider, Ref<Collider>(level.rightWall));
    std::array<RaycastHit, 3> three;
    // With room to spare the count is 2, and the slots past it are not part of the answer.
    EXPECT_EQ(Physics::RaycastNonAlloc(ray, three, 30), 2);
    EXPECT_EQ(three[1].collider, Ref<Collider>(level.leftWall));
}

TEST_F(Queries, ASphereCastStopsWhereTheSphereTouches) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({10, 1, -8}, 0.5f, -Vector3::Right(), hit));
    EXPECT_EQ(hit.collider, Ref<Collider>(level.rightWall));
    // The distance is how far the centre travels: 6.8 to the face less the radius of 0.5. The hit
    // point still lies on the wall.
    EXPECT_NEAR(hit.distance, 6.3f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 3.2f, 1e-3f);
    EXPECT_THAT(hit.normal, IsNear(Vector3::Right(), 1e-3f));
    // Starting in the wall, it passes it.
    ASSERT_TRUE(Physics::SphereCast({3.5f, 1, -8}, 0.5f, -Vector3::Right(), hit, 100, ~(1 << 12)));
    EXPECT_EQ(hit.collider, Ref<Collider>(level.leftWall));
}

TEST_F(Queries, OverlapsFindWhatTouchesTheShape) {
    const int walls = 1 << PhysicsScene::COLLIDER_LAYER;
    // The centre is 0.5 from the wall's face at 3.2, so these two radii lie just short of touching
    // and just past it.
    EXPECT_TRUE(Physics::OverlapSphere({3.7f, 1, -8}, 0.4999f, walls).empty());
    EXPECT_THAT(Physics::OverlapSphere({3.7f, 1, -8}, 0.5001f, walls),
                testing::ElementsAre(Ref<Collider>(level.rightWall)));
    // Within the wall, touching nothing but it.
    EXPECT_THAT(Physics::OverlapSphere({3, 1, -8}, 0.1f), testing::ElementsAre(Ref<Collider>(level.rightWall)));

    std::array<Ref<Collider>, 1> first;
    // The sphere lies in the pond and clear of the ground, so the one collider found is a trigger.
    // With triggers ignored, the next query finds nothing.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({10, 0.2f, -10}, 0.1f, first, Physics::ALL_LAYERS), 1);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({10, 0.3f, -10}, 0.1f, first, Physics::ALL_LAYERS, TriggerPolicy::Ignore),
              0);

    // The mask leaves out the terrain and the pond, and the box is thin enough to stay clear of
    // the walls' reach, so the roof alone is left.
    std::vector<Ref<Collider>> inRoof = Physics::OverlapBox({0, 3.2f, -8}, {1, 0.1f, 1}, Quaternion(), walls);
    EXPECT_THAT(inRoof, testing::ElementsAre(Ref<Collider>(level.roof)));
    // A box turned by 45 degrees reaches a wall that it would miss when straight.
    const Vector3 half{0.5f, 0.5f, 0.5f};
    EXPECT_TRUE(Physics::OverlapBox({3.9f, 1, -8}, half, Quaternion(), walls).empty());
    // Straight, the box reaches down to 3.9 - 0.5 = 3.4 and misses the face at 3.2. Turned, its
    // edge reaches 0.5 times the root of 2, about 0.707, and so comes to 3.193.
    EXPECT_EQ(Physics::OverlapBox({3.9f, 1, -8}, half, Quaternion::Euler({0, 45, 0}), walls).size(), 1u);
    // The terrain under a box that sinks into it.
    EXPECT_EQ(Physics::OverlapBox({15, 0.1f, 15}, half, Quaternion(), 1 << 12).size(), 1u);
    // The box's underside is at 0.1, just above the ground. In the query before it was at -0.4.
    EXPECT_TRUE(Physics::OverlapBox({15, 0.6f, 15}, half, Quaternion(), 1 << 12).empty());
}

TEST_F(Queries, MovedReparentedAndInactiveObjectsAreWhereTheyAre) {
    RaycastHit hit;
    const Ray ray({10, 1, -8}, -Vector3::Right());
    level.rightWall->GetTransform()->SetPosition({5, 1.5f, -8});
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    // The wall is 0.2 thick to each side of its centre, so the face is at 5.2.
    EXPECT_NEAR(hit.point.x, 5.2f, EXACT);

    const Ref<SceneObject> mover = SceneObject::Create("Mover");
    mover->GetTransform()->SetPosition({1, 0, 0});
    // Taking a parent keeps the wall's place in the world: at 5 under a parent at 1, its local x
    // becomes 4. The parent's step to 2 then puts it at 6 and its face at 6.2. Had the local
    // position been kept, the face would be at 7.2.
    level.rightWall->GetTransform()->SetParent(mover->GetTransform());
    mover->GetTransform()->SetPosition({2, 0, 0});
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_NEAR(hit.point.x, 6.2f, EXACT);

    mover->GetTransform()->SetLocalScale({1, 1, 1});
    level.rightWall->GetTransform()->SetLocalScale({2, 1, 1});
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    // Twice the scale makes the half thickness 0.4, so the face is at 6.4.
    EXPECT_NEAR(hit.point.x, 6.4f, EXACT) << "the box grows with its scale";

    // The wall's own object is left active. Switching off its parent must be enough to take the
    // collider out of the queries.
    mover->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, Ref<Collider>(level.leftWall));
    mover->SetActive(true);
    // Here the object stays active and only the collider is disabled, which has to have the same
    // effect.
    level.rightWall->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, Ref<Collider>(level.leftWall));
}

TEST_F(Queries, EachMoveReachesTheWorldHoweverItCameAboutAndOnlyItsEntriesArePlaced) {
    RaycastHit hit;
    const Ray ray({10, 1, -8}, -Vector3::Right());
    const Ref<Transform> wall = level.rightWall->GetTransform();
    PhysicsWorld& world = PhysicsWorld::Get();

    // Its placement read by someone else before the query.
    std::uint64_t stamp = world.MovedStamp();
    wall->SetPosition({5, 1.5f, -8});
    // Reading the position brings the transform up to date. The world must still learn of the
    // move, and so must not rely on the transform being out of date when the query comes.
    wall->Position();
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_NEAR(hit.point.x, 5.2f, EXACT);
    EXPECT_EQ(world.MovedStamp(), stamp + 1);

    // Through a grandparent, and moved twice before a query.
    const Ref<Transform> grand = SceneObject::Create("Grand")->GetTransform();
    const Ref<Transform> mover = SceneObject::Create("Mover", grand)->GetTransform();
    wall->SetParent(mover);
    // Read again after the reparenting, so that only the grandparent's moves are counted. Two
    // moves before one query are placed once.
    stamp = world.MovedStamp();
    grand->SetPosition({0.5f, 0, 0});
    grand->SetPosition({1, 0, 0});
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_NEAR(hit.point.x, 6.2f, EXACT);
    EXPECT_EQ(world.MovedStamp(), stamp + 1);

    // A collider that moved and went before the next query, its object freed.
    const Ref<SceneObject> crate = SceneObject::Create("Crate");
    crate->GetTransform()->SetPosition({8, 1, -8});
    crate->AddComponent<BoxCollider>();
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->GetSceneObject(), crate);
    // Leaves a move waiting while the object is destroyed, so the next query must not try to place
    // a collider that is gone.
    crate->GetTransform()->SetPosition({8, 1, -7});
    DestroyNow(crate);
    frames.Step();
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, Ref<Collider>(level.rightWall));
}

TEST_F(Queries, ACollidersObjectGivenADerivedTransformKeepsItsPlaceInTheWorld) {
    // A type derived from Transform: adding it gives the object a new transform in place of the
    // one it was created with.
    struct Panel : Transform {};
    RaycastHit hit;
    const Ray ray({10, 1, -8}, -Vector3::Right());
    const Ref<SceneObject> crate = SceneObject::Create("Crate");
    crate->GetTransform()->SetPosition({8, 1, -8});
    crate->AddComponent<BoxCollider>();
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    // The crate's box is 1 wide by default, so its face is half a unit nearer than its centre at
    // 8.
    EXPECT_NEAR(hit.point.x, 8.5f, EXACT);

    // The old transform is freed; the collider follows the new one, and going frees nothing twice.
    crate->AddComponent<Panel>();
    frames.Step();
    crate->GetTransform()->SetPosition({7, 1, -8});
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->GetSceneObject(), crate);
    EXPECT_NEAR(hit.point.x, 7.5f, EXACT);
    // A second move with a query in between shows that the collider keeps following the new
    // transform and was not just placed once when it was swapped.
    crate->GetTransform()->SetPosition({6, 1, -8});
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_NEAR(hit.point.x, 6.5f, EXACT);
    DestroyNow(crate);
    frames.Step();
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, Ref<Collider>(level.rightWall));
}

TEST_F(Queries, RoundShapesAreHitExactly) {
    const Ref<SceneObject> ball = SceneObject::Create("Ball");
    ball->GetTransform()->SetPosition({0, 10, 10});
    ball->AddComponent<SphereCollider>()->SetRadius(2);
    const Ref<SceneObject> pill = SceneObject::Create("Pill");
    pill->GetTransform()->SetPosition({0, 10, 20});
    pill->GetTransform()->SetEulerAngles({0, 0, 90});
    const Ref<CapsuleCollider> capsule = pill->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(4);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 20, 10.5f}, -Vector3::Up(), hit));
    // The ray passes half a unit beside the middle of a ball of radius 2, so it meets it at the
    // root of 4 - 0.25, about 1.936, above the centre. A ball made of flat faces would miss this
    // tolerance.
    EXPECT_NEAR(hit.point.y, 10 + std::sqrt(4 - 0.25f), EXACT);
    // The capsule lies along x: its round end is at x = 2.
    ASSERT_TRUE(Physics::Raycast({10, 10, 20}, -Vector3::Right(), hit));
    EXPECT_NEAR(hit.point.x, 2, EXACT);
    ASSERT_TRUE(Physics::Raycast({1, 20, 20}, -Vector3::Up(), hit));
    // At x = 1 the ray is over the capsule's straight part, which ends at 1.5, so the top is a
    // full radius above the axis.
    EXPECT_NEAR(hit.point.y, 10.5f, EXACT);
    EXPECT_TRUE(capsule->Raycast(Ray({1, 20, 20}, -Vector3::Up()), hit));
    // This ray passes through the ball, but a query on a single collider looks at that collider
    // alone, so it finds nothing.
    EXPECT_FALSE(capsule->Raycast(Ray({1, 20, 10}, -Vector3::Up()), hit));

    const Bounds bounds = capsule->GetBounds();
    // The bounds follow the turn: half the height of 4 now lies along x and the radius along y.
    EXPECT_NEAR(bounds.extents.x, 2, 0.05f);
    EXPECT_NEAR(bounds.extents.y, 0.5f, 0.05f);
}

TEST_F(Queries, AMeshColliderIsItsTriangles) {
    // A ramp from (20, 0, 20) up to (24, 2, 20), 4 wide along z, its vertices in local space.
    MeshData data;
    // Four corners make two triangles that share the diagonal from the first to the third.
    for (const Vector3 p : {Vector3(0, 0, 0), Vector3(4, 2, 0), Vector3(4, 2, 4), Vector3(0, 0, 4)})
        data.vertices.push_back({p});
    data.AddTriangle(0, 1, 2);
    data.AddTriangle(2, 3, 0);
    const Ref<Mesh> ramp = MakeRef<Mesh>();
    ramp->SetData(data);
    const Ref<SceneObject> object = SceneObject::Create("Ramp");
    object->GetTransform()->SetPosition({30, 0, 30});
    const Ref<MeshCollider> collider = object->AddComponent<MeshCollider>();
    collider->SetSharedMesh(ramp);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({31, 10, 32}, -Vector3::Up(), hit));
    EXPECT_EQ(hit.collider, Ref<Collider>(collider));
    // The ray falls one unit along the ramp, which rises 2 over 4, so the height is 0.5.
    EXPECT_NEAR(hit.point.y, 0.5f, EXACT);
    // The slope runs along (2, 1, 0), and (-1, 2, 0) is at a right angle to it and points up.
    EXPECT_THAT(hit.normal, IsNear(Vector3(-1, 2, 0).Normalized(), EXACT));
    // From below it is met too, and from exactly on it not at all.
    ASSERT_TRUE(Physics::Raycast({31, 0.1f, 32}, Vector3::Up(), hit, 5, 1));
    EXPECT_NEAR(hit.point.y, 0.5f, EXACT);
    EXPECT_FALSE(Physics::Raycast({31, 0.5f, 32}, -Vector3::Up(), hit, 0.4f, 1));
    EXPECT_EQ(Physics::OverlapSphere({31, 0.5f, 32}, 0.1f, 1).size(), 1u);

    // Taking the mesh away leaves the collider in place but with nothing to hit.
    collider->SetSharedMesh({});
    EXPECT_FALSE(Physics::Raycast({31, 10, 32}, -Vector3::Up(), hit, 20, 1));
}

// Queries that make no sense answer with no hit or an empty list and do not throw. That covers an
// origin that is not a number, a direction of zero length, a negative distance and a start so far
// out that its square overflows a float.
TEST_F(Queries, BadQueriesMeetNothing) {
    RaycastHit hit;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Physics::Raycast({nan, 1, 0}, -Vector3::Up(), hit));
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vector3::Zero(), hit));
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, -Vector3::Up(), hit, -1));
    EXPECT_FALSE(Physics::Raycast({0, 1e30f, 0}, Vector3::Right(), hit));
    EXPECT_TRUE(Physics::OverlapSphere({nan, 0, 0}, 1).empty());
    // Layers are bits of an int mask, so 31 is the last one. Unlike a bad query, a layer out of
    // range throws.
    EXPECT_THROW(Physics::IgnoreLayerCollision(0, 32), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace velk
