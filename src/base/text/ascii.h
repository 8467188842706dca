#pragma once

#include <string>
#include <string_view>

namespace velk {

/// One byte for each 16-bit unit of the text; '?' for those outside ASCII.
std::string ToAscii(std::string_view text);

/// 0 to 15 for a hexadecimal digit in either case; -1 for any other character.
constexpr int HexDigitValue(char32_t character) {
    if (character >= '0' && character <= '9')
        return static_cast<int>(character - '0');
    const char32_t lower = character | 0x20;
    return lower >= 'a' && lower <= 'f' ? static_cast<int>(lower - 'a') + 10 : -1;
}

}  // namespace velk
