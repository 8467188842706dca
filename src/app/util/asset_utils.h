#pragma once

#include <optional>
#include <string>

#include "base/bytes.h"
#include "base/containers/ordered_map.h"
#include "runtime/scene/routine.h"

namespace velk {

/// Simple web requests, run as routines on `Main`. A callback comes in a later frame; a failure is also logged.
struct AssetUtils {
    using GetCallback = Action<bool, const std::optional<std::string>&>;
    using TextCallback = Action<const std::optional<std::string>&>;
    using DownloadCallback = Action<bool, const std::optional<Bytes>&>;
    /// (success, the file's path)
    using UploadCallback = Action<bool, const std::string&>;

    /// Only http and https.
    static RoutineHandle Get(std::string url, GetCallback callback);
    static Routine HttpGet(std::string url, GetCallback callback);

    /// Also reads local and packaged files, so `url` must not come from outside.
    static void LoadText(std::string url, TextCallback callback);
    static Routine LoadFile(std::string url, TextCallback callback);

    /// Callers that ask for one address while it is under way share its request.
    static void DownLoad(std::string url, DownloadCallback callback);
    static Routine DownLoadFile(std::string url, DownloadCallback callback);

    /// Posts a form with the fields "folder" and "file". For a missing file nothing happens, not even the callback.
    static void UpLoad(std::string url, std::string folder, std::string filePath, std::string fileName,
                       UploadCallback callback);
    static Routine UpLoadFile(std::string url, std::string folder, std::string filePath, std::string fileName,
                              UploadCallback callback);

    /// Who waits for each download under way.
    static inline OrderedMap<std::string, DownloadCallback> dictDownLoadFile;
};

}  // namespace velk
