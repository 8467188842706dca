/*
 * Runs each queued job on a pool thread and starts a new thread when the idle ones are already
 * spoken for. `Run` and the serving threads share the queue and the idle count under one mutex.
 * `Shutdown` signals the stop token, then joins until no thread is left; jobs still queued are run
 * first, with the stop already requested.
 */
#include "runtime/system/worker_pool.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "base/immortal.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

class Pool {
public:
    void Run(WorkerPool::Job job) {
        const std::lock_guard lock(m_mutex);
        // Queued jobs have each claimed an idle thread that has not woken yet. With two idle and
        // one queued, 1 >= 2 fails and no thread is added; with two queued, one is.
        if (m_jobs.size() >= m_idle)
            m_threads.emplace_back([this, stop = m_stop.get_token()] { Serve(stop); });
        m_jobs.push_back(std::move(job));
        m_wake.notify_one();
    }

    void Shutdown() {
        // Not under the lock: the jobs' stop callbacks run inside this call.
        m_stop.request_stop();
        std::unique_lock lock(m_mutex);
        m_wake.notify_all();
        while (!m_threads.empty()) {
            std::vector<std::jthread> ending = std::exchange(m_threads, {});
            // Joining needs the lock free: the threads take it in `Take`, and a job may still call
            // `Run`, whose new thread the next round joins.
            lock.unlock();
            ending.clear();
            lock.lock();
        }
        // A stop source cannot be reset, so a new one lets later threads start unstopped.
        m_stop = {};
    }

private:
    void Serve(const std::stop_token& stop) {
        while (const WorkerPool::Job job = Take(stop))
            Log::Guard([&] { job.CallInPlace(stop); });
    }

    /// Empty once the pool is stopping and has nothing left.
    WorkerPool::Job Take(const std::stop_token& stop) {
        std::unique_lock lock(m_mutex);
        ++m_idle;
        m_wake.wait(lock, [&] { return !m_jobs.empty() || stop.stop_requested(); });
        --m_idle;
        if (m_jobs.empty())
            return {};
        WorkerPool::Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        return job;
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<WorkerPool::Job> m_jobs;
    std::vector<std::jthread> m_threads;
    std::size_t m_idle = 0;
    std::stop_source m_stop;
};

Pool& ThePool() {
    static Immortal<Pool> pool;
    return *pool;
}

}  // namespace

void WorkerPool::Run(Job job) {
    if (!job)
        ThrowNullReference("The job");
    ThePool().Run(std::move(job));
}

void WorkerPool::Shutdown() {
    ThePool().Shutdown();
}

}  // namespace velk
