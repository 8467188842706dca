/*
 * Moves the game from one scene to another. A switch leaves the old scene, has a routine load the
 * empty scene and wait some frames, then loads the named scene and its navigation data through
 * callbacks and enters at the end. Asking for the current scene again only leaves, clears and
 * enters it. Loaders are raw pointers that this class gives back with Release(-1), and routines
 * and load callbacks refer to the scene weakly.
 */
#include "engine/entity/scene/zoe_scene.h"

#include "app/support/d.h"
#include "app/support/string_cache.h"
#include "base/reflection/type_of.h"
#include "camera/zoe_camera.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/core/engine_delegate.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/core/util/game_object_util.h"
#include "engine/core/zoe_layer_def.h"
#include "engine/core/zoe_quality_mgr.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/navigation/detour_mgr.h"
#include "render/actor/controllers/link_effect_controller.h"
#include "render/actor/effects/water_obj_wave_ctrl.h"
#include "runtime/assets/bundle.h"
#include "runtime/assets/text_asset.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/scene/routine.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"

namespace velk::ZoEngine::Implement {
namespace {

// The field is emptied before the call, so code that runs during the release finds null and cannot
// release the same loader twice.
void Release(IResLoader*& loader) {
    if (IResLoader* held = std::exchange(loader, nullptr))
        held->Release(-1);
}

// The map is swapped out first: a loader added while the old ones are being released goes into the
// fresh map and is kept.
void ReleaseAll(OrderedMap<int, IResLoader*>& loaders) {
    const OrderedMap<int, IResLoader*> held = std::exchange(loaders, {});
    for (const auto& [id, loader] : held)
        if (loader)
            loader->Release(-1);
}

/// Seconds between two unloads when a scene is entered again.
constexpr float UNLOAD_INTERVAL = 10;

}  // namespace

ZoEScene::ZoEScene() {
    mDetourMgr = AddComponent<DetourMgr>();
}

ZoEScene::~ZoEScene() = default;

std::weak_ptr<ZoEScene> ZoEScene::WeakSelf() {
    return std::static_pointer_cast<ZoEScene>(KeepAlive());
}

// The old scene is left before the routine starts. During its leave hooks SceneName already gives
// the new name in an ordinary switch, but still the old one in a switch to the empty scene.
void ZoEScene::LoadSceneImmediately(const std::string& name, const std::string& detourDataName,
                                    const std::string& airWallName, bool /*clearRes*/) {
    if (name == ZoERoot::EmptySceneName) {
        m_IsLoadingScene = true;
        LeaveScene(true);
        mSceneName.clear();
        mDetourDataName.clear();
        mAirWallName.clear();
    } else if (name == mSceneName) {
        return ReEnterScene(detourDataName, airWallName);
    } else {
        m_IsLoadingScene = true;
        mSceneName = name;
        LeaveScene(true);
        mDetourDataName = detourDataName;
        mAirWallName = airWallName;
    }
    Require(ZoERoot::root, "The engine root").StartRoutine(SwitchRoutine(WeakSelf()));
}

// Static, with the weak reference copied into the coroutine's frame, because the scene may be
// destroyed while the routine waits. It is locked just for the last step, and without a scene
// nothing more is loaded.
Routine ZoEScene::SwitchRoutine(std::weak_ptr<ZoEScene> scene) {
    if (EngineDelegate::ReleaseUIAsset)
        EngineDelegate::ReleaseUIAsset();
    ResourceManager::ReleaseMemory();
    const LoadRequest<Scene> empty = Bundle::LoadScene(ZoERoot::EmptySceneName, SceneLoadMode::Single);
    if (empty)
        co_await Wait::Until([&] { return empty->isDone; });
    co_await Wait::NextFrame();
    // Unloading unused assets, and then a full collection, each given its frame: the engine frees an unreferenced
    // asset with its last reference, so there is nothing more to wait for.
    co_await Wait::NextFrame();
    co_await Wait::NextFrame();
    if (const std::shared_ptr<ZoEScene> self = scene.lock())
        self->LoadSceneAsset();
}

// An empty name means that the empty scene, already loaded by the routine, is the destination, so
// the finish is called directly.
void ZoEScene::LoadSceneAsset() {
    if (mSceneName.empty())
        return OnLoadSceneFinish({}, {});
    Release(mSceneLoader);
    mSceneLoader = ZoERoot::ResMgr().LoadSceneAsync(mSceneName, {WeakSelf(), &ZoEScene::OnLoadSceneFinish},
                                                    LoadPriority::Default, SceneLoadMode::Single);
}

// Without navigation data the scene is entered while GetIsLoadingScene is still true, so enter
// hooks see a load in progress; OnDetourLoaded lowers the flag before it enters.
void ZoEScene::OnLoadSceneFinish(const std::string& /*name*/, const Ref<Object>& /*scene*/) {
    if (mDetourDataName.empty()) {
        OnEnter();
        m_IsLoadingScene = false;
        return;
    }
    LoadDetour(mDetourDataName);
}

void ZoEScene::LoadDetour(const std::string& name) {
    Release(mDetourLoader);
    mDetourLoader = ZoERoot::ResMgr().LoadAssetAsync(name, TypeOf<TextAsset>(), {WeakSelf(), &ZoEScene::OnDetourLoaded},
                                                     LoadPriority::Default);
}

// A missing or mistyped asset, or data that fails to load, does not stop the switch: the scene is
// still entered. The strong reference keeps the scene alive through the hooks that OnEnter calls.
void ZoEScene::OnDetourLoaded(const std::string& /*name*/, const Ref<Object>& asset) {
    const auto self = KeepAlive();
    if (const Ref<TextAsset> text = asset.As<TextAsset>()) {
        mDetourMgr->RegisterErrorCallBack();
        if (!mDetourMgr->LoadNavMesh(text->GetBytes()))
            D::error("ZoEScene: the navigation data {0} was not loaded", mDetourDataName);
        mDetourMgr->SetPolyPickExtern(2, 4, 2);
    }
    Release(mDetourLoader);
    m_IsLoadingScene = false;
    OnEnter();
}

// The scene asset's loader survives ClearScene(false), so the loaded scene stays, and the
// real-leave hook is not raised.
void ZoEScene::ReEnterScene(const std::string& detourName, const std::string& airWallName) {
    OnLeave();
    ClearScene(false);
    if (detourName.empty()) {
        OnEnter();
    } else {
        mDetourDataName = detourName;
        mAirWallName = airWallName;
        LoadDetour(detourName);
    }
    const float now = Time::RealTime();
    // The engine frees an unreferenced asset with its last reference; only the pace is kept here.
    if (now - lastUnloadAssetsTime > UNLOAD_INTERVAL)
        lastUnloadAssetsTime = now;
}

// A null loader is not recorded, so a later call with the same name tries again.
void ZoEScene::Preload(const std::string& name) {
    const int id = StringCache::GetOrAddId(name);
    if (mPreloadAssetList.contains(id))
        return;
    if (IResLoader* loader = ZoERoot::ResMgr().PreloadAsync(name, {}, false))
        mPreloadAssetList[id] = loader;
}

// The hook is called on a copy, so it may replace itself through SetOnRealLeaveScene while it
// runs. It comes before the clearing and still finds the loaded objects.
void ZoEScene::LeaveScene(bool isReal) {
    OnLeave();
    if (const Action<> hook = m_OnRealLeaveScene; isReal && hook)
        hook();
    ClearScene(isReal);
}

// Hero animation loaders are not touched here; they stay held across scenes until ReleaseHeroAnim.
void ZoEScene::ClearScene(bool isClearSceneRes) {
    ReleaseAll(mPreloadAssetList);
    Release(mDetourLoader);
    Release(mWaterWaveCtrLoader);
    m_WaterWaveObject = nullptr;
    mWaterObjWaveCtrl = nullptr;
    if (isClearSceneRes)
        Release(mSceneLoader);
    Release(mAirWallLoader);
    m_AirWallObject = nullptr;
    mDetourMgr->UnLoad();
}

void ZoEScene::OnLeave() {
    const auto self = KeepAlive();
    ZoEBaseScene::OnLeave();
    if (const Action<> hook = m_OnLeaveScene; hook)
        hook();
    if (EngineDelegate::LeaveScene)
        EngineDelegate::LeaveScene();
    ZoEEntityAct::ClearPool();
    LinkEffectController::ReleaseAllMeshes();
}

// The air wall and the ripples are just requested here, so hooks must not count on their objects
// being present yet.
void ZoEScene::OnEnter() {
    const auto self = KeepAlive();
    ZoEBaseScene::OnEnter();
    if (!mAirWallName.empty()) {
        Release(mAirWallLoader);
        mAirWallLoader = ZoERoot::ResMgr().LoadAssetAsync(
            mAirWallName, TypeOf<SceneObject>(), {WeakSelf(), &ZoEScene::OnAirWallLoaded}, LoadPriority::Default);
    }
    if (!mSceneName.empty()) {
        Release(mWaterWaveCtrLoader);
        mWaterWaveCtrLoader =
            ZoERoot::ResMgr().LoadAssetAsync(WATER_WAVE_CTRL_RES, TypeOf<SceneObject>(),
                                             {WeakSelf(), &ZoEScene::OnWaterWaveLoaded}, LoadPriority::Default);
    }
    if (const Action<> hook = m_OnEnterScene; hook)
        hook();
    // An Exception from the engine-wide delegate is logged and the quality below is still applied,
    // whereas one from the hook above leaves OnEnter.
    try {
        if (EngineDelegate::EnterScene)
            EngineDelegate::EnterScene();
    } catch (const Exception& ex) {
        D::exception(ex);
    }
    if (ZoERoot::root)
        ZoERoot::GetZoEQualityMgr().SetSceneQuality(ZoERoot::GetZoEQualityMgr().QualityLevel());
}

void ZoEScene::OnAirWallLoaded(const std::string& /*name*/, const Ref<Object>& asset) {
    m_AirWallObject = asset.As<SceneObject>();
    if (!m_AirWallObject)
        return;
    m_AirWallObject->GetTransform()->SetPosition(Vector3::Zero());
    GameObjectUtil::SetLayer(m_AirWallObject, ZoELayerDef::AirWall, true, false);
}

void ZoEScene::OnWaterWaveLoaded(const std::string& /*name*/, const Ref<Object>& asset) {
    m_WaterWaveObject = asset.As<SceneObject>();
    if (!m_WaterWaveObject)
        return;
    m_WaterWaveObject->GetTransform()->SetPosition(Vector3::Zero());
    mWaterObjWaveCtrl = m_WaterWaveObject->GetComponent<WaterObjWaveCtrl>();
}

// A target given before the ripple object has loaded is dropped, not remembered. ClearScene lets
// go of the controller, so the target has to be given again after the next load.
void ZoEScene::SetWaterWaveTarget(const Ref<Transform>& transform) {
    if (mWaterObjWaveCtrl)
        mWaterObjWaveCtrl->m_TargetObj = transform;
}

void ZoEScene::EnableCameraDOF(float dofStart, float dofEnd, float /*strength*/) {
    if (EngineDelegateCore::PPSCameraDof)
        EngineDelegateCore::PPSCameraDof(true, dofStart, dofEnd, 0.5f);
}

void ZoEScene::DisableCameraDOF() {
    if (EngineDelegateCore::PPSCameraDof)
        EngineDelegateCore::PPSCameraDof(false, 1, 15, 0.5f);
}

void ZoEScene::EnableCamera(bool enable) {
    if (Camera && Camera->mCamera)
        Camera->mCamera->GetSceneObject()->SetActive(enable);
}

// Takes over the caller's hold. A second loader for the same resource is released at once, so the
// list keeps one hold per id.
void ZoEScene::AddHeroAnimLoader(IResLoader* loader) {
    if (!loader)
        return;
    const int id = loader->GetResId();
    if (mHeroAnimList.contains(id))
        return loader->Release(-1);
    mHeroAnimList[id] = loader;
}

void ZoEScene::ReleaseHeroAnim() {
    ReleaseAll(mHeroAnimList);
}

void ZoEScene::OnDestroy() {
    const auto self = KeepAlive();
    ZoEEntityAct::ClearPool();
    LinkEffectController::ReleaseAllMeshes();
    ZoEBaseScene::OnDestroy();
}

}  // namespace velk::ZoEngine::Implement
