/*
 * Each update casts a sphere from a pivot on the target to the camera's final position and turns
 * the part of the way behind the hit into a displacement. That goes into the position correction,
 * so the raw position stays as the body left it. The displacement is kept between updates, which
 * lets the way back out be eased.
 */
#include "runtime/camera_rig/rig_collider.h"

#include <cmath>

#include "base/reflection/describe.h"
#include "runtime/camera_rig/framing_body.h"
#include "runtime/physics/physics.h"
#include "runtime/scene/scene_object.h"

namespace velk {

VELK_REGISTER_TYPE(RigCollider, "RigCollider");

void RigCollider::Describe(TypeBuilder<RigCollider>& type) {
    type.Base<Component>()
        .Field("collideAgainst", &RigCollider::collideAgainst)
        .Field("minimumDistanceFromTarget", &RigCollider::minimumDistanceFromTarget)
        .Field("cameraRadius", &RigCollider::cameraRadius)
        .Field("damping", &RigCollider::damping);
}

void RigCollider::MutateCameraState(CameraState& state, float deltaTime) {
    Vector3 pivot;
    float wanted = 0;
    if (Pivot(pivot)) {
        const Vector3 away = state.FinalPosition() - pivot;
        const float distance = away.Magnitude();
        RaycastHit hit;
        // With the camera 5 from the pivot and a hit at 3, the pull-in wanted is 2.
        if (distance > minimumDistanceFromTarget &&
            Physics::SphereCast(pivot, cameraRadius, away / distance, hit, distance, collideAgainst,
                                TriggerPolicy::Ignore))
            wanted = distance - std::max(hit.distance, minimumDistanceFromTarget);
        // Only a shrinking pull-in is eased; a growing one applies at once, so the camera doesn't
        // linger behind the obstacle.
        const bool easeOut = wanted < m_displacement && damping > 0 && deltaTime >= 0;
        m_displacement = easeOut ? wanted + (m_displacement - wanted) * (1 - DampedShare(damping, deltaTime)) : wanted;
        if (distance > 0)
            state.positionCorrection -= away / distance * m_displacement;
    } else {
        m_displacement = 0;
    }
    // Changes up to 0.0001 wait until they add up to more, but a return to exactly 0 is always
    // reported.
    if (std::abs(m_displacement - m_reported) > 1e-4f || (m_displacement == 0 && m_reported != 0)) {
        m_reported = m_displacement;
        if (displacementChanged)
            displacementChanged(m_displacement);
    }
}

void RigCollider::OnForcePosition(Vector3, Quaternion) {
    m_displacement = 0;
}

bool RigCollider::Pivot(Vector3& pivot) const {
    if (!m_body)
        m_body = GetSceneObject()->GetComponent<FramingBody>();
    const Ref<Transform> follow = FollowTarget();
    if (m_body && m_body->IsActiveAndEnabled() && follow) {
        pivot = follow->Position() + m_body->trackedObjectOffset;
        return true;
    }
    const Ref<Transform> lookAt = LookAtTarget();
    const Ref<Transform>& target = lookAt ? lookAt : follow;
    if (target)
        pivot = target->Position();
    return bool(target);
}

}  // namespace velk
