#pragma once

#include <cstdint>
#include <string>

#include "app/modules/module.h"
#include "config/tables/actors/conf_voice.h"
#include "runtime/scene/ref.h"

namespace velk {

class Transform;

namespace ZoEngine {
class IResLoader;
}

namespace ZoGUI {
class UIConfig;
}

namespace ZoEGame {

/// The game's sounds by their row of the Voice table: effects, the music with the one to come back to, window
/// sounds, the item-gain jingle, the scene's ambience object and the listener on the hero. It fills the engine
/// layer's sound hooks, sweeps the audio manager every 0.1 s and mutes the game while the application is paused.
/// Main thread only.
class SoundMod final : public ZoEModule {
public:
    static SoundMod& Inst();

    /// Reads the distances and jingle parameters and starts the sweep.
    void Init() override;
    /// Fills the engine hooks and takes the hero, scene, actor and pause events.
    void Start() override;
    /// Releases every sound and bank and drops what `Start` took.
    void Dispose() override;
    /// Makes the playing effects audible again.
    void Clear() override;
    void OnStateChange() override;

    bool BGMToggle() const;
    bool SFXToggle() const;
    /// Also stores the switch, unless the pause mute is in force.
    void SetBGMToggle(bool value);
    void SetSFXToggle(bool value);
    float BGMVolume() const;
    float SFXVolume() const;
    void SetBGMVolume(float value);
    void SetSFXVolume(float value);

    /// The music to come back to becomes `sn`, and plays.
    void PlayBgm(int sn, float lastStopTime = 0);
    /// Plays over the music to come back to.
    void PlayTempBgm(int sn);
    void StopTempBgm();
    void StopBgm();
    /// 0 when nothing was played: no row, or the same music already asked for.
    std::int64_t DoBgm(int sn);

    /// The row's event, in 3D at `trans` when given; a volume of 0 or less is the channel's. 0 when nothing played.
    std::int64_t PlaySound(int sn, const Ref<Transform>& trans, float ParamValue, float volume);
    std::int64_t Play3dEAttack(int sn, const Ref<Transform>& trans, bool isNeedDown);
    /// At the hero.
    std::int64_t Play3dEAttackxx(int sn);
    /// Replaces the track that played before; 2D, following `trans` when given.
    std::int64_t PlayTrack(const std::string& eventName, const std::string& bankName, const Ref<Transform>& trans);
    void StopSound(std::int64_t id);
    /// Drops the row's waiting requests and fades out the sounds whose path holds its event.
    void StopBySn(int sn);
    /// One bank reference taken or given back; the caller balances them.
    void LoadBank(const std::string& bankName);
    void UnloadBank(const std::string& bankName);
    void SetPause(bool pause);
    void StopAllAndUnLoadAllBank();
    bool TryGetConf(int sn, ConfVoice::Ptr& conf) const;

    void OpenUISound(const Ref<ZoGUI::UIConfig>& uIConfig, const std::string& uiName);
    void HideUISound(const Ref<ZoGUI::UIConfig>& uIConfig);
    /// Row 94 with a parameter stepping through 0..4 while gains follow each other closely.
    void PlayGetItem();

    /// Switches both channels off for a pause, writing no preference.
    void SaveAndSetCacheSetting();
    void RestoreAndSetCacheSetting();

    void OnHeroCreated();
    void OnShiftModel(std::int64_t id, int creatureSN);
    void OnShiftModelEnd(std::int64_t id);
    void OnEnterScene();
    void OnLeaveScene();
    void OnApplicationPause(bool pause);
    void OnTimerCallback();

    /// While set nothing plays; stops still work.
    bool ShieldSound = false;
    int cachedBGMSn = -1;
    int tmpBGMSn = -1;
    bool cacheBGMState = false;
    bool cacheSFXState = false;
    bool isUseaCache = false;
    float OTHER_PLAYER_SOUND_REDUCE = 0;
    std::int64_t soundId = 0;
    Ref<ZoGUI::UIConfig> lastOpenUI;
    std::int64_t lastSoundId = 0;
    int curParameIndex = 0;
    float lastPlayTime = 0;
    int curAllNum = 0;
    float MESSAGE_GET_ITEM_SOUND_REGION = 1.2f;
    int GET_ITEM_AUDIO_ARR = 5;

private:
    void ListenAtHero();
    void OnAmbienceLoaded(const std::string& name, const Ref<Object>& asset);
    void ReleaseAmbience();

    ZoEngine::IResLoader* resLoader = nullptr;
};

}  // namespace ZoEGame
}  // namespace velk
