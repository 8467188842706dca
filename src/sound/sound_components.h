#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/audio/event_emitter.h"
#include "runtime/scene/component.h"

namespace velk {

class AudioClip;
class AudioSource;

namespace ZoEngine {
class IResLoader;
}

/// Per-object 3D distances; nothing reads them yet.
class Audio3DDistansance final : public Component {
public:
    float MinDistance = -1;
    float MaxDistance = -1;
};

/// Plays a row of the Voice table, `SoundDelay` seconds after its object is enabled; enabling it again before then
/// starts the wait afresh.
class UISound final : public Component {
public:
    std::string SoundPath;
    int SoundSn = -1;
    float SoundDelay = 0;

private:
    void OnEnable() override;
    void Play();
};

/// Feeds the engine audio source on its object with a clip loaded by name.
class AudioClipLoader final : public Component {
public:
    const std::string& ResName() const { return mResName; }
    void SetResName(std::string name) { mResName = std::move(name); }
    const Ref<AudioSource>& GetAudioSource() const { return mAudioSource; }
    void SetAudioSource(const Ref<AudioSource>& source) { mAudioSource = source; }
    /// Loads `ResName`, giving the last clip back; nothing without a name or a source.
    void LoadSound();

    std::string mResName;
    Ref<AudioSource> mAudioSource;
    Ref<AudioClip> clip;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnLoaded(const std::string& name, const Ref<Object>& asset);

    ZoEngine::IResLoader* resLoader = nullptr;
};

/// Plays a row of the Voice table when its object starts (or at `PlayEvent`), and stops it at `StopEvent`: music
/// rows as temporary music, others in 3D at the object.
class SoundEventEmitter : public AudioEventHandler {
public:
    int VoiceSn = 0;
    std::string BankName;
    /// Must not be empty for the emitter to play.
    std::string Event;
    EmitterTrigger PlayEvent = EmitterTrigger::ObjectStart;
    EmitterTrigger StopEvent = EmitterTrigger::ObjectDestroy;
    bool AllowFadeout = true;
    bool TriggerOnce = false;
    std::vector<EventParameter> Params;
    bool OverrideAttenuation = false;
    float OverrideMinDistance = -1;
    float OverrideMaxDistance = -1;
    bool hasTriggered = false;
    bool isQuitting = false;
    std::int64_t soundInfo = 0;

    void PlayD();
    void StopD();

protected:
    void HandleGameEvent(EmitterTrigger trigger) override;
    void OnAppQuit() override { isQuitting = true; }
    void OnDestroy() override;
};

/// The game's emitter under its own name.
class AudioEmitter final : public SoundEventEmitter {};

}  // namespace velk
