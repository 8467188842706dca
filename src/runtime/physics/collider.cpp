/*
 * Ties a collider's life to the physics world: enabling joins it, disabling takes it out, and
 * changes in between ask the world to reshape its object.
 */
#include "runtime/physics/collider.h"

#include "base/reflection/describe.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/rigidbody.h"
#include "runtime/scene/scene_object.h"

namespace velk {

VELK_REGISTER_TYPE(Collider, "Collider");

void Collider::Describe(TypeBuilder<Collider>& type) {
    type.Base<Component>().Field("center", &Collider::m_center).Field("isTrigger", &Collider::m_isTrigger);
}

void Collider::SetCenter(Vector3 center) {
    m_center = center;
    ShapeChanged();
}

void Collider::SetIsTrigger(bool isTrigger) {
    // Setting the value it already has causes no reshaping.
    if (std::exchange(m_isTrigger, isTrigger) != isTrigger)
        ShapeChanged();
}

Bounds Collider::GetBounds() const {
    // A slot of `~0u` means that the world holds no record to take bounds from.
    return m_slot == ~0u ? Bounds{} : PhysicsWorld::Get().BoundsOf(*this);
}

Ref<Rigidbody> Collider::AttachedRigidbody() const {
    // Looks on its own object only, not on parents; a disabled body counts as none.
    const Ref<Rigidbody> body = GetSceneObject() ? GetSceneObject()->GetComponent<Rigidbody>() : Ref<Rigidbody>();
    return body && body->IsActiveAndEnabled() ? body : Ref<Rigidbody>();
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    return PhysicsWorld::Get().RaycastOne(*this, ray, hit, maxDistance);
}

void Collider::ShapeChanged() {
    // While inactive, a setter just stores its value.
    if (IsActiveAndEnabled())
        PhysicsWorld::Get().Reshape(*GetSceneObject());
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Join(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Get().Leave(*this);
}

}  // namespace velk
