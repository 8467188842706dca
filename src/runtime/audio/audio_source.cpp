/*
 * Drives one clip instance of the audio engine from a component's fields and life cycle. `Play`
 * makes or reuses the instance, `OnUpdate` copies the fields into it, and disabling stops it while
 * keeping it for the next `Play`. Destroying the component releases it.
 */
#include "runtime/audio/audio_source.h"

#include "base/reflection/describe.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_engine.h"

namespace velk {

VELK_REGISTER_TYPE(AudioSource, "AudioSource")
    .Base<Component>()
    .Field("clip", &AudioSource::clip)
    .Field("volume", &AudioSource::volume)
    .Field("pitch", &AudioSource::pitch)
    .Field("loop", &AudioSource::loop)
    .Field("playOnAwake", &AudioSource::playOnAwake)
    .Field("mute", &AudioSource::mute);

void AudioSource::Play() {
    AudioEngine& engine = AudioSystemAccess::Engine();
    if (!clip || !engine.IsValid())
        return;
    const AudioEngine::Instance* playing = engine.GetInstance(AudioSystemAccess::Id(m_instance));
    // The same clip keeps its instance, so playing again restarts that one instead of laying a
    // second over it. A changed clip or an id that no longer resolves needs a new instance.
    if (!playing || playing->clip != clip->Sound()) {
        m_instance.Release();
        m_instance = AudioSystemAccess::MakeInstance(engine.CreateClipInstance(clip->Sound()));
    }
    // Copies the fields before the start, so that the first moment heard already has the right
    // volume, pitch and loop.
    OnUpdate();
    // A pause outlives `Stop` on a kept instance, so it is lifted here.
    m_instance.SetPaused(false);
    m_instance.Start();
}

void AudioSource::Stop() {
    m_instance.Stop(StopMode::IMMEDIATE);
}

void AudioSource::Pause() {
    m_instance.SetPaused(true);
}

void AudioSource::UnPause() {
    m_instance.SetPaused(false);
}

bool AudioSource::IsPlaying() const {
    // Only `STOPPED` is ruled out, so an instance that is starting or fading out counts as
    // playing.
    return m_instance.GetPlaybackState() != PlaybackState::STOPPED && !m_instance.GetPaused();
}

void AudioSource::OnEnable() {
    if (playOnAwake)
        Play();
}

void AudioSource::OnUpdate() {
    if (AudioEngine::Instance* instance = AudioSystemAccess::Engine().GetInstance(AudioSystemAccess::Id(m_instance)))
        instance->loop = loop;
    m_instance.SetVolume(mute ? 0 : volume);
    m_instance.SetPitch(pitch);
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    m_instance.Release();
}

}  // namespace velk
