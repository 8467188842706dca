#pragma once

#include <string>
#include <vector>

#include "runtime/animation/state_machine_behaviour.h"

namespace velk::Quarv {

/// On an animator state: on leaving the target state, puts named float parameters back. The upper-body adjustment
/// that the state registers while it plays, and the end of the part's constraint blend after a reset, belong to
/// controllers of the actor's avatar that are not there yet. Main thread only.
class AnimationStateBehaviour final : public StateMachineBehaviour {
public:
    std::string m_TargetStateName;
    std::vector<std::string> m_ResetParametersNameArray;
    std::vector<float> m_ResetParametersValueArray;

    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) override;
    /// Only when both arrays are there, not empty and of one length.
    void ResetParameters(Animator& animator);

    static void Describe(TypeBuilder<AnimationStateBehaviour>& type);
};

}  // namespace velk::Quarv
