/*
 * Turns the recorded times and the live asset and bundle tables into sorted lists, and writes
 * bundle logs. The lists are copies, so a caller may keep or reorder them without touching the
 * tables.
 */
#include "engine/core/resources/asset_record_manager.h"

#include "base/text/format.h"
#include "engine/core/resources/asset_bundle_manager.h"
#include "engine/core/resources/asset_manager.h"
#include "runtime/system/application.h"
#include "runtime/system/clock.h"

namespace velk::ZoEngine::Implement {
namespace {

// Works for both tables, as their entries share `ReferenceCount`. The stable sort keeps table
// order among equals: counts a 1, b 3, c 1 give b, a, c.
template <class Table>
AssetRecordManager::NamedNumbers MostUsedFirst(const Table& table) {
    AssetRecordManager::NamedNumbers counts;
    for (const auto& [name, entry] : table)
        counts.emplace_back(name, entry->ReferenceCount);
    std::ranges::stable_sort(counts, std::greater(), [](const auto& count) { return count.second; });
    return counts;
}

}  // namespace

// The line is the bundle, a tab and the asset. It goes to the writer alone; `bundleLoadSort` is
// not changed.
void AssetRecordManager::AddBundleLoadSort(const std::string& bundleName, const std::string& sourceAssetName) {
    if (streamWriter)
        streamWriter->Write(AsBytes(bundleName + '\t' + sourceAssetName + '\n'));
}

AssetRecordManager::NamedNumbers AssetRecordManager::GetCacheAsset() {
    return MostUsedFirst(AssetManager::GetAssetMaps());
}

AssetRecordManager::NamedNumbers AssetRecordManager::GetCacheBundle() {
    return MostUsedFirst(AssetBundleManager::GetBundleMaps());
}

AssetRecordManager::NamedNumbers AssetRecordManager::GetBundleLoadSort() {
    NamedNumbers positions;
    for (const std::string& name : bundleLoadSort)
        positions.emplace_back(name, static_cast<int>(positions.size()));
    return positions;
}

void AssetRecordManager::PrintBundleLog() {
    NamedNumbers counts = GetCacheBundle();
    // Replaces the order by count with one by name, which makes two logs easy to compare.
    std::ranges::sort(counts);
    std::string text;
    for (const auto& [name, count] : counts)
        text += Format("资源名称:{0} 引用次数: {1}\n", name, count);
    // The time goes down to seconds, so two calls within the same second use the same path.
    const std::string now = Clock::Current().LocalNow().ToString("yyyy_MM_dd_HH_mm_ss");
    File::Append(Application::DataFolder + Format("/BundleInside_{0}.txt", now), AsBytes(text));
}

void AssetRecordManager::Clear() {
    bundleLoadTime.clear();
    assetLoadTime.clear();
    assetInstantiateTime.clear();
    bundleLoadSort.clear();
    // Destroys the writer, after which `AddBundleLoadSort` does nothing until a new one is set.
    streamWriter.reset();
}

std::vector<AssetRecordManager::RecordData> AssetRecordManager::SlowestFirst(const Times& times) {
    std::vector<RecordData> records;
    // Sorted by time below; paths with equal times keep the order of the table.
    for (const auto& [path, time] : times)
        records.push_back({path, time});
    std::ranges::stable_sort(records, std::greater(), &RecordData::Time);
    return records;
}

}  // namespace velk::ZoEngine::Implement
