/*
 * Loads one asset out of its bundle and delivers it to the `AssetObject` of that name.
 * `BundledLoader` steps it: once the bundles are read it calls `StartContent` once, and then
 * `FinishContent` until that returns true. Errors on the way are logged and end as a null object,
 * so the callbacks waiting on the entry are still served.
 */
#include "engine/core/resources/asset_loader.h"

#include "app/support/d.h"
#include "base/reflection/type.h"
#include "engine/core/bundle_map/asset_reference_manager.h"
#include "engine/core/pools/pool_manager.h"
#include "engine/core/resources/asset_bundle_manager.h"
#include "engine/core/resources/asset_manager.h"
#include "engine/core/resources/resource_manager.h"

namespace velk::ZoEngine::Implement {

void AssetLoader::Init(const std::string& name, int loadPriority, AssetType kind, const Type& wanted) {
    assetName = name;
    priority = loadPriority;
    assetType = kind;
    // Kept as a pointer, so the `Type` has to outlive the load.
    type = &wanted;
    loadStatus = LoadStatus::Wait;
    // Without bundles the list stays empty, and the base class goes on to the content in its first
    // step.
    if (ResourceManager::UsesBundles()) {
        bundleName = AssetReferenceManager::GetBundleName(name);
        bundleList = AssetReferenceManager::GetBundlesOf(name, AssetReferenceManager::OwnBundle::Last);
    }
}

void AssetLoader::StartContent() {
    if (ResourceManager::Mode == ResourceMode::Editor)
        D::error("<ResourceManager> 错误的运行环境，应该是编辑器模式");
    if (!ResourceManager::UsesBundles())
        return;

    // A bundle that failed to read is also `Finish`, so its data has to be checked here. Both
    // error branches leave `bundleRequest` empty.
    const AssetBundleObject* bundle = AssetBundleManager::LoadBundle(bundleName);
    if (!bundle)
        D::error("<AssetLoader> bundle.map.txt 缺失 {0} ->{1} 映射", assetName, bundleName);
    else if (!bundle->BundleData)
        D::error("<AssetLoader>AssetBundle:{0} is null,无法加载资源 {1}", bundleName, assetName);
    else
        bundleRequest = bundle->BundleData->LoadAsset(assetName, *type);
}

bool AssetLoader::FinishContent() {
    if (bundleRequest && !bundleRequest->isDone)
        return false;
    // An empty request means that nothing was started; the load then ends in this same step with
    // null.
    const Ref<Object> assetObject = bundleRequest ? bundleRequest->result : nullptr;
    if (!assetObject)
        D::error("<AssetLoader>bundlename:{0},assetname:{1} 加载失败 {2}", bundleName, assetName, type->Name());

    // The entry is looked up by name at the end rather than held during the load, because
    // `ReleaseAsset` may have removed it meanwhile.
    if (AssetObject* entry = AssetManager::LoadAsset(assetName))
        entry->SetAssetObject(assetType, assetObject);
    else
        D::error("<AssetLoader>.AssetManager无效的资源名 {0}", assetName);
    if (assetType == AssetType::Prefab)
        PoolManager::SetPrefab(assetName, assetObject.As<SceneObject>());
    return true;
}

void AssetLoader::OnBundleMissing(const std::string& bundle) const {
    D::error("<AssetLoader> {0} 关联的Bundle:{1} is null", assetName, bundle);
}

}  // namespace velk::ZoEngine::Implement
