#pragma once

#include "app/support/reference_pool.h"

namespace velk::ZoEngine::Implement {

/// Of a loader or a bundle.
enum class LoadStatus { None, Wait, LoadBundle, Download, LoadAsset, Instance, Finish, DownloadFinish, Unload };

/// A pooled load that the resource manager steps until its status is `Finish`.
class ILoaderInterface : public IReference {
public:
    virtual void LoadAssetAsync() = 0;
    virtual LoadStatus GetLoadStatus() const = 0;
    virtual int GetPriority() const = 0;
};

}  // namespace velk::ZoEngine::Implement
