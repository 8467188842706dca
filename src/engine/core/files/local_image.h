#pragma once

#include "engine/core/resources/counted_resource.h"
#include "engine/core/resources/load_callback.h"

namespace velk::ZoEngine::Implement {

/// The one entry of an image file on the device: its texture and its users.
class LocalImage final : public CountedResource {
public:
    std::string LocalPath;
    /// Also after a failed read, which is not tried again.
    bool IsLoaded = false;
    Ref<Object> Asset;

    void Init(std::string localPath, AssetType type);
    void SubReference(float delayTime) { DropReference(delayTime, "<LocalImage> {0} 引用次数 {1}", LocalPath); }
    /// Calls it at once when the file has been read.
    void AddCallback(LoadCallback* callback);

    /// Reads and decodes the file, unless nobody wants it any more. One that is no PNG or JPEG gives none.
    void LoadFile();
    void SetAssetObject(const Ref<Object>& object);
    /// Destroys the texture.
    void Clear() override;

private:
    AssetType m_assetType = AssetType::Object;
    std::vector<LoadCallback*> m_callbackList;
};

}  // namespace velk::ZoEngine::Implement
