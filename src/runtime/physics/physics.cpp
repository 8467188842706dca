/*
 * Puts a static front on the one PhysicsWorld: ray and sphere casts go straight through, and
 * overlap queries turn the world's callback into a vector or a filled span. The callback's return
 * value steers the world: true asks for more colliders, false ends the query. Layer numbers are
 * checked here, before the world uses them as an index and a shift, while the layer masks of
 * queries pass unchecked.
 */
#include "runtime/physics/physics.h"

#include "base/errors.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/physics_world.h"

namespace velk {
namespace {

// A layer outside 0 to 31 would index past the world's table of masks and shift a 32-bit value too
// far, so it is thrown out here under the caller's parameter name.
void CheckLayer(int layer, const char* name) {
    if (layer < 0 || layer >= Physics::LAYER_COUNT)
        throw ArgumentOutOfRangeException("A layer is a number from 0 to 31.", name);
}

// Runs `query` with a callback that writes into `results` and gives the number written. The
// callback says stop with the write that fills the last place, so a span of 2 ends the query at
// its second collider without looking for a third.
template <class Found>
int FillFrom(std::span<Ref<Collider>> results, Found query) {
    int count = 0;
    query([&](Collider& collider) {
        // Reached with an empty span, where even the first collider has no place.
        if (count == static_cast<int>(results.size()))
            return false;
        results[static_cast<std::size_t>(count++)] = Ref<Collider>(&collider);
        return count < static_cast<int>(results.size());
    });
    return count;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, TriggerPolicy triggers) {
    return PhysicsWorld::Get().Raycast(ray, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      TriggerPolicy triggers) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, TriggerPolicy triggers) {
    return PhysicsWorld::Get().RaycastAll(ray, maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> hits, float maxDistance, int layerMask,
                             TriggerPolicy triggers) {
    return PhysicsWorld::Get().RaycastMany(ray, hits, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         TriggerPolicy triggers) {
    return PhysicsWorld::Get().SphereCast(ray, radius, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, TriggerPolicy triggers) {
    return SphereCast(Ray(origin, direction), radius, hit, maxDistance, layerMask, triggers);
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vector3 center, float radius, int layerMask, TriggerPolicy triggers) {
    std::vector<Ref<Collider>> found;
    // The vector has no limit, so the callback keeps asking for more.
    PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, triggers, [&](Collider& collider) {
        found.emplace_back(&collider);
        return true;
    });
    return found;
}

int Physics::OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Ref<Collider>> results, int layerMask,
                                   TriggerPolicy triggers) {
    return FillFrom(results, [&](FunctionRef<bool(Collider&)> found) {
        PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, triggers, found);
    });
}

std::vector<Ref<Collider>> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                               int layerMask, TriggerPolicy triggers) {
    std::vector<Ref<Collider>> found;
    PhysicsWorld::Get().OverlapBox(center, halfExtents, orientation, layerMask, triggers, [&](Collider& collider) {
        found.emplace_back(&collider);
        return true;
    });
    return found;
}

int Physics::OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::span<Ref<Collider>> results,
                                Quaternion orientation, int layerMask, TriggerPolicy triggers) {
    return FillFrom(results, [&](FunctionRef<bool(Collider&)> found) {
        PhysicsWorld::Get().OverlapBox(center, halfExtents, orientation, layerMask, triggers, found);
    });
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    CheckLayer(layer1, "layer1");
    CheckLayer(layer2, "layer2");
    PhysicsWorld::Get().SetIgnoresLayers(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    CheckLayer(layer1, "layer1");
    CheckLayer(layer2, "layer2");
    return PhysicsWorld::Get().IgnoresLayers(layer1, layer2);
}

// Builds the mask from the world's matrix, a bit for each layer that isn't ignored: if layer 3
// ignores just layers 0 and 1, the result is ~3.
int Physics::CollisionMaskOf(int layer) {
    CheckLayer(layer, "layer");
    int mask = 0;
    // The bit is shifted as unsigned, so that layer 31 sets the top bit without overflowing an
    // int.
    for (int other = 0; other < LAYER_COUNT; ++other)
        if (!PhysicsWorld::Get().IgnoresLayers(layer, other))
            mask |= static_cast<int>(1u << other);
    return mask;
}

Vector3 Physics::Gravity() {
    return PhysicsWorld::Get().Gravity();
}

void Physics::SetGravity(Vector3 gravity) {
    PhysicsWorld::Get().SetGravity(gravity);
}

}  // namespace velk
