#include "render/actor/behaviours/animation_state_behaviour.h"

#include "base/reflection/describe.h"
#include "runtime/animation/animator.h"

namespace velk::Quarv {

VELK_REGISTER_TYPE(AnimationStateBehaviour, "AnimationStateBehaviour");

void AnimationStateBehaviour::Describe(TypeBuilder<AnimationStateBehaviour>& type) {
    type.Base<StateMachineBehaviour>()
        .Field("m_TargetStateName", &AnimationStateBehaviour::m_TargetStateName)
        .Field("m_ResetParametersNameArray", &AnimationStateBehaviour::m_ResetParametersNameArray)
        .Field("m_ResetParametersValueArray", &AnimationStateBehaviour::m_ResetParametersValueArray);
}

void AnimationStateBehaviour::OnStateExit(Animator& animator, const AnimatorStateInfo& state, int /*layer*/) {
    if (state.IsName(m_TargetStateName))
        ResetParameters(animator);
}

void AnimationStateBehaviour::ResetParameters(Animator& animator) {
    const std::vector<std::string>& names = m_ResetParametersNameArray;
    if (names.empty() || names.size() != m_ResetParametersValueArray.size())
        return;
    for (std::size_t i = 0; i < names.size(); ++i)
        animator.SetFloat(names[i], m_ResetParametersValueArray[i]);
}

}  // namespace velk::Quarv
