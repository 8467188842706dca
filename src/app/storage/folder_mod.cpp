#include "app/storage/folder_mod.h"

#include <algorithm>
#include <mutex>

#include "app/storage/folder_info.h"
#include "app/support/d.h"
#include "base/containers/ordered_map.h"
#include "base/immortal.h"
#include "base/reflection/describe.h"
#include "config/param_utils.h"
#include "engine/core/files/file_loader.h"
#include "runtime/system/application.h"
#include "runtime/system/worker_pool.h"

namespace velk {

VELK_REGISTER_ENUM(FolderType, "FolderType",
                   {{"None", FolderType::None},
                    {"Log", FolderType::Log},
                    {"Image", FolderType::Image},
                    {"Voice", FolderType::Voice},
                    {"DBData", FolderType::DBData},
                    {"Resources", FolderType::Resources},
                    {"Config", FolderType::Config},
                    {"Video", FolderType::Video},
                    {"Download", FolderType::Download},
                    {"MAX", FolderType::MAX}});

namespace {

struct Folders {
    std::mutex pathMutex;
    OrderedMap<FolderType, std::string> pathMap;
    OrderedMap<FolderType, std::int64_t> lengthMap;
};

Folders& TheFolders() {
    static Immortal<Folders> folders;
    return *folders;
}

struct CapRule {
    FolderType type;
    /// Null for a cap that is fixed at its floor.
    const char* parameter;
    int floorMiB;

    std::int64_t InBytes() const {
        const int configured = parameter ? ZoEGame::ParamUtils::IntParse(parameter) : 0;
        return std::int64_t{std::max(configured, floorMiB)} << 20;
    }
};

constexpr CapRule CAP_RULES[] = {
    {FolderType::Log, "SAVE_LOG_SIZE", 10},
    {FolderType::Voice, "SAVE_VOICE_SIZE", 10},
    {FolderType::Image, "SAVE_IMAGE_SIZE", 50},
    {FolderType::Download, nullptr, 1},
};

using PathCaps = std::vector<std::pair<std::string, std::int64_t>>;

void ThreadFunc(const PathCaps& caps) {
    FolderInfo folder;
    for (const auto& [path, cap] : caps) {
        try {
            folder.Init(path, cap);
        } catch (...) {
            D::threadException(*CurrentException());
        }
    }
}

}  // namespace

void FolderMod::Init() {
    Close();
    for (int type = static_cast<int>(FolderType::Log); type < static_cast<int>(FolderType::MAX); ++type)
        CreateFolder(static_cast<FolderType>(type));
}

void FolderMod::CreateFolder(FolderType type) {
    std::string path = Format("{0}/{1}/", Application::DataFolder, type);
    Directory::Create(path);
    const std::lock_guard lock(TheFolders().pathMutex);
    TheFolders().pathMap.insert({type, std::move(path)});
}

std::string FolderMod::GetFolder(FolderType type) {
    const std::lock_guard lock(TheFolders().pathMutex);
    return TheFolders().pathMap.GetOrDefault(type);
}

std::string FolderMod::GetFolder(int type) {
    return GetFolder(static_cast<FolderType>(type));
}

void FolderMod::CheckMemory() {
    // The pass gets a copy, so that Clear and Close may come while it runs.
    PathCaps caps;
    for (const CapRule& rule : CAP_RULES) {
        const std::int64_t cap = rule.InBytes();
        TheFolders().lengthMap.Add(rule.type, cap);
        caps.emplace_back(GetFolder(rule.type), cap);
    }
    WorkerPool::Run([caps = std::move(caps)](const std::stop_token&) { ThreadFunc(caps); });
}

ZoEngine::IResLoader* FolderMod::LoadFile(FolderType type, std::string localPath, std::string serverPath,
                                          ZoEngine::LoadedCallback callback) {
    auto* loader = ReferencePool::Acquire<ZoEGame::FileLoader>();
    loader->Init(type, std::move(localPath), std::move(serverPath), std::move(callback));
    return loader;
}

void FolderMod::Clear() {
    TheFolders().lengthMap.clear();
}

void FolderMod::Close() {
    Clear();
    const std::lock_guard lock(TheFolders().pathMutex);
    TheFolders().pathMap.clear();
}

}  // namespace velk
