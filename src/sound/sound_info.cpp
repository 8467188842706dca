/*
 * Fills, controls and resets the pooled record of one sound request. The setters store the
 * request, and `Stop`, `Pause` and `IsPlaying` act on the event instance attached later through
 * `SetEvent`.
 */
#include "sound/sound_info.h"

#include "runtime/scene/transform.h"

namespace velk {

bool SoundInfo::IsPlaying() const {
    // An invalid instance reads as stopped.
    const PlaybackState state = soundEvent.GetPlaybackState();
    return state != PlaybackState::STOPPED && state != PlaybackState::STOPPING;
}

void SoundInfo::SetBaseData(SoundType type, std::string_view eventPath, std::string_view bankName, float volume,
                            bool ismutex) {
    // Assigned, so that a pooled record keeps its buffers.
    mType = type;
    mEventPath.assign(eventPath);
    mBankName.assign(bankName);
    mVolume = volume;
    mIsMutex = ismutex;
}

void SoundInfo::SetParamInfoData(std::string_view paramName, float paramVolue) {
    mParamName.assign(paramName);
    mParamValue = paramVolue;
}

void SoundInfo::Set3DInfoData(const Ref<Transform>& tran, float maxDic, float minDic) {
    mTransform = tran;
    mMinDist = minDic;
    mMaxDist = maxDic;
}

void SoundInfo::Stop() {
    // A record may have no instance yet, or have lost it to `Release`; stopping it then does
    // nothing.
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
    // The instance is given back before the handle is replaced by an empty one, after which `Stop`
    // and `Pause` find nothing to act on.
    soundEvent.Release();
    soundEvent = {};
    // The string belongs to the manager's cache, so only the pointer is dropped.
    mLowerPath = nullptr;
}

}  // namespace velk
