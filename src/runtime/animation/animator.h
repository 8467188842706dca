#pragma once

#include <limits>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/animation/animator_controller.h"
#include "runtime/scene/component.h"

namespace velk {

struct AnimatorPlayback;
class PoseMixer;

/// Where a layer's state stands. All zero for a layer that plays nothing, or that does not exist.
struct AnimatorStateInfo {
    /// `NameHash` of the state's name, and of the layer's name, '.' and the state's name.
    std::int32_t shortNameHash = 0;
    std::int32_t fullPathHash = 0;
    std::int32_t tagHash = 0;
    /// In lengths from the start; it runs past 1 while the state loops, and holds at 1 when it does not.
    float normalizedTime = 0;
    /// In seconds, at speed 1.
    float length = 0;
    /// The state's speed and its parameter's multiplier; the animator's own speed is not in it.
    float speed = 0;
    bool loop = false;

    /// By short name or full path.
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const { return tagHash == NameHash::Of(tag); }
    /// Of a layer that plays nothing.
    bool Empty() const { return shortNameHash == 0 && fullPathHash == 0 && length == 0; }
};

/// A layer's transition under way; all zero when there is none.
struct AnimatorTransitionInfo {
    /// From 0 at its start to 1 at its end.
    float normalizedTime = 0;
    /// In seconds.
    float duration = 0;
    bool anyState = false;
};

/// What an animator skips while none of the renderers below it is drawn.
enum class AnimatorCullingMode {
    AlwaysAnimate = 0,
    /// Time goes on, but the transforms are not written.
    CullUpdateTransforms = 1,
    /// Time stops as well.
    CullCompletely = 2,
};

/// A clip that something other than the controller plays on an animator, such as a cut-scene's track.
struct WeightedClip {
    Ref<AnimationClip> clip;
    /// In seconds, unwrapped.
    float time = 0;
    float weight = 1;
};

/// Plays a controller's states on the transforms and fields below its object: each frame after the updates and
/// before the late updates, so that late updates see the posed bones and may write over them until the next frame.
///
/// Names and hashes (`NameHash`) of states, parameters and layers that the controller lacks are ignored, as are
/// layers out of range; reads then give 0 or an empty state. Main thread only.
class Animator final : public Component {
public:
    /// Means "where the state is now" for `Play` and `CrossFade`.
    static constexpr float NO_TIME = -std::numeric_limits<float>::infinity();

    static std::int32_t StringToHash(std::string_view name) { return NameHash::Of(name); }

    Animator();
    ~Animator() override;

    const Ref<RuntimeAnimatorController>& Controller() const { return m_controller; }
    /// Binds it at once: states, layers and parameters start from the controller's defaults.
    void SetController(Ref<RuntimeAnimatorController> controller);

    /// Parameters of the bound controller.
    const std::vector<AnimatorControllerParameter>& Parameters() const;
    int ParameterCount() const { return static_cast<int>(Parameters().size()); }

    float GetFloat(std::string_view name) const { return GetFloat(NameHash::Of(name)); }
    float GetFloat(std::int32_t id) const;
    void SetFloat(std::string_view name, float value) { SetFloat(NameHash::Of(name), value); }
    void SetFloat(std::int32_t id, float value);
    /// Moves towards `value` as a critically damped spring that would take about `dampTime` to get there.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
        SetFloat(NameHash::Of(name), value, dampTime, deltaTime);
    }
    void SetFloat(std::int32_t id, float value, float dampTime, float deltaTime);
    int GetInteger(std::string_view name) const { return GetInteger(NameHash::Of(name)); }
    int GetInteger(std::int32_t id) const;
    void SetInteger(std::string_view name, int value) { SetInteger(NameHash::Of(name), value); }
    void SetInteger(std::int32_t id, int value);
    bool GetBool(std::string_view name) const { return GetBool(NameHash::Of(name)); }
    bool GetBool(std::int32_t id) const;
    void SetBool(std::string_view name, bool value) { SetBool(NameHash::Of(name), value); }
    void SetBool(std::int32_t id, bool value);
    /// Stays set until a transition uses it up or it is reset.
    void SetTrigger(std::string_view name) { SetTrigger(NameHash::Of(name)); }
    void SetTrigger(std::int32_t id);
    void ResetTrigger(std::string_view name) { ResetTrigger(NameHash::Of(name)); }
    void ResetTrigger(std::int32_t id);

    int LayerCount() const;
    /// Empty out of range.
    std::string GetLayerName(int layer) const;
    /// -1 when there is none.
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    /// The destination of the layer's transition; empty without one.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
    /// Whether the layer has a state of that short-name or full-path hash.
    bool HasState(int layer, std::int32_t stateHash) const;

    /// Jumps to the state at `normalizedTime` (its present time when `NO_TIME`; 0 for another state), ending any
    /// transition. A `layer` of -1 means the first layer that has the state. It takes effect at the next step.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = NO_TIME) {
        Play(NameHash::Of(stateName), layer, normalizedTime);
    }
    void Play(std::int32_t stateHash, int layer = -1, float normalizedTime = NO_TIME);
    /// Starts a transition from what plays now, lasting `normalizedDuration` of the present state's length; 0 is a
    /// jump. The destination starts at `normalizedOffset` (0 when `NO_TIME`).
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1,
                   float normalizedOffset = NO_TIME) {
        CrossFade(NameHash::Of(stateName), normalizedDuration, layer, normalizedOffset);
    }
    void CrossFade(std::int32_t stateHash, float normalizedDuration, int layer = -1, float normalizedOffset = NO_TIME);
    /// The same with the duration in seconds and the offset in seconds.
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1, float offsetSeconds = 0) {
        CrossFadeInFixedTime(NameHash::Of(stateName), seconds, layer, offsetSeconds);
    }
    void CrossFadeInFixedTime(std::int32_t stateHash, float seconds, int layer = -1, float offsetSeconds = 0);

    /// Steps by `deltaTime` seconds (times `speed`) now, and writes the pose; 0 evaluates what was asked since.
    void Update(float deltaTime);
    /// Finds the animated objects again, and starts over from the controller's defaults: default states at time 0,
    /// default layer weights and parameters.
    void Rebind();

    /// This animator's copies of its states' behaviours, of class `T`.
    template <class T>
    std::vector<Ref<T>> GetBehaviours() const {
        std::vector<Ref<T>> found;
        for (const Ref<StateMachineBehaviour>& behaviour : Behaviours())
            if (Ref<T> typed = behaviour.As<T>())
                found.push_back(std::move(typed));
        return found;
    }
    std::vector<Ref<StateMachineBehaviour>> Behaviours() const;

    /// Poses from these samples in place of the controller's, from the next step until `ClearExternalPose`. The
    /// controller's time stands still meanwhile.
    void SetExternalPose(std::span<const WeightedClip> samples);
    void ClearExternalPose();
    bool IsExternallyPosed() const { return m_external; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<Animator>& type);

    /// Multiplies the time of every layer. 0 freezes the pose.
    float speed = 1;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
    /// Whether states and parameters survive disabling; otherwise enabling starts over, as `Rebind` does.
    bool keepAnimatorStateOnDisable = false;

private:
    friend struct AnimatorPlayback;

    void Step(float deltaTime);
    bool IsCulled() const;

    Ref<RuntimeAnimatorController> m_controller;
    std::unique_ptr<AnimatorPlayback> m_playback;
    std::vector<WeightedClip> m_externalSamples;
    std::unique_ptr<PoseMixer> m_externalMixer;
    bool m_external = false;
};

}  // namespace velk
