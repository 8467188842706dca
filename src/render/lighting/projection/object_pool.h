#pragma once

#include <memory>
#include <ranges>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace velk::Projection::Pipeline {

/// Free objects of one type to be reused, so that the per-camera containers of the projectors allocate nothing once
/// warm. A released object is first given to `clearFunction`, which the auto-clearing containers set to empty it.
/// One pool per type for the whole run; main thread only.
template <class T>
struct ObjectPool {
    using Pointer = std::unique_ptr<T>;

    /// A free one, or a new one.
    static Pointer Get() {
        if (m_pool.empty())
            return std::make_unique<T>();
        Pointer object = std::move(m_pool.back());
        m_pool.pop_back();
        return object;
    }

    static void Release(Pointer object) {
        if (!object)
            return;
        if (clearFunction)
            clearFunction(*object);
        m_pool.push_back(std::move(object));
    }

    /// Forgets the free ones.
    static void Clear() { m_pool.clear(); }
    static std::size_t FreeCount() { return m_pool.size(); }

    static inline void (*clearFunction)(T&) = nullptr;

    /// A collection of pooled objects: what it takes comes from the pool, and what it lets go goes back.
    template <class C>
    class CollectionBase {
    public:
        CollectionBase() = default;
        CollectionBase(const CollectionBase&) = delete;
        CollectionBase& operator=(const CollectionBase&) = delete;

        std::size_t Count() const { return m_items.size(); }
        bool Contains(const T* item) const {
            for (const Pointer& held : m_items)
                if (held.get() == item)
                    return true;
            return false;
        }
        T& AddNew() {
            m_items.push_back(Get());
            return *m_items.back();
        }
        bool Remove(const T* item) {
            for (auto at = m_items.begin(); at != m_items.end(); ++at)
                if (at->get() == item) {
                    Release(std::move(*at));
                    m_items.erase(at);
                    return true;
                }
            return false;
        }

    protected:
        C m_items;
    };

    class List : public CollectionBase<std::vector<Pointer>> {
    public:
        T& operator[](std::size_t index) { return *this->m_items.at(index); }
        void RemoveAt(std::size_t index) {
            Release(std::move(this->m_items.at(index)));
            this->m_items.erase(this->m_items.begin() + static_cast<std::ptrdiff_t>(index));
        }
        void Clear() {
            for (Pointer& item : this->m_items)
                Release(std::move(item));
            this->m_items.clear();
        }
        auto begin() const { return this->m_items.begin(); }
        auto end() const { return this->m_items.end(); }
    };

    /// K → a pooled T; reading a missing key makes its entry from the pool. Kept in insertion order in a vector, so
    /// that a warm map allocates nothing: it holds a few cameras or events at a time.
    template <class K>
    class Map {
    public:
        Map() = default;
        Map(const Map&) = delete;
        Map& operator=(const Map&) = delete;

        T& operator[](const K& key) {
            if (T* found = Find(key))
                return *found;
            m_items.emplace_back(key, Get());
            return *m_items.back().second;
        }
        bool ContainsKey(const K& key) const { return Find(key) != nullptr; }
        T* Find(const K& key) const {
            for (const auto& [held, value] : m_items)
                if (held == key)
                    return value.get();
            return nullptr;
        }
        bool Remove(const K& key) {
            for (auto at = m_items.begin(); at != m_items.end(); ++at)
                if (at->first == key) {
                    Release(std::move(at->second));
                    m_items.erase(at);
                    return true;
                }
            return false;
        }
        void Clear() {
            for (auto& [key, value] : m_items)
                Release(std::move(value));
            m_items.clear();
        }
        std::size_t Count() const { return m_items.size(); }
        /// In insertion order, as the enumeration.
        auto Keys() const { return m_items | std::views::keys; }
        auto Values() const {
            return m_items | std::views::transform([](const auto& item) -> T& { return *item.second; });
        }
        auto begin() const { return m_items.begin(); }
        auto end() const { return m_items.end(); }

    private:
        std::vector<std::pair<K, Pointer>> m_items;
    };

    /// A pooled list that empties itself, handing its objects back, when it goes back to its own pool.
    class AutoClearList : public List {
    public:
        AutoClearList() {
            ObjectPool<AutoClearList>::clearFunction = [](AutoClearList& list) { list.Clear(); };
        }
    };

    template <class K>
    class AutoClearMap : public Map<K> {
    public:
        AutoClearMap() {
            ObjectPool<AutoClearMap>::clearFunction = [](AutoClearMap& map) { map.Clear(); };
        }
    };

private:
    static inline std::vector<Pointer> m_pool;
};

/// Plain containers that empty themselves when they go back to their pool.
namespace Collections {

template <class T>
class AutoClearList : public std::vector<T> {
public:
    AutoClearList() {
        ObjectPool<AutoClearList>::clearFunction = [](AutoClearList& list) { list.clear(); };
    }
};

template <class T>
class AutoClearSet : public std::unordered_set<T> {
public:
    AutoClearSet() {
        ObjectPool<AutoClearSet>::clearFunction = [](AutoClearSet& set) { set.clear(); };
    }
};

template <class K, class V>
class AutoClearMap : public std::unordered_map<K, V> {
public:
    AutoClearMap() {
        ObjectPool<AutoClearMap>::clearFunction = [](AutoClearMap& map) { map.clear(); };
    }
};

}  // namespace Collections

}  // namespace velk::Projection::Pipeline
