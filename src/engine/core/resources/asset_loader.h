#pragma once

#include "engine/core/resources/bundled_loader.h"
#include "engine/core/resources/project_resource_interface.h"
#include "runtime/assets/bundle.h"

namespace velk::ZoEngine::Implement {

/// Loads an asset or an atlas into its `AssetObject`. Every failure is logged and delivered as none.
class AssetLoader final : public BundledLoader {
public:
    void Init(const std::string& name, int loadPriority, AssetType kind, const Type& wanted);
    void Clear() override { *this = {}; }

private:
    void StartContent() override;
    bool FinishContent() override;
    void OnBundleMissing(const std::string& bundle) const override;

    std::string assetName;
    std::string bundleName;
    AssetType assetType = AssetType::Object;
    const Type* type = nullptr;
    LoadRequest<Object> bundleRequest;
};

}  // namespace velk::ZoEngine::Implement
