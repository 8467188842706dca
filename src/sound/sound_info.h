#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/audio/event_instance.h"
#include "runtime/scene/ref.h"

namespace velk {

class Transform;

/// The channel of a sound: music is `_BGM`, every other type is an effect.
enum class SoundType { _None = 0, _BGM = 1, _2D = 2, _3D = 3 };

/// One request to the audio manager: which event of which bank, how loud, where. Records are pooled by
/// `AudioFactory` and shared, because callers may still read one after it went back to the pool. Main thread only.
class SoundInfo {
public:
    using Ptr = std::shared_ptr<SoundInfo>;

    /// The instance exists and neither has stopped nor is fading out.
    bool IsPlaying() const;
    /// It has a type and an event path.
    bool IsValid() const { return mType != SoundType::_None && !mEventPath.empty(); }

    void SetId(std::int64_t id) { ID = id; }
    void SetBaseData(SoundType type, std::string_view eventPath, std::string_view bankName, float volume, bool ismutex);
    void SetParamInfoData(std::string_view paramName, float paramVolue);
    void SetParamInfoData(std::vector<EventParameter> paramList) { Params = std::move(paramList); }
    /// Note the order: the maximum distance comes first.
    void Set3DInfoData(const Ref<Transform>& tran, float maxDic, float minDic);
    void SetEvent(const EventInstance& instance) { soundEvent = instance; }
    /// Lets the event fade out.
    void Stop();
    void Pause(bool pause);
    /// Makes it ready for the pool; the bank name stays, so that a late reader can still give the bank back.
    void Release();

    /// 0 while it lies in the pool.
    std::int64_t ID = 0;
    /// "event:/" and the event's path, used exactly as given.
    std::string mEventPath;
    /// With or without ".bank".
    std::string mBankName;
    /// Percent of the channel's volume; 0 or less means the channel's volume.
    float mVolume = -1;
    SoundType mType = SoundType::_None;
    /// Starting it first stops the sounds of the same event path.
    bool mIsMutex = false;
    std::string mParamName;
    float mParamValue = 0;
    /// 0 or less means the manager's default.
    float mMinDist = -1;
    float mMaxDist = -1;
    /// What a 3D sound follows.
    Ref<Transform> mTransform;
    std::vector<EventParameter> Params;
    EventInstance soundEvent;
    /// The event path in lower case, from the manager's cache, once the instance exists; null before.
    const std::string* mLowerPath = nullptr;
};

}  // namespace velk
