#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "runtime/animation/animation_clip.h"
#include "runtime/scene/component.h"

namespace velk {

class PoseMixer;

/// One clip of an `Animation`, with where it stands.
struct AnimationState {
    std::string name;
    Ref<AnimationClip> clip;
    /// In seconds, unwrapped.
    float time = 0;
    float speed = 1;
    /// Its share of the pose; a cross-fade moves it.
    float weight = 0;
    /// Playing.
    bool enabled = false;
    /// `Default` takes the clip's.
    AnimationWrapMode wrapMode = AnimationWrapMode::Default;

    float Length() const { return clip ? clip->Length() : 0; }
    float NormalizedTime() const;
    void SetNormalizedTime(float normalizedTime) { time = normalizedTime * Length(); }
};

/// Plays clips by name on the transforms below its object, one at a time or cross-fading, with the animators'
/// step of the frame. Events of the clips are sent as by `Animator`. Main thread only.
class Animation final : public Component {
public:
    Animation();
    ~Animation() override;

    /// Adds or replaces the clip under `name`.
    void AddClip(Ref<AnimationClip> clip, std::string name);
    void RemoveClip(std::string_view name);
    int GetClipCount() const { return static_cast<int>(m_entries.size()); }
    /// Null when there is none. Good until that clip is removed.
    AnimationState* GetState(std::string_view name);
    const AnimationState* GetState(std::string_view name) const;

    /// `clip`, under its own name. False when there is none.
    bool Play();
    /// Stops the others and plays `name` from its start, unless it is playing already. False when there is none.
    bool Play(std::string_view name);
    /// Fades `name` in and the others out over `fadeLength` seconds.
    void CrossFade(std::string_view name, float fadeLength = 0.3f);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    /// Writes the present pose now.
    void Sample();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<Animation>& type);

    /// The default clip, played on enabling when `playAutomatically`; added under its own name.
    Ref<AnimationClip> clip;
    bool playAutomatically = true;
    /// For states whose own is `Default`; `Default` here takes the clip's.
    AnimationWrapMode wrapMode = AnimationWrapMode::Default;

    /// Also played by name; added on enabling.
    std::vector<Ref<AnimationClip>> clips;

private:
    struct Entry;

    void Step(float deltaTime);
    void AddAuthored();
    Entry* Find(std::string_view name) const;
    AnimationWrapMode WrapOf(const AnimationState& state) const;

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::unique_ptr<PoseMixer> m_mixer;
};

}  // namespace velk
