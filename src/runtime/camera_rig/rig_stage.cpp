/*
 * Gives the stages their virtual camera and its targets, and holds the damping curve they share.
 * Switching a stage on or off only marks the camera's stage list as stale; the camera gathers it
 * again when it next needs it.
 */
#include "runtime/camera_rig/rig_stage.h"

#include <cmath>

#include "runtime/camera_rig/virtual_camera.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk {

Ref<VirtualCamera> RigStage::GetVirtualCamera() const {
    if (!m_camera && GetSceneObject())
        m_camera = GetSceneObject()->GetComponent<VirtualCamera>();
    return m_camera;
}

Ref<Transform> RigStage::FollowTarget() const {
    const VirtualCamera* camera = GetVirtualCamera().Get();
    return camera ? camera->follow : Ref<Transform>();
}

Ref<Transform> RigStage::LookAtTarget() const {
    const VirtualCamera* camera = GetVirtualCamera().Get();
    return camera ? camera->lookAt : Ref<Transform>();
}

Vector3 RigStage::FollowTargetPosition() const {
    const Ref<Transform> target = FollowTarget();
    return target ? target->Position() : Vector3();
}

Quaternion RigStage::FollowTargetRotation() const {
    const Ref<Transform> target = FollowTarget();
    return target ? target->Rotation() : Quaternion();
}

void RigStage::OnEnable() {
    if (const Ref<VirtualCamera> camera = GetVirtualCamera())
        camera->m_stagesStale = true;
}

void RigStage::OnDisable() {
    OnEnable();
}

void RigBody::OnTargetObjectWarped(const Ref<Transform>& target, Vector3 delta) {
    // The jump of another target says nothing about the followed one, whose velocity would be
    // spoilt by shifting its history.
    if (target == FollowTarget())
        predictor.ApplyTransformDelta(delta);
}

float DampedShare(float time, float deltaTime) {
    // ln(100): what is left after `time` is 1% of the gap.
    constexpr float DECAY = 4.6051702f;
    // With a `time` of 1, a step of 0.5 covers 90%; a second one leaves 1%, just as a single step
    // of 1 does.
    return time <= 0 || deltaTime < 0 ? 1 : 1 - std::exp(-DECAY * deltaTime / time);
}

}  // namespace velk
