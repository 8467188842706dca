/*
 * Runs an animator's state machines: one step moves each layer's time on, picks transitions, mixes
 * the clips into a pose and then tells behaviours and clip events what happened. The constructor
 * compiles the controller's names into hashes and indices held in `layers`, while `runs` holds the
 * changing state beside it, one entry per layer. Parameters are shared by the layers. Callbacks
 * come last in a step, so what they ask for through Request is taken up by the next Step. Enter
 * and Exit calls wait in m_calls until Deliver.
 */
#include "runtime/animation/animator_playback.h"

#include <algorithm>
#include <cmath>

#include "base/math/scalar.h"
#include "base/reflection/type.h"
#include "runtime/animation/clip_events.h"
#include "runtime/scene/scene_object.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

/// A copy of `source` with its fields, for one animator.
Ref<StateMachineBehaviour> CopyOf(const Ref<StateMachineBehaviour>& source) {
    // A null source, an unknown type or one that can't be created gives null, and the constructor
    // then leaves that behaviour out.
    const Type* type = source ? Type::Find(*source.BoxedTarget().type) : nullptr;
    if (!type || !type->CanCreate())
        return nullptr;
    const auto copy = type->Create().As<Ref<StateMachineBehaviour>>();
    std::vector<std::pair<const FieldInfo*, void*>> from;
    // dynamic_cast<void*> gives the start of the most derived object, which can differ from the
    // address of its StateMachineBehaviour part.
    type->ForEachField(dynamic_cast<void*>(source.Get()),
                       [&](const FieldInfo& field, void* address) { from.emplace_back(&field, address); });
    std::size_t index = 0;
    // Both walks cover the same type, so the n-th field of one matches the n-th of the other. The
    // index also moves past fields that have no assign: those keep the value Create gave them, and
    // the later ones stay paired.
    type->ForEachField(dynamic_cast<void*>(copy.Get()), [&](const FieldInfo& field, void* address) {
        if (const auto assign = field.type->GetShape().assign; assign && index < from.size())
            assign(address, from[index].second);
        ++index;
    });
    copy->SetName(source->Name());
    return copy;
}

// Ints and bools arrive here as floats, so `If` on an int of -2 is true as well.
bool Compare(AnimatorConditionMode mode, float value, float threshold) {
    switch (mode) {
        case AnimatorConditionMode::Greater: return value > threshold;
        case AnimatorConditionMode::Less: return value < threshold;
        case AnimatorConditionMode::Equals: return value == threshold;
        case AnimatorConditionMode::NotEqual: return value != threshold;
        case AnimatorConditionMode::If: return value != 0;
        case AnimatorConditionMode::IfNot: return value == 0;
    }
    return false;
}

}  // namespace

// The controller and its States() must not be null, and the owner must have a scene object, since
// all are dereferenced here. `this->controller` is read because the argument of the same name has
// been moved from; for that, the member must be declared before `states`. The layers keep pointers
// into the controller's data, so its vectors must not change while this object uses them.
AnimatorPlayback::AnimatorPlayback(Animator& owner, Ref<RuntimeAnimatorController> controller)
    : owner(owner),
      controller(std::move(controller)),
      states(this->controller->States()),
      mixer(*owner.GetSceneObject()) {
    // Parameters come before the layers because transitions and speeds look up their indices
    // below.
    for (const AnimatorControllerParameter& parameter : states->parameters)
        if (FindParameterIndex(parameter.NameHash()) < 0)
            parameters.push_back({parameter.NameHash(), parameter.type, parameter.defaultFloat, parameter.defaultInt,
                                  parameter.defaultBool, 0});

    for (const AnimatorControllerLayer& source : states->layers) {
        Layer& layer = layers.emplace_back(Layer{&source, {}, {}, 0});
        const auto indexOf = [&](const std::string& name) {
            const auto found = std::ranges::find(source.states, name, &AnimatorState::name);
            return found == source.states.end() ? -1 : static_cast<int>(found - source.states.begin());
        };
        const auto compile = [&](const std::vector<AnimatorStateTransition>& transitions) {
            std::vector<Transition> compiled;
            for (const AnimatorStateTransition& transition : transitions) {
                // A transition without a known destination is left out, so each compiled one has a
                // valid state index.
                const int destination = indexOf(transition.destination);
                if (destination < 0)
                    continue;
                Transition& added = compiled.emplace_back(Transition{&transition, destination, {}});
                // The indices stay parallel to the source's conditions. An unknown name is kept as
                // -1, on which Holds fails, rather than being skipped, which would shift the later
                // ones.
                for (const AnimatorCondition& condition : transition.conditions)
                    added.parameters.push_back(FindParameterIndex(NameHash::Of(condition.parameter)));
            }
            return compiled;
        };
        for (const AnimatorState& state : source.states) {
            State& compiled = layer.states.emplace_back(
                State{&state,
                      NameHash::Of(state.name),
                      NameHash::Of(source.name + '.' + state.name),
                      NameHash::Of(state.tag),
                      state.speedParameter.empty() ? -1 : FindParameterIndex(NameHash::Of(state.speedParameter)),
                      compile(state.transitions),
                      {}});
            for (const Ref<StateMachineBehaviour>& behaviour : state.behaviours)
                if (Ref<StateMachineBehaviour> copy = CopyOf(behaviour))
                    compiled.behaviours.push_back(std::move(copy));
        }
        layer.anyState = compile(source.anyStateTransitions);
        // A name found at 2 gives 2; one not found gives max(-1, 0), the first state; a layer with
        // no states gives -1, which marks a motion that plays nothing.
        layer.defaultState = std::max(indexOf(source.defaultState), layer.states.empty() ? -1 : 0);
    }
    Reset();
}

void AnimatorPlayback::Reset() {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const AnimatorControllerParameter& source = states->parameters[i];
        parameters[i] = {parameters[i].hash, source.type,        source.defaultFloat,
                         source.defaultInt,  source.defaultBool, 0};
    }
    runs.assign(layers.size(), Run());
    for (std::size_t i = 0; i < layers.size(); ++i) {
        runs[i].weight = i == 0 ? 1 : layers[i].source->defaultWeight;
        runs[i].current.state = layers[i].defaultState;
    }
    // Waiting calls are dropped and no Exit is sent for the states that were playing. With
    // `started` cleared, the next Step queues Enter for the default states.
    m_calls.clear();
    started = false;
}

int AnimatorPlayback::FindParameterIndex(std::int32_t hash) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash)
            return static_cast<int>(i);
    return -1;
}

// A parameter of another type counts as not found, so a float can't be reached as an int.
AnimatorPlayback::Parameter* AnimatorPlayback::FindParameter(std::int32_t hash, AnimatorControllerParameterType type) {
    const int index = FindParameterIndex(hash);
    return index >= 0 && parameters[index].type == type ? &parameters[index] : nullptr;
}

// Takes the hash of the short name or of the path: `Run` and `Base.Run` both find the state Run in
// the layer Base. The first match wins.
int AnimatorPlayback::FindState(int layer, std::int32_t hash) const {
    const std::vector<State>& list = layers[layer].states;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].nameHash == hash || list[i].fullPathHash == hash)
            return static_cast<int>(i);
    return -1;
}

// Only notes the request: ApplyRequest acts on it in the next Step, and a second request to the
// layer before then replaces the first. A negative `layer` tries the layers in order until one has
// the state; otherwise just the given one is tried. Returns the layer used, or -1. `struct
// Request` is spelled out because the method's name hides the type.
int AnimatorPlayback::Request(std::int32_t stateHash, int layer, struct Request request) {
    if (layer >= static_cast<int>(layers.size()))
        return -1;
    for (int i = layer < 0 ? 0 : layer; i < static_cast<int>(layers.size()); ++i) {
        request.state = FindState(i, stateHash);
        if (request.state >= 0) {
            runs[i].request = request;
            return i;
        }
        if (layer >= 0)
            return -1;
    }
    return -1;
}

// Leaves its result in m_childWeights, one buffer that each call overwrites, including those made
// through LengthOf and InfoOf, so read it before calling any of them. The weights add up to about
// 1, and the buffer is empty for a tree without children.
void AnimatorPlayback::ChildWeights(const BlendTree& tree) const {
    const std::vector<ChildMotion>& children = tree.children;
    m_childWeights.assign(children.size(), 0);
    if (children.empty())
        return;
    // An unnamed or unknown parameter counts as 0.
    const auto parameter = [&](const std::string& name) {
        const int index = name.empty() ? -1 : FindParameterIndex(NameHash::Of(name));
        return index >= 0 ? parameters[index].floatValue : 0.0f;
    };
    const float x = parameter(tree.blendParameter);

    if (tree.type == BlendTreeType::Simple1D) {
        if (x <= children.front().threshold) {
            m_childWeights.front() = 1;
            return;
        }
        // Thresholds 0, 2 and 6 with x = 3: the first pair fails as 3 > 2, the second gives t = (3
        // - 2) / (6 - 2) = 0.25, so the weights are 0, 0.75 and 0.25. Beyond the ends nothing is
        // extrapolated: the first or last child gets everything.
        for (std::size_t i = 0; i + 1 < children.size(); ++i) {
            const float low = children[i].threshold, high = children[i + 1].threshold;
            if (x <= high) {
                // Thresholds that don't rise give 1, which avoids a division by zero.
                const float t = high > low ? (x - low) / (high - low) : 1;
                m_childWeights[i] = 1 - t;
                m_childWeights[i + 1] = t;
                return;
            }
        }
        m_childWeights.back() = 1;
        return;
    }

    const Vector2 point(x, parameter(tree.blendParameterY));
    float total = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Vector2 offset = children[i].position - point;
        // This is the squared distance, so children 1 and 2 units away get 1 and 0.25, which the
        // last loop scales to 0.8 and 0.2.
        const float distance = offset.x * offset.x + offset.y * offset.y;
        if (distance < 1e-12f) {
            // The point sits on this child, and 1 / distance would blow up. Weights already
            // written for earlier children must be cleared, as the scaling loop is not reached.
            std::ranges::fill(m_childWeights, 0.0f);
            m_childWeights[i] = 1;
            return;
        }
        m_childWeights[i] = 1 / distance;
        total += m_childWeights[i];
    }
    for (float& weight : m_childWeights)
        weight /= total;
}

float AnimatorPlayback::LengthOf(int layer, int state) const {
    const AnimatorState& source = *layers[layer].states[state].source;
    if (!source.blendTree) {
        const Ref<AnimationClip> clip = source.motion ? controller->ClipFor(source.motion) : nullptr;
        return clip ? clip->Length() : 0;
    }
    ChildWeights(*source.blendTree);
    float length = 0;
    for (std::size_t i = 0; i < source.blendTree->children.size(); ++i) {
        const ChildMotion& child = source.blendTree->children[i];
        const Ref<AnimationClip> clip = child.clip ? controller->ClipFor(child.clip) : nullptr;
        if (clip && child.timeScale != 0)
            length += m_childWeights[i] * clip->Length() / std::abs(child.timeScale);
    }
    return length;
}

// The state's own setting wins; else the clip as swapped decides, which for a tree is the first
// child's. Having no clip counts as not looping.
bool AnimatorPlayback::IsLooping(int layer, int state) const {
    const AnimatorState& source = *layers[layer].states[state].source;
    if (source.loop)
        return *source.loop;
    const Ref<AnimationClip>& original =
        source.blendTree
            ? (source.blendTree->children.empty() ? Ref<AnimationClip>() : source.blendTree->children.front().clip)
            : source.motion;
    const Ref<AnimationClip> clip = original ? controller->ClipFor(original) : nullptr;
    return clip && clip->IsLooping();
}

// A speed parameter that is unset or unknown has index -1 and multiplies by 1. A negative product
// runs time backwards.
float AnimatorPlayback::SpeedOf(int layer, int state) const {
    const State& compiled = layers[layer].states[state];
    const float multiplier = compiled.speedParameter >= 0 ? parameters[compiled.speedParameter].floatValue : 1;
    return compiled.source->speed * multiplier;
}

AnimatorStateInfo AnimatorPlayback::InfoOf(int layer, const Motion& motion) const {
    if (motion.state < 0)
        return {};
    const State& state = layers[layer].states[motion.state];
    return {state.nameHash,
            state.fullPathHash,
            state.tagHash,
            motion.time,
            LengthOf(layer, motion.state),
            SpeedOf(layer, motion.state),
            IsLooping(layer, motion.state)};
}

// The info is taken now and not at delivery, so an Exit reports the time at which the state was
// left, even though `runs` has moved on by then.
void AnimatorPlayback::Queue(Call call, int layer, const Motion& motion) {
    if (motion.state >= 0 && !layers[layer].states[motion.state].behaviours.empty())
        m_calls.push_back({call, layer, motion.state, InfoOf(layer, motion)});
}

// With a duration, `current` goes on as the state faded from and only `next` is replaced, so
// cutting a fade short sends Exit to the old target alone. Without one, both end at once. Enter is
// queued here even for a fade, so Advance queues none when the fade ends.
void AnimatorPlayback::Begin(int layer, int state, float time, float duration) {
    Run& run = runs[layer];
    Motion started{state, time, time, true};
    if (duration > 0) {
        if (run.inTransition)
            Queue(Call::Exit, layer, run.next);
        run.next = started;
        run.inTransition = true;
        run.elapsed = 0;
        run.duration = duration;
    } else {
        Queue(Call::Exit, layer, run.current);
        if (run.inTransition)
            Queue(Call::Exit, layer, run.next);
        run.current = started;
        run.inTransition = false;
        run.transition = nullptr;
    }
    Queue(Call::Enter, layer, started);
}

void AnimatorPlayback::ApplyRequest(int layer) {
    Run& run = runs[layer];
    if (!run.request)
        return;
    // Emptied as it is read, so that a request is acted on once.
    const struct Request request = *std::exchange(run.request, std::nullopt);
    // A requested fade has no transition on record, which keeps TakeTransitions from interrupting
    // it.
    run.transition = nullptr;
    run.anyState = false;
    // An infinite time stands for no particular start: a new state begins at 0, and the state
    // already playing goes on untouched. With a finite time that state jumps there without Exit or
    // Enter.
    const float offset = std::isinf(request.time) ? 0 : request.time;

    if (!request.crossFade) {
        if (request.state == run.current.state && !run.inTransition) {
            if (!std::isinf(request.time))
                run.current = {request.state, request.time, request.time, true};
            return;
        }
        Begin(layer, request.state, offset, 0);
        return;
    }
    // A relative duration needs a state to measure by; with none playing, the number is taken as
    // seconds.
    const float duration = request.fixedDuration || run.current.state < 0
                               ? request.duration
                               : request.duration * LengthOf(layer, run.current.state);
    Begin(layer, request.state, offset, duration);
}

void AnimatorPlayback::Advance(Run& run, int layer, float deltaTime) {
    for (Motion* motion : {&run.current, run.inTransition ? &run.next : nullptr}) {
        if (!motion || motion->state < 0)
            continue;
        motion->previous = motion->time;
        const float length = LengthOf(layer, motion->state);
        // Time counts plays of the state: 0.1 s at speed 2 in a 4 s state adds 0.05. A looping
        // state is not wrapped, so 2.25 is a quarter into its third play. A state of length 0 is
        // not moved, which avoids dividing by it.
        if (length > 0)
            motion->time += deltaTime * SpeedOf(layer, motion->state) / length;
        if (!IsLooping(layer, motion->state))
            motion->time = std::clamp(motion->time, 0.0f, 1.0f);
    }
    if (!run.inTransition)
        return;
    run.elapsed += deltaTime;
    if (run.elapsed >= run.duration) {
        // Queued before the copy below, while `current` still is the state being left.
        Queue(Call::Exit, layer, run.current);
        run.current = run.next;
        run.inTransition = false;
        run.transition = nullptr;
        run.anyState = false;
    }
}

bool AnimatorPlayback::Holds(const Transition& transition, const Run& run, int layer) const {
    const AnimatorStateTransition& source = *transition.source;
    if (source.conditions.empty() && !source.hasExitTime)
        return false;
    if (source.hasExitTime) {
        const Motion& motion = run.current;
        const bool loops = IsLooping(layer, motion.state);
        // An exit time below 1 comes round in each loop: at time 2.3 the fraction 0.3 has reached
        // 0.25. From 1 upwards the whole time counts, so 1.5 needs one and a half plays. Advance
        // stops a state that doesn't loop at 1, so it never reaches a larger exit time.
        const float time = loops && source.exitTime < 1 ? motion.time - std::floor(motion.time) : motion.time;
        if (time < source.exitTime)
            return false;
    }
    for (std::size_t i = 0; i < source.conditions.size(); ++i) {
        const int index = transition.parameters[i];
        if (index < 0)
            return false;
        const Parameter& parameter = parameters[index];
        const float value = parameter.type == AnimatorControllerParameterType::Float ? parameter.floatValue
                            : parameter.type == AnimatorControllerParameterType::Int
                                ? static_cast<float>(parameter.intValue)
                                : (parameter.boolValue ? 1.0f : 0.0f);
        if (!Compare(source.conditions[i].mode, value, source.conditions[i].threshold))
            return false;
    }
    return true;
}

void AnimatorPlayback::Start(int layer, const Transition& transition, bool anyState) {
    Run& run = runs[layer];
    const AnimatorStateTransition& source = *transition.source;
    // Layers share the parameters and are stepped in order, so a trigger used up here is already
    // false for the later layers of the same Step.
    for (std::size_t i = 0; i < source.conditions.size(); ++i)
        if (const int index = transition.parameters[i];
            index >= 0 && parameters[index].type == AnimatorControllerParameterType::Trigger)
            parameters[index].boolValue = false;
    const float duration = source.hasFixedDuration || run.current.state < 0
                               ? source.duration
                               : source.duration * LengthOf(layer, run.current.state);
    Begin(layer, transition.destination, source.offset, duration);
    // Set after Begin, which clears `transition` itself on an instant change. The pointer leads
    // into `layers`, whose vectors must therefore stay as the constructor built them.
    if (run.inTransition) {
        run.transition = &transition;
        run.anyState = anyState;
    }
}

// Starts at most one transition per call, the first that holds. Those of the any-state are tried
// first and so win over the state's own, but they are left out while a fade runs.
void AnimatorPlayback::TakeTransitions(int layer) {
    Run& run = runs[layer];
    if (run.current.state < 0)
        return;
    if (!run.inTransition)
        for (const Transition& transition : layers[layer].anyState) {
            if (transition.destination == run.current.state && !transition.source->canTransitionToSelf)
                continue;
            if (Holds(transition, run, layer))
                return Start(layer, transition, true);
        }
    if (run.inTransition &&
        (!run.transition || run.transition->source->interruptionSource != TransitionInterruptionSource::Source))
        return;
    // During a fade `current` is still the state being left, so these are the transitions that may
    // interrupt. The running one is skipped, or it would begin again at each step for as long as
    // its conditions held.
    for (const Transition& transition : layers[layer].states[run.current.state].transitions)
        if (&transition != run.transition && Holds(transition, run, layer))
            return Start(layer, transition, false);
}

void AnimatorPlayback::AddMotion(int layer, const Motion& motion, float weight) {
    // Written this way round, the test turns away NaN as well as 0.
    if (motion.state < 0 || !(weight > 0))
        return;
    const AnimatorState& source = *layers[layer].states[motion.state].source;
    const bool loops = IsLooping(layer, motion.state);
    const auto add = [&](const Ref<AnimationClip>& original, float share) {
        const Ref<AnimationClip> clip = original ? controller->ClipFor(original) : nullptr;
        if (!clip || !(share > 0))
            return;
        // Clips share the normalised time, not the seconds: at 0.5 a 1 s clip is sampled at 0.5 s
        // and a 4 s one at 2 s.
        const float length = clip->Length();
        const float seconds = motion.time * length;
        mixer.AddClip(*clip,
                      loops ? AnimationClip::WrapTime(seconds, length, AnimationWrapMode::Loop)
                            : std::clamp(seconds, 0.0f, length),
                      weight * share);
    };
    if (!source.blendTree)
        return add(source.motion, 1);
    ChildWeights(*source.blendTree);
    for (std::size_t i = 0; i < source.blendTree->children.size(); ++i)
        add(source.blendTree->children[i].clip, m_childWeights[i]);
}

void AnimatorPlayback::FireEvents(int layer, Motion& motion, float weight) {
    if (motion.state < 0)
        return;
    // Cleared before the weight is tested, so a motion is fresh for one call only, whether it is
    // heard or not.
    const bool fresh = std::exchange(motion.fresh, false);
    if (!(weight > 0))
        return;
    const AnimatorState& source = *layers[layer].states[motion.state].source;
    const Ref<AnimationClip>* original = &source.motion;
    // Of a blend, only the clip with the most weight speaks, so that mixed steps are heard once.
    if (source.blendTree) {
        ChildWeights(*source.blendTree);
        // max_element on an empty list gives its end, which matches no child.
        if (m_childWeights.empty())
            return;
        original = &source.blendTree->children[std::ranges::max_element(m_childWeights) - m_childWeights.begin()].clip;
    }
    const Ref<AnimationClip> clip = *original ? controller->ClipFor(*original) : nullptr;
    if (!clip || clip->events.empty())
        return;
    const float length = clip->Length();
    // The seconds are passed unwrapped: a looping 2 s clip that goes from 0.9 to 1.1 is given as
    // 1.8 to 2.2.
    ClipEvents::Fire(*clip, *owner.GetSceneObject(), motion.previous * length, motion.time * length,
                     IsLooping(layer, motion.state), fresh);
}

void AnimatorPlayback::Step(float deltaTime, bool writePose) {
    if (!started) {
        started = true;
        for (std::size_t i = 0; i < layers.size(); ++i)
            Queue(Call::Enter, static_cast<int>(i), runs[i].current);
    }
    // A state asked for by request begins before Advance and so moves in this same step; the
    // target of a transition begins after it and first moves in the next.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const int layer = static_cast<int>(i);
        ApplyRequest(layer);
        Advance(runs[i], layer, deltaTime);
        TakeTransitions(layer);
    }

    for (std::size_t i = 0; i < layers.size(); ++i) {
        const Run& run = runs[i];
        const AnimatorControllerLayer& source = *layers[i].source;
        const bool additive = source.blendingMode == AnimatorLayerBlendingMode::Additive;
        // 0.1 s into a fade of 0.25 s gives 0.4, so `current` weighs 0.6 and `next` 0.4.
        const float blend =
            run.inTransition && run.duration > 0 ? std::clamp(run.elapsed / run.duration, 0.0f, 1.0f) : 0.0f;
        mixer.BeginLayer(additive);
        AddMotion(static_cast<int>(i), run.current, 1 - blend);
        if (run.inTransition)
            AddMotion(static_cast<int>(i), run.next, blend);
        mixer.EndLayer(run.weight, additive, source.mask ? &*source.mask : nullptr);
    }
    // Without writePose the pose is mixed but not applied, while calls, events and updates still
    // go ahead.
    if (writePose)
        mixer.Apply(true);

    Deliver();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        Run& run = runs[i];
        const float blend =
            run.inTransition && run.duration > 0 ? std::clamp(run.elapsed / run.duration, 0.0f, 1.0f) : 0.0f;
        // The layer's weight silences clip events only; behaviours get their calls at weight 0
        // too.
        const bool heard = i == 0 || run.weight > 0;
        FireEvents(static_cast<int>(i), run.current, heard ? 1 - blend : 0);
        // A fade begun in this step has a blend of 0, on which FireEvents would use up `fresh` and
        // return. The tiny floor lets the new state reach its clip's events.
        if (run.inTransition)
            FireEvents(static_cast<int>(i), run.next, heard ? std::max(blend, 1e-6f) : 0);
    }
    // Comes after Deliver, so a state's OnStateEnter precedes its first OnStateUpdate.
    for (std::size_t i = 0; i < layers.size(); ++i)
        for (const Motion* motion : {&runs[i].current, runs[i].inTransition ? &runs[i].next : nullptr})
            if (motion && motion->state >= 0)
                for (const Ref<StateMachineBehaviour>& behaviour : layers[i].states[motion->state].behaviours)
                    Log::Guard([&] {
                        behaviour->OnStateUpdate(owner, InfoOf(static_cast<int>(i), *motion), static_cast<int>(i));
                    });
}

void AnimatorPlayback::Deliver() {
    // The size is read afresh each time and the entry copied, because a call queued during
    // delivery may move the list's storage; it is then delivered in this same pass.
    for (std::size_t i = 0; i < m_calls.size(); ++i) {
        const PendingCall call = m_calls[i];
        // Copied: a behaviour's call may reach this animator again.
        const std::vector<Ref<StateMachineBehaviour>> behaviours = layers[call.layer].states[call.state].behaviours;
        for (const Ref<StateMachineBehaviour>& behaviour : behaviours)
            Log::Guard([&] {
                if (call.call == Call::Enter)
                    behaviour->OnStateEnter(owner, call.info, call.layer);
                else
                    behaviour->OnStateExit(owner, call.info, call.layer);
            });
    }
    m_calls.clear();
}

}  // namespace velk
