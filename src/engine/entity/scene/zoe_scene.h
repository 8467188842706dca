#pragma once

#include <memory>
#include <string>

#include "base/containers/ordered_map.h"
#include "base/delegate.h"
#include "engine/entity/scene/zoe_base_scene.h"
#include "runtime/scene/ref.h"

namespace velk {
class Object;
class Routine;
class SceneObject;
class Transform;
}  // namespace velk

namespace velk::ZoEngine {
class IResLoader;
class WaterObjWaveCtrl;
}  // namespace velk::ZoEngine

namespace velk::ZoEngine::Implement {

class DetourMgr;

/// Switches scene assets, always through "EmptyScene", with their navigation data, air wall and water ripples; holds
/// preloads; raises the scene hooks. Its third component is the navigation bridge.
class ZoEScene : public ZoEBaseScene {
public:
    static constexpr const char* WATER_WAVE_CTRL_RES = "WaterWaveCtrl.prefab";

    ZoEScene();
    ~ZoEScene() override;

    /// From the start of a switch until the scene has been entered.
    bool GetIsLoadingScene() const { return m_IsLoadingScene; }
    /// `clearRes` is not used. The switch runs as a routine of the engine root, one step a frame.
    void LoadSceneImmediately(const std::string& name, const std::string& detourDataName,
                              const std::string& airWallName, bool clearRes);
    void ReEnterScene(const std::string& detourName, const std::string& airWallName);
    /// Holds a preload of `name` until the scene is cleared; nothing when one is held.
    void Preload(const std::string& name);
    /// `OnEnter`.
    void EnterScene() { OnEnter(); }

    const Action<>& OnEnterScene() const { return m_OnEnterScene; }
    void SetOnEnterScene(Action<> action) { m_OnEnterScene = std::move(action); }
    const Action<>& OnLeaveScene() const { return m_OnLeaveScene; }
    void SetOnLeaveScene(Action<> action) { m_OnLeaveScene = std::move(action); }
    const Action<>& OnRealLeaveScene() const { return m_OnRealLeaveScene; }
    void SetOnRealLeaveScene(Action<> action) { m_OnRealLeaveScene = std::move(action); }

    /// `strength` is not passed on.
    void EnableCameraDOF(float dofStart, float dofEnd, float strength);
    void DisableCameraDOF();
    void EnableCamera(bool enable);
    /// The transform that the water ripples follow, once their object has loaded.
    void SetWaterWaveTarget(const Ref<Transform>& transform);
    void AddHeroAnimLoader(IResLoader* loader);
    void ReleaseHeroAnim();

    void OnEnter() override;
    void OnLeave() override;
    void OnDestroy() override;

    const std::string& SceneName() const { return mSceneName; }
    const std::string& DetourDataName() const { return mDetourDataName; }
    const std::string& AirWallName() const { return mAirWallName; }
    const std::shared_ptr<DetourMgr>& GetSceneDetourMgr() const { return mDetourMgr; }
    /// The ripple object, once it has loaded.
    const Ref<SceneObject>& WaterWaveObject() const { return m_WaterWaveObject; }
    const Ref<SceneObject>& AirWallObject() const { return m_AirWallObject; }

protected:
    /// `OnLeave`, the real-leave hook, and the scene cleared with its asset.
    void LeaveScene(bool isReal);
    void ClearScene(bool isClearSceneRes);

private:
    static Routine SwitchRoutine(std::weak_ptr<ZoEScene> scene);

    std::weak_ptr<ZoEScene> WeakSelf();
    void LoadSceneAsset();
    void OnLoadSceneFinish(const std::string& name, const Ref<Object>& scene);
    void LoadDetour(const std::string& name);
    void OnDetourLoaded(const std::string& name, const Ref<Object>& asset);
    void OnAirWallLoaded(const std::string& name, const Ref<Object>& asset);
    void OnWaterWaveLoaded(const std::string& name, const Ref<Object>& asset);

    bool m_IsLoadingScene = false;
    std::string mSceneName;
    std::string mDetourDataName;
    std::string mAirWallName;
    std::shared_ptr<DetourMgr> mDetourMgr;
    OrderedMap<int, IResLoader*> mPreloadAssetList;
    OrderedMap<int, IResLoader*> mHeroAnimList;
    IResLoader* mDetourLoader = nullptr;
    IResLoader* mSceneLoader = nullptr;
    IResLoader* mWaterWaveCtrLoader = nullptr;
    IResLoader* mAirWallLoader = nullptr;
    Ref<SceneObject> m_WaterWaveObject;
    Ref<WaterObjWaveCtrl> mWaterObjWaveCtrl;
    Ref<SceneObject> m_AirWallObject;
    float lastUnloadAssetsTime = 0;
    Action<> m_OnEnterScene;
    Action<> m_OnLeaveScene;
    Action<> m_OnRealLeaveScene;
};

}  // namespace velk::ZoEngine::Implement
