/*
 * Describes one sound and controls its soundEvent: setters store the data, while playback calls do
 * nothing without a valid event.
 */
#include "input_camera_audio/audio/sound_info.h"

#include "runtime/scene/transform.h"

namespace velk {

bool SoundInfo::IsPlaying() const {
    if (!soundEvent.IsValid())
        return false;
    const PlaybackState state = soundEvent.GetPlaybackState();
    // A sound that is fading out after Stop is in STOPPING and already counts as not playing.
    return state != PlaybackState::STOPPED && state != PlaybackState::STOPPING;
}

void SoundInfo::SetBaseData(SoundType type, std::string eventPath, std::string bankName, float volume, bool ismutex) {
    mType = type;
    mEventPath = std::move(eventPath);
    mBankName = std::move(bankName);
    mVolume = volume;
    mIsMutex = ismutex;
}

void SoundInfo::SetParamInfoData(std::string paramName, float paramVolue) {
    mParamName = std::move(paramName);
    mParamValue = paramVolue;
}

// Takes the largest distance before the smallest.
void SoundInfo::Set3DInfoData(const Ref<Transform>& tran, float maxDic, float minDic) {
    mTransform = tran;
    mMinDist = minDic;
    mMaxDist = maxDic;
}

void SoundInfo::Stop() {
    if (soundEvent.IsValid())
        soundEvent.Stop(StopMode::ALLOWFADEOUT);
}

void SoundInfo::Pause(bool pause) {
    if (soundEvent.IsValid())
        soundEvent.SetPaused(pause);
}

void SoundInfo::Release() {
    ID = 0;
    mType = SoundType::_None;
    mVolume = -1;
    mMinDist = -1;
    mMaxDist = -1;
    mTransform = {};
    mEventPath.clear();
    mParamName.clear();
    mParamValue = 0;
    mIsMutex = false;
    Params.clear();
    // Needs the handle, so it comes before the handle is replaced. Nothing here asks for a fade;
    // that takes a Stop beforehand.
    soundEvent.Release();
    soundEvent = {};
}

}  // namespace velk
