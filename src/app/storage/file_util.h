#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/delegate.h"
#include "runtime/scene/routine.h"

namespace velk {
namespace Utils {

/// The client's file toolbox. Listing, copying and clearing throw `IOException`; the rest log their failures.
struct FileUtil {
    /// (found, content); the content is good only during the call.
    using LoadCallback = Action<bool, ByteView>;

    /// `includeSubDir` is 0 for the top folder alone and 1 for every depth.
    static std::vector<std::string> GetFilesFunc(const std::string& path, const std::string& searchPattern,
                                                 int includeSubDir);

    /// Copies a tree's files, replacing those that are there. Makes both folders if need be.
    static void CopyDirectory(const std::string& sourceDirectory, const std::string& destDirectory);
    /// The same for a source that must exist.
    static void CopyFile(const std::string& sourceDirectory, const std::string& destDirectory);
    /// The same with its empty folders too; nothing when `fromDir` is missing.
    static void CopyDir(const std::string& fromDir, const std::string& toDir);
    /// In each matching path the source root's text is replaced by the destination's, so both roots should end alike.
    static void CopyFileToSameRelativePath(const std::string& srcRootDirectory, const std::string& dstRootDirectory,
                                           const std::string& searchPattern, const std::string& appendExtension = "");
    /// Takes a file that the player picked into the image folder (`type` 3) or the video folder (any other), and
    /// gives its path there. A file of the same name is never replaced. Empty when `path` is missing or is no image.
    static std::string CopyFile(const std::string& path, int type);

    /// Deletes the files directly in `dst`, but for settings, videos, texts and libraries.
    static void ClearFolder(const std::string& dst);
    /// True for what `ClearFolder` keeps, and for sound banks.
    static bool ShouldIgnoreOnCleanup(std::string_view oldfile);
    /// What follows the directory's name in the path. Empty unless there is text on both sides of the name.
    static std::string GetFileRelativePath(std::string_view fileFullPath, std::string_view relativeDirectoryName);

    /// In lower-case hexadecimal; empty on failure.
    static std::string md5file(const std::string& file);
    /// The same, on any thread.
    static std::string md5FileStream(const std::string& f);
    /// `Act` is called on the worker.
    static void md5FileStreamAsync(std::string f, Action<const std::string&> Act);

    static bool IsFileExist(const std::string& filePath);
    /// 0 for a missing file.
    static std::int64_t GetFileLength(const std::string& filePath);
    static std::optional<Bytes> GetDataFromFile(const std::string& filepath);
    /// For a file of the package, by path or "file://" address.
    static std::optional<Bytes> GetDataFromWWW(const std::string& filepath);
    /// Runs `LoadFile` on `Main`, so the callback comes inside this call.
    static void StartLoadFile(std::string filepath, LoadCallback callback);
    static Routine LoadFile(std::string filepath, LoadCallback callback);
    /// Replaces the file whole, and makes its folder if need be.
    static void WriteFile(const std::string& fileName, std::string_view text);

    /// Scrambles a text against casual reading; it is its own inverse. Throws `InvalidOperationException` unless the
    /// setting "storage.scrambler_key" is 16 ASCII characters.
    static std::string EncryptTxt(std::string_view content);
    static std::string DecryptTxt(std::string_view content) { return EncryptTxt(content); }
};

}  // namespace Utils

using Utils::FileUtil;

}  // namespace velk
