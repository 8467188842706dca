#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <stop_token>

#include "base/bytes.h"
#include "base/function_ref.h"
#include "net/patch/download/mt_web_client.h"

namespace velk {

struct HttpHead;

namespace detail {

class DownloadWorker;

/// What an `MtWebClient` shares with its workers, which may outlive it.
struct DownloadQueue {
    /// Main thread only; null once the client is gone.
    MtWebClient* owner = nullptr;
    std::atomic<std::int64_t> m_SpeedLimite = MtWebClient::ms_MaxSpeed.load();
    /// Every byte that the workers have received, in failed attempts too.
    std::atomic<std::int64_t> receivedSize = 0;

    /// Guards the rest. Workers also write to the disk under it, so that none is doing so once a stop has returned.
    std::mutex lock0;
    std::deque<MtDownFileInfo> m_DownList;
    /// The file in transfer, if any.
    std::optional<std::string> m_downloadFileName;
    std::shared_ptr<Bytes> m_RecvBuff;
    /// The one that serves the queue; null from its stop or its end on.
    DownloadWorker* worker = nullptr;
    /// Stopped ones that are still winding down count too.
    int runningWorkers = 0;
};

/// One run through a queue, until that is empty or the worker is stopped. A stopped worker stays stopped.
class DownloadWorker {
public:
    /// The queue's lock must be held.
    explicit DownloadWorker(std::shared_ptr<DownloadQueue> queue)
        : m_queue(std::move(queue)), m_buffer(m_queue->m_RecvBuff) {}

    void TheadFunc(const std::stop_token& programEnding);
    /// The queue's lock must be held.
    void Stop() { m_stop.request_stop(); }
    std::int64_t LoadedSize() const { return m_LoadedSize; }

private:
    std::optional<MtDownFileInfo> TakeNext();
    void Fetch(const MtDownFileInfo& file);
    void LoadW3File(const MtDownFileInfo& file);
    std::int64_t GetFileLength(const std::string& url) const;
    void ReceiveBody(const MtDownFileInfo& file, const std::string& url, std::int64_t onDisk, std::int64_t length);
    void AcceptHead(const MtDownFileInfo& file, const HttpHead& head, std::int64_t onDisk);
    void CreateFile(const MtDownFileInfo& file);
    void OnLoadedFile(const std::string& name, NotifyConstState state, std::string err = "");

    /// Runs `work` under the queue's lock.
    void UnlessStopped(FunctionRef<void()> work);
    void Rest(int milliseconds) const;

    std::shared_ptr<DownloadQueue> m_queue;
    std::shared_ptr<Bytes> m_buffer;
    std::stop_source m_stop;
    std::atomic<std::int64_t> m_LoadedSize = 0;
    int m_ErrorCnt = 0;
};

}  // namespace detail
}  // namespace velk
