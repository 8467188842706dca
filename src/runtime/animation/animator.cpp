/*
 * Drives an `AnimatorPlayback`, which holds the bound controller's layers, states and parameters,
 * and guards access to it. `Rebind` creates the playback; while there is none, reads give defaults
 * and writes do nothing. Enabled animators are listed in `Running` and stepped in the frame's
 * animation stage, or by hand through `Update`. A step poses either from external samples or from
 * the playback, never both. `Play` and the cross-fades only leave a request on a layer for a later
 * step.
 */
#include "runtime/animation/animator.h"

#include <algorithm>

#include "base/math/scalar.h"
#include "base/reflection/describe.h"
#include "runtime/animation/animator_playback.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"

namespace velk {
namespace {

VELK_REGISTER_ENUM(AnimatorCullingMode, "AnimatorCullingMode",
                   {{"AlwaysAnimate", AnimatorCullingMode::AlwaysAnimate},
                    {"CullUpdateTransforms", AnimatorCullingMode::CullUpdateTransforms},
                    {"CullCompletely", AnimatorCullingMode::CullCompletely}});

/// The animators that run, in the order they were enabled.
std::vector<Animator*>& Running() {
    static std::vector<Animator*> running;
    return running;
}

// `Parameters` returns a reference, so the empty case needs a list that outlives the call.
const std::vector<AnimatorControllerParameter> NO_PARAMETERS;

/// Whether a renderer at or below `node` is active and enabled; walked in place, so that a frame allocates nothing.
bool HasShownRenderer(const Transform& node) {
    const SceneObject& object = *node.GetSceneObject();
    if (!object.ActiveInHierarchy())
        return false;
    for (const Ref<Component>& component : object.Components())
        if (const auto* renderer = dynamic_cast<const Renderer*>(component.Get());
            renderer && renderer->IsActiveAndEnabled())
            return true;
    return std::ranges::any_of(node.Children(), [](const Ref<Transform>& child) { return HasShownRenderer(*child); });
}

// Blends all samples in one layer and writes the result. Each time is wrapped by its clip's own
// mode, and samples without a clip are skipped.
void PoseSamples(PoseMixer& mixer, const std::vector<WeightedClip>& samples) {
    mixer.BeginLayer();
    for (const WeightedClip& sample : samples)
        if (sample.clip)
            mixer.AddClip(*sample.clip,
                          AnimationClip::WrapTime(sample.time, sample.clip->Length(), sample.clip->wrapMode),
                          sample.weight);
    mixer.EndLayer(1, false, nullptr);
    mixer.Apply(false);
}

}  // namespace

VELK_REGISTER_TYPE(Animator, "Animator");

void Animator::Describe(TypeBuilder<Animator>& type) {
    // Content sets the controller before the animator is enabled, which binds it.
    type.Base<Component>()
        .Field("controller", &Animator::m_controller)
        .Field("speed", &Animator::speed)
        .Field("cullingMode", &Animator::cullingMode)
        .Field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable);
}

// A state "Run" on a layer "Base" answers to both "Run" and "Base.Run".
bool AnimatorStateInfo::IsName(std::string_view name) const {
    const std::int32_t hash = NameHash::Of(name);
    return hash == shortNameHash || hash == fullPathHash;
}

Animator::Animator() = default;

// Defined here because the header only forward-declares `AnimatorPlayback` and `PoseMixer`, whose
// complete types `unique_ptr` needs for deletion.
Animator::~Animator() = default;

// A null controller is allowed: `Rebind` then drops the old playback and makes no new one.
void Animator::SetController(Ref<RuntimeAnimatorController> controller) {
    m_controller = std::move(controller);
    Rebind();
}

void Animator::Rebind() {
    // The old playback goes first, whether or not a new one can be made. Without a controller, its
    // states or a scene object the animator is left unbound, and `OnEnable` tries again.
    m_playback.reset();
    if (m_controller && m_controller->States() && GetSceneObject())
        m_playback = std::make_unique<AnimatorPlayback>(*this, m_controller);
}

// The reference points into the playback, so it doesn't outlive a rebind.
const std::vector<AnimatorControllerParameter>& Animator::Parameters() const {
    return m_playback ? m_playback->states->parameters : NO_PARAMETERS;
}

float Animator::GetFloat(std::int32_t id) const {
    // The type must match as well as the id: asking for an integer parameter here gives 0, not its
    // value converted.
    const auto* parameter =
        m_playback ? m_playback->FindParameter(id, AnimatorControllerParameterType::Float) : nullptr;
    return parameter ? parameter->floatValue : 0;
}

void Animator::SetFloat(std::int32_t id, float value) {
    if (auto* parameter = m_playback ? m_playback->FindParameter(id, AnimatorControllerParameterType::Float) : nullptr)
        parameter->floatValue = value;
}

void Animator::SetFloat(std::int32_t id, float value, float dampTime, float deltaTime) {
    auto* parameter = m_playback ? m_playback->FindParameter(id, AnimatorControllerParameterType::Float) : nullptr;
    if (!parameter)
        return;
    // The spring's velocity is kept in the parameter between calls, so the value approaches its
    // goal over repeated calls, each passing the time since the last. A damp time of 0 or less
    // sets the value at once.
    if (dampTime > 0)
        parameter->floatValue =
            Math::SmoothDamp(parameter->floatValue, value, parameter->velocity, dampTime, deltaTime);
    else
        parameter->floatValue = value;
}

int Animator::GetInteger(std::int32_t id) const {
    const auto* parameter = m_playback ? m_playback->FindParameter(id, AnimatorControllerParameterType::Int) : nullptr;
    return parameter ? parameter->intValue : 0;
}

void Animator::SetInteger(std::int32_t id, int value) {
    if (auto* parameter = m_playback ? m_playback->FindParameter(id, AnimatorControllerParameterType::Int) : nullptr)
        parameter->intValue = value;
}

bool Animator::GetBool(std::int32_t id) const {
    const auto* parameter = m_playback ? m_playback->FindParameter(id, AnimatorControllerParameterType::Bool) : nullptr;
    // Triggers can be read as bools too. `SetBool` has no such fallback, so a trigger changes only
    // through `SetTrigger` and `ResetTrigger`.
    if (!parameter && m_playback)
        parameter = m_playback->FindParameter(id, AnimatorControllerParameterType::Trigger);
    return parameter && parameter->boolValue;
}

void Animator::SetBool(std::int32_t id, bool value) {
    if (auto* parameter = m_playback ? m_playback->FindParameter(id, AnimatorControllerParameterType::Bool) : nullptr)
        parameter->boolValue = value;
}

void Animator::SetTrigger(std::int32_t id) {
    if (auto* parameter =
            m_playback ? m_playback->FindParameter(id, AnimatorControllerParameterType::Trigger) : nullptr)
        parameter->boolValue = true;
}

void Animator::ResetTrigger(std::int32_t id) {
    if (auto* parameter =
            m_playback ? m_playback->FindParameter(id, AnimatorControllerParameterType::Trigger) : nullptr)
        parameter->boolValue = false;
}

// Gives 0 without a playback, so the test `layer < LayerCount()` in the methods below also keeps
// them from dereferencing a null `m_playback`.
int Animator::LayerCount() const {
    return m_playback ? static_cast<int>(m_playback->layers.size()) : 0;
}

std::string Animator::GetLayerName(int layer) const {
    return layer >= 0 && layer < LayerCount() ? m_playback->layers[layer].source->name : std::string();
}

// The first layer wins when names repeat.
int Animator::GetLayerIndex(std::string_view name) const {
    for (int layer = 0; layer < LayerCount(); ++layer)
        if (m_playback->layers[layer].source->name == name)
            return layer;
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    // `runs` is indexed like `layers`: the layer describes what is bound, the run where it stands.
    return layer >= 0 && layer < LayerCount() ? m_playback->runs[layer].weight : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Layer 0 is left out on purpose of the range, so its weight can't be changed here. Others are
    // held to 0 to 1: 1.5 is stored as 1.
    if (layer > 0 && layer < LayerCount())
        m_playback->runs[layer].weight = Math::Clamp01(weight);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    return layer >= 0 && layer < LayerCount() ? m_playback->InfoOf(layer, m_playback->runs[layer].current)
                                              : AnimatorStateInfo();
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    // `IsInTransition` checks the range too, so `next` is read only for an existing layer whose
    // transition is under way.
    return IsInTransition(layer) ? m_playback->InfoOf(layer, m_playback->runs[layer].next) : AnimatorStateInfo();
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && m_playback->runs[layer].inTransition;
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    if (!IsInTransition(layer))
        return {};
    const AnimatorPlayback::Run& run = m_playback->runs[layer];
    // 0.1 seconds into a transition of 0.4 gives 0.25. A duration of 0 counts as finished and
    // gives 1, which also avoids the division.
    return {run.duration > 0 ? Math::Clamp01(run.elapsed / run.duration) : 1, run.duration, run.anyState};
}

bool Animator::HasState(int layer, std::int32_t stateHash) const {
    return layer >= 0 && layer < LayerCount() && m_playback->FindState(layer, stateHash) >= 0;
}

// The -1 stands for a destination not yet known; `Request` finds it from the hash. The rest says:
// this start time, no fade.
void Animator::Play(std::int32_t stateHash, int layer, float normalizedTime) {
    if (m_playback)
        m_playback->Request(stateHash, layer, {-1, normalizedTime, false, 0, false});
}

void Animator::CrossFade(std::int32_t stateHash, float normalizedDuration, int layer, float normalizedOffset) {
    // Differs from `Play` by asking for a fade. The last value says that the duration is in
    // lengths of the state, not in seconds.
    if (m_playback)
        m_playback->Request(stateHash, layer, {-1, normalizedOffset, true, normalizedDuration, false});
}

void Animator::CrossFadeInFixedTime(std::int32_t stateHash, float seconds, int layer, float offsetSeconds) {
    if (!m_playback)
        return;
    // The offset is turned into a normalised time once the destination is known.
    const int taken = m_playback->Request(stateHash, layer, {-1, 0, true, seconds, true});
    // Negative means that no layer took the request, so there is none to adjust.
    if (taken < 0)
        return;
    // Edits the stored request in place, which works because it waits for the next step. For a
    // state 2 seconds long, an offset of 0.5 seconds becomes 0.25; a state without length starts
    // at 0.
    auto& request = *m_playback->runs[taken].request;
    const float length = m_playback->LengthOf(taken, request.state);
    request.time = length > 0 ? offsetSeconds / length : 0;
}

// Doesn't ask whether the animator is enabled, so a disabled one can be posed by hand. Culling and
// an external pose apply as in the frame's own step.
void Animator::Update(float deltaTime) {
    Step(deltaTime);
}

void Animator::Step(float deltaTime) {
    // Comes first, so an external pose ignores `speed` and culling and leaves the playback
    // untouched, ready to go on from where it stood.
    if (m_external) {
        if (!m_externalMixer)
            m_externalMixer = std::make_unique<PoseMixer>(*GetSceneObject());
        PoseSamples(*m_externalMixer, m_externalSamples);
        return;
    }
    // A controller whose states were swapped underneath is bound again.
    if (m_playback && m_playback->states != m_controller->States())
        Rebind();
    // Tested after the rebind, which may have left no playback.
    if (!m_playback)
        return;
    const bool culled = IsCulled();
    if (culled && cullingMode == AnimatorCullingMode::CullCompletely)
        return;
    // Under `CullUpdateTransforms` the time still advances and only the writing is turned off, so
    // the pose is up to date once a renderer shows again. At speed 0.5 a frame of 0.02 seconds
    // counts as 0.01.
    m_playback->Step(deltaTime * speed, !culled);
}

bool Animator::IsCulled() const {
    if (cullingMode == AnimatorCullingMode::AlwaysAnimate)
        return false;
    const auto renderers = GetSceneObject()->GetComponentsInChildren<Renderer>();
    // Goes by renderers being active and enabled, not by what a camera sees. `none_of` is true for
    // an empty list, so an object without renderers counts as culled unless the mode is
    // `AlwaysAnimate`.
    return std::ranges::none_of(renderers,
                                [](const Ref<Renderer>& renderer) { return renderer->IsActiveAndEnabled(); });
}

// Listed by layer, then by state within it. The references belong to the present playback, so
// fetch them again after a rebind.
std::vector<Ref<StateMachineBehaviour>> Animator::Behaviours() const {
    std::vector<Ref<StateMachineBehaviour>> all;
    if (m_playback)
        for (const AnimatorPlayback::Layer& layer : m_playback->layers)
            for (const AnimatorPlayback::State& state : layer.states)
                all.insert(all.end(), state.behaviours.begin(), state.behaviours.end());
    return all;
}

void Animator::SetExternalPose(std::span<const WeightedClip> samples) {
    // The samples are copied, so the caller's span may end after the call. Their times don't
    // advance by themselves; a moving pose needs a new call with new times. An empty span still
    // takes over from the controller.
    m_externalSamples.assign(samples.begin(), samples.end());
    m_external = true;
}

// The external mixer is kept, so switching back and forth doesn't build it again.
void Animator::ClearExternalPose() {
    m_externalSamples.clear();
    m_external = false;
}

void Animator::OnEnable() {
    static const bool subscribed = (FrameLoop::Subscribe(FrameStage::Animation, Action<>([] {
                                                             // Walked over a copy: a step may enable or disable
                                                             // animators.
                                                             static std::vector<Animator*> snapshot;
                                                             snapshot = Running();
                                                             // An animator disabled earlier in this walk is still
                                                             // in the copy, and the check below skips it. One
                                                             // enabled meanwhile waits for the next pass.
                                                             for (Animator* animator : snapshot)
                                                                 if (animator->IsActiveAndEnabled())
                                                                     animator->Step(Time::DeltaTime());
                                                         })),
                                    true);
    (void)subscribed;
    // Binds only when nothing is bound yet; an existing playback goes on as `OnDisable` left it,
    // reset or kept.
    if (!m_playback && m_controller)
        Rebind();
    Running().push_back(this);
}

void Animator::OnDisable() {
    std::erase(Running(), this);
    // Resetting here and not on enabling means that parameters set while the animator is disabled
    // are still there when it is enabled again.
    if (!keepAnimatorStateOnDisable && m_playback)
        m_playback->Reset();
}

// The playback was built with a reference to this animator, so it is let go here, as is the mixer
// made for the scene object. Later reads find no playback and give defaults.
void Animator::OnDestroy() {
    m_playback.reset();
    m_externalMixer.reset();
}

}  // namespace velk
