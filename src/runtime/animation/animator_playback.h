/*
 * Declares what an animator keeps while it plays, in two halves: the controller's data made ready
 * for lookup (`layers`, with their states and transitions) and what changes as time passes (`runs`
 * and `parameters`). Names are carried as integer hashes and links as indices, so that a step need
 * not compare text. `Step` takes the passing time, while a `Request` for another state is held in
 * a layer's run. Calls to behaviours are kept as `PendingCall` records in `m_calls`.
 */
#pragma once

#include <optional>
#include <vector>

#include "runtime/animation/animator.h"
#include "runtime/animation/pose_mixer.h"

namespace velk {

/// An animator's bound controller and where its layers stand. Internal to `Animator`.
struct AnimatorPlayback {
    struct Transition {
        // A plain pointer that owns nothing, like the other `source` pointers here: what it points
        // at must outlive this record.
        const AnimatorStateTransition* source;
        int destination;
        /// Into the animator's parameters, one for each condition; -1 for a missing one.
        std::vector<int> parameters;
    };

    struct State {
        const AnimatorState* source;
        std::int32_t nameHash;
        std::int32_t fullPathHash;
        std::int32_t tagHash;
        int speedParameter;
        std::vector<Transition> transitions;
        std::vector<Ref<StateMachineBehaviour>> behaviours;
    };

    struct Layer {
        const AnimatorControllerLayer* source;
        std::vector<State> states;
        std::vector<Transition> anyState;
        int defaultState;
    };

    struct Parameter {
        std::int32_t hash;
        AnimatorControllerParameterType type;
        float floatValue;
        int intValue;
        bool boolValue;
        float velocity;
    };

    /// A state that plays, at a normalised time.
    struct Motion {
        int state = -1;
        float time = 0;
        float previous = 0;
        /// Not stepped since it started: events at its start time are sent too.
        bool fresh = true;
    };

    // The method of the same name, declared further down, hides this type: code after it has to
    // write `struct Request`.
    struct Request {
        int state;
        float time;
        bool crossFade;
        float duration;
        bool fixedDuration;
    };

    struct Run {
        float weight = 1;
        Motion current;
        Motion next;
        bool inTransition = false;
        float elapsed = 0;
        float duration = 0;
        bool anyState = false;
        // Null when unset. It owns nothing, so the vector that holds the transition must not grow
        // or be rebuilt while this is set.
        const Transition* transition = nullptr;
        // Has room for one: a second request stored before the first is cleared replaces it.
        std::optional<Request> request;
    };

    enum class Call { Enter, Exit };

    struct PendingCall {
        Call call;
        int layer;
        int state;
        // Held by value, so that later changes to the layer's run do not alter what was recorded.
        AnimatorStateInfo info;
    };

    AnimatorPlayback(Animator& owner, Ref<RuntimeAnimatorController> controller);

    void Reset();
    void Step(float deltaTime, bool writePose);

    Parameter* FindParameter(std::int32_t hash, AnimatorControllerParameterType type);
    int FindParameterIndex(std::int32_t hash) const;
    int FindState(int layer, std::int32_t hash) const;
    /// The layer that takes the request, or -1 when none has the state.
    int Request(std::int32_t stateHash, int layer, Request request);

    AnimatorStateInfo InfoOf(int layer, const Motion& motion) const;
    float LengthOf(int layer, int state) const;
    bool IsLooping(int layer, int state) const;
    float SpeedOf(int layer, int state) const;

    Animator& owner;
    Ref<RuntimeAnimatorController> controller;
    const AnimatorController* states;
    std::vector<Layer> layers;
    std::vector<Run> runs;
    std::vector<Parameter> parameters;
    PoseMixer mixer;
    bool started = false;

private:
    void ApplyRequest(int layer);
    void Advance(Run& run, int layer, float deltaTime);
    void TakeTransitions(int layer);
    bool Holds(const Transition& transition, const Run& run, int layer) const;
    void Start(int layer, const Transition& transition, bool anyState);
    void Begin(int layer, int state, float time, float duration);
    void Queue(Call call, int layer, const Motion& motion);
    void AddMotion(int layer, const Motion& motion, float weight);
    void FireEvents(int layer, Motion& motion, float weight);
    // Returns nothing and is const, so its result can only leave through the mutable
    // `m_childWeights`.
    void ChildWeights(const BlendTree& tree) const;
    void Deliver();

    std::vector<PendingCall> m_calls;
    mutable std::vector<float> m_childWeights;
};

}  // namespace velk
