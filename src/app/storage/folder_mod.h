#pragma once

#include <string>

#include "app/storage/folder_type.h"
#include "engine/core/resources/project_resource_interface.h"

namespace velk {

/// Makes the client's local folders, knows their paths, and keeps some of them under a size.
/// `GetFolder` is safe on any thread; the rest belongs to the main thread.
struct FolderMod {
    /// Creates the folders that are missing. Throws `IOException`.
    static void Init();
    static void CreateFolder(FolderType type);

    /// With its closing slash. Empty for a type without a folder, before `Init` and after `Close`.
    static std::string GetFolder(FolderType type);
    static std::string GetFolder(int type);

    /// Reads the caps from the configuration and trims the capped folders once, on a worker. Throws
    /// `ArgumentException` when it is called again without a `Clear`.
    static void CheckMemory();

    /// Downloads the file if it is missing, and calls back with its path and, for an image, its texture. The caller
    /// releases the handle.
    static ZoEngine::IResLoader* LoadFile(FolderType type, std::string localPath, std::string serverPath,
                                          ZoEngine::LoadedCallback callback);

    /// Forgets the caps.
    static void Clear();
    /// Forgets the paths too.
    static void Close();
};

}  // namespace velk
