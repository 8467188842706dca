#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "base/function_ref.h"
#include "runtime/physics/physics.h"

namespace velk {

class CharacterController;
class Collider;
class Rigidbody;
class SceneObject;

/// The one simulation of all running scenes, made at its first use; the components of this folder feed it. Main
/// thread only.
class PhysicsWorld {
public:
    /// Where a swept controller first touched something.
    struct SweepHit {
        Vector3 point;
        Vector3 normal;
        float distance = 0;
        Collider* collider = nullptr;
    };

    static PhysicsWorld& Get();

    /// A collider or a body of `object` came, went or changed its shape; its entries are made anew before the next
    /// query. A component calls it from `OnEnable` and `OnDisable`, and whenever its shape changes.
    void Join(Collider& collider);
    void Leave(Collider& collider);
    void Join(Rigidbody& body);
    void Leave(Rigidbody& body);
    void Reshape(SceneObject& object);

    /// Brings every entry to where its transform is.
    void Sync();
    /// Grows whenever an entry is moved to follow its transform or built anew; a controller's own move leaves it.
    std::uint64_t MovedStamp();

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, TriggerPolicy triggers);
    /// The nearest hits, one a collider, nearest first, at most `hits.size()`.
    int RaycastMany(const Ray& ray, std::span<RaycastHit> hits, float maxDistance, int layerMask,
                    TriggerPolicy triggers);
    /// Every hit, one a collider, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask, TriggerPolicy triggers);
    bool RaycastOne(const Collider& collider, const Ray& ray, RaycastHit& hit, float maxDistance);
    bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                    TriggerPolicy triggers);
    /// Calls `found` for each collider that overlaps; it returns false to stop.
    void OverlapSphere(Vector3 center, float radius, int layerMask, TriggerPolicy triggers,
                       FunctionRef<bool(Collider&)> found);
    void OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask, TriggerPolicy triggers,
                    FunctionRef<bool(Collider&)> found);
    Bounds BoundsOf(const Collider& collider);

    /// The part of a controller's capsule that a sweep moves.
    enum class CapsulePart { Whole, Bottom, Top };

    /// The controller's capsule with its centre at `from`, swept to `to` against the solid colliders that its layer
    /// meets, itself left out. Straight up or down only its end sphere can meet anything first, and that is cheaper.
    bool SweepController(const CharacterController& controller, Vector3 from, Vector3 to, SweepHit& hit,
                         CapsulePart part = CapsulePart::Whole);
    /// How far the capsule with its centre at `at` must move to leave the solid colliders that it overlaps.
    Vector3 Depenetration(const CharacterController& controller, Vector3 at);
    /// The controller's transform was moved to where its entry must now be.
    void Place(const CharacterController& controller);

    // The bodies' state, read and written through the world while they are in it.
    Vector3 Velocity(const Rigidbody& body);
    void SetVelocity(const Rigidbody& body, Vector3 velocity);
    Vector3 AngularVelocity(const Rigidbody& body);
    void SetAngularVelocity(const Rigidbody& body, Vector3 radiansPerSecond);
    void AddExplosionForce(const Rigidbody& body, float force, Vector3 position, float radius, float upwards);
    bool IsSleeping(const Rigidbody& body);
    void SetSleeping(const Rigidbody& body, bool sleeping);

    bool IgnoresLayers(int layer1, int layer2) const;
    void SetIgnoresLayers(int layer1, int layer2, bool ignore);
    Vector3 Gravity() const;
    void SetGravity(Vector3 gravity);

    /// One step of `Time::FixedDeltaTime`, then the contacts.
    void Step();

    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// What the world holds; known only to its own file.
    struct State;

private:
    template <class T>
    friend class Immortal;

    PhysicsWorld();

    std::unique_ptr<State> m_state;
};

}  // namespace velk
