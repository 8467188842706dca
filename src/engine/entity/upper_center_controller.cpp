/*
 * After the animation, moves the centre bone onto the fake-centre bone, feeds a smoothed turn
 * value to the animator and turns the centre halfway to the fake centre's rotation. Init has to
 * find the bones first; until then the late update returns at once. The adjust-state ids decide
 * whether the turn value follows the spine or eases back to 0.
 */
#include "engine/entity/upper_center_controller.h"

#include <algorithm>
#include <cctype>

#include "base/math/quaternion.h"
#include "base/math/scalar.h"
#include "base/reflection/describe.h"
#include "engine/entity/actor_avatar.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/name_hash.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"

namespace velk::ZoEngine {

VELK_REGISTER_TYPE(UpperCenterController, "ZoEngine.UpperCenterController");

void UpperCenterController::Describe(TypeBuilder<UpperCenterController>& type) {
    type.Base<Component>()
        .Field("spineAngleOffset", &UpperCenterController::spineAngleOffset)
        .Field("EnableTurnCenter", &UpperCenterController::EnableTurnCenter);
}

void UpperCenterController::Init(Implement::ActorAvatar* actorAvatar) {
    actorAvatarOwner = actorAvatar;
    // A null avatar still replaces the owner, which switches OnLateUpdate off although the bones
    // found earlier are kept.
    if (!actorAvatar)
        return;
    mCenter = actorAvatar->CheckAndGenBone("Bip01");
    mVirtualCenter = actorAvatar->CheckAndGenBone("Bip01_Fake_Center");
    // Two naming schemes are tried, and the two bones fall back separately.
    if (!mCenter)
        mCenter = actorAvatar->CheckAndGenBone("Bip001");
    if (!mVirtualCenter)
        mVirtualCenter = actorAvatar->CheckAndGenBone("Bip001 Xtra01");
    if (mCenter)
        mSpine = actorAvatar->CheckAndGenBone("Bip001 Spine");
    animator = GetSceneObject()->GetComponent<Animator>();
    if (TurnCenterHash == 0)
        TurnCenterHash = NameHash::Of("TurnCenter");
}

void UpperCenterController::OnEnable() {
    adjustStates.clear();
    adjustTurnCenter = false;
}

void UpperCenterController::AppendAdjustState(std::int32_t id) {
    adjustStates.insert(id);
    adjustTurnCenter = true;
}

void UpperCenterController::RemoveAdjustState(std::int32_t id) {
    adjustStates.erase(id);
    // The flag stays up until the last id is gone; an id appended twice is held once and goes with
    // one removal.
    adjustTurnCenter = !adjustStates.empty();
}

float UpperCenterController::CalcSpineAngle() const {
    Vector3 forward = GetTransform()->Forward();
    Vector3 spineUp = mSpine->Up();
    forward.y = spineUp.y = 0;
    return Vector3::SignedAngle(forward, spineUp, Vector3::Up()) - spineAngleOffset;
}

Ref<Transform> UpperCenterController::FindChild(const Ref<Transform>& parent, const std::string& name) {
    if (!parent || std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c); }))
        return nullptr;
    for (const Ref<Transform>& child : parent->Children())
        if (child->GetSceneObject()->Name() == name)
            return child;
    // Runs only after all direct children failed, so a near match wins over a deeper one in an
    // earlier branch.
    for (const Ref<Transform>& child : parent->Children())
        if (Ref<Transform> found = FindChild(child, name))
            return found;
    return nullptr;
}

void UpperCenterController::OnLateUpdate() {
    if (!actorAvatarOwner || !mCenter || !mVirtualCenter)
        return;
    mCenter->SetPosition(mVirtualCenter->Position());
    if (!mSpine || !animator)
        return;
    float target = 0;
    // Maps a quarter turn to 1: 45 degrees gives 0.5, and 120 is clamped to 90 and gives 1.
    if (adjustTurnCenter && EnableTurnCenter)
        target = std::clamp(CalcSpineAngle(), -90.0f, 90.0f) / 90;
    if (!Math::Approximately(turnCenterParam, target)) {
        // The smoothing time is ten times longer towards 0, so the value follows a turn quickly
        // and fades out slowly.
        turnCenterParam =
            Math::SmoothDamp(turnCenterParam, target, dampVelocity, target == 0 ? 0.4f : 0.04f, Time::DeltaTime());
        animator->SetFloat(TurnCenterHash, turnCenterParam, 0.02f, Time::DeltaTime());
    }
    mCenter->SetRotation(Quaternion::Slerp(mCenter->Rotation(), mVirtualCenter->Rotation(), 0.5f));
}

}  // namespace velk::ZoEngine
