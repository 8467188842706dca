#pragma once

#include <string>

#include "net/patch/lists/download_file.h"

namespace velk {

/// Prepares a folder of resource files for the package and for the CDNs.
struct PatchPublisher {
    /// The `tpe` given to the files that the game fetches while it is played.
    static constexpr int BACKGROUND_TYPE = 2;

    /// Writes the folder's "filelist.txt" and "insidelist.txt". A file that `previous` lists with the same content
    /// keeps its version. Those whose file names match `backgroundPattern` are not inside the package.
    ///
    /// Throws `ArgumentException` for a version that is not three numbers, and for a file that the client could not
    /// fetch: an empty one, one of 2 GiB or more, or one with a list's separator in its name.
    static DownloadFileMap WriteLists(const std::string& folder, const std::string& version,
                                      const DownloadFileMap& previous = {}, const std::string& backgroundPattern = "");

    /// Copies what the folder's "filelist.txt" names into a CDN's platform folder, and then writes the version's
    /// "update.txt" there. Throws `InvalidOperationException` for a file that has changed since it was listed.
    static void WriteCdn(const std::string& folder, const std::string& version, const std::string& platformFolder);
};

}  // namespace velk
