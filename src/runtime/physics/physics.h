#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "base/math/quaternion.h"
#include "base/math/shapes.h"
#include "base/math/vector.h"
#include "runtime/scene/ref.h"

namespace velk {

class Collider;

/// Whether a query meets trigger colliders.
enum class TriggerPolicy { Ignore, Collide };

/// Where a ray or a swept shape first touched a collider.
struct RaycastHit {
    /// In the world. For a swept sphere it is the point of contact, not the sphere's centre.
    Vector3 point;
    /// Of length 1, facing the query.
    Vector3 normal;
    /// Along the query's direction, from its origin.
    float distance = 0;
    /// Empty only in a hit that was never filled.
    Ref<Collider> collider;
};

/// Queries against the colliders of all running scenes, and the settings of the simulation. Main thread only.
///
/// A layer mask has bit n set for layer n. A query sees every enabled collider of an active object, at the place
/// where its transform is at the moment of the query. A ray or a cast that starts on or inside a collider does not hit
/// that collider. Queries allocate nothing, except the forms that return a vector.
struct Physics {
    static constexpr int LAYER_COUNT = 32;
    static constexpr int ALL_LAYERS = -1;
    /// Every layer but 2, the one that rays ignore by default.
    static constexpr int DEFAULT_RAYCAST_LAYERS = ~(1 << 2);
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    /// The first hit within `maxDistance`.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITE_DISTANCE,
                        int layerMask = DEFAULT_RAYCAST_LAYERS, TriggerPolicy triggers = TriggerPolicy::Collide);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = INFINITE_DISTANCE,
                        int layerMask = DEFAULT_RAYCAST_LAYERS, TriggerPolicy triggers = TriggerPolicy::Collide);
    /// Every collider that the ray meets, once each, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = INFINITE_DISTANCE,
                                              int layerMask = DEFAULT_RAYCAST_LAYERS,
                                              TriggerPolicy triggers = TriggerPolicy::Collide);
    /// The nearest `hits.size()` of those, nearest first; returns how many were written.
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> hits, float maxDistance = INFINITE_DISTANCE,
                               int layerMask = DEFAULT_RAYCAST_LAYERS, TriggerPolicy triggers = TriggerPolicy::Collide);

    /// A sphere of `radius` moved from `ray.origin` along `ray.direction`; the first collider that it touches.
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = INFINITE_DISTANCE,
                           int layerMask = DEFAULT_RAYCAST_LAYERS, TriggerPolicy triggers = TriggerPolicy::Collide);
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = INFINITE_DISTANCE, int layerMask = DEFAULT_RAYCAST_LAYERS,
                           TriggerPolicy triggers = TriggerPolicy::Collide);

    /// The colliders that touch or lie within the sphere, in no promised order.
    static std::vector<Ref<Collider>> OverlapSphere(Vector3 center, float radius, int layerMask = ALL_LAYERS,
                                                    TriggerPolicy triggers = TriggerPolicy::Collide);
    /// Writes at most `results.size()` of them; returns how many were written.
    static int OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Ref<Collider>> results,
                                     int layerMask = ALL_LAYERS, TriggerPolicy triggers = TriggerPolicy::Collide);
    /// The same for a box of half size `halfExtents`, turned by `orientation`.
    static std::vector<Ref<Collider>> OverlapBox(Vector3 center, Vector3 halfExtents,
                                                 Quaternion orientation = Quaternion(), int layerMask = ALL_LAYERS,
                                                 TriggerPolicy triggers = TriggerPolicy::Collide);
    static int OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::span<Ref<Collider>> results,
                                  Quaternion orientation = Quaternion(), int layerMask = ALL_LAYERS,
                                  TriggerPolicy triggers = TriggerPolicy::Collide);

    /// The collision matrix: whether bodies, controllers and triggers of the two layers meet. All pairs meet at
    /// first. Throws `ArgumentOutOfRangeException` for a layer outside 0 to 31.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    /// The layers that meet `layer`, as a mask.
    static int CollisionMaskOf(int layer);

    /// Pulls the dynamic rigid bodies, in units per second squared.
    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);
};

}  // namespace velk
