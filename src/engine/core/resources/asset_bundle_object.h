#pragma once

#include "engine/core/resources/counted_resource.h"
#include "engine/core/resources/loader_interface.h"
#include "runtime/assets/bundle.h"

namespace velk::ZoEngine::Implement {

/// The one entry of a bundle file: its download, its read and its users.
class AssetBundleObject final : public CountedResource {
public:
    /// The seconds for which an unused bundle stays.
    static constexpr float RELEASE_DELAY = 1;

    std::string bundleName;
    LoadStatus Status = LoadStatus::None;
    int Priority = 0;
    /// Empty until it has finished, and after a failure.
    Ref<Bundle> BundleData;

    void Init(std::string name);
    void SubReference() { DropReference(RELEASE_DELAY, "<AssetBundleObject> {0} 引用次数 {1}", bundleName); }
    /// Only raises it. Tells whether it changed.
    bool SetPriority(int priority);

    /// Starts the read, or asks for the download that has to come first.
    void LoadBundleAsync();
    /// Does nothing unless the bundle is waiting for its download.
    void DownloadCallback();
    bool IsReading() const { return abRequest != nullptr; }
    /// Takes over the result of a read that is done.
    bool IsFinish();
    void SetBundle(const Ref<Bundle>& bundle);
    /// A read that is under way is discarded by the `IsFinish` that finds it done.
    void Unload(bool unloadAllLoadedObjects);

    void Clear() override { *this = {}; }

private:
    void StartRead(const std::string& path);

    LoadRequest<Bundle> abRequest;
    /// What the downloader's callback watches, so that a late one can't reach this object in its next use.
    std::shared_ptr<AssetBundleObject> m_downloadTicket;
};

}  // namespace velk::ZoEngine::Implement
