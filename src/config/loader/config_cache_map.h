#pragma once

#include <string>

#include "base/containers/ordered_set.h"

namespace velk::ZoEGame {

struct ConfigCacheMap {
    /// The key-cached tables: each of their rows is built once and kept until the caches are cleared.
    static const OrderedSet<std::string>& Map();
};

}  // namespace velk::ZoEGame
