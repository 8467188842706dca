#pragma once

#include <string>

#include "base/bytes.h"

namespace velk {

/// The standard alphabet, with padding.
struct Base64 {
    static std::string Encode(ByteView bytes);
    /// Skips white space. Anything else out of place throws `FormatException`.
    static Bytes Decode(std::string_view text);
};

}  // namespace velk
