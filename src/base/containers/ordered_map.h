#pragma once

#include "base/containers/ordered_table.h"
#include "base/errors.h"

namespace velk {

/// A hash map that is walked in the order of insertion. Iterators and references stay good until their own key is
/// erased.
template <class Key, class Mapped>
class OrderedMap : public detail::OrderedTable<Key, std::pair<const Key, Mapped>> {
    using Table = detail::OrderedTable<Key, std::pair<const Key, Mapped>>;

public:
    using mapped_type = Mapped;
    using KeyView = typename Table::KeyView;
    using Table::Table;

    Mapped& operator[](const KeyView& key) {
        Mapped* found = TryGet(key);
        return found ? *found : this->Append({Key(key), Mapped()})->second;
    }

    /// A key that is there already keeps its place.
    void insert_or_assign(Key key, Mapped value) {
        if (Mapped* found = TryGet(key))
            *found = std::move(value);
        else
            this->Append({std::move(key), std::move(value)});
    }

    /// Throws `ArgumentException` when the key is there already.
    void Add(Key key, Mapped value) {
        if (!this->insert({std::move(key), std::move(value)}))
            throw ArgumentException("An item with the same key has already been added.", "key");
    }

    /// Null when the key is missing.
    Mapped* TryGet(const KeyView& key) {
        const auto found = this->find(key);
        return found == this->end() ? nullptr : &found->second;
    }

    const Mapped* TryGet(const KeyView& key) const { return const_cast<OrderedMap*>(this)->TryGet(key); }

    /// Throws `KeyNotFoundException`.
    Mapped& at(const KeyView& key) {
        if (Mapped* found = TryGet(key))
            return *found;
        throw KeyNotFoundException("The given key was not present in the dictionary.");
    }

    const Mapped& at(const KeyView& key) const { return const_cast<OrderedMap*>(this)->at(key); }

    /// A copy of the value, or the default when the key is missing.
    Mapped GetOrDefault(const KeyView& key) const {
        const Mapped* found = TryGet(key);
        return found ? *found : Mapped();
    }
};

}  // namespace velk
