#pragma once

#include <deque>
#include <mutex>
#include <span>
#include <vector>

#include "base/errors.h"

namespace velk {
namespace Utils {

/// First in, first out, behind one lock. Each operation is atomic by itself: rely on what `Dequeue` says, not on an
/// earlier `Count`.
template <class T>
class ThreadSafeQueue {
public:
    ThreadSafeQueue() = default;

    static ThreadSafeQueue InitFromArray(std::span<const T> initValues) { return ThreadSafeQueue(initValues); }

    int Count() const {
        const std::lock_guard lock(syncLock);
        return static_cast<int>(queue.size());
    }

    void Enqueue(T obj) {
        const std::lock_guard lock(syncLock);
        queue.push_back(std::move(obj));
    }

    /// False, with `t` at its default, when the queue is empty.
    bool Dequeue(T& t) {
        // What `t` held is dropped outside the lock: its destructor may use the queue.
        t = T();
        const std::lock_guard lock(syncLock);
        if (queue.empty())
            return false;
        t = std::move(queue.front());
        queue.pop_front();
        return true;
    }

    /// Throws `InvalidOperationException` when the queue is empty.
    T Peek() const {
        const std::lock_guard lock(syncLock);
        if (queue.empty())
            throw InvalidOperationException("Queue empty.");
        return queue.front();
    }

    void Clear() {
        std::deque<T> dropped;
        const std::lock_guard lock(syncLock);
        dropped.swap(queue);
    }

    /// Oldest first.
    std::vector<T> CopyToArray() const {
        const std::lock_guard lock(syncLock);
        return {queue.begin(), queue.end()};
    }

private:
    explicit ThreadSafeQueue(std::span<const T> items) : queue(items.begin(), items.end()) {}

    mutable std::mutex syncLock;
    std::deque<T> queue;
};

}  // namespace Utils

using Utils::ThreadSafeQueue;

}  // namespace velk
