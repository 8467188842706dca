#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velk::ZoEngine::Implement {

/// The bundle map at run time: which bundle holds an asset, what that needs, and where its file is. References to its
/// texts and lists are good until it is next read or cleared. Main thread only.
struct AssetReferenceManager {
    /// Reads the map, in the modes that use bundles.
    static void Init();
    /// A map in the local `Resources` folder is read inside this call, the packaged one by a routine of the root. If
    /// that can't be read, it is logged and the resource manager never becomes ready.
    static void initMapConfig();
    /// Adds the map's blocks, a faulty one as far as it goes, and makes the resource manager ready.
    static void loadMapConfigCallback(std::string_view text);
    static void Clear();

    /// These two are empty when there is none.
    static const std::string& GetBundleName(const std::string& assetName);
    static const std::string& GetAtlasName(const std::string& assetName);
    static bool HasAsset(const std::string& assetName);
    /// The direct ones and then the indirect; null when there are none.
    static const std::vector<std::string>* GetDependencies(const std::string& bundleName);

    enum class OwnBundle { First, Last };
    /// The asset's bundle and all that this needs; empty for an unknown asset.
    static std::vector<std::string> GetBundlesOf(const std::string& assetName, OwnBundle place);

    /// Whether its file is, or has been seen, in the local `Resources` folder.
    static bool ExistBundle(const std::string& bundleName);
    static bool IsNeedDownload(const std::string& assetName);
    static bool IsNeedDownloadBundle(const std::string& bundleName);
    /// None while it has to be downloaded first.
    static std::optional<std::string> GetBundlePath(const std::string& bundleName);
};

}  // namespace velk::ZoEngine::Implement
