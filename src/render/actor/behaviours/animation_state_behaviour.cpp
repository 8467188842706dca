/*
 * Ties entering and leaving animator states to components on the animator's object. One behaviour
 * requests an upper-body adjustment on entry, withdraws it on exit and may then reset parameters;
 * the other switches the spring bones' rest rotations and back. Neither remembers the components
 * it found: each callback looks them up again and skips those that are absent.
 */
#include "render/actor/behaviours/animation_state_behaviour.h"

#include "base/reflection/describe.h"
#include "engine/entity/character_element.h"
#include "engine/entity/swaybone.h"
#include "engine/entity/upper_center_controller.h"
#include "runtime/animation/animator.h"
#include "runtime/scene/scene_object.h"

namespace velk::Quarv {

VELK_REGISTER_TYPE(AnimationStateBehaviour, "AnimationStateBehaviour");
VELK_REGISTER_TYPE(SwayboneAnimatorBehavior, "SwayboneAnimatorBehavior");

void AnimationStateBehaviour::Describe(TypeBuilder<AnimationStateBehaviour>& type) {
    type.Base<StateMachineBehaviour>()
        .Field("m_TargetStateName", &AnimationStateBehaviour::m_TargetStateName)
        .Field("m_ResetParametersNameArray", &AnimationStateBehaviour::m_ResetParametersNameArray)
        .Field("m_ResetParametersValueArray", &AnimationStateBehaviour::m_ResetParametersValueArray);
}

namespace {

Ref<ZoEngine::UpperCenterController> UpperCenterOf(Animator& animator) {
    return animator.GetSceneObject()->GetComponent<ZoEngine::UpperCenterController>();
}

}  // namespace

void AnimationStateBehaviour::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int /*layer*/) {
    if (const auto upperCenter = UpperCenterOf(animator))
        upperCenter->AppendAdjustState(InstanceId());
}

void AnimationStateBehaviour::OnStateExit(Animator& animator, const AnimatorStateInfo& state, int /*layer*/) {
    if (const auto upperCenter = UpperCenterOf(animator))
        upperCenter->RemoveAdjustState(InstanceId());
    // Tests the state being left. The adjustment above is withdrawn whatever that state is called.
    if (state.IsName(m_TargetStateName))
        ResetParameters(animator);
}

void AnimationStateBehaviour::ResetParameters(Animator& animator) {
    const std::vector<std::string>& names = m_ResetParametersNameArray;
    // Names and values pair up by index, so a mismatch skips the whole reset, the constraint break
    // included: two names with one value change neither parameter.
    if (names.empty() || names.size() != m_ResetParametersValueArray.size())
        return;
    for (std::size_t i = 0; i < names.size(); ++i)
        animator.SetFloat(names[i], m_ResetParametersValueArray[i]);
    if (const auto element = animator.GetSceneObject()->GetComponent<ZoEngine::CharacterElement>())
        element->BreakContraintUpdate();
}

void SwayboneAnimatorBehavior::Describe(TypeBuilder<SwayboneAnimatorBehavior>& type) {
    type.Base<StateMachineBehaviour>().Field("m_StateName", &SwayboneAnimatorBehavior::m_StateName);
}

void SwayboneAnimatorBehavior::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int /*layer*/) {
    for (const auto& bones : animator.GetSceneObject()->GetComponentsInChildren<ZoEngine::Swaybone>(Include::Inactive))
        bones->SetParentLocalRotationByState(m_StateName);
}

void SwayboneAnimatorBehavior::OnStateExit(Animator& animator, const AnimatorStateInfo&, int /*layer*/) {
    // Searches again rather than reusing the bones from entry, so it reaches those that are under
    // the object now. `m_StateName` must not change between the two calls, or the bones are reset
    // under another name.
    for (const auto& bones : animator.GetSceneObject()->GetComponentsInChildren<ZoEngine::Swaybone>(Include::Inactive))
        bones->ReSetParentLocalRotationByState(m_StateName);
}

}  // namespace velk::Quarv
