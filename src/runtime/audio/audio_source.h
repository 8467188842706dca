#pragma once

#include "runtime/audio/event_instance.h"
#include "runtime/scene/component.h"

namespace velk {

class AudioClip;

/// Plays one clip on the master bus, heard in the middle whatever its place. Enabling it plays the clip when
/// `playOnAwake` is set; disabling it stops the clip. The fields take effect at the next update.
class AudioSource final : public Component {
public:
    Ref<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;

    /// From the beginning; nothing without a clip or without an audio system.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;

    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    EventInstance m_instance;
};

}  // namespace velk
