/*
 * Registers the sound components with their fields and runs three kinds: a delayed table sound, a
 * clip loaded by name, and an emitter driven by object events. `UISound` and `SoundEventEmitter`
 * play through `SoundMod` by voice number, while `AudioClipLoader` feeds an `AudioSource`
 * directly. The emitter keeps the id of its last non-music sound, so that the next play or a stop
 * can end it.
 */
#include "sound/sound_components.h"

#include "app/time/timer_mod.h"
#include "base/reflection/describe.h"
#include "config/tables/actors/conf_voice.h"
#include "engine/core/zoe_root.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_source.h"
#include "runtime/scene/scene_object.h"
#include "sound/audio_mgr.h"
#include "sound/sound_mod.h"

namespace velk {

VELK_REGISTER_TYPE(Audio3DDistansance, "Audio3DDistansance")
    .Base<Component>()
    .Field("MinDistance", &Audio3DDistansance::MinDistance)
    .Field("MaxDistance", &Audio3DDistansance::MaxDistance);
VELK_REGISTER_TYPE(UISound, "UISound")
    .Base<Component>()
    .Field("SoundPath", &UISound::SoundPath)
    .Field("SoundSn", &UISound::SoundSn)
    .Field("SoundDelay", &UISound::SoundDelay);
VELK_REGISTER_TYPE(AudioClipLoader, "AudioClipLoader").Base<Component>().Field("mResName", &AudioClipLoader::mResName);
VELK_REGISTER_TYPE(SoundEventEmitter, "SoundEventEmitter")
    .Base<Component>()
    .Field("VoiceSn", &SoundEventEmitter::VoiceSn)
    .Field("BankName", &SoundEventEmitter::BankName)
    .Field("Event", &SoundEventEmitter::Event)
    .Field("TriggerOnce", &SoundEventEmitter::TriggerOnce);
VELK_REGISTER_TYPE(AudioEmitter, "AudioEmitter").Base<SoundEventEmitter>();

// UISound ----------------------------------------------------------------------------------------------------------

void UISound::OnEnable() {
    if (SoundSn <= 0)
        return;
    // Bound to the component, so that enabling again re-arms the same timer.
    TimerMod::SetTimeout({this, &UISound::Play}, SoundDelay, false, true);
}

void UISound::Play() {
    ZoEGame::SoundMod::Inst().PlaySound(SoundSn, {}, 0, -1);
}

// AudioClipLoader --------------------------------------------------------------------------------------------------

void AudioClipLoader::OnCreate() {
    // A source set beforehand through `SetAudioSource` is kept.
    if (!mAudioSource)
        mAudioSource = GetSceneObject()->AddComponent<AudioSource>();
}

void AudioClipLoader::LoadSound() {
    if (mResName.empty() || !mAudioSource)
        return;
    if (ZoEngine::IResLoader* held = std::exchange(resLoader, nullptr))
        held->Release();
    resLoader = ZoEngine::ZoERoot::ResMgr().LoadAssetAsync(
        mResName, TypeOf<AudioClip>(), {this, &AudioClipLoader::OnLoaded}, ZoEngine::LoadPriority::PostLoad);
}

void AudioClipLoader::OnLoaded(const std::string& /*name*/, const Ref<Object>& asset) {
    // The source may have gone while the clip was loading. The loader then has nothing to feed and
    // destroys itself, so nothing may touch its members afterwards.
    if (!mAudioSource) {
        DestroyNow(Ref<Object>(this));
        return;
    }
    clip = asset.As<AudioClip>();
    mAudioSource->clip = clip;
    // The clip arrives after the source was set up, so `playOnAwake` is honoured here, and only
    // while this component is active.
    if (mAudioSource->playOnAwake && IsActiveAndEnabled())
        mAudioSource->Play();
}

void AudioClipLoader::OnDestroy() {
    if (ZoEngine::IResLoader* held = std::exchange(resLoader, nullptr))
        held->Release();
}

// SoundEventEmitter ------------------------------------------------------------------------------------------------

void SoundEventEmitter::HandleGameEvent(EmitterTrigger trigger) {
    // Two separate tests: if both events are set to the same trigger, the sound is started and
    // then stopped.
    if (trigger == PlayEvent)
        PlayD();
    if (trigger == StopEvent)
        StopD();
}

void SoundEventEmitter::OnDestroy() {
    // Destruction is passed on as a trigger, which is what stops the sound under the default
    // `StopEvent`. While the application quits it is skipped.
    if (!isQuitting)
        HandleGameEvent(EmitterTrigger::ObjectDestroy);
}

void SoundEventEmitter::PlayD() {
    // `Event` only decides whether anything plays; the sound itself comes from the row of
    // `VoiceSn`.
    if ((TriggerOnce && hasTriggered) || Event.empty())
        return;
    if (const ZoEGame::ConfVoice::Ptr row = ZoEGame::ConfVoice::Get(VoiceSn)) {
        if (row->type == 1) {
            ZoEGame::SoundMod::Inst().PlayTempBgm(VoiceSn);
        } else {
            // The last sound is stopped first, because its id is about to be overwritten and could
            // not be stopped afterwards.
            AudioMgr::Inst().StopSound(soundInfo);
            soundInfo = ZoEGame::SoundMod::Inst().PlaySound(VoiceSn, GetTransform(), 0, -1);
        }
    }
    // Set even when the table has no such row, so a `TriggerOnce` emitter doesn't try again.
    hasTriggered = true;
}

void SoundEventEmitter::StopD() {
    AudioMgr::Inst().StopSound(soundInfo);
}

}  // namespace velk
