/*
 * Runs each sound request from registration to release. PlaySound enters it in m_id2SoundInfo and
 * takes a bank reference; then OnPlaySound starts it at once, or OnLoadSound parks its id by bank
 * and event path until LoadBankCallback starts it. Requests that got an instance are listed in
 * m_useIdList, which Update sweeps for stopped ones. ReleaseSoundInfo removes the table entry,
 * pools the record and gives the bank back. The id lists may hold ids whose entry is already gone,
 * so an id must be looked up in m_id2SoundInfo before use.
 */
#include "sound/audio_mgr.h"

#include <algorithm>

#include "app/support/d.h"
#include "runtime/audio/sound_listener.h"
#include "runtime/physics/rigidbody.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "runtime/system/preferences.h"
#include "sound/audio_factory.h"
#include "sound/bank_paths.h"
#include "sound/bank_runtime.h"

namespace velk {
namespace {

constexpr std::string_view BGM_TOGGLE = "BGMToggle";
constexpr std::string_view SFX_TOGGLE = "SFXToggle";
constexpr std::string_view BGM_VOLUME = "BGMVolume";
constexpr std::string_view SFX_VOLUME = "SFXVolume";
constexpr std::string_view IS_MUTE = "IsMute";

// Empty text counts as blank too, since all_of holds for an empty range.
bool IsBlank(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

bool IsMusic(SoundType type) {
    return type == SoundType::_BGM;
}

}  // namespace

// The object is not deleted, so the callbacks that Init hands to the bank runtime keep pointing at
// a live manager.
AudioMgr& AudioMgr::Inst() {
    static AudioMgr* const instance = [] {
        auto* made = new AudioMgr();
        made->Init();
        return made;
    }();
    return *instance;
}

void AudioMgr::Init() {
    const Preferences& prefs = Preferences::Global();
    // -1 marks a setting as not read yet, so another Init keeps values that were changed in the
    // meantime.
    if (mBGMToggle == -1)
        mBGMToggle = prefs.GetInt(BGM_TOGGLE, 1);
    if (mSFXToggle == -1)
        mSFXToggle = prefs.GetInt(SFX_TOGGLE, 1);
    if (mBGMVolume == -1)
        mBGMVolume = prefs.GetFloat(BGM_VOLUME, 1.0f);
    if (mSFXVolume == -1)
        mSFXVolume = prefs.GetFloat(SFX_VOLUME, 1.0f);
    if (mIsMute == -1)
        mIsMute = prefs.GetInt(IS_MUTE, 0);
    BankRuntime& runtime = BankRuntime::Instance();
    runtime.LoadedCallback = {this, &AudioMgr::LoadBankCallback};
    runtime.ReleaseCallback = {this, &AudioMgr::UnloadBankCallback};
}

// Settings ---------------------------------------------------------------------------------------------------------

void AudioMgr::SetToggle(bool music, bool value) {
    int& toggle = music ? mBGMToggle : mSFXToggle;
    if ((toggle == 1) == value)
        return;
    // The switch must be stored before ApplyChannel runs, because CheckVolumeD reads it and would
    // still give 0 when turning on.
    toggle = value ? 1 : 0;
    ApplyChannel(music, value);
}

void AudioMgr::SetBGMToggle(bool value) {
    SetToggle(true, value);
}

void AudioMgr::SetSFXToggle(bool value) {
    SetToggle(false, value);
}

void AudioMgr::SetChannelVolume(bool music, float value) {
    float& volume = VolumeOf(music);
    if (value == volume)
        return;
    // 1.4 is kept as 1 and -0.2 as 0. While the channel is off no instance is touched; the new
    // value is heard once the switch turns on and ApplyChannel recomputes the volumes.
    volume = value > 1 ? 1 : value <= 0 ? 0 : value;
    Preferences::Global().SetFloat(music ? BGM_VOLUME : SFX_VOLUME, volume);
    if (music ? BGMToggle() : SFXToggle())
        ApplyChannel(music, true);
}

void AudioMgr::SetBGMVolume(float value) {
    SetChannelVolume(true, value);
}

void AudioMgr::SetSFXVolume(float value) {
    SetChannelVolume(false, value);
}

void AudioMgr::SetIsMute(bool value) {
    if (IsMute() == value)
        return;
    mIsMute = value ? 1 : 0;
    Preferences::Global().SetInt(IS_MUTE, mIsMute);
}

void AudioMgr::Init3DDis(int min, int max) {
    mDefltMinDist = static_cast<float>(min);
    mDefltMaxDist = static_cast<float>(max);
}

void AudioMgr::AddListener(const Ref<Transform>& transform) {
    if (!transform || (AudioListener && AudioListener->GetTransform() == transform))
        return;
    AudioListener = transform->GetSceneObject()->GetOrAddComponent<SoundListener>();
}

// Only the instances change, not the stored switch; with the switch off, true still leaves them
// silent because CheckVolumeD returns 0.
void AudioMgr::SetBGMVolume(bool isMute) {
    ApplyChannel(true, isMute);
}

void AudioMgr::SetSFXVolume(bool isMute) {
    ApplyChannel(false, isMute);
}

void AudioMgr::ApplyChannel(bool music, bool audible) {
    for (auto id = m_useIdList.rbegin(); id != m_useIdList.rend(); ++id) {
        const SoundInfo::Ptr* info = m_id2SoundInfo.TryGet(*id);
        // Passes over ids already released, sounds that do not play and the other channel; every
        // type but _BGM belongs to the effects.
        if (!info || !(*info)->IsPlaying() || IsMusic((*info)->mType) != music)
            continue;
        (*info)->soundEvent.SetVolume(audible ? CheckVolumeD((*info)->mType, (*info)->mVolume) : 0);
    }
}

float AudioMgr::CheckVolumeD(SoundType type, float vol) const {
    const bool music = IsMusic(type);
    if ((music ? mBGMToggle : mSFXToggle) != 1)
        return 0;
    const float channel = music ? mBGMVolume : mSFXVolume;
    if (vol <= 0)
        return channel;
    // A channel at 0.5 with vol 80 gives 0.4, and vol 300 would give 1.5 and is clamped to 1. A
    // vol of 0 has already returned the plain 0.5.
    return std::clamp(channel * vol / 100, 0.0f, 1.0f);
}

// Requests ---------------------------------------------------------------------------------------------------------

bool AudioMgr::CheckEventPathValid(std::string_view eventPath, std::string_view bankName) const {
    if (IsBlank(eventPath)) {
        D::error("[AudioMgr] 播放声音为空");
        D::error("[AUDIOMGR] path error! eventPath = " + std::string(eventPath) +
                 "   bankName = " + std::string(bankName));
        return false;
    }
    if (IsBlank(bankName)) {
        D::error("[AUDIOMGR] path error! eventPath = " + std::string(eventPath) +
                 "   bankName = " + std::string(bankName));
        return false;
    }
    return true;
}

// Loads nothing itself: bankLoadFinish reports the state found, while the result says only whether
// both names are usable.
bool AudioMgr::CheckEventAndTryLoadBank(std::string_view eventPath, std::string_view bankName,
                                        bool& bankLoadFinish) const {
    bankLoadFinish = false;
    if (!CheckEventPathValid(eventPath, bankName))
        return false;
    // The name as given first: a bank of the start-up set is registered without its extension, one that this
    // manager loaded with it.
    const BankRuntime& runtime = BankRuntime::Instance();
    bankLoadFinish = BankRuntime::IsInitialized() &&
                     (runtime.GetBankLoadState1(bankName) == LoadingState::LOADED ||
                      runtime.GetBankLoadState1(BankPaths::WithExtension(bankName)) == LoadingState::LOADED);
    return true;
}

bool AudioMgr::PlaySound(const SoundInfo::Ptr& info) {
    // Empty names are refused here without a log line; names made of spaces get past this test and
    // are logged by CheckEventPathValid. A _3D request also needs a transform to be attached to.
    if (!info || info->mEventPath.empty() || info->mBankName.empty() ||
        (info->mType == SoundType::_3D && !info->mTransform))
        return false;
    bool bankLoadFinish = false;
    if (!CheckEventAndTryLoadBank(info->mEventPath, info->mBankName, bankLoadFinish))
        return false;
    const std::int64_t id = info->ID;
    const std::string bank = info->mBankName;
    m_id2SoundInfo.insert_or_assign(id, info);
    LoadBank(bank);
    // The request stays registered while it waits, so true does not mean that it will be heard: if
    // the later start fails, LoadBankCallback releases it.
    if (!bankLoadFinish) {
        OnLoadSound(info);
        return true;
    }
    if (OnPlaySound(info))
        return true;
    // The caller pools the record, so it must not stay registered here, nor keep its bank.
    m_id2SoundInfo.erase(id);
    UnloadBank(bank);
    return false;
}

void AudioMgr::OnLoadSound(const SoundInfo::Ptr& info) {
    // Two requests for one event, naming the bank "ui" and "ui.bank", share a single path entry
    // under "ui.bank", while event2SoundId lists both ids.
    bank2EventPath[BankPaths::WithExtension(info->mBankName)].insert(info->mEventPath);
    event2SoundId[info->mEventPath].push_back(info->ID);
}

bool AudioMgr::OnPlaySound(const SoundInfo::Ptr& info) {
    // Runs before this request is in m_useIdList, and its id is not in the waiting lists at this
    // point, so older sounds of the path are stopped and this one is not.
    if (info->mIsMutex)
        StopSound(info->mEventPath, info->mBankName, info->mTransform);
    EventInstance instance = BankRuntime::Instance().CreateInstance(info->mEventPath);
    if (!instance.IsValid())
        return false;
    info->SetEvent(instance);
    // Points into hadCache instead of holding a copy, so entries there must stay in place while
    // records refer to them. StopSound by path skips records where this is null.
    info->mLowerPath = &GetToLower(info->mEventPath);
    if (!info->mParamName.empty())
        instance.SetParameterByName(info->mParamName, info->mParamValue);
    for (const EventParameter& parameter : info->Params)
        instance.SetParameterByName(parameter.name, parameter.value);
    instance.SetVolume(CheckVolumeD(info->mType, info->mVolume));
    if (info->mType == SoundType::_3D)
        Set3DInfo(info);
    if (info->mType == SoundType::_BGM) {
        if (BGMToggle()) {
            // The new request is not in m_useIdList yet, so only the older music is stopped.
            StopSoundByType(SoundType::_BGM);
            instance.Start();
        }
    } else if (SFXToggle()) {
        instance.Start();
    }
    // Listed even when its switch is off and nothing was started, so that Update can find the
    // request and release it once its state reads as stopped.
    m_useIdList.push_back(info->ID);
    return true;
}

void AudioMgr::Set3DInfo(const SoundInfo::Ptr& info) {
    EventInstance& instance = info->soundEvent;
    Ref<Rigidbody> body;
    if (info->mTransform)
        body = info->mTransform->GetSceneObject()->GetComponent<Rigidbody>();
    BankRuntime::AttachInstanceToGameObject(instance, info->mTransform, body);
    const float minDist = info->mMinDist > 0 ? info->mMinDist : mDefltMinDist;
    const float maxDist = info->mMaxDist > 0 ? info->mMaxDist : mDefltMaxDist;
    // Keeps the minimum at or below the maximum: with the initial defaults, a request with minimum
    // 20 and no maximum of its own gets 15 for both.
    instance.SetMinimumDistance(std::min(minDist, maxDist));
    instance.SetMaximumDistance(maxDist);
}

void AudioMgr::StopSound(std::int64_t id) {
    if (id <= 0)
        return;
    const SoundInfo::Ptr* found = m_id2SoundInfo.TryGet(id);
    if (!found)
        return;
    // The copy keeps the record alive, since RemoveSoundInfo erases the table entry that found
    // points to. The id itself stays in m_useIdList until Update finds no entry for it.
    const SoundInfo::Ptr info = *found;
    info->Stop();
    RemoveSoundInfo(info);
}

void AudioMgr::StopSound(std::string_view path, std::string_view bankName, const Ref<Transform>& /*tran*/) {
    RemoveWaitListByPath(path, bankName);
    const std::string& fragment = GetToLower(path);
    std::size_t cursor = m_id2SoundInfo.size();
    for (auto id = m_useIdList.rbegin(); id != m_useIdList.rend(); ++id) {
        const SoundInfo::Ptr* info = m_id2SoundInfo.TryGetDescending(*id, cursor);
        // Matches a part of the path: "Step" also stops "foot/step_wood", and an empty path
        // matches every playing sound. The records stay registered until Update sees them stopped.
        if (info && (*info)->mLowerPath && (*info)->mLowerPath->find(fragment) != std::string::npos &&
            (*info)->IsPlaying())
            (*info)->Stop();
    }
}

// Waiting requests are released at once; playing ones are only asked to stop and leave through
// Update.
void AudioMgr::StopSoundByType(SoundType type) {
    RemoveWaitListByType(type);
    for (auto id = m_useIdList.rbegin(); id != m_useIdList.rend(); ++id) {
        const SoundInfo::Ptr* info = m_id2SoundInfo.TryGet(*id);
        if (info && (*info)->mType == type && (*info)->IsPlaying())
            (*info)->Stop();
    }
}

void AudioMgr::StopSoundAll() {
    m_useIdList.clear();
    event2SoundId.clear();
    bank2EventPath.clear();
    // The table is taken out before the first stop, so lookups made during the loop find no
    // request.
    const SoundTable registered = std::exchange(m_id2SoundInfo, {});
    for (const auto& [id, info] : registered)
        if (info && info->IsPlaying())
            info->Stop();
}

void AudioMgr::ReleaseAllEvents() {
    StopSoundAll();
    BankRuntime::Instance().Clear();
}

void AudioMgr::SetPause(bool isPause) {
    for (const std::int64_t id : m_useIdList)
        if (const SoundInfo::Ptr* info = m_id2SoundInfo.TryGet(id))
            (*info)->Pause(isPause);
}

bool AudioMgr::IsPlay(std::string_view path) const {
    // A waiting request has no instance yet; counting it keeps the same music from being asked for twice.
    const std::vector<std::int64_t>* waiting = event2SoundId.TryGet(path);
    if (!waiting)
        return false;
    return std::ranges::any_of(*waiting, [&](std::int64_t id) {
        const SoundInfo::Ptr* info = m_id2SoundInfo.TryGet(id);
        return info && (*info)->mEventPath == path;
    });
}

int AudioMgr::WaitingRequestCount(std::string_view bankName) const {
    const std::string bank = BankPaths::WithExtension(bankName);
    const OrderedSet<std::string>* paths = bank2EventPath.TryGet(bank);
    if (!paths)
        return 0;
    // One event path can be waited on under several banks, so the bank of each request is compared
    // as well.
    OrderedSet<std::int64_t> waiting;
    for (const std::string& path : *paths)
        if (const std::vector<std::int64_t>* ids = event2SoundId.TryGet(path))
            for (const std::int64_t id : *ids)
                if (const SoundInfo::Ptr* info = m_id2SoundInfo.TryGet(id);
                    info && BankPaths::WithExtension((*info)->mBankName) == bank)
                    waiting.insert(id);
    return static_cast<int>(waiting.size());
}

SoundInfo::Ptr AudioMgr::GetSoundById(std::int64_t id) const {
    return m_id2SoundInfo.GetOrDefault(id);
}

void AudioMgr::Update() {
    std::size_t cursor = m_id2SoundInfo.size();
    // Walked from the back, so that erasing position i moves only entries already visited.
    for (std::size_t i = m_useIdList.size(); i-- > 0;) {
        // Guards the index in case a release in an earlier round has made the list shorter.
        if (i >= m_useIdList.size())
            continue;
        const std::int64_t id = m_useIdList[i];
        const SoundInfo::Ptr* found = m_id2SoundInfo.TryGetDescending(id, cursor);
        if (!found) {
            m_useIdList.erase(m_useIdList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // An invalid instance reads as stopped too.
        if ((*found)->soundEvent.GetPlaybackState() == PlaybackState::STOPPED) {
            m_useIdList.erase(m_useIdList.begin() + static_cast<std::ptrdiff_t>(i));
            ReleaseSoundInfo(SoundInfo::Ptr(*found), true);
        }
    }
    // The ended ones leave the table together.
    m_id2SoundInfo.Compact();
}

void AudioMgr::LoadBank(std::string_view bankName) {
    BankRuntime::Instance().LoadBank(BankPaths::WithExtension(bankName), true);
}

void AudioMgr::UnloadBank(std::string_view bankName) {
    if (bankName.empty())
        return;
    BankRuntime::Instance().UnloadBank(BankPaths::WithExtension(bankName));
}

// Releasing --------------------------------------------------------------------------------------------------------

void AudioMgr::RemoveSoundInfo(const SoundInfo::Ptr& info) {
    ReleaseSoundInfo(info, false);
}

void AudioMgr::ReleaseSoundInfo(const SoundInfo::Ptr& info, bool vacate) {
    if (!info)
        return;
    // Pooling may drop the record, and a released one keeps its bank name only while it lives.
    const SoundInfo::Ptr kept = info;
    const std::string bank = kept->mBankName;
    if (vacate)
        m_id2SoundInfo.Vacate(kept->ID);
    else
        m_id2SoundInfo.erase(kept->ID);
    // The entry is gone before the record is pooled and the bank given back, so an unload report
    // raised by UnloadBank cannot find this id and release the record a second time.
    AudioFactory::SetInPool(kept);
    UnloadBank(bank);
}

// Makes no Stop call of its own, unlike StopSound by id; it serves the waiting lists, whose
// requests have not been started.
void AudioMgr::RemoveSoundById(std::int64_t id) {
    if (id == 0)
        return;
    if (const SoundInfo::Ptr* info = m_id2SoundInfo.TryGet(id))
        RemoveSoundInfo(SoundInfo::Ptr(*info));
}

void AudioMgr::RemoveWaitListByPath(std::string_view path, std::string_view /*bank*/) {
    // Only event2SoundId loses the path. bank2EventPath may keep it, and a later load report then
    // finds no ids under it.
    for (const std::int64_t id : TakeWaitingIds(path))
        RemoveSoundById(id);
}

void AudioMgr::RemoveWaitListByType(SoundType type) {
    // Ids are gathered first because a release gives back a bank, and an unload report would
    // change event2SoundId during the walk. They stay listed there, and later lookups pass over
    // them.
    std::vector<std::int64_t> matching;
    for (const auto& [path, ids] : event2SoundId)
        for (const std::int64_t id : ids)
            if (const SoundInfo::Ptr* info = m_id2SoundInfo.TryGet(id); info && (*info)->mType == type)
                matching.push_back(id);
    for (const std::int64_t id : matching)
        RemoveSoundById(id);
}

OrderedSet<std::string> AudioMgr::TakeWaitingPaths(std::string_view bank) {
    const std::string key = BankPaths::WithExtension(bank);
    OrderedSet<std::string>* found = bank2EventPath.TryGet(key);
    if (!found)
        return {};
    // Moved out and erased before any request is handled, so sounds started or released meanwhile
    // can change the lists without disturbing the caller's loop.
    OrderedSet<std::string> paths = std::move(*found);
    bank2EventPath.erase(key);
    return paths;
}

std::vector<std::int64_t> AudioMgr::TakeWaitingIds(std::string_view path) {
    std::vector<std::int64_t>* found = event2SoundId.TryGet(path);
    if (!found)
        return {};
    std::vector<std::int64_t> ids = std::move(*found);
    event2SoundId.erase(path);
    return ids;
}

// A sound started here may release other waiting requests (music stops music), so each id is looked up again.
void AudioMgr::LoadBankCallback(const std::string& bank) {
    for (const std::string& path : TakeWaitingPaths(bank))
        for (const std::int64_t id : TakeWaitingIds(path)) {
            const SoundInfo::Ptr* registered = m_id2SoundInfo.TryGet(id);
            if (!registered)
                continue;
            // The copy outlives changes that OnPlaySound makes to the table, such as music
            // releasing other waiting music.
            const SoundInfo::Ptr info = *registered;
            if (!OnPlaySound(info))
                RemoveSoundInfo(info);
        }
}

void AudioMgr::UnloadBankCallback(const std::string& bank) {
    // These requests lost their bank before they could start, so they are released instead of
    // being left to wait.
    for (const std::string& path : TakeWaitingPaths(bank))
        for (const std::int64_t id : TakeWaitingIds(path))
            RemoveSoundById(id);
}

const std::string& AudioMgr::GetToLower(std::string_view s) {
    if (const std::string* cached = hadCache.TryGet(s))
        return *cached;
    // Reached once per distinct text: "Foot/STEP" is stored as "foot/step", and later calls return
    // that entry.
    std::string lower(s);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return hadCache[s] = std::move(lower);
}

}  // namespace velk
