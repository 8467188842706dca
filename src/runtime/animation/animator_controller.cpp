/*
 * Gives reflection the names and fields of the controller data, and answers two look-ups over that
 * data. States, transitions and conditions refer to one another and to parameters by name, so the
 * structs hold plain strings; AnimatorPlayback turns these into hashes and indices when it is
 * built. AnimationClips walks the bottom controller's layers but passes each clip through the
 * virtual ClipFor, so one routine serves both plain and overriding controllers.
 */
#include "runtime/animation/animator_controller.h"

#include <algorithm>

#include "base/reflection/describe.h"

namespace velk {

VELK_REGISTER_ENUM(AnimatorControllerParameterType, "AnimatorControllerParameterType",
                   {{"Float", AnimatorControllerParameterType::Float},
                    {"Int", AnimatorControllerParameterType::Int},
                    {"Bool", AnimatorControllerParameterType::Bool},
                    {"Trigger", AnimatorControllerParameterType::Trigger}});
// All three defaults are kept whatever the type. Playback copies them, and the type decides which
// one a condition reads: an Int with defaultInt 3 and defaultFloat 0.5 is compared as 3.
VELK_REGISTER_TYPE(AnimatorControllerParameter, "AnimatorControllerParameter")
    .Field("name", &AnimatorControllerParameter::name)
    .Field("type", &AnimatorControllerParameter::type)
    .Field("defaultFloat", &AnimatorControllerParameter::defaultFloat)
    .Field("defaultInt", &AnimatorControllerParameter::defaultInt)
    .Field("defaultBool", &AnimatorControllerParameter::defaultBool);
VELK_REGISTER_ENUM(AnimatorConditionMode, "AnimatorConditionMode",
                   {{"If", AnimatorConditionMode::If},
                    {"IfNot", AnimatorConditionMode::IfNot},
                    {"Greater", AnimatorConditionMode::Greater},
                    {"Less", AnimatorConditionMode::Less},
                    {"Equals", AnimatorConditionMode::Equals},
                    {"NotEqual", AnimatorConditionMode::NotEqual}});
// A parameter name that the controller lacks makes the condition fail, so a transition that has it
// is never taken.
VELK_REGISTER_TYPE(AnimatorCondition, "AnimatorCondition")
    .Field("mode", &AnimatorCondition::mode)
    .Field("parameter", &AnimatorCondition::parameter)
    .Field("threshold", &AnimatorCondition::threshold);
VELK_REGISTER_ENUM(TransitionInterruptionSource, "TransitionInterruptionSource",
                   {{"None", TransitionInterruptionSource::None}, {"Source", TransitionInterruptionSource::Source}});
// A transition with no conditions and no exit time is never taken, and one whose destination names
// no state of its layer is dropped when the playback is built. With hasFixedDuration off, a
// duration of 0.25 from a 2 s state fades for 0.5 s.
VELK_REGISTER_TYPE(AnimatorStateTransition, "AnimatorStateTransition")
    .Field("destination", &AnimatorStateTransition::destination)
    .Field("conditions", &AnimatorStateTransition::conditions)
    .Field("hasExitTime", &AnimatorStateTransition::hasExitTime)
    .Field("exitTime", &AnimatorStateTransition::exitTime)
    .Field("hasFixedDuration", &AnimatorStateTransition::hasFixedDuration)
    .Field("duration", &AnimatorStateTransition::duration)
    .Field("offset", &AnimatorStateTransition::offset)
    .Field("interruptionSource", &AnimatorStateTransition::interruptionSource)
    .Field("canTransitionToSelf", &AnimatorStateTransition::canTransitionToSelf);
VELK_REGISTER_ENUM(BlendTreeType, "BlendTreeType",
                   {{"Simple1D", BlendTreeType::Simple1D}, {"Freeform2D", BlendTreeType::Freeform2D}});
// Playback divides a clip's length by the size of timeScale when it averages the tree's length, so
// 2 halves what that child adds; the sign is ignored.
VELK_REGISTER_TYPE(ChildMotion, "ChildMotion")
    .Field("clip", &ChildMotion::clip)
    .Field("threshold", &ChildMotion::threshold)
    .Field("position", &ChildMotion::position)
    .Field("timeScale", &ChildMotion::timeScale);
VELK_REGISTER_TYPE(BlendTree, "BlendTree")
    .Field("type", &BlendTree::type)
    .Field("blendParameter", &BlendTree::blendParameter)
    .Field("blendParameterY", &BlendTree::blendParameterY)
    .Field("children", &BlendTree::children);
// When both motion and blendTree are set, playback uses the tree alone, though AnimationClips
// lists the clips of both.
VELK_REGISTER_TYPE(AnimatorState, "AnimatorState")
    .Field("name", &AnimatorState::name)
    .Field("tag", &AnimatorState::tag)
    .Field("motion", &AnimatorState::motion)
    .Field("blendTree", &AnimatorState::blendTree)
    .Field("speed", &AnimatorState::speed)
    .Field("speedParameter", &AnimatorState::speedParameter)
    .Field("loop", &AnimatorState::loop)
    .Field("transitions", &AnimatorState::transitions)
    .Field("behaviours", &AnimatorState::behaviours);
VELK_REGISTER_ENUM(AnimatorLayerBlendingMode, "AnimatorLayerBlendingMode",
                   {{"Override", AnimatorLayerBlendingMode::Override},
                    {"Additive", AnimatorLayerBlendingMode::Additive}});
// defaultWeight has no effect on the first layer, which starts at 1. A defaultState that matches
// no state falls back to the first.
VELK_REGISTER_TYPE(AnimatorControllerLayer, "AnimatorControllerLayer")
    .Field("name", &AnimatorControllerLayer::name)
    .Field("defaultWeight", &AnimatorControllerLayer::defaultWeight)
    .Field("blendingMode", &AnimatorControllerLayer::blendingMode)
    .Field("mask", &AnimatorControllerLayer::mask)
    .Field("states", &AnimatorControllerLayer::states)
    .Field("anyStateTransitions", &AnimatorControllerLayer::anyStateTransitions)
    .Field("defaultState", &AnimatorControllerLayer::defaultState);
VELK_REGISTER_TYPE(RuntimeAnimatorController, "RuntimeAnimatorController");
VELK_REGISTER_TYPE(AnimatorController, "AnimatorController");

void RuntimeAnimatorController::Describe(TypeBuilder<RuntimeAnimatorController>& type) {
    type.Base<Asset>();
}

void AnimatorController::Describe(TypeBuilder<AnimatorController>& type) {
    type.Base<RuntimeAnimatorController>()
        .Field("parameters", &AnimatorController::parameters)
        .Field("layers", &AnimatorController::layers);
}

// Clips are compared after the swap, so two originals replaced by the same clip give one entry.
// With no bottom controller the list is empty.
std::vector<Ref<AnimationClip>> RuntimeAnimatorController::AnimationClips() const {
    std::vector<Ref<AnimationClip>> clips;
    const auto add = [&](const Ref<AnimationClip>& original) {
        if (!original)
            return;
        Ref<AnimationClip> clip = ClipFor(original);
        if (clip && std::ranges::find(clips, clip) == clips.end())
            clips.push_back(std::move(clip));
    };
    if (const AnimatorController* controller = States())
        for (const AnimatorControllerLayer& layer : controller->layers)
            for (const AnimatorState& state : layer.states) {
                add(state.motion);
                if (state.blendTree)
                    for (const ChildMotion& child : state.blendTree->children)
                        add(child.clip);
            }
    return clips;
}

// The pointer leads into `parameters`, so adding or removing elements there may leave it dangling.
// Of equal names the first is returned.
const AnimatorControllerParameter* AnimatorController::FindParameter(std::string_view name) const {
    const auto found = std::ranges::find(parameters, name, &AnimatorControllerParameter::name);
    return found == parameters.end() ? nullptr : &*found;
}

}  // namespace velk
