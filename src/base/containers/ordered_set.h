#pragma once

#include "base/containers/ordered_table.h"

namespace velk {

/// A hash set that is walked in the order of insertion. Iterators stay good until their own key is erased.
template <class Key>
class OrderedSet : public detail::OrderedTable<Key, Key> {
    using Table = detail::OrderedTable<Key, Key>;

public:
    using Table::Table;

    // Keys are never changed in place.
    auto begin() const { return Table::begin(); }
    auto end() const { return Table::end(); }
};

}  // namespace velk
