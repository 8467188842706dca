/*
 * Brings a scene into the world and settles its entry in the `AssetManager`. `Init` chooses the
 * starting status and the bundles, `StartContent` begins the scene load, and `FinishContent` is
 * asked until it reports the end, successful or not.
 */
#include "engine/core/resources/scene_loader.h"

#include "app/support/d.h"
#include "base/io/path.h"
#include "engine/core/bundle_map/asset_reference_manager.h"
#include "engine/core/resources/asset_manager.h"
#include "engine/core/resources/resource_manager.h"

namespace velk::ZoEngine::Implement {

void SceneLoader::Init(const std::string& name, int loadPriority, SceneLoadMode mode) {
    sceneName = name;
    priority = loadPriority;
    sceneMode = mode;
    loadStatus = LoadStatus::Wait;
    // Without bundles the list stays as it was and the status remains `Wait`.
    if (!ResourceManager::UsesBundles())
        return;
    // An entry that was loaded before still holds its bundles.
    if (const AssetObject* entry = AssetManager::LoadAsset(name); entry && entry->IsLoaded)
        loadStatus = LoadStatus::LoadAsset;
    else
        bundleList = AssetReferenceManager::GetBundlesOf(name, AssetReferenceManager::OwnBundle::First);
}

void SceneLoader::StartContent() {
    // The bundle knows the scene by its bare name, the same form that `UnloadScene` uses to find
    // it.
    const std::string uiSceneName = Path::FileNameWithoutExtension(sceneName);
    asyncOperation = Bundle::LoadScene(uiSceneName, sceneMode);
}

bool SceneLoader::FinishContent() {
    if (asyncOperation && !asyncOperation->isDone)
        return false;
    // A request that was never created counts as a failure, not as one still running.
    if (!asyncOperation || asyncOperation->result.IsEmpty()) {
        D::error("<SceneLoader> cannot load the scene {0}", sceneName);
        ResourceManager::DropFailedScene(sceneName);
    } else if (AssetObject* entry = AssetManager::LoadAsset(sceneName)) {
        entry->SetAssetObject(AssetType::Scene, {});
    } else {
        D::error("<SceneLoader>无效的资源名 {0}", sceneName);
    }
    // Failures end the load too, or the loader would stay queued and be stepped in every frame.
    return true;
}

}  // namespace velk::ZoEngine::Implement
