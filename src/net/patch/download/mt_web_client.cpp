#include "net/patch/download/mt_web_client.h"

#include <algorithm>
#include <system_error>

#include "app/support/d.h"
#include "base/reflection/describe.h"
#include "net/patch/download/cdn_request.h"
#include "net/patch/download/download_worker.h"
#include "runtime/system/worker_pool.h"

namespace velk {
namespace {

using detail::DownloadQueue;

std::shared_ptr<DownloadQueue> NewQueue(MtWebClient& owner) {
    auto queue = std::make_shared<DownloadQueue>();
    queue->owner = &owner;
    return queue;
}

bool Holds(const DownloadQueue& queue, const std::string& fileName) {
    return std::ranges::find(queue.m_DownList, fileName, &MtDownFileInfo::mz_Filename) != queue.m_DownList.end();
}

}  // namespace

VELK_REGISTER_ENUM(NotifyConstState, "NotifyConstState",
                   {{"Success", NotifyConstState::Success},
                    {"NotExist", NotifyConstState::NotExist},
                    {"Error", NotifyConstState::Error}});

MtWebClient::MtWebClient() : m_queue(NewQueue(*this)) {}

MtWebClient::~MtWebClient() {
    Stop();
    m_queue->owner = nullptr;
}

bool MtWebClient::DownloadFileAsync(std::string Url, std::string FileName, std::string OutPathName, int SpeedLimite) {
    std::unique_lock lock(m_queue->lock0);
    const bool isNew = m_queue->m_downloadFileName != FileName && !Holds(*m_queue, FileName);
    if (isNew)
        m_queue->m_DownList.push_back({std::move(Url), std::move(FileName), std::move(OutPathName)});
    SetSpeed(SpeedLimite > 0 ? SpeedLimite : -1);
    lock.unlock();
    Load();
    return isNew;
}

void MtWebClient::Load() {
    const std::lock_guard lock(m_queue->lock0);
    if (m_queue->worker)
        return;
    // A stopped worker may still be filling the old buffer.
    if (!m_queue->m_RecvBuff || m_queue->runningWorkers > 0) {
        m_queue->m_RecvBuff = std::make_shared<Bytes>();
        m_queue->m_RecvBuff->reserve(ms_MaxBuffSize);
    }
    const auto worker = std::make_shared<detail::DownloadWorker>(m_queue);
    try {
        WorkerPool::Run({worker, &detail::DownloadWorker::TheadFunc});
    } catch (const std::system_error&) {
        return D::threadError("<MTWebClient> QueueUserWorkItem 线程未启动");
    }
    m_queue->worker = worker.get();
    ++m_queue->runningWorkers;
}

void MtWebClient::SetSpeed(int Spd) {
    const std::int64_t most = ms_MaxSpeed;
    if (Spd != 0)
        m_queue->m_SpeedLimite = Spd < 0 ? most : std::min(Spd * std::int64_t{1024}, most);
}

void MtWebClient::Stop() {
    const std::lock_guard lock(m_queue->lock0);
    if (detail::DownloadWorker* worker = std::exchange(m_queue->worker, nullptr))
        worker->Stop();
    m_queue->m_DownList.clear();
    m_queue->m_downloadFileName.reset();
}

void MtWebClient::Clear(bool isClearBuff) {
    Stop();
    DownloadProgressChanged = nullptr;
    const std::lock_guard lock(m_queue->lock0);
    if (isClearBuff)
        m_queue->m_RecvBuff.reset();
}

void MtWebClient::Destroy() {
    Clear(true);
    DownloadFileCompleted = nullptr;
    std::exchange(m_queue, NewQueue(*this))->owner = nullptr;
}

bool MtWebClient::IsAbort() const {
    const std::lock_guard lock(m_queue->lock0);
    return m_queue->runningWorkers == 0;
}

std::int64_t MtWebClient::m_LoadedSize() const {
    const std::lock_guard lock(m_queue->lock0);
    return m_queue->worker ? m_queue->worker->LoadedSize() : 0;
}

std::int64_t MtWebClient::ReceivedSize() const {
    return m_queue->receivedSize;
}

bool MtWebClient::ContainsFileList(const std::string& fileName) const {
    const std::lock_guard lock(m_queue->lock0);
    return Holds(*m_queue, fileName);
}

void MtWebClient::AddFileList(MtDownFileInfo file) {
    const std::lock_guard lock(m_queue->lock0);
    m_queue->m_DownList.push_back(std::move(file));
}

void MtWebClient::DelFileList(const MtDownFileInfo& file) {
    const std::lock_guard lock(m_queue->lock0);
    std::erase_if(m_queue->m_DownList,
                  [&](const MtDownFileInfo& queued) { return queued.mz_Filename == file.mz_Filename; });
}

void MtWebClient::DebugLog() const {
    std::unique_lock lock(m_queue->lock0);
    const std::string line = m_queue->runningWorkers == 0 ? "<MTWebClient> 下载线程终止了"
                             : m_queue->m_RecvBuff
                                 ? Format("<MTWebClient> 当前下载数量 {0}", m_queue->m_DownList.size())
                                 : "<MTWebClient> 接收buff为空";
    lock.unlock();
    D::error(line);
}

bool MtWebClient::IsErrorCode(int statusCode) {
    return CdnRequest::IsErrorCode(statusCode);
}

}  // namespace velk
