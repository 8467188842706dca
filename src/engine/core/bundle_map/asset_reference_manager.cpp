/*
 * Holds the bundle map in static tables and answers lookups from them. `Init` starts a read, at
 * once from the local folder or by a routine from the package, and both ways end in
 * `loadMapConfigCallback`. That decodes the block lines, fills the tables, completes each
 * dependency list with what it leads to, and then sets `ResourceManager::IsReady`. `Clear` stops a
 * packaged read and empties the tables.
 */
#include "engine/core/bundle_map/asset_reference_manager.h"

#include <unordered_set>

#include "app/storage/folder_type.h"
#include "app/support/d.h"
#include "base/crypto/base64.h"
#include "base/immortal.h"
#include "base/io/binary.h"
#include "base/io/file.h"
#include "base/io/path.h"
#include "base/text/strings.h"
#include "engine/core/bundle_map/zoe_bundle_map.h"
#include "engine/core/engine_delegate.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/core/sys_conf.h"
#include "engine/core/zoe_root.h"
#include "runtime/assets/bundle.h"
#include "runtime/http/web_request.h"
#include "runtime/system/application.h"

namespace velk::ZoEngine::Implement {
namespace {

constexpr std::string_view ATLAS_ENDING = ".spriteatlas";

using Names = std::vector<std::string>;
using NameMap = std::unordered_map<std::string, std::string>;

// The state that the lookups share. `referenceMap` has no empty lists: a bundle without
// dependencies has no entry. `downloadedBundleMap` keeps only files that were found, so a missing
// one is looked for again.
struct Tables {
    NameMap asset2BundleMap;
    OrderedMap<std::string, Names> referenceMap;
    NameMap bundleName2AtlasMap;
    std::unordered_set<std::string> downloadedBundleMap;
    RoutineHandle packageRead;
};

Tables& TheTables() {
    static Immortal<Tables> tables;
    return *tables;
}

// A miss gives one static empty text, so the reference stays good after the call.
const std::string& FindOrEmpty(const NameMap& map, const std::string& key) {
    static const std::string none;
    const auto found = map.find(key);
    return found == map.end() ? none : found->second;
}

std::string LocalPath(const std::string& fileName) {
    return EngineDelegate::GetFolder(static_cast<int>(FolderType::Resources)) + fileName;
}

std::string PackagePath(const std::string& bundleName) {
    return Application::PackageFolder + std::string(Bundle::PACKAGE_MARK) + bundleName;
}

Routine ReadPackagedMap() {
    const std::shared_ptr<WebRequest> request = WebRequest::Load(SysConf::BUNDLEMAP_FILE);
    co_await request->Finished();
    if (request->GetResult() == WebRequest::Result::Success)
        AssetReferenceManager::loadMapConfigCallback(request->Text());
    else
        D::error("文件加载失败 {0} error: {1} ", Application::PackageFolder + "/" + SysConf::BUNDLEMAP_FILE,
                 request->Error());
}

// The first bundle that lists an asset keeps it. An atlas bundle also gets its atlas name, cut at
// the first underscore or dot: "main_01.spriteatlas" becomes "main.spriteatlas". `name` is the
// map's own key, as `asset` may have been moved from.
void MapAsset(std::string asset, const std::string& bundle) {
    const auto [entry, isNew] = TheTables().asset2BundleMap.try_emplace(std::move(asset), bundle);
    const std::string& name = entry->first;
    if (isNew && bundle.starts_with(ZoEBundleMap::ATLAS_BUNDLE_PREFIX) && name.ends_with(ATLAS_ENDING))
        TheTables().bundleName2AtlasMap.try_emplace(bundle,
                                                    name.substr(0, name.find_first_of("_.")).append(ATLAS_ENDING));
}

// Reads the fields in the order in which `ZoEBundleMap::ToString` writes them, so the two have to
// change together.
void ReadBundleRecord(BinaryReader& block) {
    const std::string bundle(Trim(block.ReadString()));
    // Its size, and whether it may be released by force.
    block.ReadBytes(sizeof(std::int32_t) + 1);
    for (auto left = block.Read<std::int32_t>(); left > 0; --left)
        MapAsset(block.ReadString(), bundle);

    Names dependencies;
    for (auto left = block.Read<std::int32_t>(); left > 0; --left)
        dependencies.push_back(block.ReadString());
    if (!dependencies.empty())
        TheTables().referenceMap.Add(bundle, std::move(dependencies));
}

void parseBundleReference(std::string_view line) {
    // Skips the prefix and the colon after it; the minimum keeps a line that ends at the prefix in
    // range.
    line.remove_prefix(std::min(line.size(), ZoEBundleMap::BUNDLE_INFO_PREFIX.size() + 1));
    const Bytes bytes = Base64::Decode(line);
    BinaryReader block(bytes);
    for (auto left = block.Read<std::int32_t>(); left > 0; --left)
        ReadBundleRecord(block);
}

/// What `direct` leads to, depth first. The stack is our own, since the map decides how deep it gets.
Names IndirectDependencies(const std::string& bundle, const Names& direct) {
    // `bundle` counts as listed, so a cycle ends without leading back to it. With A needing B and
    // C, both of these needing D, and D needing A, the result for A is D alone. The views point
    // into the table's strings, which must not change during the walk.
    std::unordered_set<std::string_view> listed(direct.begin(), direct.end());
    listed.insert(bundle);
    std::vector<std::span<const std::string>> unvisited;
    const auto enter = [&](const std::string& name) {
        if (const Names* next = AssetReferenceManager::GetDependencies(name))
            unvisited.emplace_back(*next);
    };

    Names indirect;
    for (const std::string& start : direct) {
        enter(start);
        while (!unvisited.empty()) {
            // Refers to the table's string, not to the stack, so it outlives the pop below.
            const std::string& name = unvisited.back().front();
            unvisited.back() = unvisited.back().subspan(1);
            // Popped as soon as it is used up and before `enter` pushes another, so the span on
            // top has a name left. This rests on the table having no empty lists.
            if (unvisited.back().empty())
                unvisited.pop_back();
            if (listed.insert(name).second) {
                indirect.push_back(name);
                enter(name);
            }
        }
    }
    return indirect;
}

}  // namespace

void AssetReferenceManager::Init() {
    if (ResourceManager::UsesBundles())
        initMapConfig();
}

void AssetReferenceManager::initMapConfig() {
    if (const std::string path = LocalPath(SysConf::BUNDLEMAP_FILE); File::Exists(path))
        loadMapConfigCallback(File::ReadText(path));
    else
        TheTables().packageRead = ZoERoot::root->StartRoutine(ReadPackagedMap());
}

void AssetReferenceManager::loadMapConfigCallback(std::string_view text) {
    for (const std::string& line : SplitLines(text)) {
        // Caught line by line, so that a faulty block does not keep the later lines from being
        // read.
        try {
            if (line.starts_with(ZoEBundleMap::BUNDLE_INFO_PREFIX))
                parseBundleReference(line);
        } catch (const Exception& error) {
            D::exception(error);
        }
    }
    // Waits for all lines, since a dependency may be described after the bundle that needs it.
    // Lists completed earlier in this loop can be walked again, as names already listed are
    // dropped, and a list grows only after its own walk has returned.
    for (auto& [bundle, dependencies] : TheTables().referenceMap)
        std::ranges::move(IndirectDependencies(bundle, dependencies), std::back_inserter(dependencies));
    ResourceManager::IsReady = true;
}

void AssetReferenceManager::Clear() {
    // Stopped first, or a read still under way could fill the tables after they were emptied.
    TheTables().packageRead.Stop();
    TheTables() = {};
}

const std::string& AssetReferenceManager::GetBundleName(const std::string& assetName) {
    return FindOrEmpty(TheTables().asset2BundleMap, assetName);
}

const std::string& AssetReferenceManager::GetAtlasName(const std::string& assetName) {
    return FindOrEmpty(TheTables().bundleName2AtlasMap, GetBundleName(assetName));
}

bool AssetReferenceManager::HasAsset(const std::string& assetName) {
    return TheTables().asset2BundleMap.contains(assetName);
}

const Names* AssetReferenceManager::GetDependencies(const std::string& bundleName) {
    return TheTables().referenceMap.TryGet(bundleName);
}

Names AssetReferenceManager::GetBundlesOf(const std::string& assetName, OwnBundle place) {
    const std::string& own = GetBundleName(assetName);
    if (own.empty())
        return {};
    const Names* dependencies = GetDependencies(own);
    Names bundles = dependencies ? *dependencies : Names();
    bundles.insert(place == OwnBundle::First ? bundles.begin() : bundles.end(), own);
    return bundles;
}

bool AssetReferenceManager::ExistBundle(const std::string& bundleName) {
    std::unordered_set<std::string>& known = TheTables().downloadedBundleMap;
    // The name is checked before it becomes part of a path, and a file once found is not looked
    // for again until `Clear`.
    if (!known.contains(bundleName) && Path::IsSafeName(bundleName) && File::Exists(LocalPath(bundleName)))
        known.insert(bundleName);
    return known.contains(bundleName);
}

bool AssetReferenceManager::IsNeedDownload(const std::string& assetName) {
    const std::string& bundle = GetBundleName(assetName);
    const Names* dependencies = GetDependencies(bundle);
    // The list already holds the indirect ones, so one pass covers all that the asset needs.
    return IsNeedDownloadBundle(bundle) || (dependencies && std::ranges::any_of(*dependencies, IsNeedDownloadBundle));
}

bool AssetReferenceManager::IsNeedDownloadBundle(const std::string& bundleName) {
    // In the other modes the answer is no, and the delegate is not asked.
    return ResourceManager::Mode == ResourceMode::AssetBundle && !EngineDelegate::IsDownloaded(bundleName);
}

std::optional<std::string> AssetReferenceManager::GetBundlePath(const std::string& bundleName) {
    switch (ResourceManager::Mode) {
        case ResourceMode::StreamingAssets: return PackagePath(bundleName);
        case ResourceMode::AssetBundle:
            // A name that would leave its folder is not downloaded either; the package refuses it.
            if (Path::IsSafeName(bundleName) && IsNeedDownloadBundle(bundleName))
                return std::nullopt;
            return ExistBundle(bundleName) ? LocalPath(bundleName) : PackagePath(bundleName);
        // In this mode the argument is looked up as an asset's name.
        case ResourceMode::Editor: return GetBundleName(bundleName);
        // Empty rather than none, which would mean that a download is due.
        default: return "";
    }
}

}  // namespace velk::ZoEngine::Implement
