/*
 * Passes a body's settings and motion on to the one `PhysicsWorld`. Mass, the kinematic flag and
 * the gravity flag are stored here, and changing them while the component is running has the world
 * reshape the object. Velocities and sleep are not stored here: each call asks or tells the world.
 * `OnEnable` joins the world and `OnDisable` leaves it.
 */
#include "runtime/physics/rigidbody.h"

#include <cmath>

#include "base/errors.h"
#include "base/reflection/describe.h"
#include "runtime/physics/physics_world.h"
#include "runtime/scene/scene_object.h"

namespace velk {
namespace {

constexpr float DEGREES_PER_RADIAN = 57.29577951308232f;

}  // namespace

VELK_REGISTER_TYPE(Rigidbody, "Rigidbody");

void Rigidbody::Describe(TypeBuilder<Rigidbody>& type) {
    type.Base<Component>()
        .Field("mass", &Rigidbody::m_mass)
        .Field("isKinematic", &Rigidbody::m_isKinematic)
        .Field("useGravity", &Rigidbody::m_useGravity);
}

void Rigidbody::SetMass(float mass) {
    // Written as a negation so that NaN, which fails every comparison, is refused too. The check
    // precedes the assignment, so a refused value leaves the old mass in place.
    if (!(mass > 0) || !std::isfinite(mass))
        throw ArgumentOutOfRangeException("A mass is above 0.", "mass");
    m_mass = mass;
    if (IsActiveAndEnabled())
        PhysicsWorld::Get().Reshape(*GetSceneObject());
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    // The exchange stores the new value before `Reshape` is called, and setting the same value
    // again rebuilds nothing. While the component is not running only the field changes.
    if (std::exchange(m_isKinematic, isKinematic) != isKinematic && IsActiveAndEnabled())
        PhysicsWorld::Get().Reshape(*GetSceneObject());
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (std::exchange(m_useGravity, useGravity) != useGravity && IsActiveAndEnabled())
        PhysicsWorld::Get().Reshape(*GetSceneObject());
}

Vector3 Rigidbody::Velocity() const {
    return PhysicsWorld::Get().Velocity(*this);
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    PhysicsWorld::Get().SetVelocity(*this, velocity);
}

Vector3 Rigidbody::AngularVelocity() const {
    // The world works in radians: about 3.1416 there is returned as 180 degrees per second.
    return PhysicsWorld::Get().AngularVelocity(*this) * DEGREES_PER_RADIAN;
}

void Rigidbody::SetAngularVelocity(Vector3 degreesPerSecond) {
    // The reverse conversion: 90 degrees per second reaches the world as about 1.571.
    PhysicsWorld::Get().SetAngularVelocity(*this, degreesPerSecond / DEGREES_PER_RADIAN);
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 position, float explosionRadius,
                                  float upwardsModifier) {
    PhysicsWorld::Get().AddExplosionForce(*this, explosionForce, position, explosionRadius, upwardsModifier);
}

bool Rigidbody::IsSleeping() const {
    return PhysicsWorld::Get().IsSleeping(*this);
}

void Rigidbody::Sleep() {
    PhysicsWorld::Get().SetSleeping(*this, true);
}

void Rigidbody::WakeUp() {
    PhysicsWorld::Get().SetSleeping(*this, false);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().Join(*this);
}

void Rigidbody::OnDisable() {
    PhysicsWorld::Get().Leave(*this);
}

}  // namespace velk
