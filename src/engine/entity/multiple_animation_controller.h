#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/math/quaternion.h"
#include "base/math/vector.h"
#include "runtime/animation/state_machine_behaviour.h"
#include "runtime/scene/component.h"
#include "runtime/scene/ref.h"

namespace velk {
class Animator;
class Transform;
}  // namespace velk

namespace velk::MAC {

/// Freezes groups of bones for two-character animations: while a named animator state runs, a group's bones keep
/// the local pose they had at the moment each of its conditions (a bone of the character within a range of a named
/// transform of the target, on x and z) held. Runs after the animation. Main thread only.
class MultipleAnimationController : public Component {
public:
    /// One bone and its recorded local pose.
    struct LockBoneData {
        Ref<Transform> m_Bone;
        Vector3 m_LocalPosition = Vector3::Zero();
        Vector3 m_LocalScale = Vector3::One();
        Quaternion m_LocalRotation = Quaternion::Identity();
        void GetCurrentLockData();
        void DoLock();
        bool NotReady() const { return !m_Bone; }
    };
    /// A bone of the character that must be near a named transform of the target.
    struct LockCondition {
        Ref<Transform> m_FromTrans;
        std::string m_ToTransName;
        /// Allowed distance on x and on z.
        Vector2 m_RangeOffset{0.05f, 0.05f};
        Ref<Transform> m_ToTrans;
        void SetTarget(const Ref<Transform>& target) { m_ToTrans = target; }
        void ReSetTarget() { m_ToTrans = nullptr; }
        bool CheckCondition() const;
    };
    struct LockBoneDataGroup {
        std::vector<LockBoneData> m_LoackDataGroups;
        std::vector<LockCondition> m_Conditions;
        bool m_Locked = false;
        void InitGroup(const std::map<std::string, Ref<Transform>>& mapping);
        void GetCurrentLockData();
        void DoLock();
        bool CheckLockCondition() const;
        bool KeepLocking() const { return m_Locked; }
        void Reset();
        bool NotReady() const { return m_LoackDataGroups.empty(); }
    };

    std::vector<LockBoneDataGroup> m_LockBoneDataArray;
    std::vector<std::string> m_LockStateArray;
    Ref<Animator> m_Animator;
    /// Index into `m_LockBoneDataArray` of the group in force; -1 for none.
    int m_CurrentLockGroup = -1;
    std::map<std::string, Ref<Transform>> m_TargetPonitMapping;
    Ref<Transform> TestTarget;

    /// Every transform of the target's hierarchy by name (none clears the map).
    void SetTarget(const Ref<Transform>& target);
    void SetLockDataGroupByStateName(const std::string& stateName);
    void ReSetLockDataGroup();
    bool NotReady() const;
    LockBoneDataGroup* CurrentGroup();

    static void Describe(TypeBuilder<MultipleAnimationController>& type);

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    /// Buttons that bind `TestTarget` and switch the animator's "ChangeAni".
    void DrawDebugGui();
};

/// On animator states: enables the character's lock controller with the group of its state, and ends it on exit.
class MultipleAnimationStateBehaviour : public StateMachineBehaviour {
public:
    std::string m_StateName;
    Ref<MultipleAnimationController> m_Controller;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) override;
    bool NotReady() const { return m_StateName.empty(); }

    static void Describe(TypeBuilder<MultipleAnimationStateBehaviour>& type);
};

}  // namespace velk::MAC
