#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "app/support/thread_safe_queue.h"

namespace velk::Utils {

/// Keeps up to a number of objects for reuse, as they are: resetting them is the caller's business. Once it has held
/// as many as it will, taking and giving back allocate nothing.
template <class T>
class MemoryPool {
public:
    explicit MemoryPool(int maxSize) : _maxSize(maxSize) {}

    /// The oldest kept object; null when there is none.
    std::shared_ptr<T> Alloc() {
        if (_count == 0)
            return nullptr;
        std::shared_ptr<T> oldest = std::move(_objs[_first]);
        _first = (_first + 1) % _objs.size();
        --_count;
        return oldest;
    }

    /// False when the pool is full.
    bool Free(std::shared_ptr<T> t) {
        if (Count() >= _maxSize)
            return false;
        if (_count == _objs.size())
            Grow();
        _objs[(_first + _count) % _objs.size()] = std::move(t);
        ++_count;
        return true;
    }

    void Dispose() {
        _objs.clear();
        _first = _count = 0;
    }

    int Count() const { return static_cast<int>(_count); }

private:
    /// Oldest first, with room for twice as many, up to the cap.
    void Grow() {
        const std::size_t room = std::min<std::size_t>(std::max<std::size_t>(4, _objs.size() * 2),
                                                       static_cast<std::size_t>(std::max(_maxSize, 1)));
        std::vector<std::shared_ptr<T>> grown(room);
        for (std::size_t i = 0; i < _count; ++i)
            grown[i] = std::move(_objs[(_first + i) % _objs.size()]);
        _objs = std::move(grown);
        _first = 0;
    }

    std::vector<std::shared_ptr<T>> _objs;
    std::size_t _first = 0;
    std::size_t _count = 0;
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
