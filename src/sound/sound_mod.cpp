/*
 * Turns Voice table rows into requests for the audio manager: a caller or engine hook passes a row
 * number, the row's event and bank go into a pooled record, and `Submit` hands it over and returns
 * its id, or 0. Music goes through `DoBgm`, while `cachedBGMSn` remembers which row to return to
 * after temporary or window music. `Init` loads the tuning values and starts the timer that drives
 * the manager, `Start` connects hooks and events, and `Dispose` disconnects them. A pause mutes
 * both channels through the ordinary setters, with `isUseaCache` keeping that mute out of the
 * stored preferences.
 */
#include "sound/sound_mod.h"

#include <cmath>

#include "app/events/actors.h"
#include "app/events/common.h"
#include "app/events/hero.h"
#include "app/events/scene.h"
#include "app/events/ui.h"
#include "app/modules/game_state.h"
#include "app/time/timer_mod.h"
#include "base/reflection/type_of.h"
#include "config/param_utils.h"
#include "engine/core/engine_delegate.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/entity.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"
#include "runtime/system/preferences.h"
#include "sound/audio_factory.h"
#include "sound/audio_mgr.h"
#include "ui/root/layer_type.h"
#include "ui/root/ui_config.h"
#include "ui/root/zogui_tools.h"

namespace velk::ZoEGame {
namespace {

using ZoEngine::EngineDelegateCore;
using ZoEngine::ZoERoot;
using ZoGUI::LayerType;
using ZoGUI::ZoGUITools;

constexpr int GET_ITEM_SOUND = 94;
constexpr int GET_ITEM_STEPS = 5;

std::string TextOf(const ConfigText& text) {
    return text.value_or("");
}

// Empty while there is no scene or hero, which callers must allow for: `Play3dEAttackxx` then
// plays in 2D and `ListenAtHero` leaves the listener as it was.
Ref<Transform> HeroTransform() {
    const auto scene = ZoERoot::SceneImp();
    if (!scene || !scene->Hero())
        return {};
    return scene->Hero()->GetTransform();
}

/// Hands a refused record back to the pool; the id of an accepted one.
std::int64_t Submit(const SoundInfo::Ptr& info) {
    if (AudioMgr::Inst().PlaySound(info))
        return info->ID;
    AudioFactory::SetInPool(info);
    return 0;
}

}  // namespace

// Allocated on first use and never deleted, so the hooks, events and timer that hold `this` cannot
// outlive it, even during static destruction at exit.
SoundMod& SoundMod::Inst() {
    static SoundMod* const instance = new SoundMod();
    return *instance;
}

void SoundMod::Init() {
    AudioMgr::Inst().Init3DDis(ParamUtils::IntParse("MDEFLT_MIN_DIST_3D"), ParamUtils::IntParse("MDEFLT_MAX_DIST_3D"));
    MESSAGE_GET_ITEM_SOUND_REGION = ParamUtils::FloatParse("MESSAGE_GET_ITEM_SOUND_REGION");
    GET_ITEM_AUDIO_ARR = ParamUtils::IntParse("GET_ITEM_AUDIO_ARR");
    OTHER_PLAYER_SOUND_REDUCE = ParamUtils::FloatParse("OTHER_PLAYER_SOUND_REDUCE");
    TimerMod::SetTimeInterval({this, &SoundMod::OnTimerCallback}, 0.1f, true);
}

void SoundMod::Start() {
    ZoEModule::Start();
    EngineDelegateCore::AudioPlaySound = {this, &SoundMod::PlaySound};
    EngineDelegateCore::AudioPlay3DAttackSound = {this, &SoundMod::Play3dEAttack};
    EngineDelegateCore::AudioPlay3DAttackSoundPreview = {this, &SoundMod::Play3dEAttackxx};
    EngineDelegateCore::AudioStopSound = {this, static_cast<void (SoundMod::*)(std::int64_t)>(&SoundMod::StopSound)};
    Events::Hero::OnHeroCreated += {this, &SoundMod::OnHeroCreated};
    Events::Actor::OnShiftModel += {this, &SoundMod::OnShiftModel};
    Events::Scene::OnEnterScene += {this, &SoundMod::OnEnterScene};
    Events::Scene::OnLeaveScene += {this, &SoundMod::OnLeaveScene};
    Events::Actor::OnShiftModelEnd += {this, &SoundMod::OnShiftModelEnd};
    cacheBGMState = BGMToggle();
    cacheSFXState = SFXToggle();
    isUseaCache = false;
    Events::Common::OnApplicationPause += {this, &SoundMod::OnApplicationPause};
}

void SoundMod::Dispose() {
    AudioMgr::Inst().ReleaseAllEvents();
    // The engine hooks were assigned and are cleared outright; the events below may have other
    // subscribers, so only this module's handlers are taken off.
    EngineDelegateCore::AudioPlaySound = nullptr;
    EngineDelegateCore::AudioPlay3DAttackSound = nullptr;
    EngineDelegateCore::AudioPlay3DAttackSoundPreview = nullptr;
    EngineDelegateCore::AudioStopSound = nullptr;
    Events::Hero::OnHeroCreated -= {this, &SoundMod::OnHeroCreated};
    Events::Actor::OnShiftModel -= {this, &SoundMod::OnShiftModel};
    Events::Scene::OnEnterScene -= {this, &SoundMod::OnEnterScene};
    Events::Scene::OnLeaveScene -= {this, &SoundMod::OnLeaveScene};
    Events::Actor::OnShiftModelEnd -= {this, &SoundMod::OnShiftModelEnd};
    Events::Common::OnApplicationPause -= {this, &SoundMod::OnApplicationPause};
}

void SoundMod::Clear() {
    ZoEModule::Clear();
    AudioMgr::Inst().TogStopSFXSoundsD(true);
}

void SoundMod::OnStateChange() {
    ZoEModule::OnStateChange();
    if (GameState::IsState(States::LOGIN)) {
        // Recorded even while `ShieldSound` is set, so that a later `StopTempBgm` or a closing
        // window comes back to the login music. `OnApplicationPause` also gets here on resume,
        // where `DoBgm` leaves music that is already playing alone.
        cachedBGMSn = ParamUtils::IntParse("Audio_UI_LoginCreatRoleBGM");
        if (!ShieldSound)
            DoBgm(cachedBGMSn);
    } else if (GameState::IsState(States::CREATEROLE)) {
        StopBgm();
    }
}

// Settings ---------------------------------------------------------------------------------------------------------

bool SoundMod::BGMToggle() const {
    return AudioMgr::Inst().BGMToggle();
}

bool SoundMod::SFXToggle() const {
    return AudioMgr::Inst().SFXToggle();
}

void SoundMod::SetBGMToggle(bool value) {
    const bool changed = BGMToggle() != value;
    AudioMgr::Inst().SetBGMToggle(value);
    if (changed && !isUseaCache)
        Preferences::Global().SetInt("BGMToggle", value ? 1 : 0);
}

void SoundMod::SetSFXToggle(bool value) {
    const bool changed = SFXToggle() != value;
    AudioMgr::Inst().SetSFXToggle(value);
    if (changed && !isUseaCache)
        Preferences::Global().SetInt("SFXToggle", value ? 1 : 0);
}

float SoundMod::BGMVolume() const {
    return AudioMgr::Inst().BGMVolume();
}

float SoundMod::SFXVolume() const {
    return AudioMgr::Inst().SFXVolume();
}

void SoundMod::SetBGMVolume(float value) {
    AudioMgr::Inst().SetBGMVolume(value);
}

void SoundMod::SetSFXVolume(float value) {
    AudioMgr::Inst().SetSFXVolume(value);
}

// Music ------------------------------------------------------------------------------------------------------------

void SoundMod::PlayBgm(int sn, float /*lastStopTime*/) {
    cachedBGMSn = sn;
    if (!ShieldSound)
        DoBgm(sn);
}

// Leaves `cachedBGMSn` alone: after `PlayBgm(10)` and `PlayTempBgm(20)`, `StopTempBgm` passes 10
// to `DoBgm`.
void SoundMod::PlayTempBgm(int sn) {
    if (!ShieldSound)
        DoBgm(sn);
}

void SoundMod::StopTempBgm() {
    if (!ShieldSound)
        DoBgm(cachedBGMSn);
}

// `cachedBGMSn` survives the stop, so `StopTempBgm` or closing a window with its own music can
// start that row again.
void SoundMod::StopBgm() {
    AudioMgr::Inst().StopSoundByType(SoundType::_BGM);
}

// Does not look at `ShieldSound`, so each caller has to test it first. A missing row returns
// before the stop, which leaves the current music running.
std::int64_t SoundMod::DoBgm(int sn) {
    const ConfVoice::Ptr row = ConfVoice::Get(sn);
    if (!row)
        return 0;
    AudioMgr& audio = AudioMgr::Inst();
    // The comparison is by event name, so two rows that share an event count as the same music and
    // switching between them does not restart it.
    if (audio.IsPlay(TextOf(row->eventName)))
        return 0;
    audio.StopSoundByType(SoundType::_BGM);
    const SoundInfo::Ptr info = AudioFactory::CreatSoundEntity();
    info->SetBaseData(SoundType::_BGM, TextOf(row->eventName), TextOf(row->bank), -1, false);
    return Submit(info);
}

// Sounds -----------------------------------------------------------------------------------------------------------

std::int64_t SoundMod::PlaySound(int sn, const Ref<Transform>& trans, float ParamValue, float volume) {
    ConfVoice::Ptr row;
    if (ShieldSound || !TryGetConf(sn, row))
        return 0;
    const SoundInfo::Ptr info = AudioFactory::CreatSoundEntity();
    info->SetBaseData(trans ? SoundType::_3D : SoundType::_2D, TextOf(row->eventName), TextOf(row->bank),
                      volume > 0 ? volume : -1, false);
    info->SetParamInfoData(TextOf(row->exParameter), ParamValue);
    if (trans)
        info->Set3DInfoData(trans, -1, -1);
    return Submit(info);
}

std::int64_t SoundMod::Play3dEAttack(int sn, const Ref<Transform>& trans, bool isNeedDown) {
    return PlaySound(sn, trans, isNeedDown ? 1 : 0, -1);
}

std::int64_t SoundMod::Play3dEAttackxx(int sn) {
    return PlaySound(sn, HeroTransform(), 0, -1);
}

std::int64_t SoundMod::PlayTrack(const std::string& eventName, const std::string& bankName,
                                 const Ref<Transform>& trans) {
    if (ShieldSound)
        return 0;
    // The earlier track is stopped before the new one is submitted, so a refusal leaves no
    // replacement and `soundId` still holds the old id.
    StopSound(soundId);
    const SoundInfo::Ptr info = AudioFactory::CreatSoundEntity();
    info->SetBaseData(SoundType::_2D, eventName, bankName, -1, false);
    if (trans)
        info->Set3DInfoData(trans, -1, -1);
    const std::int64_t id = Submit(info);
    if (id != 0)
        soundId = id;
    return id;
}

void SoundMod::StopSound(std::int64_t id) {
    AudioMgr::Inst().StopSound(id);
}

void SoundMod::StopBySn(int sn) {
    if (const ConfVoice::Ptr row = ConfVoice::Get(sn))
        AudioMgr::Inst().StopSound(TextOf(row->eventName), TextOf(row->bank), {});
}

void SoundMod::LoadBank(const std::string& bankName) {
    if (!bankName.empty())
        AudioMgr::Inst().LoadBank(bankName);
}

void SoundMod::UnloadBank(const std::string& bankName) {
    if (!bankName.empty())
        AudioMgr::Inst().UnloadBank(bankName);
}

void SoundMod::SetPause(bool pause) {
    AudioMgr::Inst().SetPause(pause);
}

void SoundMod::StopAllAndUnLoadAllBank() {
    AudioMgr::Inst().StopSoundAll();
    AudioMgr::Inst().ReleaseAllEvents();
}

bool SoundMod::TryGetConf(int sn, ConfVoice::Ptr& conf) const {
    if (sn <= 0)
        return false;
    conf = ConfVoice::Get(sn);
    return static_cast<bool>(conf);
}

// Windows ----------------------------------------------------------------------------------------------------------

void SoundMod::OpenUISound(const Ref<ZoGUI::UIConfig>& uIConfig, const std::string& uiName) {
    if (!uIConfig)
        return;
    // A positive number is the window's own sound, a negative one asks for the default of its
    // layer, and 0 is silent.
    if (uIConfig->OpenSoundSn > 0) {
        // Only own sounds are remembered in `lastSoundId`, so opening a second such window cuts
        // the first one's sound, while a layer default is not cut here.
        if (lastOpenUI && lastOpenUI->OpenSoundSn > 0)
            StopSound(lastSoundId);
        lastSoundId = PlaySound(uIConfig->OpenSoundSn, {}, 0, -1);
        lastOpenUI = uIConfig;
    } else if (uIConfig->OpenSoundSn < 0) {
        int sound = 0;
        switch (uIConfig->Layer) {
            case LayerType::BaseLayer:
                if (!Events::UI::IsMainUI.SafeInvoke(uiName))
                    sound = ZoGUITools::DefaultOpenAudioUIFullSn();
                break;
            case LayerType::POPLayer:
            case LayerType::POP2Layer: sound = ZoGUITools::DefaultOpenAudioUIFlipSn(); break;
            case LayerType::MessageLayer: sound = ZoGUITools::DefaultOpenAudioSn(); break;
            default: break;
        }
        if (sound != 0)
            PlaySound(sound, {}, 0, -1);
    }
    // Goes straight to `DoBgm`, so `cachedBGMSn` still names the music that `HideUISound` brings
    // back.
    if (uIConfig->BGMusicSn > 0 && !ShieldSound)
        DoBgm(uIConfig->BGMusicSn);
}

void SoundMod::HideUISound(const Ref<ZoGUI::UIConfig>& uIConfig) {
    if (!uIConfig)
        return;
    if (uIConfig->CloseSoundSn > 0)
        PlaySound(uIConfig->CloseSoundSn, {}, 0, -1);
    if (uIConfig->BGMusicSn > 0 && !ShieldSound)
        DoBgm(cachedBGMSn);
}

// With a limit of 5, six quick gains after a long gap play with values 0, 1, 2, 3, 4 and then
// nothing, because `curAllNum` has reached 5 on the sixth. A gap longer than the region resets
// both counters, and the next gain plays with 0 again.
void SoundMod::PlayGetItem() {
    const float now = Time::RealTime();
    float value = 0;
    if (std::abs(now - lastPlayTime) > MESSAGE_GET_ITEM_SOUND_REGION) {
        curParameIndex = 0;
        curAllNum = 0;
    } else {
        ++curAllNum;
        curParameIndex = (curParameIndex + 1) % GET_ITEM_STEPS;
        value = static_cast<float>(curParameIndex);
    }
    // Updated for silent gains too, so a steady stream of them stays silent until a long enough
    // gap occurs.
    lastPlayTime = now;
    if (curAllNum < GET_ITEM_AUDIO_ARR)
        PlaySound(GET_ITEM_SOUND, {}, value, -1);
}

// Pause mute -------------------------------------------------------------------------------------------------------

void SoundMod::SaveAndSetCacheSetting() {
    // A second pause must not get past this test: it would save the muted switches, and the resume
    // would then restore silence.
    if (isUseaCache)
        return;
    // Raised before the setters run, because they write preferences while it is down.
    isUseaCache = true;
    cacheBGMState = BGMToggle();
    cacheSFXState = SFXToggle();
    if (BGMToggle())
        SetBGMToggle(false);
    if (SFXToggle())
        SetSFXToggle(false);
}

void SoundMod::RestoreAndSetCacheSetting() {
    if (!isUseaCache)
        return;
    // If music was on and effects were off, the pause switched only music off; here only music
    // differs from its saved state and is switched back on.
    if (BGMToggle() != cacheBGMState)
        SetBGMToggle(cacheBGMState);
    if (SFXToggle() != cacheSFXState)
        SetSFXToggle(cacheSFXState);
    // Lowered last, so the setters above still write no preference.
    isUseaCache = false;
}

void SoundMod::OnApplicationPause(bool pause) {
    if (pause) {
        SaveAndSetCacheSetting();
    } else {
        RestoreAndSetCacheSetting();
        // The switches are restored first, so music started here for the login state meets the
        // user's setting rather than the mute.
        OnStateChange();
    }
}

// Listener and ambience --------------------------------------------------------------------------------------------

void SoundMod::ListenAtHero() {
    if (const Ref<Transform> hero = HeroTransform())
        AudioMgr::Inst().AddListener(hero);
}

void SoundMod::OnHeroCreated() {
    ListenAtHero();
}

void SoundMod::OnShiftModel(std::int64_t id, int /*creatureSN*/) {
    OnShiftModelEnd(id);
}

void SoundMod::OnShiftModelEnd(std::int64_t id) {
    const auto scene = ZoERoot::SceneImp();
    if (scene && scene->Hero() && scene->Hero()->ID() == id)
        ListenAtHero();
}

void SoundMod::OnEnterScene() {
    const std::string name = Functions::Scene::GetSceneName.SafeInvoke().value_or("");
    if (name.empty())
        return;
    const Ref<SceneObject> root = velk::Scene::FindObject("Audio");
    if (!root)
        return;
    const Ref<Transform>& audioRoot = root->GetTransform();
    // An ambience object already under the root makes loading needless. Names are matched by
    // prefix, so in a scene called `Town` a child `Town_AmbienceSound` ends the method here.
    for (int i = 0; i < audioRoot->ChildCount(); ++i)
        if (audioRoot->GetChild(i)->GetSceneObject()->Name().starts_with(name))
            return;
    const std::string asset = name + "_AmbienceSound.prefab";
    if (!ZoERoot::ResMgr().HasAsset(asset))
        return;
    // The member holds one loader, and the assignment below would lose an earlier one without
    // releasing it.
    ReleaseAmbience();
    resLoader = ZoERoot::ResMgr().LoadAssetAsync(asset, TypeOf<SceneObject>(), {this, &SoundMod::OnAmbienceLoaded},
                                                 ZoEngine::LoadPriority::Prior);
}

void SoundMod::OnAmbienceLoaded(const std::string& /*name*/, const Ref<Object>& asset) {
    const Ref<SceneObject> ambience = asset.As<SceneObject>();
    // Looked up again because the load is asynchronous and the root found in `OnEnterScene` may be
    // gone by now.
    const Ref<SceneObject> root = velk::Scene::FindObject("Audio");
    if (ambience && ambience->GetTransform() && root)
        ambience->GetTransform()->SetParent(root->GetTransform());
}

void SoundMod::OnLeaveScene() {
    ReleaseAmbience();
}

void SoundMod::ReleaseAmbience() {
    // The member is cleared before the release, so a second call, or leaving a scene that loaded
    // nothing, does nothing.
    if (ZoEngine::IResLoader* loader = std::exchange(resLoader, nullptr))
        loader->Release();
}

void SoundMod::OnTimerCallback() {
    AudioMgr::Inst().Update();
}

}  // namespace velk::ZoEGame
