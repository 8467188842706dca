#pragma once

#include "engine/core/files/local_image.h"

namespace velk::ZoEngine::Implement {

/// Shares the textures of image files on the device, counted by path. They are decoded on the main thread, so only a
/// few in a frame.
struct LocalFileManager {
    /// One more than this many files leave the queue in a frame.
    static inline int MAX_LOADING = 2;

    /// Takes a reference. Calls back at once for an empty path, or a file that has been read.
    static void LoadFile(const std::string& filePath, AssetType assetType, LoadedCallback callback);
    static void ReleaseFile(const std::string& filePath);

    /// Null when there is none.
    static LocalImage* GetLocalFile(const std::string& filePath);
    /// Throws `ArgumentException` for a path that has an entry.
    static LocalImage* CreateLocalFile(const std::string& filePath, AssetType assetType);

    static void Update();
    /// Waiting callbacks are dropped.
    static void Clear();
};

}  // namespace velk::ZoEngine::Implement
