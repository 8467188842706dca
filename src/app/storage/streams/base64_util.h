#pragma once

#include <array>
#include <string>

#include "base/bytes.h"

namespace velk {

struct Base64Table {
    static constexpr std::string_view Characters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

    /// From a character's code to its place in `Characters`; 0 for one that has none.
    static constexpr auto CharacterLookup = [] {
        std::array<int, 'z' + 1> lookup{};
        for (std::size_t i = 0; i < Characters.size(); ++i)
            lookup[static_cast<std::size_t>(Characters[i])] = static_cast<int>(i);
        return lookup;
    }();
};

/// Standard Base64 with a decoder that is more forgiving than `Base64`'s.
struct Base64Util {
    static constexpr int BlockSize = 3;

    static std::string Encode(ByteView bytes);
    /// A character outside the alphabet reads as 'A'. Throws `ArgumentException` for one above 'z', for a length that
    /// is no multiple of 4, and for a '=' that is not closing padding.
    static Bytes Decode(std::string_view input);
};

}  // namespace velk
