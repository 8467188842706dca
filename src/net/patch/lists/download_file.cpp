/*
 * Builds the record of one resource file and holds it against a file on disk, either by length
 * alone or by length and digest.
 */
#include "net/patch/lists/download_file.h"

#include "app/storage/file_util.h"
#include "base/text/parse.h"

namespace velk {
namespace {

int LastNumberOf(std::string_view version) {
    if (version.empty())
        return 0;
    // Without a dot, `rfind` gives `npos`, and adding 1 wraps to 0, so the whole text is parsed:
    // "1.0.12" gives 12 and "7" gives 7.
    if (const auto number = TryParse<int>(version.substr(version.rfind('.') + 1)))
        return *number;
    throw FormatException("The version '" + std::string(version) + "' does not end in a number.");
}

}  // namespace

// Members are initialised in the order of their declaration, so `ver` must stay declared before
// `verStr`, which moves the parameter away.
DownloadFile::DownloadFile(std::string name, int size, std::string md5, int tpe, std::string verStr, int index)
    : name(std::move(name)),
      size(size),
      md5(std::move(md5)),
      tpe(tpe),
      ver(LastNumberOf(verStr)),
      index(index),
      verStr(std::move(verStr)) {}

bool DownloadFile::HasSizeOf(const std::string& path) const {
    return FileUtil::IsFileExist(path) && FileUtil::GetFileLength(path) == size;
}

bool DownloadFile::Matches(const std::string& path) const {
    // An unreadable file's digest is empty.
    return HasSizeOf(path) && !md5.empty() && FileUtil::md5FileStream(path) == md5;
}

}  // namespace velk
