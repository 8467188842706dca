#pragma once

#include <cstdint>

#include "base/math/vector.h"
#include "runtime/scene/component.h"

namespace velk {

/// Makes the solid box, sphere and capsule colliders of its object one body that the simulation moves, in the fixed
/// step. A dynamic body falls, is pushed and writes its placement to the transform after each step; a kinematic one
/// follows its transform and pushes dynamic bodies out of its way. Writing the transform of a dynamic body puts it
/// there. A body that has stayed still for a while sleeps until something touches or wakes it.
class Rigidbody final : public Component {
public:
    /// Above 0; 1 at first.
    float Mass() const { return m_mass; }
    void SetMass(float mass);
    bool IsKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool isKinematic);
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool useGravity);

    /// In units per second, in the world.
    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    /// In degrees per second, about world axes.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 degreesPerSecond);

    /// Pushes the body away from `position` with `explosionForce` during the next fixed step. The force falls off
    /// linearly with the distance from `position` to the nearest point of the body's box, reaching 0 at
    /// `explosionRadius`; a radius of 0 reaches everywhere with the full force. Its direction is taken from a centre
    /// `upwardsModifier` below `position`, so that a positive value lifts. A kinematic body is not moved.
    void AddExplosionForce(float explosionForce, Vector3 position, float explosionRadius, float upwardsModifier = 0);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    static void Describe(TypeBuilder<Rigidbody>& type);

private:
    friend class PhysicsWorld;

    void OnEnable() override;
    void OnDisable() override;

    float m_mass = 1;
    bool m_isKinematic = false;
    bool m_useGravity = true;
    /// The world's record of it, while it is in the world.
    std::uint32_t m_slot = ~0u;
};

}  // namespace velk
