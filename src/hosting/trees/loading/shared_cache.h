#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace velk::BehaviorTree {

/// Shared objects by name, for the main and the hosting thread alike. None is freed under the lock.
template <class T>
class SharedCache {
public:
    /// Null when there is none.
    std::shared_ptr<T> Find(const std::string& name) const {
        const std::lock_guard lock(m_mutex);
        const auto found = m_items.find(name);
        return found == m_items.end() ? nullptr : found->second;
    }

    /// Replaces what was there; null removes it.
    void Store(const std::string& name, std::shared_ptr<T> item) {
        const std::lock_guard lock(m_mutex);
        m_items[name].swap(item);
    }

    /// Gives what is stored afterwards, so that two threads agree on one object.
    std::shared_ptr<T> StoreIfAbsent(const std::string& name, const std::shared_ptr<T>& item) {
        const std::lock_guard lock(m_mutex);
        std::shared_ptr<T>& stored = m_items[name];
        return stored ? stored : stored = item;
    }

    void Clear() {
        decltype(m_items) dropped;
        const std::lock_guard lock(m_mutex);
        dropped.swap(m_items);
    }

private:
    mutable std::mutex m_mutex;
    std::unordered_map<std::string, std::shared_ptr<T>> m_items;
};

}  // namespace velk::BehaviorTree
