#pragma once

#include <type_traits>
#include <vector>

#include "base/errors.h"

namespace velk {

namespace Utils {

struct ListExtension {
    /// The size of the list behind a pointer or an optional; 0 when there is no list.
    template <class ListPointer>
    static int SafeCount(const ListPointer& evt) {
        return evt ? static_cast<int>(evt->size()) : 0;
    }
};

}  // namespace Utils

namespace ZoEGame {

struct ArrayExtensions {
    /// Fills the last block up. An array that is moved in and needs no padding comes back uncopied.
    template <class T>
    static std::vector<T> Pad(std::vector<T> array, int blockSize, const std::type_identity_t<T>& paddingValue = {}) {
        if (blockSize < 1)
            throw ArgumentOutOfRangeException("A block holds at least one item.", "blockSize");
        const auto block = static_cast<std::size_t>(blockSize);
        array.resize((array.size() + block - 1) / block * block, paddingValue);
        return array;
    }
};

}  // namespace ZoEGame

}  // namespace velk
