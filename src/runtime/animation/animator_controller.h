#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/math/vector.h"
#include "runtime/animation/animation_clip.h"
#include "runtime/animation/name_hash.h"
#include "runtime/animation/state_machine_behaviour.h"

namespace velk {

class AnimatorController;

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    /// Also a trigger's.
    bool defaultBool = false;

    std::int32_t NameHash() const { return NameHash::Of(name); }
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

/// A test of one parameter: `If` and `IfNot` for a bool or a trigger, the rest against `threshold`.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

/// What may cut a running transition short.
enum class TransitionInterruptionSource {
    None,
    /// The transitions of the state that it leaves.
    Source,
};

struct AnimatorStateTransition {
    /// A state of the same layer.
    std::string destination;
    /// All must hold. A trigger among them is used up when the transition is taken.
    std::vector<AnimatorCondition> conditions;
    /// Waits until the source's normalised time reaches `exitTime` (of its current loop, for a looping state).
    bool hasExitTime = false;
    float exitTime = 1;
    /// `duration` in seconds, else in lengths of the source state.
    bool hasFixedDuration = true;
    float duration = 0.25f;
    /// The destination's normalised start time.
    float offset = 0;
    TransitionInterruptionSource interruptionSource = TransitionInterruptionSource::None;
    /// Of the any-state: whether it may leave a state for the same state.
    bool canTransitionToSelf = true;
};

enum class BlendTreeType {
    /// By one parameter, between the two nearest thresholds.
    Simple1D,
    /// By two parameters, the children weighted by inverse distance to their positions.
    Freeform2D,
};

struct ChildMotion {
    Ref<AnimationClip> clip;
    /// Of a 1D tree.
    float threshold = 0;
    /// Of a 2D tree.
    Vector2 position;
    float timeScale = 1;
};

/// Clips mixed by parameters, which all play at the same normalised time.
struct BlendTree {
    BlendTreeType type = BlendTreeType::Simple1D;
    std::string blendParameter;
    std::string blendParameterY;
    /// In order of threshold, for a 1D tree.
    std::vector<ChildMotion> children;
};

struct AnimatorState {
    std::string name;
    std::string tag;
    /// A clip, or else a blend tree; neither plays nothing.
    Ref<AnimationClip> motion;
    std::optional<BlendTree> blendTree;
    float speed = 1;
    /// A float parameter that multiplies `speed`, when set.
    std::string speedParameter;
    /// Whether its time wraps round; unset to take it from its clips.
    std::optional<bool> loop;
    std::vector<AnimatorStateTransition> transitions;
    std::vector<Ref<StateMachineBehaviour>> behaviours;
};

enum class AnimatorLayerBlendingMode {
    /// Mixes its pose over the layers below by its weight.
    Override,
    /// Adds its clips' change from their first frame, by its weight.
    Additive,
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1;
    AnimatorLayerBlendingMode blendingMode = AnimatorLayerBlendingMode::Override;
    /// Paths below the animated root that the layer moves, each with what lies below it; unset for all.
    std::optional<std::vector<std::string>> mask;
    std::vector<AnimatorState> states;
    /// Taken from whatever state is playing.
    std::vector<AnimatorStateTransition> anyStateTransitions;
    /// Empty for the first.
    std::string defaultState;
};

/// What an animator plays: a controller, or one that swaps some of its clips.
class RuntimeAnimatorController : public Asset {
public:
    /// The controller at the bottom, whose states and parameters count; null when there is none.
    virtual const AnimatorController* States() const = 0;
    /// The clip to play in place of one that the states name.
    virtual Ref<AnimationClip> ClipFor(const Ref<AnimationClip>& original) const = 0;
    /// Every clip that its states play, each once, in the order of the states, as swapped.
    std::vector<Ref<AnimationClip>> AnimationClips() const;

    static void Describe(TypeBuilder<RuntimeAnimatorController>& type);

protected:
    RuntimeAnimatorController() = default;
};

/// Parameters and layers of states. Written as ".controller" text. An animator reads it as it is when the
/// animator binds it (`SetController`, `Rebind`); change it before then. Main thread only.
class AnimatorController final : public RuntimeAnimatorController {
public:
    const AnimatorController* States() const override { return this; }
    Ref<AnimationClip> ClipFor(const Ref<AnimationClip>& original) const override { return original; }

    /// Null when there is none of that name.
    const AnimatorControllerParameter* FindParameter(std::string_view name) const;

    static void Describe(TypeBuilder<AnimatorController>& type);

    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;
};

}  // namespace velk
