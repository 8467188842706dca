/*
 * Keeps a Bullet world in step with the scene's colliders and rigid bodies, runs its fixed steps
 * and answers ray, sweep and overlap queries. What is registered on an object is turned into
 * entries, and an entry's slot number links colliders, bodies and Bullet objects both ways. Sync
 * carries changed transforms into Bullet before a step or a scene query; after a step, WriteBack
 * carries dynamic bodies back into their transforms, and then contacts are collected and
 * delivered. Boxes, spheres and capsules are met by rays in closed form here, while meshes and
 * height fields are left to Bullet's triangle tests.
 */
#include "runtime/physics/physics_world.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "base/immortal.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/capsule_collider.h"
#include "runtime/physics/character_controller.h"
#include "runtime/physics/height_field_collider.h"
#include "runtime/physics/mesh_collider.h"
#include "runtime/physics/rigidbody.h"
#include "runtime/physics/sphere_collider.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/placement_changes.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

// Marks a collider or body that has no entry. It equals a Bullet user index of -1 read as
// unsigned, so no real slot can be mistaken for it.
constexpr std::uint32_t NO_SLOT = ~0u;
/// How near a query's start may lie to a surface and still count as on it.
constexpr float ON_SURFACE = 1e-5f;
/// Manifold points this far apart still count as touching.
constexpr float TOUCHING = 1e-3f;
/// The cosine below which a surface counts as lying along a sweep's direction.
constexpr float PARALLEL = 1e-4f;

btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}

Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

btQuaternion ToBullet(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}

Quaternion FromBullet(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

btTransform Placement(Vector3 position, Quaternion rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

Vector3 Abs(Vector3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

float MaxOf(Vector3 v) {
    return std::max({v.x, v.y, v.z});
}

// The first three are the primitives, which RayPart and DistanceToPart can solve in closed form.
// The last two are concave and go through Bullet.
enum class Kind { Box, Sphere, Capsule, Mesh, HeightField };

/// One collider's shape as the world holds it, with its sizes already scaled.
struct Part {
    // Not owned. FreeSlot writes through it, so a collider has to leave the world while it is
    // still alive.
    Collider* collider = nullptr;
    Kind kind = Kind::Box;
    /// From the object's origin to the shape's centre, in the object's rotated frame.
    Vector3 offset;
    /// Box: half extents. Sphere: x the radius. Capsule: x the radius, y half the straight part.
    Vector3 size;
    // The capsule's long axis as an index, 0 for x, 1 for y and 2 for z. PartOf leaves it at 1 for
    // a character controller, which stands upright.
    int axis = 1;
    /// The shape's centre and turn in the world.
    Vector3 position;
    // Stays the identity for a character controller, whatever way its object is turned.
    Quaternion rotation;
    /// Its index in the body's compound, or -1.
    int child = -1;
};

/// The motion that a pair needs for its contacts to be reported.
enum class Motion : std::uint8_t { Static, Kinematic, Dynamic };

// One Bullet object with everything that it points to. Bullet keeps raw pointers to the shape, the
// compound's children and the vertex, index and height buffers, so these have to stay put for as
// long as the object is in the world. A body's entry has a part for each solid primitive on its
// object; an entry without a body has exactly one part.
struct Entry {
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> children;
    // Describes `vertices` and `indices` to Bullet without copying them, so neither vector may
    // grow once this is filled.
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::vector<float> vertices;
    std::vector<int> indices;
    std::vector<float> heights;
    std::vector<Part> parts;
    SceneObject* owner = nullptr;
    Transform* transform = nullptr;
    Rigidbody* body = nullptr;
    CharacterController* controller = nullptr;
    // The transform's matrix when the entry was last placed. Sync compares it byte for byte, which
    // is how it passes over the moves that WriteBack and Place have already taken in.
    Matrix4 placed;
    // The world scale that the shapes were built with. Sizes are baked in, so another scale makes
    // Sync rebuild the object's entries.
    Vector3 scale = Vector3::One();
    Motion motion = Motion::Static;
    /// A body's velocity before the last step.
    Vector3 before;
    bool trigger = false;
    // Whether the parts can be tested in closed form. When false, there is one part and it is a
    // mesh or a height field.
    bool primitive = true;
    // False for a slot that waits in freeSlots, and EntryOf then gives null for it.
    bool live = false;
};

// What is registered on one object and the slots made from it. Rebuild drops the record once
// neither a collider nor a body is left.
struct ObjectRecord {
    std::vector<Collider*> colliders;
    Rigidbody* body = nullptr;
    std::vector<std::uint32_t> entries;
};

/// Two colliders that touch, by their handles: a collider made where a destroyed one was is another.
struct PairKey {
    // CollectContacts orders the two by address before it makes a key, so a pair has one key
    // whichever way round Bullet reports it.
    Ref<Collider> a;
    Ref<Collider> b;

    bool operator==(const PairKey&) const = default;
};

// Needn't give the same value for swapped colliders, as the keys come already ordered.
struct PairHash {
    std::size_t operator()(const PairKey& key) const {
        return std::hash<Ref<Collider>>()(key.a) * 31 + std::hash<Ref<Collider>>()(key.b);
    }
};

// The state of a pair from its Enter to its Exit. `isTrigger` is kept here because the entries may
// be gone by the time of the exit; `seen` is cleared at the start of a collection, and a pair that
// is still unseen at the end has parted.
struct Touching {
    bool isTrigger;
    bool seen;
};

std::uint32_t SlotOf(const btCollisionObject* object) {
    return static_cast<std::uint32_t>(object->getUserIndex());
}

// Picks the colliders that join a rigid body's compound. The others on the object, such as
// triggers, controllers, meshes and height fields, get entries of their own.
bool IsSolidPrimitive(const Collider& collider) {
    return !collider.IsTrigger() && !dynamic_cast<const CharacterController*>(&collider) &&
           (dynamic_cast<const BoxCollider*>(&collider) || dynamic_cast<const SphereCollider*>(&collider) ||
            dynamic_cast<const CapsuleCollider*>(&collider));
}

// Shape tests in the shape's own frame. A ray is (o, d) with d of length 1; each gives the entering distance and
// the outward normal, and refuses a start on or inside the shape.

bool RayBox(Vector3 o, Vector3 d, Vector3 half, float maxDistance, float& t, Vector3& normal) {
    // A start within the box or up to ON_SURFACE outside it is refused: with a half extent of 1,
    // an origin at x = 1.000005 still counts as on the face.
    if (std::abs(o.x) <= half.x + ON_SURFACE && std::abs(o.y) <= half.y + ON_SURFACE &&
        std::abs(o.z) <= half.z + ON_SURFACE)
        return false;
    // The ray is inside the box where it is between both faces on all three axes, so the stretch
    // from tNear to tFar shrinks axis by axis. With half extents of 1, an origin of (-3, 0, 0) and
    // a direction of (1, 0, 0), the x axis gives 2 to 4; the hit is at 2.
    float tNear = 0, tFar = maxDistance;
    int nearAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = o[axis], direction = d[axis], h = half[axis];
        // A ray parallel to these faces would divide by zero, and an origin exactly on one would
        // give 0 / 0. It is either between the faces for its whole length or not at all.
        if (direction == 0) {
            if (origin < -h || origin > h)
                return false;
            continue;
        }
        float t1 = (-h - origin) / direction, t2 = (h - origin) / direction;
        if (t1 > t2)
            std::swap(t1, t2);
        // The last axis to be entered is the one whose face is hit. As tNear starts at 0, a face
        // plane behind the origin never becomes the near axis.
        if (t1 > tNear)
            tNear = t1, nearAxis = axis;
        tFar = std::min(tFar, t2);
        if (tNear > tFar)
            return false;
    }
    if (nearAxis < 0)
        return false;
    t = tNear;
    // The normal opposes the ray on the axis that was entered last: a ray that travels towards +x
    // comes in through the -x face.
    normal = Vector3::Zero();
    (nearAxis == 0 ? normal.x : nearAxis == 1 ? normal.y : normal.z) = d[nearAxis] > 0 ? -1.0f : 1.0f;
    return true;
}

// Solves t * t + 2 * b * t + c = 0, which holds for a direction of length 1, and takes the smaller
// root. From 5 away, straight at a sphere of radius 1, b = -5 and c = 24, so the discriminant is 1
// and t is 4.
bool RaySphere(Vector3 o, Vector3 d, Vector3 center, float radius, float maxDistance, float& t) {
    const Vector3 m = o - center;
    const float c = Vector3::Dot(m, m) - radius * radius;
    // Near the surface c is about 2 * radius * gap, so this refuses a start within ON_SURFACE of
    // the sphere as well as one inside it, where c is negative.
    if (c <= 2 * radius * ON_SURFACE)
        return false;
    const float b = Vector3::Dot(m, d);
    const float discriminant = b * b - c;
    // From outside, a positive b means that the ray is moving away from the centre, and a negative
    // discriminant that its line passes the sphere by.
    if (b > 0 || discriminant < 0)
        return false;
    t = -b - std::sqrt(discriminant);
    return t >= 0 && t <= maxDistance;
}

Vector3 AxisVector(int axis) {
    return axis == 0 ? Vector3::Right() : axis == 1 ? Vector3::Up() : Vector3::Forward();
}

/// The nearest point of the segment from -half to +half along `axis` to `p`.
Vector3 NearestOnSegment(Vector3 p, int axis, float half) {
    return AxisVector(axis) * std::clamp(p[axis], -half, half);
}

// Tries the side and then the two end spheres, and keeps the nearest hit. The inner halves of the
// end spheres lie within the capsule, so testing whole spheres can't give a hit in front of the
// real surface.
bool RayCapsule(Vector3 o, Vector3 d, float radius, float half, int axis, float maxDistance, float& t,
                Vector3& normal) {
    if ((o - NearestOnSegment(o, axis, half)).Magnitude() <= radius + ON_SURFACE)
        return false;
    float best = maxDistance;
    bool found = false;
    // The straight part: the distance to the axis, in the plane across it.
    const Vector3 a = AxisVector(axis);
    // Dropping the parts along the axis leaves a ray against a circle. `dAcross` is shorter than 1
    // when the ray is slanted, which is why qa stays in the equation.
    const Vector3 oAcross = o - a * o[axis], dAcross = d - a * d[axis];
    const float qa = Vector3::Dot(dAcross, dAcross), qb = Vector3::Dot(oAcross, dAcross),
                qc = Vector3::Dot(oAcross, oAcross) - radius * radius;
    // A ray that runs along the axis has qa near 0 and can meet only the ends, so the division is
    // skipped. With radius 0.5, an origin of (3, 0, 0) and a direction of (-1, 0, 0) against an
    // upright capsule, qa = 1, qb = -3 and qc = 8.75, which gives along = 2.5.
    if (qa > 1e-12f && qb * qb - qa * qc >= 0) {
        const float along = (-qb - std::sqrt(qb * qb - qa * qc)) / qa;
        // Where the hit lies along the axis. Beyond the straight part it is on the endless
        // cylinder and not on the capsule, so it is left to the ends.
        const float at = o[axis] + d[axis] * along;
        if (along >= 0 && along <= best && at >= -half && at <= half)
            best = along, found = true;
    }
    // `best` is passed as the limit, so an end can replace the side's hit just when it is no
    // farther away.
    for (const float end : {-half, half}) {
        float tEnd = 0;
        if (RaySphere(o, d, a * end, radius, best, tEnd) && tEnd <= best)
            best = tEnd, found = true;
    }
    if (!found)
        return false;
    t = best;
    const Vector3 point = o + d * t;
    // The direction from the nearest point of the segment is right for the side and for the round
    // ends alike.
    normal = (point - NearestOnSegment(point, axis, half)).Normalized();
    return true;
}

// Turns the ray into the part's own frame and tests it there. Turning and moving keep lengths, so
// `t` holds in the world as it is and just the normal has to be turned back. Meshes and height
// fields give no hit here.
bool RayPart(const Part& part, const Ray& ray, float maxDistance, float& t, Vector3& normal) {
    const Quaternion inverse = part.rotation.Inverse();
    const Vector3 o = inverse * (ray.origin - part.position), d = inverse * ray.direction;
    bool hit = false;
    switch (part.kind) {
        case Kind::Box: hit = RayBox(o, d, part.size, maxDistance, t, normal); break;
        case Kind::Sphere:
            hit = RaySphere(o, d, Vector3::Zero(), part.size.x, maxDistance, t);
            if (hit)
                normal = (o + d * t).Normalized();
            break;
        case Kind::Capsule: hit = RayCapsule(o, d, part.size.x, part.size.y, part.axis, maxDistance, t, normal); break;
        default: return false;
    }
    if (hit)
        normal = part.rotation * normal;
    return hit;
}

/// The distance from `p` (in the part's frame) to the shape, negative inside.
float DistanceToPart(const Part& part, Vector3 p) {
    // For the box, q is how far the point lies beyond the faces on each axis. With half extents of
    // 1, the point (3, 0, 0) gives q = (2, -1, -1) and a distance of 2; (0.5, 0, 0) gives (-0.5,
    // -1, -1), and the largest of these, -0.5, is the way out to the nearest face.
    switch (part.kind) {
        case Kind::Box: {
            const Vector3 q = Abs(p) - part.size;
            const Vector3 outside = Vector3::Max(q, Vector3::Zero());
            return outside.Magnitude() + std::min(MaxOf(q), 0.0f);
        }
        case Kind::Sphere: return p.Magnitude() - part.size.x;
        case Kind::Capsule: return (p - NearestOnSegment(p, part.axis, part.size.y)).Magnitude() - part.size.x;
        // Holds no distance for a mesh or a height field, so callers check `primitive` first.
        default: return 0;
    }
}

/// The hits of one query, kept nearest first and one a collider: in a caller's array, keeping the nearest that fit,
/// or in a vector that grows.
class HitList {
public:
    // With `grown` null the hits go into `fixed`, which must then have at least one place, as
    // Reach and Add look at its last hit once it is full.
    HitList(std::span<RaycastHit> fixed, std::vector<RaycastHit>* grown) : m_fixed(fixed), m_grown(grown) {}

    int Count() const { return m_count; }

    /// Beyond this distance a hit can't be kept.
    float Reach(float maxDistance) const {
        // A full array gives the distance of its farthest hit, which lets the query cut its ray
        // short. A growing list has no such limit.
        return !m_grown && m_count == static_cast<int>(m_fixed.size()) ? m_fixed[m_count - 1].distance : maxDistance;
    }

    // Inserts in order of distance, after settling what to do with an earlier hit on the same
    // collider and with a full array.
    void Add(Collider* collider, Vector3 point, Vector3 normal, float distance) {
        for (int i = 0; i < m_count; ++i)
            if (Storage()[i].collider.Get() == collider) {
                // A mesh can be met at several triangles. With 7 kept and 5 arriving, the hit at 7
                // is taken out and the new one goes in at its place in the order; with 5 kept and
                // 7 arriving, nothing changes.
                if (Storage()[i].distance <= distance)
                    return;
                Erase(i);
                break;
            }
        if (m_grown) {
            m_grown->emplace_back();
        } else if (m_count == static_cast<int>(m_fixed.size())) {
            // On a tie the hit that came first stays. Otherwise the farthest is dropped, which
            // frees the last place.
            if (m_fixed[m_count - 1].distance <= distance)
                return;
            --m_count;
        }
        // Taken after emplace_back, which may have moved the vector's storage.
        std::span<RaycastHit> hits = Storage();
        int at = m_count;
        // Moves the farther hits up by one: adding 4 to 2, 5, 9 shifts 9 and 5 and leaves index 1
        // free.
        for (; at > 0 && hits[at - 1].distance > distance; --at)
            hits[at] = std::move(hits[at - 1]);
        hits[at] = RaycastHit{point, normal, distance, Ref<Collider>(collider)};
        ++m_count;
    }

private:
    std::span<RaycastHit> Storage() { return m_grown ? std::span<RaycastHit>(*m_grown) : m_fixed; }

    // Closes the gap and keeps the order. A vector gets shorter by one, while the caller's array
    // has its vacated place reset to a blank hit.
    void Erase(int index) {
        std::span<RaycastHit> hits = Storage();
        for (int i = index; i + 1 < m_count; ++i)
            hits[i] = std::move(hits[i + 1]);
        --m_count;
        if (m_grown)
            m_grown->pop_back();
        else
            hits[m_count] = RaycastHit{};
    }

    std::span<RaycastHit> m_fixed;
    std::vector<RaycastHit>* m_grown;
    int m_count = 0;
};

}  // namespace

// Members are built in the order they are declared and destroyed in reverse. Bullet's world takes
// pointers to the configuration, dispatcher, broadphase and solver, so these come before it, and
// the entries come after it so that they go first.
struct PhysicsWorld::State {
    /// Decides, at each step, which pairs of objects are tested, by their layers and motions.
    struct Dispatcher : btCollisionDispatcher {
        State* state;

        Dispatcher(btCollisionConfiguration* configuration, State* owner)
            : btCollisionDispatcher(configuration), state(owner) {}

        // Asked during a step for pairs that the broadphase already holds, so a change to the
        // layer matrix counts here without adding the objects anew.
        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
            return state->PairNeeded(a, b) && btCollisionDispatcher::needsCollision(a, b);
        }
    };

    btDefaultCollisionConfiguration configuration;
    Dispatcher dispatcher{&configuration, this};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    // Indexed by slot. The entries sit behind pointers, so a reference to one stays good when
    // NewSlot makes the vector grow. Places are reused and not removed.
    std::vector<std::unique_ptr<Entry>> entries;
    std::vector<std::uint32_t> freeSlots;
    std::unordered_map<SceneObject*, ObjectRecord> objects;
    /// The transforms taken at the last sync, kept for their buffer.
    std::vector<Transform*> moved;
    // Goes up by one at each call of Rebuild and for each entry that Sync moves. A caller can
    // compare two values to learn whether either has happened between them.
    std::uint64_t movedStamp = 0;
    // Bit b of entry a is set when layers a and b meet. SetIgnoresLayers writes both halves, so
    // Meet may ask in either order.
    std::array<std::uint32_t, Physics::LAYER_COUNT> layerMasks;

    std::unordered_map<PairKey, Touching, PairHash> touching;
    // Filled by CollectContacts and taken by Deliver.
    std::vector<Contact> contacts;

    // Reused by the overlap queries.
    btSphereShape querySphere{1};
    // Half extents of 1, so that the local scaling OverlapBox sets is the half size of the query
    // itself.
    btBoxShape queryBox{btVector3(1, 1, 1)};
    btCollisionObject queryObject;

    /// Keeps pairs out of the broadphase that can never be tested.
    struct Filter : btOverlapFilterCallback {
        State* state = nullptr;

        // Two static objects, or two entries of one object, can't come to need a test without a
        // rebuild, so these pairs are kept out for good. Layers may change while a pair is cached,
        // so they are left to PairNeeded.
        bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
            const Entry* a = state->EntryOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
            const Entry* b = state->EntryOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
            return a && b && a->owner != b->owner && (a->motion != Motion::Static || b->motion != Motion::Static);
        }
    } filter;

    // A dynamic body is tested against anything that its layer meets. Without one, a pair is worth
    // testing only when something moves and one side is a trigger: a kinematic controller and a
    // static wall make no contact, but the same controller and a static trigger do.
    bool PairNeeded(const btCollisionObject* objectA, const btCollisionObject* objectB) {
        const Entry* a = EntryOf(objectA);
        const Entry* b = EntryOf(objectB);
        if (!a || !b || a->owner == b->owner || !Meet(*a, *b))
            return false;
        if (a->motion == Motion::Dynamic || b->motion == Motion::Dynamic)
            return true;
        const bool moving = a->motion != Motion::Static || b->motion != Motion::Static;
        return moving && (a->trigger || b->trigger);
    }

    State() {
        layerMasks.fill(~0u);
        // Bullet then refreshes the boxes of active objects alone in a step. Code that moves an
        // entry by hand therefore has to call updateSingleAabb, or queries would look for it at
        // its old place.
        world.setForceUpdateAllAabbs(false);
        world.setGravity(btVector3(0, -9.81f, 0));
        // Set before the filter is handed over, since the filter reaches the entries through it.
        filter.state = this;
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Gives the query object no slot, so EntryOf returns null for it.
        queryObject.setUserIndex(-1);
    }

    // The objects are taken out while the world and the entries both still exist, as the world
    // holds raw pointers to them.
    ~State() {
        for (auto& entry : entries)
            if (entry && entry->live)
                RemoveFromWorld(*entry);
    }

    // The layers are read from the owners at the time of the question, so an object that changes
    // its layer needs no rebuild for this.
    bool Meet(const Entry& a, const Entry& b) const { return (layerMasks[a.owner->Layer()] >> b.owner->Layer()) & 1u; }

    Entry& EntryAt(std::uint32_t slot) { return *entries[slot]; }

    // Null for an object without a slot, as the probes of the queries are, and for a slot that has
    // been freed.
    Entry* EntryOf(const btCollisionObject* object) {
        const std::uint32_t slot = SlotOf(object);
        return slot < entries.size() && entries[slot]->live ? entries[slot].get() : nullptr;
    }

    // Takes a freed slot before it adds one. A slot in the free list holds a blank Entry, which
    // FreeSlot and a failed AddSingle see to.
    std::uint32_t NewSlot() {
        if (!freeSlots.empty()) {
            const std::uint32_t slot = freeSlots.back();
            freeSlots.pop_back();
            return slot;
        }
        entries.push_back(std::make_unique<Entry>());
        return static_cast<std::uint32_t>(entries.size() - 1);
    }

    // Has to run before the entry is reset, while the object and its shape are still there.
    void RemoveFromWorld(Entry& entry) {
        if (auto* body = btRigidBody::upcast(entry.object.get()))
            world.removeRigidBody(body);
        else
            world.removeCollisionObject(entry.object.get());
    }

    /// The transform that the entry follows. An object whose transform is given up for a derived one keeps its
    /// entries, which follow the new one from then on, as its tracking does; the old one is freed with the frame.
    static Transform& TransformOf(Entry& entry) {
        if (Transform* now = entry.owner->GetTransform().Get(); now && now != entry.transform)
            entry.transform = now;
        return *entry.transform;
    }

    // Undoes AddEntry and the links to the slot. It doesn't touch the object's record, so the
    // caller has to drop the slot from that list, as Rebuild does.
    void FreeSlot(std::uint32_t slot) {
        Entry& entry = EntryAt(slot);
        // A body's compound has several colliders on one slot, and each has to forget it before
        // the slot is given to something else.
        for (const Part& part : entry.parts)
            part.collider->m_slot = NO_SLOT;
        if (entry.body)
            entry.body->m_slot = NO_SLOT;
        StopTrackingMoves(TransformOf(entry));
        RemoveFromWorld(entry);
        // Members are assigned in the order they are declared, so the Bullet object goes before
        // the shape it points to, and the shape before its children and buffers.
        entry = Entry{};
        freeSlots.push_back(slot);
    }

    // Building.

    static Part PartOf(Collider& collider, Vector3 scale) {
        Part part;
        part.collider = &collider;
        part.offset = Vector3::Scale(collider.Center(), scale);
        const Vector3 absolute = Abs(scale);
        if (auto* box = dynamic_cast<BoxCollider*>(&collider)) {
            part.kind = Kind::Box;
            // A size of (2, 4, 2) under a scale of (-1, 0.5, 1) gives half extents of (1, 1, 1).
            part.size = Vector3::Scale(box->Size(), absolute) / 2;
        } else if (auto* sphere = dynamic_cast<SphereCollider*>(&collider)) {
            part.kind = Kind::Sphere;
            // A sphere can't be stretched, so it follows the largest of the three scales.
            part.size = {sphere->Radius() * MaxOf(absolute), 0, 0};
        } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(&collider)) {
            part.kind = Kind::Capsule;
            part.axis = static_cast<int>(capsule->Direction());
            // The larger of the two scales across the axis widens the capsule, which keeps it
            // round.
            float across = 0;
            for (int axis = 0; axis < 3; ++axis)
                if (axis != part.axis)
                    across = std::max(across, absolute[axis]);
            const float radius = capsule->Radius() * across;
            // The height runs from end to end, so the radius comes off each half. Height 2 and
            // radius 0.5 leave 0.5 of straight part; scaled by 3 across, the radius is 1.5, the
            // rest would be -0.5, and the capsule becomes a sphere.
            part.size = {radius, std::max(0.0f, capsule->Height() * absolute[part.axis] / 2 - radius), 0};
        } else if (auto* controller = dynamic_cast<CharacterController*>(&collider)) {
            part.kind = Kind::Capsule;
            // A controller's centre, radius and height are taken as they are, without the object's
            // scale.
            part.offset = controller->Center();
            part.size = {controller->Radius(), std::max(0.0f, controller->Height() / 2 - controller->Radius()), 0};
        } else if (dynamic_cast<MeshCollider*>(&collider)) {
            part.kind = Kind::Mesh;
        } else {
            part.kind = Kind::HeightField;
        }
        return part;
    }

    // Makes the Bullet shape for a box, sphere or capsule, centred on itself. Sizes are held at
    // 1e-4 or above, so a flat box or a zero radius still gives a usable shape. Kinds other than
    // box and sphere come out as capsules, so concave parts must not be passed in.
    static std::unique_ptr<btCollisionShape> PrimitiveShape(const Part& part) {
        switch (part.kind) {
            case Kind::Box: {
                auto box = std::make_unique<btBoxShape>(ToBullet(Vector3::Max(part.size, Vector3::One() * 1e-4f)));
                // A quarter of the thinnest half extent, held between 1e-4 and 0.02: a half extent
                // of 1 gives 0.02, 0.04 gives 0.01 and 0 gives 1e-4.
                box->setMargin(std::min(0.02f, std::max(1e-4f, MinOf(part.size) / 4)));
                return box;
            }
            case Kind::Sphere: return std::make_unique<btSphereShape>(std::max(part.size.x, 1e-4f));
            default: {
                // Bullet measures a capsule's height between the centres of its end spheres, which
                // is twice the half length kept in size.y.
                const float radius = std::max(part.size.x, 1e-4f), height = 2 * part.size.y;
                if (part.axis == 0)
                    return std::make_unique<btCapsuleShapeX>(radius, height);
                if (part.axis == 2)
                    return std::make_unique<btCapsuleShapeZ>(radius, height);
                return std::make_unique<btCapsuleShape>(radius, height);
            }
        }
    }

    static float MinOf(Vector3 v) { return std::min({v.x, v.y, v.z}); }

    /// False when the collider has nothing to collide with, as a mesh without triangles.
    bool BuildConcave(Entry& entry, Part& part, Vector3 scale) {
        // Copies the geometry into the entry and builds the shape over the copy. On false the
        // entry may be partly filled, so the caller resets it.
        if (auto* mesh = dynamic_cast<MeshCollider*>(part.collider)) {
            if (!mesh->SharedMesh())
                return false;
            const MeshData& data = mesh->SharedMesh()->Data();
            if (data.indices.size() < 3)
                return false;
            for (const Vertex& vertex : data.vertices) {
                // The scale goes into the vertices themselves, so the shape is used unscaled and
                // another scale means copying again.
                const Vector3 p = Vector3::Scale(vertex.position, scale);
                entry.vertices.insert(entry.vertices.end(), {p.x, p.y, p.z});
            }
            // Leaves off a last triangle that isn't complete: of 8 indices, 6 are kept.
            entry.indices.assign(data.indices.begin(), data.indices.end() - data.indices.size() % 3);
            btIndexedMesh indexed;
            indexed.m_numTriangles = static_cast<int>(entry.indices.size() / 3);
            // From here on the shape reads the entry's own vectors, which are already at their
            // final size.
            indexed.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(entry.indices.data());
            indexed.m_triangleIndexStride = 3 * sizeof(int);
            indexed.m_numVertices = static_cast<int>(data.vertices.size());
            indexed.m_vertexBase = reinterpret_cast<const unsigned char*>(entry.vertices.data());
            indexed.m_vertexStride = 3 * sizeof(float);
            entry.triangles = std::make_unique<btTriangleIndexVertexArray>();
            entry.triangles->addIndexedMesh(indexed, PHY_INTEGER);
            // Bullet sorts the triangles into a tree of boxes here, with compressed boxes asked
            // for by the last argument. This is the costly part of rebuilding an object with a
            // large mesh.
            entry.shape = std::make_unique<btBvhTriangleMeshShape>(entry.triangles.get(), true);
            return true;
        }
        const HeightField& field = static_cast<HeightFieldCollider*>(part.collider)->Field();
        if (field.columns < 2 || field.rows < 2)
            return false;
        // Bullet keeps a pointer to the heights and no copy, so the entry holds its own.
        entry.heights = field.heights;
        const auto [low, high] = std::minmax_element(entry.heights.begin(), entry.heights.end());
        // The 1 makes y the up axis, and the false keeps the diagonal from (c, r + 1) to (c + 1,
        // r), the one that HeightField::HeightAt uses.
        auto shape = std::make_unique<btHeightfieldTerrainShape>(field.columns, field.rows, entry.heights.data(), *low,
                                                                 *high, 1, false);
        // Bullet spaces the samples 1 apart, so the cell sizes come in through the scaling. At
        // scale 1, three columns with cells of 2 and heights from 0 to 4 have their box's centre
        // at x = 2 and y = 2, which is what the offset gains.
        shape->setLocalScaling(btVector3(field.cellSize.x * scale.x, scale.y, field.cellSize.y * scale.z));
        // The shape is centred on its box; the field starts at its first sample.
        part.offset += Vector3::Scale(
            {(field.columns - 1) * field.cellSize.x / 2, (*low + *high) / 2, (field.rows - 1) * field.cellSize.y / 2},
            scale);
        entry.shape = std::move(shape);
        return true;
    }

    // Refreshes the world places that the closed-form tests read, so it has to follow a change of
    // the Bullet object's transform.
    void PlaceParts(Entry& entry, Vector3 position, Quaternion rotation) {
        for (Part& part : entry.parts) {
            part.position = position + rotation * part.offset;
            part.rotation = entry.controller ? Quaternion() : rotation;
        }
    }

    /// The world placement of the entry's object, from its transform.
    btTransform ObjectPlacement(Entry& entry) {
        // Besides giving the placement, this refreshes the parts and `placed`, so that Sync then
        // takes the entry as up to date.
        const Transform& transform = TransformOf(entry);
        const Vector3 position = transform.Position();
        const Quaternion rotation = transform.Rotation();
        PlaceParts(entry, position, rotation);
        entry.placed = transform.LocalToWorld();
        // A body's compound carries the offsets in its children, so its object sits at the
        // object's origin. A single shape is centred on itself and has to be put where its part
        // is.
        if (entry.body)
            return Placement(position, rotation);
        return Placement(entry.parts[0].position, entry.parts[0].rotation);
    }

    // Puts a filled entry into the world. Adding an object can make the broadphase ask the filter
    // about it at once, and the filter finds the entry by its user index and `live`, so both are
    // set first, along with the shape, the transform and the flags.
    void AddEntry(Entry& entry, std::uint32_t slot) {
        entry.live = true;
        TrackMoves(*entry.transform);
        entry.object->setUserIndex(static_cast<int>(slot));
        entry.object->setCollisionShape(entry.shape.get());
        entry.object->setWorldTransform(ObjectPlacement(entry));
        int flags = entry.object->getCollisionFlags();
        if (entry.trigger)
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (entry.motion == Motion::Kinematic)
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        else if (entry.motion == Motion::Static)
            flags |= btCollisionObject::CF_STATIC_OBJECT;
        entry.object->setCollisionFlags(flags);
        // Bullet's own groups let everything through; State::Filter and PairNeeded do the
        // choosing.
        const int group = btBroadphaseProxy::DefaultFilter, mask = btBroadphaseProxy::AllFilter;
        if (auto* body = btRigidBody::upcast(entry.object.get())) {
            world.addRigidBody(body, group, mask);
            // A kinematic body is moved by its transform and must not fall asleep, or it could
            // stop taking part in tests with other resting objects.
            if (entry.motion == Motion::Kinematic)
                body->setActivationState(DISABLE_DEACTIVATION);
        } else {
            world.addCollisionObject(entry.object.get(), group, mask);
            // Bullet skips a pair when neither object is active. Static objects start asleep and
            // so cost nothing among themselves, while moving ones are kept awake to notice
            // triggers.
            entry.object->setActivationState(entry.motion == Motion::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
        }
        world.updateSingleAabb(entry.object.get());
    }

    // Gives one collider an entry of its own, as a plain collision object that Bullet tests but
    // doesn't simulate. `moving` says that the object has a rigid body, which carries its triggers
    // along.
    void AddSingle(ObjectRecord& record, Collider& collider, bool moving) {
        const std::uint32_t slot = NewSlot();
        Entry& entry = EntryAt(slot);
        entry.owner = collider.GetSceneObject().Get();
        entry.transform = collider.GetTransform().Get();
        entry.scale = entry.transform->WorldScale();
        entry.controller = dynamic_cast<CharacterController*>(&collider);
        entry.trigger = collider.IsTrigger() && !entry.controller;
        // Kinematic when something can move it in play, so that its pairs with triggers are
        // tested; PairNeeded turns down a pair of two static objects.
        entry.motion = moving || entry.controller ? Motion::Kinematic : Motion::Static;
        Part part = PartOf(collider, entry.scale);
        entry.primitive = part.kind != Kind::Mesh && part.kind != Kind::HeightField;
        if (entry.primitive)
            entry.shape = PrimitiveShape(part);
        else if (!BuildConcave(entry, part, entry.scale)) {
            // Nothing to collide with, so the slot goes back blank. The collider keeps NO_SLOT,
            // and questions about it get an empty answer.
            entry = Entry{};
            freeSlots.push_back(slot);
            return;
        }
        entry.parts.push_back(part);
        entry.object = std::make_unique<btCollisionObject>();
        collider.m_slot = slot;
        record.entries.push_back(slot);
        AddEntry(entry, slot);
    }

    // The velocities that Rebuild carries from a body's old Bullet object to the new one.
    struct BodyMotion {
        btVector3 linear{0, 0, 0}, angular{0, 0, 0};
    };

    // Makes one compound from the object's solid primitives and a rigid body around it. A body
    // without such colliders gets an empty compound and still moves and falls.
    void AddBody(ObjectRecord& record, Rigidbody& rigidbody, const BodyMotion& motion) {
        const std::uint32_t slot = NewSlot();
        Entry& entry = EntryAt(slot);
        entry.owner = rigidbody.GetSceneObject().Get();
        entry.transform = rigidbody.GetTransform().Get();
        entry.scale = entry.transform->WorldScale();
        entry.body = &rigidbody;
        entry.motion = rigidbody.IsKinematic() ? Motion::Kinematic : Motion::Dynamic;
        auto compound = std::make_unique<btCompoundShape>();
        for (Collider* collider : record.colliders) {
            if (!IsSolidPrimitive(*collider))
                continue;
            Part part = PartOf(*collider, entry.scale);
            // The child's index is the count before it is added. Bullet reports this index with a
            // contact, and PartCollider turns it back into the collider.
            part.child = compound->getNumChildShapes();
            entry.children.push_back(PrimitiveShape(part));
            compound->addChildShape(Placement(part.offset, Quaternion()), entry.children.back().get());
            // These colliders share the body's slot, so whoever starts from a slot has to pick the
            // part by its collider.
            collider->m_slot = slot;
            entry.parts.push_back(part);
        }
        // Bullet takes a mass of 0 as a body that forces don't move.
        const float mass = rigidbody.IsKinematic() ? 0.0f : rigidbody.Mass();
        btVector3 inertia(0, 0, 0);
        if (mass > 0) {
            // An empty compound has no extent to work from, so it gets the inertia of a solid
            // sphere of radius 1, which is 0.4 * mass: a mass of 5 gives 2 about each axis. With
            // zero inertia the body couldn't be made to turn.
            if (compound->getNumChildShapes() > 0)
                compound->calculateLocalInertia(mass, inertia);
            else
                inertia = btVector3(1, 1, 1) * mass * 0.4f;
        }
        entry.shape = std::move(compound);
        auto body = std::make_unique<btRigidBody>(mass, nullptr, entry.shape.get(), inertia);
        // Set before the body is added, since adding it would otherwise give it the world's
        // gravity.
        if (!rigidbody.UseGravity())
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        entry.object = std::move(body);
        rigidbody.m_slot = slot;
        record.entries.push_back(slot);
        AddEntry(entry, slot);
        auto* added = btRigidBody::upcast(entry.object.get());
        if (!rigidbody.UseGravity())
            added->setGravity(btVector3(0, 0, 0));
        if (entry.motion == Motion::Dynamic) {
            // Comes after AddEntry, on the new body. A body that has turned kinematic drops its
            // old velocity.
            added->setLinearVelocity(motion.linear);
            added->setAngularVelocity(motion.angular);
        }
    }

    /// Makes the object's entries anew from what is registered on it.
    void Rebuild(SceneObject* owner) {
        // Counted before anything else, so a call for an object without a record raises the stamp
        // too.
        ++movedStamp;
        auto found = objects.find(owner);
        if (found == objects.end())
            return;
        ObjectRecord& record = found->second;
        BodyMotion motion;
        for (const std::uint32_t slot : record.entries) {
            // The velocities are read before FreeSlot destroys the body. Without this, adding a
            // collider to a falling object would stop it in mid-air.
            if (auto* body = btRigidBody::upcast(EntryAt(slot).object.get()))
                motion = {body->getLinearVelocity(), body->getAngularVelocity()};
            FreeSlot(slot);
        }
        record.entries.clear();
        // `record` refers into the map, so nothing may use it after the erase.
        if (record.colliders.empty() && !record.body) {
            objects.erase(found);
            return;
        }
        // The body takes the solid primitives into its compound, and the loop then gives the
        // remaining colliders entries of their own. Without a body, that is the whole list.
        if (record.body)
            AddBody(record, *record.body, motion);
        for (Collider* collider : record.colliders)
            if (!record.body || !IsSolidPrimitive(*collider))
                AddSingle(record, *collider, record.body != nullptr);
    }

    // Keeping up with the transforms.

    /// Looks only at the transforms that may have moved since the last time: the cost follows what moved, not
    /// what is in the world.
    void Sync() {
        // Fills the list with the transforms that were reported since the last call; one without a
        // record in `objects` is passed over.
        TakeMoved(moved);
        for (Transform* transform : moved) {
            const auto found = objects.find(transform->GetSceneObject().Get());
            if (found == objects.end())
                continue;
            for (const std::uint32_t slot : found->second.entries) {
                Entry& entry = EntryAt(slot);
                // An unchanged matrix means that the entry is already where it belongs, as after
                // WriteBack.
                if (!entry.live || &TransformOf(entry) != transform ||
                    std::memcmp(&entry.placed, &transform->LocalToWorld(), sizeof(Matrix4)) == 0)
                    continue;
                if (!(transform->WorldScale() == entry.scale)) {
                    // Sizes follow the scale: build the object's entries anew, which places them too.
                    Rebuild(entry.owner);
                    // Rebuild has replaced the list that this loop runs over, and may have moved
                    // it, so the loop can't go on.
                    break;
                }
                const btTransform placement = ObjectPlacement(entry);
                entry.object->setWorldTransform(placement);
                // The transform kept for interpolation jumps along, so the two don't stay apart
                // after a placement by hand.
                entry.object->setInterpolationWorldTransform(placement);
                ++movedStamp;
                if (auto* body = btRigidBody::upcast(entry.object.get()); body && entry.motion == Motion::Dynamic) {
                    // A body that is placed by its transform keeps its velocity. It is woken, or a
                    // sleeping one would hang in the air at its new place.
                    body->setInterpolationLinearVelocity(body->getLinearVelocity());
                    body->activate(true);
                }
                world.updateSingleAabb(entry.object.get());
            }
        }
    }

    /// Writes where the dynamic bodies went into their transforms.
    void WriteBack() {
        for (const auto& owned : entries) {
            Entry& entry = *owned;
            // A body that isn't active has not moved, so its transform is left alone and reports
            // no change.
            if (!entry.live || entry.motion != Motion::Dynamic || !entry.object->isActive())
                continue;
            const btTransform& placement = entry.object->getWorldTransform();
            const Vector3 position = FromBullet(placement.getOrigin());
            const Quaternion rotation = FromBullet(placement.getRotation());
            Transform& transform = TransformOf(entry);
            transform.SetPosition(position);
            transform.SetRotation(rotation);
            PlaceParts(entry, position, rotation);
            // Read back from the transform and not worked out from the body, so that the bytes
            // match when Sync compares them. Otherwise the next Sync would push the same place
            // into Bullet again and wake the body.
            entry.placed = transform.LocalToWorld();
        }
    }

    // Queries.

    bool Passes(const Entry& entry, int layerMask, TriggerPolicy triggers) const {
        // The mask is shifted as unsigned, so ALL_LAYERS, which is -1, has all 32 bits set for the
        // test.
        return ((static_cast<std::uint32_t>(layerMask) >> entry.owner->Layer()) & 1u) &&
               (triggers == TriggerPolicy::Collide || !entry.trigger);
    }

    // Turns the child index that Bullet reports into a collider. Needs at least one part; a body
    // without parts has an empty compound, which nothing can touch. An index that fits no child
    // falls back to the first part.
    Collider* PartCollider(Entry& entry, int childIndex) {
        if (entry.parts.size() == 1 || childIndex < 0)
            return entry.parts[0].collider;
        for (const Part& part : entry.parts)
            if (part.child == childIndex)
                return part.collider;
        return entry.parts[0].collider;
    }

    /// The part of the ray that lies within the box of everything, with a margin; false when none does.
    bool ClipToWorld(const Ray& ray, float& maxDistance) {
        // Cuts just the far end, so distances are still measured from the ray's origin. This also
        // makes an infinite distance finite, which Bullet needs for an end point: with a world
        // from -10 to 10 and a ray from 0 along +x, the margin of 1 gives 11.
        btVector3 low, high;
        broadphase.getBroadphaseAabb(low, high);
        float tFar = maxDistance;
        for (int axis = 0; axis < 3; ++axis) {
            const float lo = low[axis] - 1, hi = high[axis] + 1;
            const float origin = ray.origin[axis], direction = ray.direction[axis];
            // A ray parallel to these two sides never leaves them, so it either starts between
            // them or misses everything.
            if (direction == 0) {
                if (origin < lo || origin > hi)
                    return false;
                continue;
            }
            const float t1 = (lo - origin) / direction, t2 = (hi - origin) / direction;
            // The larger of the two is where the ray leaves this pair of sides. Below 0, the whole
            // box lies behind the origin.
            tFar = std::min(tFar, std::max(t1, t2));
        }
        maxDistance = tFar;
        return tFar >= 0;
    }

    // Collects the hits of a ray in two ways. Bullet calls needsCollision for an object whose box
    // the ray may meet: primitives are solved there and then and refused to Bullet, while concave
    // shapes are let through and come back as results of addSingleResult. Both ways end in Record,
    // which also shortens the ray.
    struct RayQuery : btCollisionWorld::RayResultCallback {
        State* state;
        const Ray* ray;
        float length;
        int layerMask;
        TriggerPolicy triggers;
        HitList* many = nullptr;
        // When set, this one entry is tested, and its layer and trigger flag aren't looked at.
        const Entry* only = nullptr;
        // The nearest, without a list.
        Collider* best = nullptr;
        Vector3 bestPoint, bestNormal;
        float bestDistance = 0;

        // The distance that is still of interest: after a hit at 5 on a ray of 20, the fraction is
        // 0.25 and the limit 5.
        float Limit() const { return m_closestHitFraction * length; }

        void Record(Collider* collider, Vector3 point, Vector3 normal, float distance) {
            if (many) {
                many->Add(collider, point, normal, distance);
                // The ray is shortened just to what the list can still keep. Until a fixed list is
                // full, and for a growing one, it stays at its full length, so that farther
                // colliders are found too.
                m_closestHitFraction = std::min(1.0f, many->Reach(length) / length);
            } else if (!best || distance < bestDistance) {
                best = collider, bestPoint = point, bestNormal = normal, bestDistance = distance;
                m_closestHitFraction = distance / length;
            }
        }

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            // Bullet declares this method const, but recording a hit changes the query.
            auto* self = const_cast<RayQuery*>(this);
            Entry* entry = state->EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            if (!entry || (only && entry != only) || (!only && !state->Passes(*entry, layerMask, triggers)))
                return false;
            if (!entry->primitive)
                return true;
            // The limit is read anew for each part, so a hit on one part shortens the test of the
            // next.
            for (const Part& part : entry->parts) {
                float t = 0;
                Vector3 normal;
                if (RayPart(part, *ray, Limit(), t, normal))
                    self->Record(part.collider, ray->GetPoint(t), normal, t);
            }
            return false;
        }

        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            Entry* entry = state->EntryOf(result.m_collisionObject);
            if (!entry)
                return m_closestHitFraction;
            const btVector3 normal =
                normalInWorldSpace ? result.m_hitNormalLocal
                                   : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
            const float distance = result.m_hitFraction * length;
            // Bullet's triangle tests are used for concave entries, which have a single part, so
            // the first is the right one.
            Record(entry->parts[0].collider, ray->GetPoint(distance), FromBullet(normal).Normalized(), distance);
            m_collisionObject = result.m_collisionObject;
            // Tells Bullet how far it still has to look.
            return m_closestHitFraction;
        }
    };

    /// Casts and fills `query`; false when the ray can't hit anything.
    bool CastRay(RayQuery& query, const Ray& ray, float maxDistance) {
        // Refuses NaN and negative distances, a direction that isn't of about length 1, such as
        // zero, and an origin that isn't finite. The negated comparisons are what catches NaN.
        if (!(maxDistance >= 0) || !(ray.direction.SqrMagnitude() > 0.5f) || !std::isfinite(ray.origin.x) ||
            !std::isfinite(ray.origin.y) || !std::isfinite(ray.origin.z))
            return false;
        // Comes before the clipping, since the box of everything depends on where the entries are
        // now.
        Sync();
        if (!ClipToWorld(ray, maxDistance) || maxDistance <= 0)
            return false;
        query.state = this;
        query.ray = &ray;
        // The length after clipping, as Bullet's fractions refer to the segment it is given. It is
        // above 0 here, which Record relies on when it divides by it.
        query.length = maxDistance;
        world.rayTest(ToBullet(ray.origin), ToBullet(ray.GetPoint(maxDistance)), query);
        return true;
    }

    // Overlaps and sweeps.

    struct Broad : btBroadphaseRayCallback {
        // What to call for each object found. The rest sets up a broadphase ray test as a box
        // query: the ray is so short that it stands for a point, and the box's extent is added to
        // it.
        FunctionRef<void(btCollisionObject&)> visit;

        explicit Broad(FunctionRef<void(btCollisionObject&)> visitor) : visit(visitor) {
            // Bullet wants the inverse direction ready. The ray points along +y, so y has 1, and
            // the two zero components have a huge number in place of a division by zero.
            m_rayDirectionInverse = btVector3(1e18f, 1, 1e18f);
            m_signs[0] = 0, m_signs[1] = 0, m_signs[2] = 0;
            m_lambda_max = 1e-4f;
        }

        bool process(const btBroadphaseProxy* proxy) override {
            visit(*static_cast<btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    };

    /// Visits the objects whose boxes meet the box from `low` to `high`, allocating nothing.
    void VisitBoxes(Vector3 low, Vector3 high, FunctionRef<void(btCollisionObject&)> visit) {
        // The short upward ray starts at the box's centre, and the corners are passed relative to
        // it. It may let in an object that is up to 1e-4 too high, so callers test the shapes
        // afterwards.
        const Vector3 center = (low + high) / 2;
        Broad broad(visit);
        broadphase.rayTest(ToBullet(center), ToBullet(center + Vector3::Up() * 1e-4f), broad, ToBullet(low - center),
                           ToBullet(high - center));
    }

    // Gathers whether two shapes touch and the push that takes `self` out of the other along the
    // deepest contact.
    struct Penetration : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* self;
        bool touched = false;
        btVector3 push{0, 0, 0};
        float deepest = 0;

        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            // Bullet also reports points that are still apart. A gap of 0.0005 counts as touching,
            // one of 0.002 doesn't.
            if (point.getDistance() > TOUCHING)
                return 0;
            touched = true;
            const float depth = -point.getDistance();
            // `deepest` starts at 0, so a gap that merely counts as touching gives no push. Bullet
            // may name the two objects in either order, hence the turned normal when `self` is the
            // second.
            if (depth > deepest) {
                deepest = depth;
                // The normal points from B to A.
                push = (a->getCollisionObject() == self ? point.m_normalWorldOnB : -point.m_normalWorldOnB) * depth;
            }
            return 0;
        }
    };

    // Visits what lies near the shape's box, then tests closely: `analytic` decides for the parts
    // of primitive entries, and Bullet's pair test for concave ones. `found` hears of each
    // collider and returns false to end the query. The query object is shared, so `found` must not
    // start another overlap query.
    void Overlap(btCollisionShape& shape, Vector3 center, Quaternion rotation, int layerMask, TriggerPolicy triggers,
                 FunctionRef<bool(Collider&)> found, FunctionRef<bool(const Part&)> analytic) {
        Sync();
        queryObject.setCollisionShape(&shape);
        queryObject.setWorldTransform(Placement(center, rotation));
        btVector3 low, high;
        shape.getAabb(queryObject.getWorldTransform(), low, high);
        bool stop = false;
        VisitBoxes(FromBullet(low), FromBullet(high), [&](btCollisionObject& object) {
            Entry* entry = EntryOf(&object);
            // The visit itself can't be broken off, so once `stop` is set the remaining objects
            // are passed over.
            if (stop || !entry || !Passes(*entry, layerMask, triggers))
                return;
            if (entry->primitive) {
                for (const Part& part : entry->parts)
                    if (!stop && analytic(part))
                        stop = !found(*part.collider);
                return;
            }
            Penetration test;
            test.self = &queryObject;
            world.contactPairTest(&queryObject, &object, test);
            if (test.touched)
                stop = !found(*entry->parts[0].collider);
        });
    }

    // Contacts.

    void CollectContacts() {
        // Compares the manifolds of the last step with the pairs that touched before. A pair that
        // is new gives Enter and a known one Stay; what isn't seen again gives Exit and leaves the
        // map.
        for (auto& [key, pair] : touching)
            pair.seen = false;
        const int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            Entry* a = EntryOf(manifold->getBody0());
            Entry* b = EntryOf(manifold->getBody1());
            // A manifold can outlast the reason for its test, as when the layers have changed
            // since, so the pair is asked about again.
            if (!a || !b || !PairNeeded(manifold->getBody0(), manifold->getBody1()))
                continue;
            // Bullet keeps points for a while after the surfaces have parted, so a manifold alone
            // doesn't mean touching. The deepest point within TOUCHING stands for the whole
            // manifold, and its two colliders are the pair that is reported.
            const btManifoldPoint* deepest = nullptr;
            for (int p = 0; p < manifold->getNumContacts(); ++p) {
                const btManifoldPoint& point = manifold->getContactPoint(p);
                if (point.getDistance() <= TOUCHING && (!deepest || point.getDistance() < deepest->getDistance()))
                    deepest = &point;
            }
            if (!deepest)
                continue;
            Collider* ca = PartCollider(*a, deepest->m_index0);
            Collider* cb = PartCollider(*b, deepest->m_index1);
            // The entries are swapped along with the colliders, so that `a` still belongs to `ca`
            // below.
            if (ca > cb)
                std::swap(ca, cb), std::swap(a, b);
            const bool isTrigger = a->trigger || b->trigger;
            auto [place, added] = touching.try_emplace(PairKey{ca, cb}, Touching{isTrigger, true});
            place->second.seen = true;
            Contact contact{added ? Contact::Phase::Enter : Contact::Phase::Stay,
                            isTrigger,
                            ca,
                            cb,
                            Vector3::Zero(),
                            Vector3::Zero(),
                            Vector3::Zero()};
            if (!isTrigger) {
                // Bullet's normal points from its second object to its first. When the pair was
                // swapped, the other surface's point and the opposite normal are taken, so the
                // normal points towards `collider` either way.
                const bool flipped = manifold->getBody0() != a->object.get();
                contact.point = FromBullet(flipped ? deepest->getPositionWorldOnB() : deepest->getPositionWorldOnA());
                contact.normal = FromBullet(flipped ? -deepest->m_normalWorldOnB : deepest->m_normalWorldOnB);
                contact.relativeVelocity = VelocityAt(*a, contact.point) - VelocityAt(*b, contact.point);
            }
            contacts.push_back(contact);
        }
        // Exits come after the enters and stays of the same step. They have no point or normal,
        // and their colliders may be gone by now, which Tell checks.
        for (auto it = touching.begin(); it != touching.end();) {
            if (it->second.seen) {
                ++it;
                continue;
            }
            contacts.push_back(Contact{Contact::Phase::Exit, it->second.isTrigger, it->first.a, it->first.b,
                                       Vector3::Zero(), Vector3::Zero(), Vector3::Zero()});
            // Erasing gives the next iterator, as the erased one can't be advanced.
            it = touching.erase(it);
        }
    }

    /// As it was before the step, which may have stopped it.
    static Vector3 VelocityAt(Entry& entry, Vector3 /*point*/) {
        if (entry.body)
            return entry.before;
        if (entry.controller)
            return entry.controller->Velocity();
        return Vector3::Zero();
    }

    static void Tell(const Ref<Collider>& collider, const Contact& contact) {
        if (!collider || !collider->GetSceneObject())
            return;
        const Ref<SceneObject> object = collider->GetSceneObject();
        // A listener may add or remove components, so the list and its size are read anew at each
        // turn, and the object and the component are held by a Ref during the call.
        for (std::size_t i = 0; i < object->Components().size(); ++i) {
            const Ref<Component> component = object->Components()[i];
            if (auto* listener = dynamic_cast<IContactListener*>(component.Get());
                listener && component->IsActiveAndEnabled())
                Log::Guard([&] { listener->OnContact(contact); });
        }
    }

    void Deliver() {
        // The list is taken out first, so contacts that are added while listeners run go into a
        // fresh one and don't disturb the loop.
        std::vector<Contact> due = std::exchange(contacts, {});
        for (Contact& contact : due) {
            // Told twice, once from each side. For the second, the colliders change places and the
            // vectors turn round: a normal of (0, 1, 0) for one is (0, -1, 0) for the other.
            Tell(contact.collider, contact);
            std::swap(contact.collider, contact.other);
            contact.normal = -contact.normal;
            contact.relativeVelocity = -contact.relativeVelocity;
            Tell(contact.collider, contact);
        }
        due.clear();
        // Hands the emptied vector back for its storage, unless new contacts have come in
        // meanwhile.
        if (contacts.empty())
            contacts = std::move(due);
    }
};

PhysicsWorld& PhysicsWorld::Get() {
    static Immortal<PhysicsWorld> world;
    return *world;
}

PhysicsWorld::PhysicsWorld() : m_state(std::make_unique<State>()) {
    // The world is looked up when a step comes and not here, since calling Get inside the
    // constructor would enter its static initialisation again.
    FrameLoop::Subscribe(FrameStage::FixedStep, [] { Get().Step(); });
}

void PhysicsWorld::Join(Collider& collider) {
    SceneObject* owner = collider.GetSceneObject().Get();
    std::vector<Collider*>& colliders = m_state->objects[owner].colliders;
    // Joining twice keeps one registration but still rebuilds the entries.
    if (std::find(colliders.begin(), colliders.end(), &collider) == colliders.end())
        colliders.push_back(&collider);
    m_state->Rebuild(owner);
}

void PhysicsWorld::Leave(Collider& collider) {
    SceneObject* owner = collider.GetSceneObject().Get();
    if (auto found = m_state->objects.find(owner); found != m_state->objects.end()) {
        // Taken off the list before the rebuild, which frees the old slot and then finds the
        // collider no longer there. The collider must still be alive, as freeing the slot writes
        // to it.
        std::erase(found->second.colliders, &collider);
        m_state->Rebuild(owner);
    }
}

void PhysicsWorld::Join(Rigidbody& body) {
    SceneObject* owner = body.GetSceneObject().Get();
    // Takes the place of a body that was registered before. The rebuild moves the object's solid
    // colliders out of their own entries into the body's compound.
    m_state->objects[owner].body = &body;
    m_state->Rebuild(owner);
}

void PhysicsWorld::Leave(Rigidbody& body) {
    SceneObject* owner = body.GetSceneObject().Get();
    // Leaves the record alone when another body has taken this one's place.
    if (auto found = m_state->objects.find(owner); found != m_state->objects.end() && found->second.body == &body) {
        found->second.body = nullptr;
        m_state->Rebuild(owner);
    }
}

void PhysicsWorld::Reshape(SceneObject& object) {
    // An object that isn't registered has nothing to rebuild.
    m_state->Rebuild(&object);
}

void PhysicsWorld::Sync() {
    m_state->Sync();
}

std::uint64_t PhysicsWorld::MovedStamp() {
    // Moves that are still waiting are taken in first, so the stamp accounts for them.
    m_state->Sync();
    return m_state->movedStamp;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, TriggerPolicy triggers) {
    State::RayQuery query;
    query.layerMask = layerMask;
    query.triggers = triggers;
    // `best` stays null when nothing was hit, and the caller's `hit` is then left as it was.
    if (!m_state->CastRay(query, ray, maxDistance) || !query.best)
        return false;
    hit = RaycastHit{query.bestPoint, query.bestNormal, query.bestDistance, Ref<Collider>(query.best)};
    return true;
}

int PhysicsWorld::RaycastMany(const Ray& ray, std::span<RaycastHit> hits, float maxDistance, int layerMask,
                              TriggerPolicy triggers) {
    // HitList needs at least one place in a fixed array.
    if (hits.empty())
        return 0;
    HitList list(hits, nullptr);
    State::RayQuery query;
    query.layerMask = layerMask;
    query.triggers = triggers;
    query.many = &list;
    // When the ray is refused, the list stays empty and the count is 0.
    m_state->CastRay(query, ray, maxDistance);
    return list.Count();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                 TriggerPolicy triggers) {
    std::vector<RaycastHit> hits;
    HitList list({}, &hits);
    State::RayQuery query;
    query.layerMask = layerMask;
    query.triggers = triggers;
    query.many = &list;
    m_state->CastRay(query, ray, maxDistance);
    return hits;
}

bool PhysicsWorld::RaycastOne(const Collider& collider, const Ray& ray, RaycastHit& hit, float maxDistance) {
    // Sync may rebuild the object and give the collider another slot, so the slot is read
    // afterwards.
    m_state->Sync();
    if (collider.m_slot == NO_SLOT || !(maxDistance >= 0) || !(ray.direction.SqrMagnitude() > 0.5f))
        return false;
    Entry& entry = m_state->EntryAt(collider.m_slot);
    State::RayQuery query;
    query.state = m_state.get();
    query.ray = &ray;
    query.only = &entry;
    float length = maxDistance;
    if (!m_state->ClipToWorld(ray, length) || length <= 0)
        return false;
    query.length = length;
    if (entry.primitive) {
        for (const Part& part : entry.parts) {
            float t = 0;
            Vector3 normal;
            // A body's entry holds several colliders, so the others on it are passed over.
            if (part.collider == &collider && RayPart(part, ray, query.Limit(), t, normal))
                query.Record(part.collider, ray.GetPoint(t), normal, t);
        }
    } else {
        btTransform from, to;
        from.setIdentity(), to.setIdentity();
        from.setOrigin(ToBullet(ray.origin));
        to.setOrigin(ToBullet(ray.GetPoint(length)));
        // Goes straight to this shape without the broadphase, so needsCollision isn't asked and
        // the hits arrive in addSingleResult.
        btCollisionWorld::rayTestSingle(from, to, entry.object.get(), entry.shape.get(),
                                        entry.object->getWorldTransform(), query);
    }
    if (!query.best)
        return false;
    hit = RaycastHit{query.bestPoint, query.bestNormal, query.bestDistance, Ref<Collider>(query.best)};
    return true;
}

bool PhysicsWorld::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                              TriggerPolicy triggers) {
    if (!(radius >= 0) || !(maxDistance >= 0) || !(ray.direction.SqrMagnitude() > 0.5f))
        return false;
    State& state = *m_state;
    state.Sync();
    float length = maxDistance;
    // The sphere reaches `radius` beyond its centre's path.
    if (!state.ClipToWorld(Ray(ray.origin - ray.direction * radius, ray.direction), length))
        return false;
    // The clipped ray began `radius` behind the origin, so its end lies that much farther on for
    // the centre. With a side at 11, an origin of 0 and a radius of 2, the centre may travel 13,
    // where the back of the sphere leaves the world.
    length = std::min(maxDistance, std::max(0.0f, length));
    // A sphere without size is a ray, which the closed-form tests handle.
    if (radius == 0)
        return Raycast(ray, hit, length, layerMask, triggers);

    struct Query : btCollisionWorld::ConvexResultCallback {
        State* state;
        int layerMask;
        TriggerPolicy triggers;
        Vector3 origin;
        float radius;
        float length;
        Collider* best = nullptr;
        Vector3 point, normal;
        float distance = 0;

        // Whether the sphere touches the entry before it moves, in which case the entry is left
        // out. One touched part is enough to leave out a whole body.
        bool StartsInside(Entry& entry) const {
            if (entry.primitive) {
                for (const Part& part : entry.parts)
                    if (DistanceToPart(part, part.rotation.Inverse() * (origin - part.position)) <= radius)
                        return true;
                return false;
            }
            btSphereShape sphere(radius);
            btCollisionObject probe;
            probe.setCollisionShape(&sphere);
            probe.setWorldTransform(Placement(origin, Quaternion()));
            State::Penetration test;
            test.self = &probe;
            state->world.contactPairTest(&probe, entry.object.get(), test);
            // For concave shapes a real overlap is needed, and a start just within TOUCHING
            // doesn't count.
            return test.touched && test.deepest > 0;
        }

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            Entry* entry = state->EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return entry && state->Passes(*entry, layerMask, triggers) && !StartsInside(*entry);
        }

        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
            Entry* entry = state->EntryOf(result.m_hitCollisionObject);
            if (!entry)
                return m_closestHitFraction;
            const float at = result.m_hitFraction * length;
            // Results can arrive in any order, so a farther one must not replace the nearest so
            // far.
            if (best && at >= distance)
                return m_closestHitFraction;
            // Bullet uses the same field for a compound's child and a mesh's triangle. It is
            // therefore passed on just for a body, or a triangle number would be taken for a
            // child.
            const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            best = state->PartCollider(*entry, entry->body ? child : -1);
            distance = at;
            // For a sweep Bullet gives this point in world coordinates, despite its name.
            point = FromBullet(result.m_hitPointLocal);
            const btVector3 n = normalInWorldSpace ? result.m_hitNormalLocal
                                                   : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                         result.m_hitNormalLocal;
            normal = FromBullet(n).Normalized();
            m_closestHitFraction = result.m_hitFraction;
            return m_closestHitFraction;
        }
    } query;
    query.state = &state;
    query.layerMask = layerMask;
    query.triggers = triggers;
    query.origin = ray.origin;
    query.radius = radius;
    query.length = length;
    btSphereShape sphere(radius);
    // Both ends have the same rotation, so the sweep is a plain move of the sphere.
    state.world.convexSweepTest(&sphere, Placement(ray.origin, Quaternion()),
                                Placement(ray.GetPoint(length), Quaternion()), query);
    if (!query.best)
        return false;
    hit = RaycastHit{query.point, query.normal, query.distance, Ref<Collider>(query.best)};
    return true;
}

void PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask, TriggerPolicy triggers,
                                 FunctionRef<bool(Collider&)> found) {
    // A sum has NaN or infinity in it as soon as one component has, so a single check covers the
    // centre.
    if (!(radius >= 0) || !std::isfinite(center.x + center.y + center.z))
        return;
    State& state = *m_state;
    // Bullet's sphere is kept from having no size, while the test of the primitives uses the
    // radius as given. A sphere collider of radius 1 whose centre is 3 away touches a query of
    // radius 2, as 3 - 1 <= 2.
    state.querySphere.setUnscaledRadius(std::max(radius, 1e-6f));
    state.Overlap(state.querySphere, center, Quaternion(), layerMask, triggers, found, [&](const Part& part) {
        return DistanceToPart(part, part.rotation.Inverse() * (center - part.position)) <= radius;
    });
}

void PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                              TriggerPolicy triggers, FunctionRef<bool(Collider&)> found) {
    halfExtents = Abs(halfExtents);
    if (!std::isfinite(center.x + center.y + center.z + halfExtents.x + halfExtents.y + halfExtents.z))
        return;
    State& state = *m_state;
    // The box has half extents of 1, so the scaling is the half size itself, held above 0 for a
    // flat query.
    state.queryBox.setLocalScaling(ToBullet(Vector3::Max(halfExtents, Vector3::One() * 1e-6f)));
    state.queryBox.setMargin(0);
    state.Overlap(state.queryBox, center, orientation, layerMask, triggers, found, [&](const Part& part) {
        // The part gets a temporary object of its own, because testing the body's compound would
        // not tell which of its colliders was touched. The shape has to live until the test is
        // done.
        btCollisionObject probe;
        const auto shape = State::PrimitiveShape(part);
        probe.setCollisionShape(shape.get());
        probe.setWorldTransform(Placement(part.position, part.rotation));
        State::Penetration test;
        test.self = &state.queryObject;
        state.world.contactPairTest(&state.queryObject, &probe, test);
        return test.touched;
    });
}

Bounds PhysicsWorld::BoundsOf(const Collider& collider) {
    m_state->Sync();
    // A collider without an entry has empty bounds.
    if (collider.m_slot == NO_SLOT)
        return {};
    Entry& entry = m_state->EntryAt(collider.m_slot);
    btVector3 low, high;
    // A lone shape is measured as Bullet holds it. In a compound with several children the whole
    // would be too large, so the collider's own child is measured at its part's place.
    if (entry.parts.size() == 1 || !entry.body) {
        entry.object->getCollisionShape()->getAabb(entry.object->getWorldTransform(), low, high);
    } else {
        for (const Part& part : entry.parts)
            if (part.collider == &collider)
                entry.children[static_cast<std::size_t>(part.child)]->getAabb(Placement(part.position, part.rotation),
                                                                              low, high);
    }
    return Bounds::Between(FromBullet(low), FromBullet(high));
}

bool PhysicsWorld::SweepController(const CharacterController& controller, Vector3 from, Vector3 to, SweepHit& hit,
                                   CapsulePart part) {
    State& state = *m_state;
    if (controller.m_slot == NO_SLOT)
        return false;
    // Works from the `from` and `to` it is given, which are centres of the capsule, and doesn't
    // call Sync or move the entry.
    Entry& self = state.EntryAt(controller.m_slot);
    struct Query : btCollisionWorld::ConvexResultCallback {
        State* state;
        const Entry* self;
        Vector3 direction;
        float length;
        PhysicsWorld::SweepHit* hit;
        bool found = false;

        // Triggers don't block a controller, and the layer matrix is asked as it would be in a
        // step.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const Entry* entry = state->EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            // The other colliders of its own object move with it.
            return entry && entry != self && entry->owner != self->owner && !entry->trigger &&
                   state->Meet(*self, *entry);
        }

        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
            Entry* entry = state->EntryOf(result.m_hitCollisionObject);
            const btVector3 n = normalInWorldSpace ? result.m_hitNormalLocal
                                                   : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                         result.m_hitNormalLocal;
            const Vector3 normal = FromBullet(n).Normalized();
            // Something that the capsule moves away from, or along, does not stop it: flat ground under a
            // level move comes back with a normal a rounding error off the vertical, to either side.
            if (!entry || Vector3::Dot(normal, direction) > -PARALLEL)
                return m_closestHitFraction;
            const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            *hit = {FromBullet(result.m_hitPointLocal), normal, result.m_hitFraction * length,
                    state->PartCollider(*entry, entry->body ? child : -1)};
            found = true;
            m_closestHitFraction = result.m_hitFraction;
            return m_closestHitFraction;
        }
    } query;
    const Vector3 move = to - from;
    query.state = &state;
    query.self = &self;
    query.length = move.Magnitude();
    // Without a move there is no direction, and the division below would be by zero.
    if (query.length <= 0)
        return false;
    query.direction = move / query.length;
    query.hit = &hit;
    if (part == CapsulePart::Whole) {
        // A controller's entry holds a capsule from PrimitiveShape, which is convex, so the cast
        // holds.
        const auto* capsule = static_cast<const btConvexShape*>(self.shape.get());
        state.world.convexSweepTest(capsule, Placement(from, Quaternion()), Placement(to, Quaternion()), query);
        return query.found;
    }
    // The end spheres sit half the straight part above and below the centre: with size.y = 0.5,
    // the top one is swept from 0.5 above `from`. It travels as far as the capsule would, so the
    // hit's distance means the same.
    const Vector3 end = Vector3::Up() * (part == CapsulePart::Top ? self.parts[0].size.y : -self.parts[0].size.y);
    const btSphereShape sphere(self.parts[0].size.x);
    state.world.convexSweepTest(&sphere, Placement(from + end, Quaternion()), Placement(to + end, Quaternion()), query);
    return query.found;
}

Vector3 PhysicsWorld::Depenetration(const CharacterController& controller, Vector3 at) {
    State& state = *m_state;
    if (controller.m_slot == NO_SLOT)
        return Vector3::Zero();
    Entry& self = state.EntryAt(controller.m_slot);
    // The controller's own shape is tried at `at` through a separate object, so its entry stays
    // where it is.
    btCollisionObject probe;
    probe.setCollisionShape(self.shape.get());
    probe.setWorldTransform(Placement(at, Quaternion()));
    btVector3 low, high;
    self.shape->getAabb(probe.getWorldTransform(), low, high);
    // Adds up one push for each object that the capsule is in: 0.1 along x from one wall and 0.2
    // along z from another give (0.1, 0, 0.2).
    Vector3 push = Vector3::Zero();
    state.VisitBoxes(FromBullet(low), FromBullet(high), [&](btCollisionObject& object) {
        const Entry* entry = state.EntryOf(&object);
        if (!entry || entry == &self || entry->owner == self.owner || entry->trigger || !state.Meet(self, *entry))
            return;
        State::Penetration test;
        test.self = &probe;
        state.world.contactPairTest(&probe, &object, test);
        if (test.deepest > 0)
            push += FromBullet(test.push);
    });
    return push;
}

void PhysicsWorld::Place(const CharacterController& controller) {
    State& state = *m_state;
    if (controller.m_slot == NO_SLOT)
        return;
    Entry& entry = state.EntryAt(controller.m_slot);
    // This also takes in the transform's matrix, so the next Sync finds the controller already in
    // place.
    entry.object->setWorldTransform(state.ObjectPlacement(entry));
    state.world.updateSingleAabb(entry.object.get());
}

Vector3 PhysicsWorld::Velocity(const Rigidbody& body) {
    if (body.m_slot == NO_SLOT)
        return Vector3::Zero();
    // A body's slot leads to an entry made by AddBody, whose object is a btRigidBody, so the
    // upcast gives a body.
    auto* rigid = btRigidBody::upcast(m_state->EntryAt(body.m_slot).object.get());
    return FromBullet(rigid->getLinearVelocity());
}

void PhysicsWorld::SetVelocity(const Rigidbody& body, Vector3 velocity) {
    if (body.m_slot == NO_SLOT)
        return;
    auto* rigid = btRigidBody::upcast(m_state->EntryAt(body.m_slot).object.get());
    rigid->setLinearVelocity(ToBullet(velocity));
    // Bullet doesn't move a sleeping body, so a new velocity would have no effect without this.
    rigid->activate(true);
}

Vector3 PhysicsWorld::AngularVelocity(const Rigidbody& body) {
    if (body.m_slot == NO_SLOT)
        return Vector3::Zero();
    auto* rigid = btRigidBody::upcast(m_state->EntryAt(body.m_slot).object.get());
    return FromBullet(rigid->getAngularVelocity());
}

void PhysicsWorld::SetAngularVelocity(const Rigidbody& body, Vector3 radiansPerSecond) {
    if (body.m_slot == NO_SLOT)
        return;
    auto* rigid = btRigidBody::upcast(m_state->EntryAt(body.m_slot).object.get());
    rigid->setAngularVelocity(ToBullet(radiansPerSecond));
    rigid->activate(true);
}

void PhysicsWorld::AddExplosionForce(const Rigidbody& body, float force, Vector3 position, float radius,
                                     float upwards) {
    // Places the body first, as the distance is measured to where it is now, and may give it a new
    // slot.
    m_state->Sync();
    if (body.m_slot == NO_SLOT)
        return;
    Entry& entry = m_state->EntryAt(body.m_slot);
    auto* rigid = btRigidBody::upcast(entry.object.get());
    if (entry.motion != Motion::Dynamic)
        return;
    btVector3 low, high;
    rigid->getAabb(low, high);
    // The point of the body's box that is nearest to the blast. A blast inside the box gives its
    // own position and so a distance of 0.
    const Vector3 nearest = Vector3::Min(Vector3::Max(position, FromBullet(low)), FromBullet(high));
    const float distance = (nearest - position).Magnitude();
    if (radius > 0 && distance >= radius)
        return;
    // Falls off evenly to 0 at the radius: at a distance of 4 with a radius of 10, 0.6 of the
    // force is left. A radius of 0 or less means full force at any distance.
    const float scale = radius > 0 ? 1 - distance / radius : 1;
    const Vector3 centre = FromBullet(rigid->getCenterOfMassPosition());
    // The blast is treated as if it lay `upwards` lower, which gives the push more lift. When it
    // falls on the centre itself there is no direction, and the body is thrown straight up.
    Vector3 direction = (centre - (position - Vector3::Up() * upwards)).Normalized();
    if (direction == Vector3::Zero())
        direction = Vector3::Up();
    // Acts at the nearest point and not at the centre, so a blast off to one side also makes the
    // body spin. As a force, it takes effect over the next step.
    rigid->applyForce(ToBullet(direction * (force * scale)), ToBullet(nearest - centre));
    rigid->activate(true);
}

bool PhysicsWorld::IsSleeping(const Rigidbody& body) {
    if (body.m_slot == NO_SLOT)
        return false;
    return m_state->EntryAt(body.m_slot).object->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::SetSleeping(const Rigidbody& body, bool sleeping) {
    if (body.m_slot == NO_SLOT)
        return;
    auto* rigid = btRigidBody::upcast(m_state->EntryAt(body.m_slot).object.get());
    // The velocities are cleared so that the body doesn't go on with its old motion when it wakes.
    // Bodies that aren't dynamic ignore the request to sleep.
    if (sleeping && m_state->EntryAt(body.m_slot).motion == Motion::Dynamic) {
        rigid->setLinearVelocity(btVector3(0, 0, 0));
        rigid->setAngularVelocity(btVector3(0, 0, 0));
        rigid->setActivationState(ISLAND_SLEEPING);
    } else if (!sleeping) {
        rigid->activate(true);
    }
}

bool PhysicsWorld::IgnoresLayers(int layer1, int layer2) const {
    // Needs layers from 0 to 31, which Physics checks before it calls.
    return !((m_state->layerMasks[static_cast<std::size_t>(layer1)] >> layer2) & 1u);
}

void PhysicsWorld::SetIgnoresLayers(int layer1, int layer2, bool ignore) {
    // Changes one half of the matrix, so it is called for both orders. For a layer with itself the
    // second call changes nothing.
    auto set = [&](int a, int b) {
        std::uint32_t& mask = m_state->layerMasks[static_cast<std::size_t>(a)];
        mask = ignore ? mask & ~(1u << b) : mask | (1u << b);
    };
    set(layer1, layer2);
    set(layer2, layer1);
    // Pairs that were tested before keep their contacts until they are tested anew.
    btOverlappingPairCache& pairs = *m_state->world.getPairCache();
    // Cleaning a pair drops its contacts but keeps the pair, so the next step asks again whether
    // it is needed.
    for (int i = 0; i < pairs.getNumOverlappingPairs(); ++i)
        pairs.cleanOverlappingPair(pairs.getOverlappingPairArray()[i], &m_state->dispatcher);
}

Vector3 PhysicsWorld::Gravity() const {
    return FromBullet(m_state->world.getGravity());
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    m_state->world.setGravity(ToBullet(gravity));
    // Bullet passes new gravity on to active bodies, so the sleeping ones are given it here. They
    // are woken too, since what they rest on may no longer hold them. Bodies that don't use
    // gravity are left out.
    for (const auto& entry : m_state->entries)
        if (auto* body = entry->live ? btRigidBody::upcast(entry->object.get()) : nullptr;
            body && entry->body && entry->body->UseGravity())
            body->setGravity(ToBullet(gravity)), body->activate(true);
}

void PhysicsWorld::Step() {
    State& state = *m_state;
    state.Sync();
    // Kept for the contacts: a body that hits the ground in this step may have no speed left
    // afterwards, and listeners are told the speed it came with.
    for (const auto& entry : state.entries)
        if (auto* body = entry->live ? btRigidBody::upcast(entry->object.get()) : nullptr)
            entry->before = FromBullet(body->getLinearVelocity());
    // With 0 substeps Bullet takes a single step of exactly the time given and keeps no remainder,
    // as the frame loop has already cut the time into fixed steps.
    state.world.stepSimulation(Time::FixedDeltaTime, 0, Time::FixedDeltaTime);
    state.WriteBack();
    // Writing a body's transform may also move objects below it in the scene, whose own entries
    // have to follow.
    state.Sync();
    state.CollectContacts();
    // Comes last, when transforms and world agree, so listeners can run queries or change objects.
    state.Deliver();
}

}  // namespace velk
