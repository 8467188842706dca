/*
 * Plays named clips on the object's transforms, blending them by weight. Frame-stage code steps
 * the components listed in `Running`. A step advances the enabled entries' times and fades, then
 * poses through the mixer, then switches off finished states, and sends clip events last. `Play`
 * and `CrossFade` only set up an entry's state and fade, so they show at the next step or
 * `Sample`. The clips set in the public fields become entries through `AddAuthored`, which must
 * run before a lookup by name can find them.
 */
#include "runtime/animation/animation.h"

#include <algorithm>

#include "base/reflection/describe.h"
#include "runtime/animation/clip_events.h"
#include "runtime/animation/pose_mixer.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"

namespace velk {
namespace {

std::vector<Animation*>& Running() {
    static std::vector<Animation*> running;
    return running;
}

}  // namespace

// The public `AnimationState` together with the fade bookkeeping that callers can't reach. `fresh`
// stays true from a start until the first step that has a clip to report to `ClipEvents::Fire`.
struct Animation::Entry {
    AnimationState state;
    float fadeTarget = 1;
    /// Weight a second; 0 while it doesn't fade.
    float fadeSpeed = 0;
    bool fresh = true;
};

VELK_REGISTER_TYPE(Animation, "Animation");

void Animation::Describe(TypeBuilder<Animation>& type) {
    type.Base<Component>()
        .Field("clip", &Animation::clip)
        .Field("clips", &Animation::clips)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("wrapMode", &Animation::wrapMode);
}

// Since `time` is unwrapped, the result can pass 1: 3 seconds into a 2 second clip gives 1.5. A
// missing or empty clip gives 0 rather than a division by zero.
float AnimationState::NormalizedTime() const {
    const float length = Length();
    return length > 0 ? time / length : 0;
}

Animation::Animation() = default;

// Defined here because the header only forward-declares `Entry` and `PoseMixer`, and `unique_ptr`
// needs the complete types to delete them.
Animation::~Animation() = default;

void Animation::AddClip(Ref<AnimationClip> source, std::string name) {
    // A replacement swaps only the clip; time, weight, fade and whether it plays carry over to the
    // new one.
    if (Entry* found = Find(name)) {
        found->state.clip = std::move(source);
        return;
    }
    // Entries live on the heap one by one, so pointers handed out by `GetState` stay good when
    // `m_entries` grows.
    auto entry = std::make_unique<Entry>();
    entry->state.name = std::move(name);
    entry->state.clip = std::move(source);
    m_entries.push_back(std::move(entry));
}

// Frees the entry, and with it the state behind earlier `GetState` pointers. A clip still set in
// `clip` or `clips` is entered again when `AddAuthored` next runs.
void Animation::RemoveClip(std::string_view name) {
    std::erase_if(m_entries, [&](const std::unique_ptr<Entry>& entry) { return entry->state.name == name; });
}

Animation::Entry* Animation::Find(std::string_view name) const {
    for (const std::unique_ptr<Entry>& entry : m_entries)
        if (entry->state.name == name)
            return entry.get();
    return nullptr;
}

// Can run repeatedly: a name that already has an entry is left alone. So a clip given through
// `AddClip` wins over an authored one of the same name, `clip` wins over `clips`, and the earlier
// of two equal names in `clips` wins.
void Animation::AddAuthored() {
    for (const Ref<AnimationClip>& authored : {clip})
        if (authored && !Find(authored->Name()))
            AddClip(authored, authored->Name());
    for (const Ref<AnimationClip>& authored : clips)
        if (authored && !Find(authored->Name()))
            AddClip(authored, authored->Name());
}

AnimationState* Animation::GetState(std::string_view name) {
    AddAuthored();
    Entry* entry = Find(name);
    return entry ? &entry->state : nullptr;
}

// Being const, this can't add authored clips, so it finds only those entered by an earlier call or
// by enabling.
const AnimationState* Animation::GetState(std::string_view name) const {
    const Entry* entry = Find(name);
    return entry ? &entry->state : nullptr;
}

// The first setting that isn't `Default` decides, from state to component to clip. With the state
// at `Default`, the component at `Loop` and the clip at `Once`, the result is `Loop`. It can still
// return `Default`, when the clip itself says so.
AnimationWrapMode Animation::WrapOf(const AnimationState& state) const {
    if (state.wrapMode != AnimationWrapMode::Default)
        return state.wrapMode;
    if (wrapMode != AnimationWrapMode::Default)
        return wrapMode;
    return state.clip ? state.clip->wrapMode : AnimationWrapMode::Once;
}

bool Animation::Play() {
    return clip && Play(clip->Name());
}

bool Animation::Play(std::string_view name) {
    AddAuthored();
    Entry* played = Find(name);
    if (!played)
        return false;
    for (const std::unique_ptr<Entry>& entry : m_entries)
        if (entry.get() != played) {
            entry->state.enabled = false;
            entry->state.weight = 0;
        }
    // A state that is already playing keeps its time, so calling this each frame doesn't restart
    // it. Its weight still jumps to 1 and its fade ends below.
    if (!played->state.enabled) {
        played->state.time = 0;
        played->fresh = true;
    }
    played->state.enabled = true;
    played->state.weight = 1;
    played->fadeTarget = 1;
    played->fadeSpeed = 0;
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
    AddAuthored();
    Entry* faded = Find(name);
    if (!faded)
        return;
    // Written as a negation so that NaN also takes the immediate path, along with 0 and negative
    // lengths; the division below then has a positive divisor.
    if (!(fadeLength > 0)) {
        Play(name);
        return;
    }
    for (const std::unique_ptr<Entry>& entry : m_entries) {
        entry->fadeTarget = entry.get() == faded ? 1.0f : 0.0f;
        // A full swing from 0 to 1 takes `fadeLength`: with 0.5 seconds the speed is 2, so a step
        // of 0.1 seconds moves the weight by 0.2. A state that starts part way arrives sooner.
        entry->fadeSpeed = 1 / fadeLength;
    }
    // Only a stopped state starts from time 0 and weight 0. One that still plays, perhaps while
    // fading out, turns round from its present weight without a jump.
    if (!faded->state.enabled) {
        faded->state.enabled = true;
        faded->state.time = 0;
        faded->state.weight = 0;
        faded->fresh = true;
    }
}

// Writes no pose, so the transforms stay as the last sample left them.
void Animation::Stop() {
    for (const std::unique_ptr<Entry>& entry : m_entries) {
        entry->state.enabled = false;
        entry->state.time = 0;
    }
}

void Animation::Stop(std::string_view name) {
    if (Entry* entry = Find(name)) {
        entry->state.enabled = false;
        entry->state.time = 0;
    }
}

bool Animation::IsPlaying() const {
    return std::ranges::any_of(m_entries, [](const std::unique_ptr<Entry>& entry) { return entry->state.enabled; });
}

bool Animation::IsPlaying(std::string_view name) const {
    const Entry* entry = Find(name);
    return entry && entry->state.enabled;
}

// Poses from the states as they stand: no time advances and no events are sent. The mixer is made
// on first use and kept for later frames.
void Animation::Sample() {
    if (!m_mixer)
        m_mixer = std::make_unique<PoseMixer>(*GetSceneObject());
    m_mixer->BeginLayer();
    for (const std::unique_ptr<Entry>& entry : m_entries) {
        const AnimationState& state = entry->state;
        // Wrapping is applied only to the value handed to the mixer; `state.time` stays unwrapped,
        // which the end test and the event range in `Step` rely on.
        if (state.enabled && state.clip)
            m_mixer->AddClip(*state.clip, AnimationClip::WrapTime(state.time, state.Length(), WrapOf(state)),
                             state.weight);
    }
    m_mixer->EndLayer(1, false, nullptr);
    m_mixer->Apply(false);
}

void Animation::Step(float deltaTime) {
    // Events are sent after the pose; a handler may change the states, so they are gathered first.
    struct Crossing {
        // A counted reference, so the clip outlives a handler that removes its entry.
        Ref<AnimationClip> clip;
        float from, to;
        bool loop, fresh;
    };
    static std::vector<Crossing> crossings;
    crossings.clear();

    for (const std::unique_ptr<Entry>& entry : m_entries) {
        AnimationState& state = entry->state;
        if (!state.enabled)
            continue;
        const float from = state.time;
        state.time += deltaTime * state.speed;
        if (entry->fadeSpeed > 0) {
            const float step = entry->fadeSpeed * deltaTime;
            // `min` and `max` stop exactly at the target, which makes the equality test below
            // reliable: from 0.9 a step of 0.2 towards 1 gives 1, not 1.1.
            state.weight = entry->fadeTarget > state.weight ? std::min(state.weight + step, entry->fadeTarget)
                                                            : std::max(state.weight - step, entry->fadeTarget);
            if (state.weight == entry->fadeTarget)
                entry->fadeSpeed = 0;
        }
        const AnimationWrapMode mode = WrapOf(state);
        const bool loop = mode == AnimationWrapMode::Loop || mode == AnimationWrapMode::PingPong;
        if (state.clip)
            crossings.push_back({state.clip, from, state.time, loop, std::exchange(entry->fresh, false)});
    }
    // Comes before the end test so that a clip running out in this step still writes its last
    // pose: at 2.1 seconds of a 2 second `Once` clip, the time is held at 2.
    Sample();
    for (const std::unique_ptr<Entry>& entry : m_entries) {
        AnimationState& state = entry->state;
        const AnimationWrapMode mode = WrapOf(state);
        // `Default` left over from `WrapOf` means that neither state, component nor clip chose a
        // mode, and it ends as `Once` does. `ClampForever` isn't listed, so it stays enabled and
        // goes on writing its held pose.
        const bool ends = mode == AnimationWrapMode::Once || mode == AnimationWrapMode::Default;
        if (state.enabled &&
            ((ends && state.time >= state.Length()) || (entry->fadeTarget == 0 && state.weight == 0))) {
            state.enabled = false;
            state.time = 0;
        }
    }
    for (const Crossing& crossing : crossings)
        ClipEvents::Fire(*crossing.clip, *GetSceneObject(), crossing.from, crossing.to, crossing.loop, crossing.fresh);
}

void Animation::OnEnable() {
    // A function's static is initialised once, so the first component enabled subscribes for all
    // of them.
    static const bool subscribed =
        (FrameLoop::Subscribe(FrameStage::Animation, Action<>([] {
                                  static std::vector<Animation*> snapshot;
                                  // Copied because event handlers may enable or disable
                                  // components, which changes `Running` during the walk. One
                                  // enabled meanwhile isn't in the copy and waits for the next
                                  // pass.
                                  snapshot = Running();
                                  for (Animation* animation : snapshot)
                                      if (animation->IsActiveAndEnabled() && animation->IsPlaying())
                                          animation->Step(Time::DeltaTime());
                              })),
         true);
    (void)subscribed;
    AddAuthored();
    Running().push_back(this);
    if (playAutomatically)
        Play();
}

// Stopping sets the times back to 0, so enabling again doesn't resume where the clips were.
void Animation::OnDisable() {
    std::erase(Running(), this);
    Stop();
}

void Animation::OnDestroy() {
    m_mixer.reset();
}

}  // namespace velk
