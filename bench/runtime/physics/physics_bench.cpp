/*
 * Compares ray casts, character moves and the updating of moved colliders with the same work done
 * straight in a Bullet collision world. Each benchmark fills the engine's scene and a PlainWorld
 * from the same random numbers, so both sides face matching shapes. The ray and moved-prop cases
 * also run each side's work or count before timing and report a mismatch. CharacterMove lets its
 * walkers settle first and starts the plain sweeps from where they stand.
 */
#include <btBulletCollisionCommon.h>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "bench/support/comparison.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/capsule_collider.h"
#include "runtime/physics/character_controller.h"
#include "runtime/physics/height_field_collider.h"
#include "runtime/physics/physics.h"
#include "runtime/physics/physics_world.h"
#include "runtime/scene/scene_object.h"

namespace velk::bench {
namespace {

constexpr int COLLIDERS = 1000;
// The side of a square centred on the origin, so places run from -100 to 100.
constexpr float AREA = 200;

struct Box {
    Vector3 center, size;
};

std::vector<Box> RandomBoxes(std::mt19937& random) {
    std::uniform_real_distribution<float> place(-AREA / 2, AREA / 2), size(0.5f, 3);
    std::vector<Box> boxes;
    for (int i = 0; i < COLLIDERS; ++i)
        boxes.push_back({{place(random), size(random), place(random)}, {size(random), size(random), size(random)}});
    return boxes;
}

btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}

/// The plain way: the same shapes straight in a collision world of Bullet's.
struct PlainWorld {
    // The dispatcher points at the configuration, and the world points at all three members above
    // it. Declaring them in this order means the world is destroyed before what it uses.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    // Takes over the shape and keeps it beside the object, because Bullet stores only raw pointers
    // to both. The returned pointer stays valid for the life of this world, even when the vectors
    // grow, since only the unique_ptrs move.
    btCollisionObject* Add(std::unique_ptr<btCollisionShape> shape, Vector3 at) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        btTransform placement;
        placement.setIdentity();
        placement.setOrigin(ToBullet(at));
        object->setWorldTransform(placement);
        world.addCollisionObject(object.get());
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(object));
        return objects.back().get();
    }

    // Objects must leave the world while they still exist. The vectors are destroyed before the
    // world, whose own destructor would otherwise go through pointers to freed objects.
    ~PlainWorld() {
        for (const auto& object : objects)
            world.removeCollisionObject(object.get());
    }
};

void AddBoxes(const std::vector<Box>& boxes, PlainWorld& plain) {
    for (const Box& box : boxes) {
        const Ref<SceneObject> object = SceneObject::Create("Box");
        object->GetTransform()->SetPosition(box.center);
        object->AddComponent<BoxCollider>()->SetSize(box.size);
        // Bullet's box takes half sizes: an edge of 3 is passed as 1.5.
        plain.Add(std::make_unique<btBoxShape>(ToBullet(box.size / 2)), box.center);
    }
}

VELK_BENCHMARK(RayBatch) {
    std::mt19937 random(7);
    PlainWorld plain;
    AddBoxes(RandomBoxes(random), plain);
    std::uniform_real_distribution<float> place(-AREA / 2, AREA / 2), turn(-1, 1);
    std::vector<Ray> rays;
    // Rays start at a height of 1.5, among the boxes, and the vertical part is cut to a fifth so
    // that most run fairly level.
    for (int i = 0; i < 500; ++i)
        rays.emplace_back(Vector3(place(random), 1.5f, place(random)),
                          Vector3(turn(random), turn(random) * 0.2f, turn(random)));
    constexpr float LENGTH = 50;

    // Our side adds its hits and the other subtracts its own, so equal counts leave 0, while 300
    // against 298 leaves 2. It compares totals, not single rays.
    int hits = 0;
    const auto ours = [&] {
        RaycastHit hit;
        for (const Ray& ray : rays)
            hits += Physics::Raycast(ray, hit, LENGTH);
    };
    const auto theirs = [&] {
        for (const Ray& ray : rays) {
            // Bullet wants two end points where ours takes a ray and a length.
            const btVector3 from = ToBullet(ray.origin), to = ToBullet(ray.GetPoint(LENGTH));
            btCollisionWorld::ClosestRayResultCallback hit(from, to);
            plain.world.rayTest(from, to, hit);
            hits -= hit.hasHit();
        }
    };
    // One run of each before the timing, so that the sum holds exactly one batch from both sides
    // when it is checked.
    ours();
    theirs();
    if (hits != 0)
        Report("the two sides disagree on " + std::to_string(hits) + " rays");
    Compare({.target = 1.3, .noAllocation = true}, ours, theirs);
}

VELK_BENCHMARK(CharacterMove) {
    std::mt19937 random(11);
    PlainWorld plain;
    AddBoxes(RandomBoxes(random), plain);

    HeightField field;
    // 101 samples to a side make 100 cells, and cells of AREA / 100 = 2 units cover the full 200.
    field.columns = field.rows = 101;
    field.cellSize = {AREA / 100, AREA / 100};
    std::uniform_real_distribution<float> bump(0, 0.3f);
    for (int i = 0; i < field.columns * field.rows; ++i)
        field.heights.push_back(bump(random));
    const Ref<SceneObject> ground = SceneObject::Create("Terrain");
    // The engine's field starts at its object's position, so it is moved back by half the area to
    // lie centred like Bullet's.
    ground->GetTransform()->SetPosition({-AREA / 2, 0, -AREA / 2});
    ground->AddComponent<HeightFieldCollider>()->SetField(field);
    // Bullet's shape reads field.heights in place without a copy, so the vector must not be
    // resized while the shape is in use.
    auto terrain = std::make_unique<btHeightfieldTerrainShape>(field.columns, field.rows, field.heights.data(), 0.0f,
                                                               0.3f, 1, false);
    terrain->setLocalScaling(btVector3(field.cellSize.x, 1, field.cellSize.y));
    // Bullet centres a height field between its lowest and highest values, here 0 and 0.3. Raising
    // it by 0.15 brings the heights back to where they were given.
    plain.Add(std::move(terrain), {0, 0.15f, 0});

    std::uniform_real_distribution<float> place(-AREA / 2 + 5, AREA / 2 - 5), turn(-1, 1);
    std::vector<Ref<CharacterController>> walkers;
    std::vector<Vector3> steps;
    // Radius 0.5 and a middle part of 1 make a capsule 2 high, so its centre is 1 above the feet.
    btCapsuleShape capsule(0.5f, 1);
    std::vector<btTransform> starts;
    for (int i = 0; i < 200; ++i) {
        // Starts just above the highest possible bump of 0.3.
        const Vector3 at(place(random), 0.35f, place(random));
        const Ref<SceneObject> object = SceneObject::Create("Walker");
        object->GetTransform()->SetPosition(at);
        const Ref<CharacterController> walker = object->AddComponent<CharacterController>();
        walker->SetCenter({0, 1, 0});
        walkers.push_back(walker);
        // A step of 0.05 across in a random direction, with 0.02 down so that each move also
        // presses towards the ground.
        steps.push_back(Vector3(turn(random), 0, turn(random)).Normalized() * 0.05f - Vector3::Up() * 0.02f);
        btTransform start;
        start.setIdentity();
        start.setOrigin(ToBullet(at + Vector3::Up()));
        starts.push_back(start);
    }

    bool forth = true;
    const auto walk = [&] {
        // Back and forth, so that the walkers stay where they were placed.
        for (std::size_t i = 0; i < walkers.size(); ++i)
            walkers[i]->Move(forth ? steps[i] : Vector3(-steps[i].x, steps[i].y, -steps[i].z));
        forth = !forth;
    };
    // Once they stand on the ground, the sweeps start where they stand.
    for (int frame = 0; frame < 60; ++frame)
        walk();
    // The other walkers stand in the way of each sweep, as they do for the controllers.
    std::vector<btCollisionObject*> capsules;
    // Replaces the starting places with the settled ones and gives each walker a capsule in the
    // plain world. Index i means the same walker in walkers, steps, starts and capsules.
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        const Vector3 middle = walkers[i]->GetTransform()->Position() + Vector3::Up();
        starts[i].setOrigin(ToBullet(middle));
        capsules.push_back(plain.Add(std::make_unique<btCapsuleShape>(0.5f, 1), middle));
    }
    // Leaves out the walker's own capsule, which the sweep starts inside and would otherwise hit
    // at once.
    struct NotMe : btCollisionWorld::ClosestConvexResultCallback {
        const btCollisionObject* me;
        NotMe(const btTransform& from, const btTransform& to, const btCollisionObject* self)
            : ClosestConvexResultCallback(from.getOrigin(), to.getOrigin()), me(self) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return proxy->m_clientObject != me && ClosestConvexResultCallback::needsCollision(proxy);
        }
    };
    // A plain mover does what a move is: the capsule swept across, its lower end swept down onto the ground, and
    // the capsule put where it ends, back and forth as the walkers go.
    const btSphereShape foot(0.5f);
    constexpr float SKIN = 0.08f, HALF = 0.5f;
    // Matches forth, which is true again after the even number of 60 settling calls, so both sides
    // begin in the same direction.
    bool plainForth = true;
    // Returns how far the shape can go along the move. The move must not be zero, as the direction
    // comes from dividing by its length.
    const auto sweep = [&](const btConvexShape& shape, btVector3 from, btVector3 move, std::size_t i) {
        const float length = move.length();
        const btVector3 direction = move / length;
        btTransform start = starts[i], end = starts[i];
        start.setOrigin(from);
        end.setOrigin(from + direction * (length + SKIN));
        NotMe hit(start, end, capsules[i]);
        plain.world.convexSweepTest(&shape, start, end, hit);
        // The sweep reaches SKIN too far and the result is cut by SKIN, which keeps that gap to
        // obstacles. For a length of 0.05 the sweep is 0.13 long: a hit at 0.9 allows 0.037, while
        // a hit at 0.5 gives -0.015 and is clamped to 0.
        const float moved =
            hit.hasHit() ? std::clamp(hit.m_closestHitFraction * (length + SKIN) - SKIN, 0.0f, length) : length;
        return direction * moved;
    };
    Compare({.target = 2, .noAllocation = true}, walk, [&] {
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const Vector3 step = plainForth ? steps[i] : Vector3(-steps[i].x, steps[i].y, -steps[i].z);
            btVector3 at = starts[i].getOrigin();
            at += sweep(capsule, at, btVector3(step.x, 0, step.z), i);
            const btVector3 down(0, -HALF, 0);
            // The sphere sits at the centre of the capsule's lower cap, HALF below the middle. It
            // starts from the place the sideways sweep reached, so the order of the two sweeps
            // matters.
            at += sweep(foot, at + down, btVector3(0, step.y, 0), i);
            starts[i].setOrigin(at);
            capsules[i]->setWorldTransform(starts[i]);
            // Refreshes the bounds in the broadphase; without it, the sweeps of later walkers
            // would look for this capsule at its old place.
            plain.world.updateSingleAabb(capsules[i]);
        }
        plainForth = !plainForth;
    });
}

VELK_BENCHMARK(MovedProps) {
    // A few props move each frame among many colliders that stand still, and the next query needs them in place.
    std::mt19937 random(13);
    PlainWorld plain;
    AddBoxes(RandomBoxes(random), plain);
    constexpr int PROPS = 20;
    std::uniform_real_distribution<float> place(-AREA / 2, AREA / 2);
    std::vector<Ref<Transform>> props;
    std::vector<btCollisionObject*> plainProps;
    std::vector<Vector3> homes;
    for (int i = 0; i < PROPS; ++i) {
        const Vector3 at(place(random), 1, place(random));
        const Ref<SceneObject> object = SceneObject::Create("Prop");
        object->GetTransform()->SetPosition(at);
        object->AddComponent<BoxCollider>();
        props.push_back(object->GetTransform());
        plainProps.push_back(plain.Add(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)), at));
        homes.push_back(at);
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    // Brings the new colliders in first, so that the stamp check further down sees only movement
    // and not their creation.
    world.Sync();

    float phase = 0;
    // Circles each prop around its home at a radius of 0.5, one radian apart. Both sides advance
    // the same phase, so each call gives the props new positions.
    const auto swayed = [&](int i) { return homes[i] + Vector3(std::sin(phase + i), 0, std::cos(phase + i)) * 0.5f; };
    const auto ours = [&] {
        phase += 0.1f;
        for (int i = 0; i < PROPS; ++i)
            props[i]->SetPosition(swayed(i));
        // The sync belongs to the measured work, as the baseline also updates its bounds on each
        // run.
        world.Sync();
    };
    const auto theirs = [&] {
        phase += 0.1f;
        btTransform placement;
        placement.setIdentity();
        for (int i = 0; i < PROPS; ++i) {
            placement.setOrigin(ToBullet(swayed(i)));
            plainProps[i]->setWorldTransform(placement);
            plain.world.updateSingleAabb(plainProps[i]);
        }
    };
    // The stamp is expected to rise by one for each moved entry, so a single run over 20 props
    // should add 20.
    const std::uint64_t before = world.MovedStamp();
    ours();
    if (const std::uint64_t moved = world.MovedStamp() - before; moved != PROPS)
        Report("our side moved " + std::to_string(moved) + " entries, not " + std::to_string(PROPS));
    Compare({.target = 5, .noAllocation = true}, ours, theirs);
}

}  // namespace
}  // namespace velk::bench
