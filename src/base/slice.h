#pragma once

#include <span>

#include "base/errors.h"

namespace velk {

/// `count` items from `offset` on, or an `IndexOutOfRangeException`.
template <class T>
std::span<T> Slice(std::span<T> items, long long offset, long long count) {
    const auto size = std::ssize(items);
    if (offset < 0 || offset > size)
        ThrowIndexOutOfRange(offset, items.size());
    if (count < 0 || count > size - offset)
        ThrowIndexOutOfRange(count, static_cast<std::size_t>(size - offset));
    return items.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
}

}  // namespace velk
