#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velk {

struct SDKUtils {
    /// With U+FFFD for whatever is not valid UTF-8.
    static std::string GetUtf8String(std::string_view unicodeString);
    /// In base 32, the least significant digit first. A negative number gives only that digit.
    static std::string Convert10To32(std::int64_t n);
    /// A base-32 digit, 0 to V. Any other number gives its decimal text.
    static std::string ConvertToAsc(std::int64_t a);
};

}  // namespace velk
