#include "app/storage/file_util.h"

#include <algorithm>

#include "app/main/main.h"
#include "app/support/d.h"
#include "base/crypto/md5.h"
#include "base/io/file.h"
#include "base/io/path.h"
#include "base/text/strings.h"
#include "base/text/utf.h"
#include "runtime/system/application.h"
#include "runtime/system/settings.h"
#include "runtime/system/worker_pool.h"

namespace velk::Utils {
namespace {

constexpr int PICKED_IMAGE = 3;
constexpr std::string_view IMAGE_ENDINGS[] = {"jpg", "png", "jpeg", "gif", "tif"};
constexpr std::string_view KEPT_MARKS[] = {"config/", "pax/", ".mp4", "config.", "skip.png", ".txt", ".dll"};

bool IsKeptByClear(std::string_view path) {
    return std::ranges::any_of(KEPT_MARKS, [path](std::string_view mark) { return Contains(path, mark); });
}

void CreateFolderOf(const std::string& file) {
    if (const std::string folder = Path::Folder(file); !folder.empty())
        Directory::Create(folder);
}

void CopyMatching(const std::string& from, const std::string& to, const std::string& pattern,
                  const std::string& ending) {
    for (const std::string& file : Directory::Files(from, pattern, Directory::Depth::Recursive)) {
        const std::string copy = to + file.substr(from.size()) + ending;
        CreateFolderOf(copy);
        File::Copy(file, copy);
    }
}

/// What `work` gives; or, once its failure has been passed to `report`, the default.
template <class Work>
auto OrDefault(void (*report)(const Exception&), Work work) -> decltype(work()) {
    try {
        return work();
    } catch (...) {
        report(*CurrentException());
        return {};
    }
}

std::string DigestOf(const std::string& path) {
    FileStream file(path, FileStream::Mode::Read);
    Md5 md5;
    Bytes buffer(32768);
    while (const std::size_t count = file.Read(buffer))
        md5.Add({buffer.data(), count});
    return ToHex(md5.Finish());
}

std::string ScramblerKey() {
    // Only with an ASCII key is a scrambled text still valid text.
    std::string pw = Settings::Get("storage.scrambler_key");
    if (pw.size() != 16 || std::ranges::any_of(pw, [](unsigned char c) { return c >= 0x80; }))
        throw InvalidOperationException("The setting storage.scrambler_key must be 16 ASCII characters.");
    return pw;
}

}  // namespace

std::vector<std::string> FileUtil::GetFilesFunc(const std::string& path, const std::string& searchPattern,
                                                int includeSubDir) {
    return Directory::Files(path, searchPattern,
                            includeSubDir != 0 ? Directory::Depth::Recursive : Directory::Depth::TopOnly);
}

void FileUtil::CopyDirectory(const std::string& sourceDirectory, const std::string& destDirectory) {
    Directory::Create(sourceDirectory);
    Directory::Create(destDirectory);
    CopyFile(sourceDirectory, destDirectory);
}

void FileUtil::CopyFile(const std::string& sourceDirectory, const std::string& destDirectory) {
    CopyMatching(sourceDirectory, destDirectory + "/", "*.*", "");
}

void FileUtil::CopyDir(const std::string& fromDir, const std::string& toDir) {
    if (!Directory::Exists(fromDir))
        return;
    Directory::Create(toDir);
    for (const std::string& file : Directory::Files(fromDir))
        File::Copy(file, Path::Combine(toDir, Path::FileName(file)));
    for (const std::string& folder : Directory::Folders(fromDir))
        CopyDir(folder, Path::Combine(toDir, Path::FileName(folder)));
}

void FileUtil::CopyFileToSameRelativePath(const std::string& srcRootDirectory, const std::string& dstRootDirectory,
                                          const std::string& searchPattern, const std::string& appendExtension) {
    if (Directory::Exists(srcRootDirectory))
        CopyMatching(srcRootDirectory, dstRootDirectory, searchPattern, appendExtension);
}

std::string FileUtil::CopyFile(const std::string& path, int type) {
    if (!File::Exists(path)) {
        D::error("path为空,无文件");
        return "";
    }
    const auto endsPath = [&path](std::string_view ending) { return path.ends_with(ending); };
    if (type == PICKED_IMAGE && std::ranges::none_of(IMAGE_ENDINGS, endsPath))
        return "";

    std::string copy = Application::DataFolder + (type == PICKED_IMAGE ? "/Image/" : "/Video/") + Path::FileName(path);
    if (!File::Exists(copy))
        File::Copy(path, copy);
    return copy;
}

void FileUtil::ClearFolder(const std::string& dst) {
    for (const std::string& file : Directory::Files(dst))
        if (!IsKeptByClear(file))
            File::Delete(file);
}

bool FileUtil::ShouldIgnoreOnCleanup(std::string_view oldfile) {
    return IsKeptByClear(oldfile) || Contains(oldfile, ".bank");
}

std::string FileUtil::GetFileRelativePath(std::string_view fileFullPath, std::string_view relativeDirectoryName) {
    // No path holds a NUL, so it can stand for the name.
    constexpr std::string_view CUT("\0", 1);
    const auto pieces = Split(ReplaceAll(fileFullPath, relativeDirectoryName, CUT), CUT, EmptyPieces::Drop);
    for (const std::string& piece : pieces)
        Log::Info(piece);
    return pieces.size() > 1 ? pieces[1] : "";
}

std::string FileUtil::md5file(const std::string& file) {
    return OrDefault(&D::exception, [&] { return DigestOf(file); });
}

std::string FileUtil::md5FileStream(const std::string& f) {
    return OrDefault(&D::threadException, [&] { return DigestOf(f); });
}

void FileUtil::md5FileStreamAsync(std::string f, Action<const std::string&> Act) {
    WorkerPool::Run([f = std::move(f), Act = std::move(Act)](const std::stop_token&) {
        const std::string digest = md5FileStream(f);
        if (Act)
            Act(digest);
    });
}

bool FileUtil::IsFileExist(const std::string& filePath) {
    return File::Exists(filePath);
}

std::int64_t FileUtil::GetFileLength(const std::string& filePath) {
    return File::Exists(filePath) ? File::Inspect(filePath).size : 0;
}

std::optional<Bytes> FileUtil::GetDataFromFile(const std::string& filepath) {
    if (!File::Exists(filepath))
        return std::nullopt;
    return OrDefault(&D::exception, [&] { return std::optional(File::ReadBytes(filepath)); });
}

std::optional<Bytes> FileUtil::GetDataFromWWW(const std::string& filepath) {
    constexpr std::string_view SCHEME = "file://";
    return GetDataFromFile(filepath.starts_with(SCHEME) ? filepath.substr(SCHEME.size()) : filepath);
}

void FileUtil::StartLoadFile(std::string filepath, LoadCallback callback) {
    Main::Inst->StartRoutine(LoadFile(std::move(filepath), std::move(callback)));
}

Routine FileUtil::LoadFile(std::string filepath, LoadCallback callback) {
    if (!File::Exists(filepath)) {
        callback(false, {});
        co_return;
    }
    Bytes content;
    try {
        content = File::ReadBytes(filepath);
    } catch (const FileNotFoundException&) {
        D::error("shuchu 获取本地结果不存在 " + filepath);
        co_return;
    }
    callback(true, content);
}

void FileUtil::WriteFile(const std::string& fileName, std::string_view text) {
    try {
        CreateFolderOf(fileName);
        File::Replace(fileName, AsBytes(text));
    } catch (const Exception& error) {
        D::error("FileName:" + fileName + " , " + error.Message());
    }
}

std::string FileUtil::EncryptTxt(std::string_view content) {
    const std::string pw = ScramblerKey();
    std::u16string units = ToUtf16(content);
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] ^= static_cast<char16_t>(pw[i % pw.size()]);
    return ToUtf8(units);
}

}  // namespace velk::Utils
