/*
 * Starts the engine layer on a scene object, drives its services each frame and takes them down.
 * `Start` adds the root component and runs `Init`, which builds the resource manager before the
 * scene and the quality manager. Updates call the ready handlers once the resources are ready,
 * then run the scene before the resources.
 */
#include "engine/core/zoe_root.h"

#include "app/support/d.h"
#include "base/reflection/describe.h"
#include "camera/zoe_camera.h"
#include "engine/core/json/json_util.h"
#include "engine/core/resources/project_resource.h"
#include "engine/core/zoe_quality_mgr.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "runtime/scene/scene_object.h"

namespace velk::ZoEngine {

VELK_REGISTER_ENUM(ResourceMode, "ZoEngine.ResourceMode",
                   {{"None", ResourceMode::None},
                    {"Editor", ResourceMode::Editor},
                    {"Resource", ResourceMode::Resource},
                    {"AssetBundle", ResourceMode::AssetBundle},
                    {"StreamingAssets", ResourceMode::StreamingAssets}});

void ZoERoot::Start(const Ref<SceneObject>& context, const Action<>& onReady, ResourceMode mode) {
    Implement::JsonUtil::InitJson();
    context->KeepAcrossScenes();
    // A root already on `context` is adopted as it is, without `Init` and without using `onReady`
    // or `mode`.
    if (!root)
        root = context->GetComponent<ZoERoot>();
    if (root)
        return;

    root = context->AddComponent<ZoERoot>();
    // Stored before `Init`, which reads it.
    resourceMode = mode;
    root->mContextGo = context;
    root->mOnEngineReady += onReady;
    root->Init();
}

void ZoERoot::Init() {
    // No service is created then, so the updates find nothing to do and `onReady` is not called.
    if (resourceMode == ResourceMode::None)
        return D::error("无效的资源加载模式 {0}", resourceMode);
    mResMgr = std::make_shared<Implement::ProjectResource>();
    // Done before `Start`, so `ResMgr` already works for whatever runs inside it. The pointer does
    // not own; `mResMgr` does.
    UseResMgr(mResMgr.get());
    mResMgr->Start(resourceMode);
    mGameScene = std::make_shared<Implement::ZoEGameScene>();
    mQualityMgr = std::make_shared<ZoEQualityMgr>();
}

void ZoERoot::OnUpdate() {
    // Taken out first: a handler that throws must not run again next frame.
    if (mResMgr && mResMgr->IsReady())
        if (const Action<> ready = std::exchange(mOnEngineReady, {}))
            ready();
    // Either step may destroy the root.
    if (const auto scene = mGameScene)
        scene->Update();
    // Read only now, since the scene's step may have cleared it. The local copy keeps the manager
    // alive until its `Update` returns.
    if (const auto resources = mResMgr)
        resources->Update();
}

void ZoERoot::OnFixedUpdate() {
    if (const auto scene = mGameScene)
        scene->FixedUpdate();
}

std::shared_ptr<IZoEGameScene> ZoERoot::Scene() {
    return SceneImp();
}

std::shared_ptr<Implement::ZoEGameScene> ZoERoot::SceneImp() {
    return root ? root->mGameScene : nullptr;
}

std::shared_ptr<ZoECamera> ZoERoot::ZoECameraImp() {
    const auto scene = SceneImp();
    return scene ? scene->GetCamera() : nullptr;
}

void ZoERoot::Destroy() {
    // The resource manager is still there while the scene shuts down. A second call finds both
    // members empty and does nothing.
    if (const auto scene = mGameScene)
        scene->OnDestroy();
    mGameScene.reset();
    if (!mResMgr)
        return;
    mResMgr->Shutdown();
    // Another manager set through `UseResMgr` in the meantime stays in place.
    if (s_resMgr == mResMgr.get())
        UseResMgr(nullptr);
    mResMgr.reset();
}

}  // namespace velk::ZoEngine
