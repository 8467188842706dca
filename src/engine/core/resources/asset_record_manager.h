#pragma once

#include <memory>

#include "base/containers/ordered_map.h"
#include "base/io/file.h"

namespace velk::ZoEngine::Implement {

/// Diagnostics for the hot-update code, which fills the tables and opens the writer.
struct AssetRecordManager {
    struct RecordData {
        std::string AssetPath;
        std::int64_t Time = 0;
    };

    using Times = OrderedMap<std::string, std::int64_t>;
    using NamedNumbers = std::vector<std::pair<std::string, int>>;

    static inline Times bundleLoadTime;
    static inline Times assetLoadTime;
    static inline Times assetInstantiateTime;
    static inline std::vector<std::string> bundleLoadSort;
    static inline std::string BundleLoadSortFilePath;
    static inline std::unique_ptr<FileStream> streamWriter;

    /// The first time given for a path stays.
    static void AddBundleLoadTime(const std::string& path, std::int64_t time) { bundleLoadTime.insert({path, time}); }
    static void AddAssetLoadTime(const std::string& path, std::int64_t time) { assetLoadTime.insert({path, time}); }
    static void AddAssetInstantiateTime(const std::string& path, std::int64_t time) {
        assetInstantiateTime.insert({path, time});
    }

    /// Writes a line, if the writer is open.
    static void AddBundleLoadSort(const std::string& bundleName, const std::string& sourceAssetName);

    /// The slowest first.
    static std::vector<RecordData> GetAssetLoadRecord() { return SlowestFirst(assetLoadTime); }
    static std::vector<RecordData> GetAssetBundleLoadRecord() { return SlowestFirst(bundleLoadTime); }
    static std::vector<RecordData> GetAssetInstantiateRecord() { return SlowestFirst(assetInstantiateTime); }

    /// Names with their reference counts, the largest first.
    static NamedNumbers GetCacheAsset();
    static NamedNumbers GetCacheBundle();
    /// Names with their positions.
    static NamedNumbers GetBundleLoadSort();

    static void PrintAssetLog(const std::string& /*sceneName*/) {}
    /// Lists the bundles and their counts in a file in the data folder, named after the time.
    static void PrintBundleLog();
    static void Clear();

private:
    static std::vector<RecordData> SlowestFirst(const Times& times);
};

}  // namespace velk::ZoEngine::Implement
