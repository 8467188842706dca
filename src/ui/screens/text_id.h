#pragma once

namespace velk::ZoEGame {

/// The lines of a language file, in order. A comment names the values that fill a line's placeholders.
enum class TextId {
    TIP,
    Confirm,
    Cancel,
    NetworkError,
    UpdateVersion,
    CheckVersion,
    CheckPreDownload,
    StartUnzipPreDownload,
    UnZipPreDownload,
    LocalVersion,   // the version
    RemoteVersion,  // one number of the version
    CheckUpdate,
    DownloadSize,  // MiB
    MemoryNoEngouth,
    UpdateProgress,  // done, total
    UpdateSpeed,     // the speed
    DownloadNewApk,
    DownloadFileListFailed,
    CDN_ERROR,
    PacketFileListFailed,
    CheckLoadDownloadFile,
    NotUpdate,
    RemoteVersionText,  // the version
    LocalVersionText,   // the version
    ReapirWarnText,
    ReapirLoadingText,
    ReapirFinish,
};

}  // namespace velk::ZoEGame
