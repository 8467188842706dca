#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "base/delegate.h"

namespace velk {

enum class NotifyConstState { Success = 1, NotExist, Error };

struct MtDownFileInfo {
    /// The encoded file name is appended to it.
    std::string mz_DownLoadUrl;
    /// Also its path below the output folder. One that would leave the folder is reported as an error.
    std::string mz_Filename;
    std::string mz_OutPathname;
};

namespace detail {
struct DownloadQueue;
}

/// Fetches queued files one at a time on a worker, resuming partial ones. It does not check their content.
///
/// Used from the main thread, where the results arrive too. Once `Stop`, `Clear` or `Destroy` has returned, the
/// cancelled transfers write and report nothing more; only a result that was on its way already may still arrive.
class MtWebClient {
public:
    /// The most bytes that are fetched between two pauses of a second.
    static inline std::atomic<int> ms_MaxSpeed = 10 << 20;
    static constexpr int ms_MaxBuffSize = 1 << 20;
    static constexpr int ms_OnceRecvSize = 256 << 10;
    /// The milliseconds of rest after a failed attempt or a missing file.
    static constexpr int EXCEPTION = 100;

    MtWebClient();
    ~MtWebClient();
    MtWebClient(const MtWebClient&) = delete;
    MtWebClient& operator=(const MtWebClient&) = delete;

    /// False when the name is queued or in transfer already. Either way the cap becomes `SpeedLimite`, in KiB a
    /// second, or `ms_MaxSpeed` for 0 and less.
    bool DownloadFileAsync(std::string Url, std::string FileName, std::string OutPathName, int SpeedLimite);
    /// Starts a worker on the queue, unless one is serving it.
    void Load();
    /// In KiB a second; negative for `ms_MaxSpeed`. 0 changes nothing.
    void SetSpeed(int Spd);

    /// Cancels the queue and the transfer, whose partial file stays.
    void Stop();
    /// The same, and can free the receive buffer.
    void Clear(bool isClearBuff);
    /// The same, and drops `DownloadFileCompleted`.
    void Destroy();

    /// Whether no worker runs.
    bool IsAbort() const;
    /// What the present transfer has received, without what was on the disk before.
    std::int64_t m_LoadedSize() const;
    /// What all transfers have received so far, those that failed too. It only grows.
    std::int64_t ReceivedSize() const;

    bool ContainsFileList(const std::string& fileName) const;
    void AddFileList(MtDownFileInfo file);
    /// Removes every queued entry of that name.
    void DelFileList(const MtDownFileInfo& file);

    void DebugLog() const;
    static bool IsErrorCode(int statusCode);

    /// A worker gives a file up at its third failed attempt, counting those of earlier files too.
    Action<const std::string& /*fileName*/, NotifyConstState, const std::string& /*error*/> DownloadFileCompleted;
    /// Never raised.
    Action<std::int64_t> DownloadProgressChanged;

private:
    std::shared_ptr<detail::DownloadQueue> m_queue;
};

}  // namespace velk
