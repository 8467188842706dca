#pragma once

#include <cstdint>

#include "base/math/shapes.h"
#include "base/math/vector.h"
#include "runtime/physics/physics.h"
#include "runtime/scene/component.h"

namespace velk {

class Rigidbody;

/// A solid or trigger shape of its scene object, placed by its transform (position, rotation and scale) and its
/// `Center`. While it is enabled on an active object it is in the physics world: queries, rigid bodies and character
/// controllers meet it. Moving or re-parenting the object moves it before the next query.
///
/// On its own it stands still. With a `Rigidbody` on the same object it moves with the body; a trigger never pushes.
class Collider : public Component {
public:
    /// In the object's local space.
    Vector3 Center() const { return m_center; }
    void SetCenter(Vector3 center);
    /// A trigger reports overlaps and stops nothing.
    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool isTrigger);

    /// Its box in the world; empty while it is out of the world.
    Bounds GetBounds() const;
    /// The rigid body that moves it, if any.
    Ref<Rigidbody> AttachedRigidbody() const;
    /// A ray against this collider alone, also when it is disabled.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Physics::INFINITE_DISTANCE) const;

    static void Describe(TypeBuilder<Collider>& type);

protected:
    Collider() = default;
    /// The shape must be built anew before the next query.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    void OnEnable() override;
    void OnDisable() override;

    Vector3 m_center = Vector3::Zero();
    bool m_isTrigger = false;
    /// The world's record of it, while it is in the world.
    std::uint32_t m_slot = ~0u;
};

/// What one collider meets: a trigger's overlap or a collision that a rigid body takes part in.
struct Contact {
    enum class Phase { Enter, Stay, Exit };

    Phase phase;
    /// Either side is a trigger.
    bool isTrigger;
    /// The collider of the listener's own object, and the one that it met; on exit either may have been destroyed.
    Ref<Collider> collider;
    Ref<Collider> other;
    /// Of the deepest contact point, its normal pointing from `other` towards `collider`. Zero for triggers and on
    /// exit.
    Vector3 point;
    Vector3 normal;
    /// The velocity of `collider` relative to `other` at the contact.
    Vector3 relativeVelocity;
};

/// A component beside a collider that hears of its contacts after each fixed step: enter, then stay in each step
/// that the contact lasts, and exit when it ends or either side leaves the world. Both objects hear of a contact.
/// Contacts are found where at least one side has a `Rigidbody` or is a `CharacterController`.
class IContactListener {
public:
    virtual ~IContactListener() = default;

    virtual void OnContact(const Contact& contact) = 0;
};

}  // namespace velk
