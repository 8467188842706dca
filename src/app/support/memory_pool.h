#pragma once

#include <deque>
#include <memory>

#include "app/support/thread_safe_queue.h"

namespace velk::Utils {

/// Keeps up to a number of objects for reuse, as they are: resetting them is the caller's business.
template <class T>
class MemoryPool {
public:
    explicit MemoryPool(int maxSize) : _maxSize(maxSize) {}

    /// The oldest kept object; null when there is none.
    std::shared_ptr<T> Alloc() {
        if (_objs.empty())
            return nullptr;
        std::shared_ptr<T> oldest = std::move(_objs.front());
        _objs.pop_front();
        return oldest;
    }

    /// False when the pool is full.
    bool Free(std::shared_ptr<T> t) {
        if (Count() >= _maxSize)
            return false;
        _objs.push_back(std::move(t));
        return true;
    }

    void Dispose() { _objs.clear(); }
    int Count() const { return static_cast<int>(_objs.size()); }

private:
    std::deque<std::shared_ptr<T>> _objs;
    int _maxSize;
};

/// The same for any thread. Racing `Free`s may leave a few objects more than the cap.
template <class T>
class MemoryPoolSafe {
public:
    explicit MemoryPoolSafe(int maxSize) : _maxSize(maxSize) {}

    std::shared_ptr<T> Alloc() {
        std::shared_ptr<T> oldest;
        _objs.Dequeue(oldest);
        return oldest;
    }

    void Free(std::shared_ptr<T> t) {
        if (Count() < _maxSize)
            _objs.Enqueue(std::move(t));
    }

    void Dispose() { _objs.Clear(); }
    int Count() const { return _objs.Count(); }

private:
    ThreadSafeQueue<std::shared_ptr<T>> _objs;
    int _maxSize;
};

}  // namespace velk::Utils
