#pragma once

#include <cstdint>
#include <vector>

#include "net/patch/lists/download_file.h"

namespace velk {

/// The files that a patch needs, and how far it has come with them.
struct DownloadSet {
    /// What the client has before the patch.
    struct Holdings {
        /// The last number of its version.
        int version;
        const DownloadFileMap& inside;
        /// Verified by an earlier run of the patch.
        const DownloadFileMap& cached;
        /// Brought up to date by `Calculate`.
        DownloadFileMap& local;
    };

    /// Also deletes the local files that the patch outdates. A file of an earlier version is fetched again when it is
    /// not in place, so that no version is recorded without its files; one that is not in place and that `remote` no
    /// longer names leaves `local`.
    static DownloadSet Calculate(const DownloadFileMap& remote, const Holdings& holdings);
    /// Whether the client can load a file of the start-up: the package carries it, or the `Resources` folder holds a
    /// file of its size.
    static bool IsInPlace(const DownloadFile& file, const DownloadFileMap& inside);

    void Add(const DownloadFile& file);
    /// False when it was verified before.
    bool MarkVerified(const DownloadFile& file);
    std::int64_t RemainingSize() const { return downloadTotalSize - curDownloadSize; }

    std::vector<DownloadFile> downloadList;
    std::int64_t downloadTotalSize = 0;
    /// Those that are verified, and their bytes.
    DownloadFileMap downloadedFiles;
    std::int64_t curDownloadSize = 0;
};

}  // namespace velk
