#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/containers/ordered_map.h"
#include "base/containers/ordered_set.h"
#include "runtime/scene/ref.h"
#include "sound/sound_info.h"
#include "sound/sound_table.h"

namespace velk {

class SoundListener;
class Transform;

/// The game's sounds over the audio system: each request (`SoundInfo`) is registered under its sound id, holds one
/// reference on its bank, starts at once when the bank is loaded or waits until the bank runtime reports it, follows
/// the music and effect switches and volumes, and is released with its bank reference once it has ended. The
/// player's settings live in the preference store. Main thread only.
class AudioMgr {
public:
    static constexpr std::string_view BANK_EXTENSION = ".bank";

    /// Made and initialised on first use.
    static AudioMgr& Inst();

    /// Reads the settings not read yet and takes the bank runtime's load and release reports.
    void Init();

    bool BGMToggle() const { return mBGMToggle == 1; }
    bool SFXToggle() const { return mSFXToggle == 1; }
    /// A change is applied to the started sounds of the channel; no preference is written here.
    void SetBGMToggle(bool value);
    void SetSFXToggle(bool value);
    float BGMVolume() const { return mBGMVolume; }
    float SFXVolume() const { return mSFXVolume; }
    /// Clamped to 0..1, stored in the preferences and applied while the channel is on.
    void SetBGMVolume(float value);
    void SetSFXVolume(float value);
    /// Only stored and reported.
    bool IsMute() const { return mIsMute == 1; }
    void SetIsMute(bool value);

    void Init3DDis(int min, int max);
    /// Hears from the transform's object from now on; a listener elsewhere is left in place.
    void AddListener(const Ref<Transform>& transform);

    /// True makes the started music (effects) audible at their volumes, false silent.
    void SetBGMVolume(bool isMute);
    void SetSFXVolume(bool isMute);
    void TogStopBGMSoundsD(bool isStop) { SetBGMVolume(isStop); }
    void TogStopSFXSoundsD(bool isStop) { SetSFXVolume(isStop); }
    /// The volume of a sound of `type` whose own volume is `vol` percent (0 or less: the channel's).
    float CheckVolumeD(SoundType type, float vol) const;

    /// Registers a filled request; false refuses it and the caller keeps the record. May throw `BankLoadException`.
    bool PlaySound(const SoundInfo::Ptr& info);
    /// Stops and releases the request now. Ids of 0 or less are ignored.
    void StopSound(std::int64_t id);
    /// Drops the waiting requests of exactly `path` and fades out the playing ones whose path contains it, ignoring
    /// case. The bank and transform are not used.
    void StopSound(std::string_view path, std::string_view bankName, const Ref<Transform>& tran);
    void StopSoundByType(SoundType type);
    /// Forgets every request, stopping those that play; no record goes back to the pool and no bank is unloaded.
    void StopSoundAll();
    /// `StopSoundAll`, then the bank runtime's `Clear`.
    void ReleaseAllEvents();
    void SetPause(bool isPause);
    /// Whether a waiting request of exactly this path is registered.
    bool IsPlay(std::string_view path) const;
    /// Whether requests wait for the bank.
    bool IsLoadBank(std::string_view bankName) const { return WaitingRequestCount(bankName) > 0; }
    /// The registered requests that wait for the bank, each counted once.
    int WaitingRequestCount(std::string_view bankName) const;
    /// Null when the id is not registered.
    SoundInfo::Ptr GetSoundById(std::int64_t id) const;
    /// Releases the requests that have ended; the sound module runs it every 0.1 s.
    void Update();
    /// With ".bank" appended when missing; one reference taken or given back.
    void LoadBank(std::string_view bankName);
    void UnloadBank(std::string_view bankName);

    bool CheckEventPathValid(std::string_view eventPath, std::string_view bankName) const;
    bool CheckEventAndTryLoadBank(std::string_view eventPath, std::string_view bankName, bool& bankLoadFinish) const;
    void OnLoadSound(const SoundInfo::Ptr& info);
    bool OnPlaySound(const SoundInfo::Ptr& info);
    void Set3DInfo(const SoundInfo::Ptr& info);
    void RemoveSoundInfo(const SoundInfo::Ptr& info);
    void RemoveSoundById(std::int64_t id);
    void RemoveWaitListByPath(std::string_view path, std::string_view bank);
    void RemoveWaitListByType(SoundType type);
    void LoadBankCallback(const std::string& bank);
    void UnloadBankCallback(const std::string& bank);
    /// ASCII capitals to lower case, remembered per text.
    const std::string& GetToLower(std::string_view s);

    /// The area type that the area ambience published last; 0 for none.
    float CurFootAreaType = 0;
    Ref<SoundListener> AudioListener;
    const std::vector<std::int64_t>& useIdList() const { return m_useIdList; }
    const SoundTable& id2SoundInfo() const { return m_id2SoundInfo; }

private:
    AudioMgr() = default;

    /// `RemoveSoundInfo`; with `vacate` its entry is only emptied, for the sweep to compact.
    void ReleaseSoundInfo(const SoundInfo::Ptr& info, bool vacate);
    void ApplyChannel(bool music, bool audible);
    float& VolumeOf(bool music) { return music ? mBGMVolume : mSFXVolume; }
    void SetChannelVolume(bool music, float value);
    void SetToggle(bool music, bool value);
    /// Takes the event paths waiting for a bank (given with or without ".bank") out of the waiting lists.
    OrderedSet<std::string> TakeWaitingPaths(std::string_view bank);
    /// Takes the ids waiting on one event path out of the waiting lists.
    std::vector<std::int64_t> TakeWaitingIds(std::string_view path);

    int mBGMToggle = -1;
    int mSFXToggle = -1;
    float mBGMVolume = -1;
    float mSFXVolume = -1;
    int mIsMute = -1;
    float mDefltMinDist = 4;
    float mDefltMaxDist = 15;
    std::vector<std::int64_t> m_useIdList;
    SoundTable m_id2SoundInfo;
    /// Requests waiting for their bank, by event path.
    OrderedMap<std::string, std::vector<std::int64_t>> event2SoundId;
    /// By bank name with ".bank", so that a load report matches whichever way the request named the bank.
    OrderedMap<std::string, OrderedSet<std::string>> bank2EventPath;
    OrderedMap<std::string, std::string> hadCache;
};

}  // namespace velk
