/*
 * Every late update takes each usable bone through the same steps: pick the limits for the
 * animator's current state, ease two angles towards the target or back to 0, and put the resulting
 * world rotation on top of the animated pose. The angles are measured from the owner's axes as
 * last captured, not from the bone's own. Two countdowns steer the easing: the delay has to run
 * out first, then the angles move while the fade lasts. After that the last rotation is held for
 * as long as looking is enabled.
 */
#include "render/actor/controllers/look_at_controller.h"

#include <algorithm>

#include "base/math/scalar.h"
#include "base/reflection/describe.h"
#include "engine/entity/i_entity.h"
#include "engine/entity/i_zoe_actor_entity.h"
#include "runtime/animation/animator.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"

namespace velk::ZoEngine {
namespace {

// The normal must have unit length: (1, 2, 3) against (0, 1, 0) leaves (1, 0, 3).
Vector3 ProjectOnPlane(Vector3 vector, Vector3 normal) {
    return vector - normal * Vector3::Dot(vector, normal);
}

}  // namespace

using LookData = LookAtController::LookData;
using LookLimitedData = LookAtController::LookLimitedData;

VELK_REGISTER_TYPE(LookLimitedData, "ZoEngine.LookAtController.LookLimitedData")
    .Field("m_StateName", &LookLimitedData::m_StateName)
    .Field("m_MaxRightBlendingAngleH", &LookLimitedData::m_MaxRightBlendingAngleH)
    .Field("m_MaxLeftBlendingAngleH", &LookLimitedData::m_MaxLeftBlendingAngleH)
    .Field("m_MaxDownBlendingAngleV", &LookLimitedData::m_MaxDownBlendingAngleV)
    .Field("m_MaxUpBlendingAngleV", &LookLimitedData::m_MaxUpBlendingAngleV);
VELK_REGISTER_TYPE(LookData, "ZoEngine.LookAtController.LookData")
    .Field("m_BoneRoot", &LookData::m_BoneRoot)
    .Field("m_DelayTime", &LookData::m_DelayTime)
    .Field("m_FadeTime", &LookData::m_FadeTime)
    .Field("m_RotationSpeed", &LookData::m_RotationSpeed)
    .Field("m_TargetStateLayer", &LookData::m_TargetStateLayer)
    .Field("m_LookLimitedDataArray", &LookData::m_LookLimitedDataArray)
    .Field("m_KeepLimitedState", &LookData::m_KeepLimitedState)
    .Field("m_RootBoneName", &LookData::m_RootBoneName);
VELK_REGISTER_TYPE(LookAtController, "ZoEngine.LookAtController");

void LookAtController::Describe(TypeBuilder<LookAtController>& type) {
    type.Base<Component>()
        .Field("m_Animator", &LookAtController::m_Animator)
        .Field("m_AllLookData", &LookAtController::m_AllLookData);
}

void LookAtController::Init(IZoEActorEntity& owner) {
    auto* const entity = dynamic_cast<IEntity*>(&owner);
    if (!entity)
        return;
    for (LookData& look : m_AllLookData)
        if (!look.m_BoneRoot && !look.m_RootBoneName.empty())
            look.m_BoneRoot = entity->GetBindPoint(look.m_RootBoneName);
}

void LookAtController::EnableLookAtTarget(const Ref<Transform>& target, bool enable) {
    // Ready tests the stored target, so it is stored first. With a null target the bones are not
    // told, so ending a look with an ease back takes a target as well.
    m_LookAtTarget = target;
    if (!Ready())
        return;
    for (LookData& look : m_AllLookData)
        look.InitLookAt(enable, m_Animator, GetTransform(), target);
}

void LookAtController::OnLateUpdate() {
    if (!Ready())
        return;
    const float deltaTime = ::velk::Time::DeltaTime();
    for (LookData& look : m_AllLookData)
        look.DoLateUpdate(deltaTime);
}

void LookAtController::OnDisable() {
    for (LookData& look : m_AllLookData)
        look.Forget();
}

void LookData::TakeReferenceFrame() {
    m_AngleH = 0;
    m_AngleV = 0;
    if (m_Owner) {
        m_ForwardDirWorld = m_Owner->Forward();
        m_UpDirWorld = m_Owner->Up();
    }
    m_RightDirWorld = Vector3::Cross(m_UpDirWorld, m_ForwardDirWorld);
    m_LookRotQua = Quaternion::Identity();
}

void LookData::InitLookAt(bool enabled, const Ref<Animator>& animator, const Ref<Transform>& owner,
                          const Ref<Transform>& target) {
    if (!Usable())
        return;
    m_Animator = animator;
    m_Owner = owner;
    m_Target = target;
    if (enabled)
        TakeReferenceFrame();
    m_FadeResetHeadLookAt = !enabled;
    m_CurLimitedLookData.m_StateName.clear();
    m_LastTargetPos = Vector3::Zero();
    m_FadeTicks = -1;
    m_DelayTicks = -1;
    m_Unmatched = false;
    // Only a bone that was looking needs to ease back, and its delay stays at -1, so the return
    // begins at once. This reads the old flag, which is why the flag is overwritten last.
    if (!enabled && m_EnableLookAt)
        m_FadeTicks = m_FadeTime;
    m_EnableLookAt = enabled;
}

// With the state name cleared, the next matching state counts as new, so looking starts again from
// angle 0 once the component is enabled.
void LookData::Forget() {
    m_LastTargetPos = Vector3::Zero();
    m_CurLimitedLookData.m_StateName.clear();
}

void LookData::ChooseLimits() {
    const AnimatorStateInfo state =
        m_Animator ? m_Animator->GetCurrentAnimatorStateInfo(m_TargetStateLayer) : AnimatorStateInfo();
    const auto match = std::ranges::find_if(
        m_LookLimitedDataArray, [&](const LookLimitedData& limits) { return state.IsName(limits.m_StateName); });
    if (match != m_LookLimitedDataArray.end()) {
        m_Unmatched = false;
        // Limits and reference axes change only on entering a state, not on every frame spent in
        // it.
        if (match->m_StateName != m_CurLimitedLookData.m_StateName) {
            m_CurLimitedLookData = *match;
            m_LastTargetPos = Vector3::Zero();
            m_FadeResetHeadLookAt = false;
            m_FadeTicks = m_FadeTime;
            m_DelayTicks = m_DelayTime;
            TakeReferenceFrame();
        }
    } else {
        // Going back to rest: the wait starts once, when the state is first left, or it would never end.
        m_FadeResetHeadLookAt = true;
        // Renewed every frame, so the fade cannot run out while no state matches.
        m_FadeTicks = m_FadeTime;
        if (!m_Unmatched)
            m_DelayTicks = m_DelayTime;
        m_Unmatched = true;
        m_CurLimitedLookData.m_StateName.clear();
    }
    if (m_Target && m_Target->Position() != m_LastTargetPos) {
        m_LastTargetPos = m_Target->Position();
        m_FadeTicks = m_FadeTime;
        // Without this test a target that moves every frame would restart the wait each time, and
        // the return to rest would never begin.
        if (!m_Unmatched)
            m_DelayTicks = m_DelayTime;
    }
}

void LookData::Turn(float deltaTime) {
    // The frame that ends the wait does not turn yet: a delay of 0.05 at 0.02 a frame skips three
    // frames and turns in the fourth.
    if (m_DelayTicks > 0) {
        m_DelayTicks -= deltaTime;
        return;
    }
    if (!(m_FadeTicks > 0))
        return;
    const Vector3 dir = (m_LastTargetPos - m_BoneRoot->Position()).Normalized();
    const Vector3 flat = ProjectOnPlane(dir, m_UpDirWorld);
    const float angleH = Vector3::SignedAngle(ProjectOnPlane(m_ForwardDirWorld, m_UpDirWorld), flat, m_UpDirWorld);
    const float angleV = Vector3::SignedAngle(flat, dir, Vector3::Cross(m_UpDirWorld, dir));

    float goalH = 0, goalV = 0;
    if (!m_FadeResetHeadLookAt) {
        const LookLimitedData& limits = m_CurLimitedLookData;
        const float left = limits.m_MaxLeftBlendingAngleH, right = limits.m_MaxRightBlendingAngleH;
        const float down = limits.m_MaxDownBlendingAngleV, up = limits.m_MaxUpBlendingAngleV;
        // With limits of 85 and 30, angles (100, 10) become (85, 10) when held; otherwise one
        // angle outside sends both to 0. The right and up limits bound the negative angles.
        if (m_KeepLimitedState) {
            goalH = std::clamp(angleH, -right, left);
            goalV = std::clamp(angleV, -up, down);
        } else if (angleH >= -right && angleH <= left && angleV >= -up && angleV <= down) {
            goalH = angleH;
            goalV = angleV;
        }
    }
    // At 0.02 s a frame and speed 3 the step is 0.06: towards a goal of 50 the angle goes 0, 3,
    // 5.82, slowing as it gets near.
    const float step = deltaTime * m_RotationSpeed;
    m_AngleH = Math::Lerp(m_AngleH, goalH, step);
    m_AngleV = Math::Lerp(m_AngleV, goalV, step);
    const Quaternion turn =
        Quaternion::AngleAxis(m_AngleV, m_RightDirWorld) * Quaternion::AngleAxis(m_AngleH, m_UpDirWorld);
    // This is the world rotation that carries the reference forward to the turned one; with both
    // angles at 0 the two factors cancel out.
    m_LookRotQua =
        Quaternion::LookRotation(turn * m_ForwardDirWorld) * Quaternion::LookRotation(m_ForwardDirWorld).Inverse();
    m_FadeTicks -= deltaTime;
    if (m_FadeTicks < 0) {
        m_FadeTicks = -1;
        m_FadeResetHeadLookAt = false;
    }
}

void LookData::DoLateUpdate(float deltaTime) {
    if (!Usable())
        return;
    if (m_EnableLookAt)
        ChooseLimits();
    Turn(deltaTime);
    // Once a disabled bone has finished easing back, it is left to the animation alone.
    if (!m_EnableLookAt && m_FadeTicks < 0 && m_DelayTicks < 0)
        return;
    m_BoneRoot->SetRotation(m_LookRotQua * m_BoneRoot->Rotation());
}

}  // namespace velk::ZoEngine
