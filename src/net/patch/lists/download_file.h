#pragma once

#include <string>

#include "base/containers/ordered_map.h"

namespace velk {

/// One resource file as the lists describe it.
struct DownloadFile {
    /// The `tpe` of the files that are fetched at start-up.
    static constexpr int START_UP_TYPE = 1;

    DownloadFile() = default;
    /// Throws `FormatException` when `verStr` is neither empty nor ends in a 32-bit number.
    DownloadFile(std::string name, int size, std::string md5, int tpe, std::string verStr, int index);

    bool HasSameContent(const DownloadFile& other) const { return size == other.size && md5 == other.md5; }
    bool HasSizeOf(const std::string& path) const;
    /// Whether the file at `path` has this size and digest. Reads the whole of it.
    bool Matches(const std::string& path) const;

    bool operator==(const DownloadFile&) const = default;

    /// Its path below the `Resources` folder.
    std::string name;
    int size = 0;
    /// In lower case.
    std::string md5;
    int tpe = 0;
    /// The last number of `verStr`.
    int ver = 0;
    int index = 0;
    /// The version in which it last changed, which is also its folder on a CDN.
    std::string verStr;
    bool isDownload = true;
};

using DownloadFileMap = OrderedMap<std::string, DownloadFile>;

}  // namespace velk
