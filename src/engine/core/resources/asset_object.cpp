/*
 * Stores the result of a load in its entry and serves those who wait for it, and on clearing gives
 * back what the entry still holds.
 */
#include "engine/core/resources/asset_object.h"

#include "engine/core/resources/resource_manager.h"
#include "runtime/assets/content_library.h"

namespace velk::ZoEngine::Implement {

void AssetObject::SetAssetObject(AssetType assetType, const Ref<Object>& object) {
    // The state is complete before the callbacks run, so one that looks at this entry finds it
    // loaded.
    IsLoaded = true;
    Asset = object;
    m_assetType = assetType;
    PostponeRelease(static_cast<float>(ResourceManager::RELEASE_TIME));
    ExecuteCallback();
}

void AssetObject::DestoryAsset() {
    // `m_assetType` starts as `Object`, so an entry that was never loaded unloads nothing.
    switch (m_assetType) {
        case AssetType::Object:
        case AssetType::Prefab:
        case AssetType::Sprite:
        case AssetType::Scene:
        case AssetType::AudioClip: return;
        default: ContentLibrary::Unload(Asset);
    }
}

void AssetObject::Clear() {
    // The object and the queue are dealt with before the reset, which would lose both the type and
    // the callback pointers.
    DestoryAsset();
    LoadCallback::DropAll(m_callbackQueue);
    *this = {};
}

}  // namespace velk::ZoEngine::Implement
