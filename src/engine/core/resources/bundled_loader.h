#pragma once

#include <string>
#include <vector>

#include "engine/core/resources/loader_interface.h"

namespace velk::ZoEngine::Implement {

/// A loader that takes references on its bundles, waits until they are all read, and then loads its content. The
/// references go back with the asset, not with the loader.
class BundledLoader : public ILoaderInterface {
public:
    void LoadAssetAsync() final;
    LoadStatus GetLoadStatus() const final { return loadStatus; }
    int GetPriority() const final { return priority; }

protected:
    virtual void StartContent() = 0;
    /// Hands the content over if it has arrived, and tells whether the load has ended.
    virtual bool FinishContent() = 0;
    virtual void OnBundleMissing(const std::string& /*bundle*/) const {}

    LoadStatus loadStatus = LoadStatus::None;
    int priority = 0;
    /// Those still awaited; the last is checked first.
    std::vector<std::string> bundleList;

private:
    void CheckBundles();

    bool isLoading = false;
};

}  // namespace velk::ZoEngine::Implement
