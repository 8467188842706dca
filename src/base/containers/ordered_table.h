#pragma once

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace velk::detail {

/// What `OrderedMap` and `OrderedSet` share: entries in a list, found through a hash table.
template <class Key, class Entry>
class OrderedTable {
public:
    using key_type = Key;
    using value_type = Entry;
    using iterator = typename std::list<Entry>::iterator;
    using const_iterator = typename std::list<Entry>::const_iterator;
    /// Text keys are looked up, and indexed, without a copy.
    using KeyView = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;

    OrderedTable() = default;
    OrderedTable(std::initializer_list<Entry> entries) { AppendAll(entries); }
    OrderedTable(const OrderedTable& other) { AppendAll(other); }
    OrderedTable(OrderedTable&&) noexcept = default;

    OrderedTable& operator=(OrderedTable other) noexcept {
        m_entries.swap(other.m_entries);
        m_index.swap(other.m_index);
        return *this;
    }

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    bool contains(const KeyView& key) const { return m_index.contains(key); }

    iterator find(const KeyView& key) {
        const auto found = m_index.find(key);
        return found == m_index.end() ? end() : found->second;
    }

    const_iterator find(const KeyView& key) const { return const_cast<OrderedTable*>(this)->find(key); }

    /// False, and no change, when the key is there already.
    bool insert(Entry entry) {
        const bool isNew = !contains(KeyOf(entry));
        if (isNew)
            Append(std::move(entry));
        return isNew;
    }

    iterator erase(const_iterator position) {
        m_index.erase(KeyOf(*position));
        return m_entries.erase(position);
    }

    bool erase(const KeyView& key) {
        const const_iterator found = find(key);
        return found != end() && (erase(found), true);
    }

    void clear() {
        m_index.clear();
        m_entries.clear();
    }

protected:
    iterator Append(Entry entry) {
        const iterator added = m_entries.insert(end(), std::move(entry));
        m_index.emplace(KeyOf(*added), added);
        return added;
    }

private:
    static const Key& KeyOf(const Entry& entry) {
        if constexpr (std::is_same_v<Entry, Key>)
            return entry;
        else
            return entry.first;
    }

    template <class Entries>
    void AppendAll(const Entries& entries) {
        for (const Entry& entry : entries)
            insert(entry);
    }

    std::list<Entry> m_entries;
    std::unordered_map<KeyView, iterator> m_index;
};

}  // namespace velk::detail
