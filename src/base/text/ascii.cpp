#include "base/text/ascii.h"

#include "base/text/utf.h"

namespace velk {

std::string ToAscii(std::string_view text) {
    std::string ascii;
    for (const char16_t unit : ToUtf16(text))
        ascii += unit < 0x80 ? static_cast<char>(unit) : '?';
    return ascii;
}

}  // namespace velk
