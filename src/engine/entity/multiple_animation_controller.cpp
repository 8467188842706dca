/*
 * Freezes chosen bones in the local pose they had when the conditions on distance to a target's
 * points first held. SetTarget maps names to the target's transforms, and entering an animation
 * state picks the lock group stored at the same index as the state's name. OnLateUpdate then
 * either tests the group's conditions and captures the pose, or writes the captured pose back over
 * the bones. Leaving the state disables the controller and resets the group. SetTarget has to come
 * before the state is entered, since an empty mapping makes the selection do nothing.
 */
#include "engine/entity/multiple_animation_controller.h"

#include <algorithm>
#include <cmath>

#include "base/reflection/describe.h"
#include "base/text/format.h"
#include "runtime/animation/animator.h"
#include "runtime/debug_gui/debug_gui.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "runtime/system/log.h"

namespace velk::MAC {

using LockBoneData = MultipleAnimationController::LockBoneData;
using LockCondition = MultipleAnimationController::LockCondition;
using LockBoneDataGroup = MultipleAnimationController::LockBoneDataGroup;

VELK_REGISTER_TYPE(LockBoneData, "MAC.MultipleAnimationController.LockBoneData")
    .Field("m_Bone", &LockBoneData::m_Bone)
    .Field("m_LocalPosition", &LockBoneData::m_LocalPosition)
    .Field("m_LocalScale", &LockBoneData::m_LocalScale)
    .Field("m_LocalRotation", &LockBoneData::m_LocalRotation);
// m_ToTrans is not registered here: InitGroup finds it by name at run time.
VELK_REGISTER_TYPE(LockCondition, "MAC.MultipleAnimationController.LockCondition")
    .Field("m_FromTrans", &LockCondition::m_FromTrans)
    .Field("m_ToTransName", &LockCondition::m_ToTransName)
    .Field("m_RangeOffset", &LockCondition::m_RangeOffset);
VELK_REGISTER_TYPE(LockBoneDataGroup, "MAC.MultipleAnimationController.LockBoneDataGroup")
    .Field("m_LoackDataGroups", &LockBoneDataGroup::m_LoackDataGroups)
    .Field("m_Conditions", &LockBoneDataGroup::m_Conditions);
VELK_REGISTER_TYPE(MultipleAnimationController, "MAC.MultipleAnimationController");
VELK_REGISTER_TYPE(MultipleAnimationStateBehaviour, "MAC.MultipleAnimationStateBehaviour");

// The first two arrays are parallel: entry i of m_LockStateArray names the state that uses entry i
// of m_LockBoneDataArray.
void MultipleAnimationController::Describe(TypeBuilder<MultipleAnimationController>& type) {
    type.Base<Component>()
        .Field("m_LockBoneDataArray", &MultipleAnimationController::m_LockBoneDataArray)
        .Field("m_LockStateArray", &MultipleAnimationController::m_LockStateArray)
        .Field("TestTarget", &MultipleAnimationController::TestTarget);
}

void MultipleAnimationStateBehaviour::Describe(TypeBuilder<MultipleAnimationStateBehaviour>& type) {
    type.Base<StateMachineBehaviour>().Field("m_StateName", &MultipleAnimationStateBehaviour::m_StateName);
}

void LockBoneData::GetCurrentLockData() {
    if (NotReady())
        return;
    m_LocalPosition = m_Bone->LocalPosition();
    m_LocalRotation = m_Bone->LocalRotation();
    m_LocalScale = m_Bone->LocalScale();
}

// Writes local values, so a locked bone still follows its parent.
void LockBoneData::DoLock() {
    if (NotReady())
        return;
    m_Bone->SetLocalPosition(m_LocalPosition);
    m_Bone->SetLocalRotation(m_LocalRotation);
    m_Bone->SetLocalScale(m_LocalScale);
}

bool LockCondition::CheckCondition() const {
    Log::Write(LogType::Log, "CheckCondition 000000000000000000 False");
    if (!m_ToTrans || !m_FromTrans)
        return false;
    const Vector3 from = m_FromTrans->Position(), to = m_ToTrans->Position();
    const float dx = std::abs(from.x - to.x);
    Log::Write(LogType::Log, Format("CheckCondition 111111111111111111111 ={0}|{1}", dx, m_RangeOffset.x));
    if (dx > m_RangeOffset.x)
        return false;
    const float dz = std::abs(from.z - to.z);
    Log::Write(LogType::Log, Format("CheckCondition 222222222222222222222222 ={0}|{1}", dz, m_RangeOffset.y));
    if (dz > m_RangeOffset.y)
        return false;
    Log::Write(LogType::Log, "CheckCondition 33333333333333 True");
    return true;
}

// A name the mapping lacks leaves m_ToTrans as it was, and while that is empty CheckCondition
// fails and the group cannot lock.
void LockBoneDataGroup::InitGroup(const std::map<std::string, Ref<Transform>>& mapping) {
    if (m_LoackDataGroups.empty() || m_Conditions.empty())
        return;
    for (LockCondition& condition : m_Conditions)
        if (!condition.m_ToTransName.empty())
            if (const auto found = mapping.find(condition.m_ToTransName); found != mapping.end())
                condition.m_ToTrans = found->second;
}

void LockBoneDataGroup::GetCurrentLockData() {
    m_Locked = true;
    for (LockBoneData& bone : m_LoackDataGroups)
        bone.GetCurrentLockData();
}

void LockBoneDataGroup::DoLock() {
    for (LockBoneData& bone : m_LoackDataGroups)
        bone.DoLock();
}

bool LockBoneDataGroup::CheckLockCondition() const {
    // all_of is true for an empty list, so without this test a group with no conditions would lock
    // at once.
    if (m_Conditions.empty())
        return false;
    return std::all_of(m_Conditions.begin(), m_Conditions.end(),
                       [](const LockCondition& condition) { return condition.CheckCondition(); });
}

void LockBoneDataGroup::Reset() {
    m_Locked = false;
    for (LockCondition& condition : m_Conditions)
        condition.ReSetTarget();
}

namespace {

// Walks depth first and overwrites, so of several objects with the same name the last one visited
// is kept.
void MapAll(const Ref<Transform>& transform, std::map<std::string, Ref<Transform>>& mapping) {
    mapping.insert_or_assign(transform->GetSceneObject()->Name(), transform);
    for (const Ref<Transform>& child : transform->Children())
        MapAll(child, mapping);
}

}  // namespace

void MultipleAnimationController::OnStart() {
    m_Animator = GetSceneObject()->GetComponent<Animator>();
}

void MultipleAnimationController::SetTarget(const Ref<Transform>& target) {
    // Cleared first, so a null target leaves the mapping empty and NotReady stops the locking. A
    // group already selected is not resolved again until a state selects it.
    m_TargetPonitMapping.clear();
    if (target)
        MapAll(target, m_TargetPonitMapping);
}

// Arrays of different length or an empty mapping leave the current selection untouched, while an
// unknown name clears it to -1. With states Idle and Grab, Grab selects group 1.
void MultipleAnimationController::SetLockDataGroupByStateName(const std::string& stateName) {
    if (m_LockStateArray.empty() || m_LockBoneDataArray.size() != m_LockStateArray.size() ||
        m_TargetPonitMapping.empty())
        return;
    const auto found = std::find(m_LockStateArray.begin(), m_LockStateArray.end(), stateName);
    if (found == m_LockStateArray.end()) {
        m_CurrentLockGroup = -1;
        return;
    }
    m_CurrentLockGroup = static_cast<int>(found - m_LockStateArray.begin());
    m_LockBoneDataArray[static_cast<std::size_t>(m_CurrentLockGroup)].InitGroup(m_TargetPonitMapping);
}

// Gives null for -1 and for an index past the array. The pointer leads into the vector, so it must
// not be kept across a resize.
LockBoneDataGroup* MultipleAnimationController::CurrentGroup() {
    return m_CurrentLockGroup >= 0 && static_cast<std::size_t>(m_CurrentLockGroup) < m_LockBoneDataArray.size()
               ? &m_LockBoneDataArray[static_cast<std::size_t>(m_CurrentLockGroup)]
               : nullptr;
}

// The group is reset before the index is dropped, since the index is what finds it.
void MultipleAnimationController::ReSetLockDataGroup() {
    if (LockBoneDataGroup* group = CurrentGroup()) {
        group->Reset();
        m_CurrentLockGroup = -1;
    }
}

bool MultipleAnimationController::NotReady() const {
    return !m_Animator || m_CurrentLockGroup < 0 || m_TargetPonitMapping.empty();
}

void MultipleAnimationController::OnEnable() {
    DebugGui::Subscribe({this, &MultipleAnimationController::DrawDebugGui});
}

void MultipleAnimationController::OnDisable() {
    DebugGui::Unsubscribe({this, &MultipleAnimationController::DrawDebugGui});
}

void MultipleAnimationController::DrawDebugGui() {
    if (DebugGui::Button({0, 0, 150, 50}, "Init"))
        SetTarget(TestTarget);
    // The button comes first in the test, so it is drawn even without an animator.
    if (DebugGui::Button({0, 60, 150, 50}, "Change True") && m_Animator)
        m_Animator->SetBool("ChangeAni", true);
    if (DebugGui::Button({0, 120, 150, 50}, "Change False") && m_Animator)
        m_Animator->SetBool("ChangeAni", false);
}

void MultipleAnimationController::OnLateUpdate() {
    LockBoneDataGroup* group = CurrentGroup();
    if (NotReady() || !group)
        return;
    // Capture and write-back fall in different frames: the one in which the conditions first hold
    // stores the pose, and later ones put it back. This has to follow the animator's own update,
    // or the animation would overwrite the lock.
    if (group->KeepLocking()) {
        group->DoLock();
    } else if (group->CheckLockCondition()) {
        Log::Error("## Locked...................");
        group->GetCurrentLockData();
    }
}

void MultipleAnimationStateBehaviour::OnStateEnter(Animator& animator, const AnimatorStateInfo& /*state*/,
                                                   int /*layer*/) {
    if (NotReady())
        return;
    // The lookup is kept, and repeated on later entries while it finds nothing.
    if (!m_Controller)
        m_Controller = animator.GetSceneObject()->GetComponent<MultipleAnimationController>();
    if (m_Controller) {
        m_Controller->SetEnabled(true);
        m_Controller->SetLockDataGroupByStateName(m_StateName);
    }
    Log::Error("OnStateEnter ---------------------");
}

void MultipleAnimationStateBehaviour::OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                                                  int /*layer*/) {
    if (NotReady())
        return;
    if (m_Controller) {
        m_Controller->SetEnabled(false);
        m_Controller->ReSetLockDataGroup();
    }
    Log::Error("OnStateExit ---------------------");
}

}  // namespace velk::MAC
