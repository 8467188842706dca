#pragma once

#include <string_view>

#include "net/patch/lists/download_file.h"

// The lists by which the update, the background download and the repair know what the client has; docs/patching.md
// gives their formats. Every reader takes a byte-order mark, and skips an entry whose numbers don't parse or whose
// name would leave the `Resources` folder. A missing file reads as empty; disk failures throw `IOException`.
namespace velk {

/// The path of a file in the local `Resources` folder. Throws `ArgumentException` for a name that would leave it.
std::string ResourcePath(std::string_view name);
/// Does nothing when there is no such file.
void DeleteResource(std::string_view name);

/// "filelist.txt" and "insidelist.txt".
struct FullList {
    /// The first line of a name wins.
    static DownloadFileMap Parse(std::string_view text);
    static std::string ToText(const DownloadFileMap& files);

    static std::string LocalPath();
    static std::string ReadLocalText();
    static void SaveLocal(const DownloadFileMap& files);
};

/// A CDN's "update.txt". Its first line, which the readers skip, holds the digest of the rest, so that a list damaged
/// on its way shows.
struct UpdateList {
    /// The first line of a name wins. Throws `FormatException` when a file's version does not end in a number.
    static DownloadFileMap Parse(std::string_view text);
    /// A list as a CDN served it. Throws `FormatException` unless its digest matches the rest and each of its lines is
    /// a version or a file; the empty text is the empty list.
    static DownloadFileMap ParseChecked(std::string_view text);
    /// With its digest line.
    static std::string ToText(const DownloadFileMap& files);
};

/// The files that an unfinished patch has verified.
struct TemporaryList {
    /// The last record of a name wins.
    static DownloadFileMap Parse(std::string_view text);

    static bool Exists();
    static DownloadFileMap Read();
    static void Append(const DownloadFile& file);
    static void KeepOnly(const DownloadFileMap& files);
    static void Delete();
};

/// The files that the background download has put in place.
struct BackgroundList {
    using Digests = OrderedMap<std::string, std::string>;

    /// The last line of a name wins.
    static Digests Parse(std::string_view text);

    static Digests Read();
    static void Append(std::string_view name, std::string_view md5, int size);
    static void KeepOnly(const DownloadFileMap& files);
};

}  // namespace velk
