/*
 * Turns decoded JSON into animation clips and animator controllers, and refuses content that
 * playback could not make sense of. Both importers work alike: `DecodeJson` parses, then a build
 * function makes the asset, fills its fields through the mapper and runs `Check` on the result. A
 * failed check throws a `FormatException` that names the asset. The clip's check also sorts its
 * keys and events, while the controller's check changes nothing.
 */
#include <algorithm>
#include <cmath>

#include "base/errors.h"
#include "base/text/format.h"
#include "runtime/animation/animator_controller.h"
#include "runtime/assets/import/importer.h"

namespace velk {
namespace {

bool IsFinite(const CurveKey& key) {
    // An infinite slope holds a step; only the time and value must be numbers.
    return std::isfinite(key.time) && std::isfinite(key.value) && !std::isnan(key.inTangent) &&
           !std::isnan(key.outTangent);
}

/// Keys are kept in order of time; what no curve could mean is refused.
void Check(AnimationClip& clip) {
    // Written as a negated comparison so that NaN fails as well as zero and negative rates;
    // infinity passes that test and is caught by the second.
    if (!(clip.frameRate > 0) || !std::isfinite(clip.frameRate))
        throw FormatException(Format("The clip '{0}' has no frame rate.", clip.Name()));
    if (!std::isfinite(clip.length))
        throw FormatException(Format("The clip '{0}' has no finite length.", clip.Name()));
    for (ClipCurve& curve : clip.curves) {
        // Has to come before the sort: a NaN time compares false with everything, which breaks the
        // ordering that sorting relies on.
        if (!std::ranges::all_of(curve.curve.keys, IsFinite))
            throw FormatException(Format("A curve of the clip '{0}' has a key that is not a number.", clip.Name()));
        // Stable, so that keys at the same time keep the order in which the content lists them.
        std::ranges::stable_sort(curve.curve.keys, {}, &CurveKey::time);
    }
    for (const AnimationEvent& event : clip.events)
        if (!std::isfinite(event.time))
            throw FormatException(Format("An event of the clip '{0}' has no time.", clip.Name()));
    std::ranges::stable_sort(clip.events, {}, &AnimationEvent::time);
}

void BuildClip(std::any& decoded, Import& import) {
    const Ref<AnimationClip> clip = import.Make<AnimationClip>();
    import.Mapper().ReadFields(std::any_cast<const Json&>(decoded), clip.BoxedTarget());
    Check(*clip);
}

void CheckTransitions(const AnimatorController& controller, const AnimatorControllerLayer& layer,
                      const std::vector<AnimatorStateTransition>& transitions) {
    for (const AnimatorStateTransition& transition : transitions) {
        // A destination is looked up by name in the transition's own layer, so a state of the same
        // name in another layer does not count.
        if (std::ranges::find(layer.states, transition.destination, &AnimatorState::name) == layer.states.end())
            throw FormatException(Format("The controller '{0}' leads to '{1}', which its layer '{2}' lacks.",
                                         controller.Name(), transition.destination, layer.name));
        if (!std::isfinite(transition.duration) || transition.duration < 0 || !std::isfinite(transition.exitTime) ||
            !std::isfinite(transition.offset))
            throw FormatException(
                Format("A transition of the controller '{0}' to '{1}' has times that are not numbers.",
                       controller.Name(), transition.destination));
        for (const AnimatorCondition& condition : transition.conditions)
            if (!controller.FindParameter(condition.parameter))
                throw FormatException(Format("The controller '{0}' tests '{1}', which is not one of its parameters.",
                                             controller.Name(), condition.parameter));
    }
}

void Check(const AnimatorController& controller) {
    for (const AnimatorControllerLayer& layer : controller.layers) {
        // An empty default state is accepted; only a name that the layer lacks is refused.
        if (!layer.defaultState.empty() &&
            std::ranges::find(layer.states, layer.defaultState, &AnimatorState::name) == layer.states.end())
            throw FormatException(Format("The controller '{0}' starts its layer '{1}' in '{2}', which it lacks.",
                                         controller.Name(), layer.name, layer.defaultState));
        CheckTransitions(controller, layer, layer.anyStateTransitions);
        for (const AnimatorState& state : layer.states) {
            CheckTransitions(controller, layer, state.transitions);
            if (!std::isfinite(state.speed))
                throw FormatException(
                    Format("The state '{0}' of the controller '{1}' has no speed.", state.name, controller.Name()));
            // Equal thresholds pass: 0, 0.5, 0.5, 1 is in order, while 0, 1, 0.5 is refused. Other
            // kinds of blend are not tested, as order is asked of `Simple1D` alone.
            if (state.blendTree && state.blendTree->type == BlendTreeType::Simple1D &&
                !std::ranges::is_sorted(state.blendTree->children, {}, &ChildMotion::threshold))
                throw FormatException(Format("The blend of the state '{0}' of the controller '{1}' is out of order.",
                                             state.name, controller.Name()));
        }
    }
}

void BuildController(std::any& decoded, Import& import) {
    const Ref<AnimatorController> controller = import.Make<AnimatorController>();
    import.Mapper().ReadFields(std::any_cast<const Json&>(decoded), controller.BoxedTarget());
    Check(*controller);
}

}  // namespace

const Importer ANIMATION_CLIP_IMPORTER{DecodeJson, BuildClip};
const Importer ANIMATOR_CONTROLLER_IMPORTER{DecodeJson, BuildController};

}  // namespace velk
