#pragma once

#include "engine/core/resources/counted_resource.h"
#include "engine/core/resources/load_callback.h"

namespace velk::ZoEngine::Implement {

/// The one entry of an asset name: its object, its users and the callbacks that wait for it.
class AssetObject : public CountedResource {
public:
    std::string AssetName;
    /// Also after a failed load.
    bool IsLoaded = false;
    Ref<Object> Asset;

    void Init(std::string name) { AssetName = std::move(name); }
    void SubReference(float delay) { DropReference(delay, "<AssetObject> {0} 引用次数 {1}", AssetName); }

    virtual void AddCallback(LoadCallback* callback) { m_callbackQueue.push_back(callback); }
    /// Serves the callbacks that are queued now; those that they add wait for the next call.
    virtual void ExecuteCallback() { LoadCallback::InvokeAll(m_callbackQueue, AssetName, Asset); }
    virtual void SetAssetObject(AssetType assetType, const Ref<Object>& object);
    void Clear() override;

    /// Unloads the object, if it is of a type that need not wait for its bundle to go.
    void DestoryAsset();

protected:
    std::vector<LoadCallback*> m_callbackQueue;

private:
    AssetType m_assetType = AssetType::Object;
};

}  // namespace velk::ZoEngine::Implement
