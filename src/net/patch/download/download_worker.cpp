#include "net/patch/download/download_worker.h"

#include "app/main/main.h"
#include "base/io/file.h"
#include "base/io/path.h"
#include "base/text/url.h"
#include "net/patch/download/bin_file.h"
#include "net/patch/download/cdn_request.h"
#include "runtime/system/clock.h"

namespace velk::detail {
namespace {

constexpr int MAX_FAILURES = 3;
constexpr int BETWEEN_FILES_MS = 30;
constexpr int SPEED_PAUSE_MS = 1000;
constexpr std::size_t WRITE_SIZE = MtWebClient::ms_MaxBuffSize - MtWebClient::ms_OnceRecvSize;

}  // namespace

void DownloadWorker::TheadFunc(const std::stop_token& programEnding) {
    const std::stop_callback endToo(programEnding, [this] { m_stop.request_stop(); });
    while (const std::optional<MtDownFileInfo> file = TakeNext()) {
        Fetch(*file);
        Rest(BETWEEN_FILES_MS);
    }
}

// Finding the queue empty and signing off are one step, so that no request falls between them.
std::optional<MtDownFileInfo> DownloadWorker::TakeNext() {
    const std::lock_guard lock(m_queue->lock0);
    if (m_stop.stop_requested() || m_queue->m_DownList.empty()) {
        if (m_queue->worker == this) {
            m_queue->worker = nullptr;
            m_queue->m_downloadFileName.reset();
        }
        --m_queue->runningWorkers;
        return std::nullopt;
    }
    MtDownFileInfo file = std::move(m_queue->m_DownList.front());
    m_queue->m_DownList.pop_front();
    m_queue->m_downloadFileName = file.mz_Filename;
    return file;
}

void DownloadWorker::Fetch(const MtDownFileInfo& file) {
    while (!m_stop.stop_requested()) {
        try {
            return LoadW3File(file);
        } catch (const std::exception& error) {
            if (++m_ErrorCnt == MAX_FAILURES) {
                m_ErrorCnt = 0;
                return OnLoadedFile(file.mz_Filename, NotifyConstState::Error, error.what());
            }
        }
        Rest(MtWebClient::EXCEPTION);
    }
}

void DownloadWorker::LoadW3File(const MtDownFileInfo& file) {
    m_LoadedSize = 0;
    const std::int64_t onDisk = BinFile::Size(file.mz_OutPathname, file.mz_Filename);
    const std::string url = file.mz_DownLoadUrl + Url::Encode(file.mz_Filename);
    const std::int64_t length = GetFileLength(url);
    if (length <= 0) {
        OnLoadedFile(file.mz_Filename, NotifyConstState::NotExist);
        return Rest(MtWebClient::EXCEPTION);
    }
    if (onDisk < length)
        ReceiveBody(file, url, onDisk, length);
    OnLoadedFile(file.mz_Filename, NotifyConstState::Success);
}

std::int64_t DownloadWorker::GetFileLength(const std::string& url) const {
    try {
        const HttpResponse head = Http::Fetch(CdnRequest::Head(url), m_stop.get_token());
        return head.status == 200 ? head.contentLength.value_or(0) : 0;
    } catch (const HttpException&) {
        return 0;
    }
}

void DownloadWorker::ReceiveBody(const MtDownFileInfo& file, const std::string& url, std::int64_t onDisk,
                                 std::int64_t length) {
    bool isRange = false;
    std::int64_t sincePause = 0;
    const auto onHead = [&](const HttpHead& head) {
        AcceptHead(file, head, onDisk);
        isRange = head.status == 206;
    };
    const auto onData = [&](ByteView piece) {
        m_buffer->insert(m_buffer->end(), piece.begin(), piece.end());
        if (m_buffer->size() >= WRITE_SIZE)
            CreateFile(file);
        m_LoadedSize += std::ssize(piece);
        m_queue->receivedSize += std::ssize(piece);
        if ((sincePause += std::ssize(piece)) >= m_queue->m_SpeedLimite) {
            sincePause = 0;
            Rest(SPEED_PAUSE_MS);
        }
    };

    m_buffer->clear();
    try {
        Http::Stream(CdnRequest::Get(url, onDisk), onHead, onData, m_stop.get_token());
    } catch (const HttpException&) {
        // What came before the break need not be fetched again.
        if (!m_buffer->empty())
            CreateFile(file);
        throw;
    }
    CreateFile(file);
    if (isRange && BinFile::Size(file.mz_OutPathname, file.mz_Filename) < length)
        throw IOException("The server sent only a part of the range.");
}

void DownloadWorker::AcceptHead(const MtDownFileInfo& file, const HttpHead& head, std::int64_t onDisk) {
    if (CdnRequest::IsErrorCode(head.status))
        CdnRequest::ThrowStatus(head.status);
    const std::int64_t start = head.status == 206 ? head.rangeStart.value_or(onDisk) : 0;
    if (start == onDisk)
        return;
    UnlessStopped([&] { File::Delete(Path::JoinSafely(file.mz_OutPathname, file.mz_Filename)); });
    if (start != 0)
        throw IOException("The server sent another range than was asked for.");
}

void DownloadWorker::CreateFile(const MtDownFileInfo& file) {
    UnlessStopped([&] { BinFile::WriteApp(file.mz_OutPathname, file.mz_Filename, *m_buffer); });
    m_buffer->clear();
}

void DownloadWorker::OnLoadedFile(const std::string& name, NotifyConstState state, std::string err) {
    UnlessStopped([&] {
        m_queue->m_downloadFileName.reset();
        Main::RunOnMainThread([queue = m_queue, name, state, err = std::move(err)] {
            if (queue->owner)
                EventExtension::SafeInvoke(queue->owner->DownloadFileCompleted, name, state, err);
        });
    });
}

void DownloadWorker::UnlessStopped(FunctionRef<void()> work) {
    const std::lock_guard lock(m_queue->lock0);
    if (!m_stop.stop_requested())
        work();
}

void DownloadWorker::Rest(int milliseconds) const {
    Clock::Current().Sleep(milliseconds / 1000.0, m_stop.get_token());
}

}  // namespace velk::detail
