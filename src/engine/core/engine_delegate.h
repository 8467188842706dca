#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/support/folder_hook.h"
#include "base/math/color.h"
#include "base/math/vector.h"
#include "runtime/scene/ref.h"

namespace velk {

class AudioMixerGroup;
class Transform;

namespace ZoEngine {

class IEntity;

/// The engine layer's defaults, and the hooks by which it calls into the game. The hooks are plain callbacks:
/// whoever fires one tests it first, and a handler's exception reaches them. Main thread only.
struct EngineDelegateCore {
    static inline bool TestMobile = false;
    static inline bool DynamicResource = false;
    static inline float DefaultMoveSpeed = 10;
    static inline float MinMoveSpeed = 1;
    static inline float MaxSoundVolume = 0.8f;
    static inline float MaxBGMVolume = 0.8f;
    static inline float VolumeDuration = 1;
    static inline bool UseExternalAudioEngine = false;
    static inline float Default3DAudioMinDistance = 2;
    static inline float Default3DAudioMaxDistance = 20;
    static inline float DefaultEffectSpatialBlend = 0;
    static inline float DefaultReverbZoneMix = 1;
    static inline Ref<AudioMixerGroup> DefaultBGMMixerGroup;
    static inline Ref<AudioMixerGroup> DefaultEffectMixerGroup;
    static inline bool LOD_OPEN = true;

    static inline Action<const std::vector<std::string>&> OnUpdateResource;
    static inline Action<int> OnShowUpdateAlert;
    static inline Action<bool> StratOrEndDownload;
    static inline Action<bool> NetWorkError;

    // The three that play give the id of the sound's instance.
    static inline Delegate<std::int64_t(int sound, const Ref<Transform>& at, float parameter, float volume)>
        AudioPlaySound;
    static inline Delegate<std::int64_t(int sound, const Ref<Transform>& at, bool)> AudioPlay3DAttackSound;
    static inline Delegate<std::int64_t(int sound)> AudioPlay3DAttackSoundPreview;
    static inline Delegate<void(std::int64_t instance)> AudioStopSound;
    static inline Delegate<void(int sound)> AudioPauseSound;
    static inline Delegate<void(int sound)> AudioResumeSound;
    static inline Delegate<void(int sound)> AudioPreload;

    static inline Delegate<void(float strength, Vector2 focus)> PPSCameraBlur;
    static inline Delegate<void(bool enable, float, float, float)> PPSCameraDof;
    static inline Action<bool> EnableCameraMove;
    static inline Action<Color, float, float, bool> PPSVignette;
    static inline Action<bool, bool> SetActTimeLineUI;
};

/// The hooks that the game fills for the engine layer. `GetFolder` must be filled before the root starts, and
/// `IsDownloaded` before the first bundle is loaded.
struct EngineDelegate : EngineDelegateCore, FolderHook {
    static inline Delegate<void(const std::shared_ptr<IEntity>&, const std::string& name, const std::string& parameter)>
        OnActEvent;
    static inline Action<const Value&> OnStopAudioExternal;
    static inline Action<const Value&, bool> OnPauseAudioExternal;
    static inline Action<const std::string&, const Action<const std::string&>&> OnPreloadAudioExternal;
    /// While this is empty, a bundle that is not local waits for ever.
    static inline Delegate<void(const std::string& bundle, const Action<>& done)> DownloadAssetBundle;
    static inline Delegate<bool()> IsUseSDK;
    static inline Action<> ReleaseUIAsset;
    static inline Action<> EnterScene;
    static inline Action<> LeaveScene;
    static inline Delegate<bool(const std::string& bundle)> IsDownloaded;
};

}  // namespace ZoEngine
}  // namespace velk
