#pragma once

#include <string>
#include <vector>

#include "runtime/animation/state_machine_behaviour.h"

namespace velk::Quarv {

/// On an animator state: while it plays, the upper-body adjustment of the animator's object is asked for under this
/// behaviour's id; on leaving the target state, named float parameters are put back and the part's constraint blend
/// is ended. Main thread only.
class AnimationStateBehaviour final : public StateMachineBehaviour {
public:
    std::string m_TargetStateName;
    std::vector<std::string> m_ResetParametersNameArray;
    std::vector<float> m_ResetParametersValueArray;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) override;
    /// Only when both arrays are there, not empty and of one length.
    void ResetParameters(Animator& animator);

    static void Describe(TypeBuilder<AnimationStateBehaviour>& type);
};

/// On an animator state: every spring bone under the animator's object, inactive ones included, takes the rest
/// rotations authored for `m_StateName` while the state plays, and its own ones again after. Main thread only.
class SwayboneAnimatorBehavior final : public StateMachineBehaviour {
public:
    std::string m_StateName;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) override;

    static void Describe(TypeBuilder<SwayboneAnimatorBehavior>& type);
};

}  // namespace velk::Quarv
