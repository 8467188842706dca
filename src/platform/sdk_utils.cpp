/*
 * Makes text valid UTF-8 and writes numbers in base 32, digit by digit.
 */
#include "platform/sdk_utils.h"

#include "base/text/format.h"
#include "base/text/utf.h"

namespace velk {

std::string SDKUtils::GetUtf8String(std::string_view unicodeString) {
    return ToValidUtf8(unicodeString);
}

std::string SDKUtils::Convert10To32(std::int64_t n) {
    std::string digits;
    // The body runs at least once, so 0 gives "0". For 100 it takes 4, then 3, hence "43".
    do {
        digits += ConvertToAsc(n & 31);
        n >>= 5;
    } while (n > 0);
    return digits;
}

std::string SDKUtils::ConvertToAsc(std::int64_t a) {
    return a >= 10 && a < 32 ? std::string(1, static_cast<char>('A' + a - 10)) : ToText(a);
}

}  // namespace velk
