#include "base/text/utf.h"

#include <algorithm>

namespace velk {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;
constexpr char32_t FIRST_PAIRED = 0x10000;
constexpr char32_t HIGH_SURROGATE = 0xD800;
constexpr char32_t LOW_SURROGATE = 0xDC00;

bool IsValid(char32_t character) {
    return character < HIGH_SURROGATE || (character > 0xDFFF && character <= 0x10FFFF);
}

std::size_t UnitsOf(char32_t character) {
    return character < FIRST_PAIRED ? 1 : 2;
}

}  // namespace

char32_t TakeCharacter(std::string_view& text) {
    constexpr char32_t SMALLEST[] = {0, 0x80, 0x800, FIRST_PAIRED};

    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80)
        return lead;
    if (lead < 0xC2 || lead > 0xF4)
        return REPLACEMENT;

    const int following = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t character = lead & (0x3F >> following);
    for (int i = 0; i < following; ++i) {
        if (text.empty() || (text.front() & 0xC0) != 0x80)
            return REPLACEMENT;
        character = character << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    return character >= SMALLEST[following] && IsValid(character) ? character : REPLACEMENT;
}

void AppendCharacter(std::string& text, char32_t character) {
    constexpr char32_t LEAD[] = {0, 0xC0, 0xE0, 0xF0};

    if (!IsValid(character))
        character = REPLACEMENT;
    int following = (character >= 0x80) + (character >= 0x800) + (character >= FIRST_PAIRED);
    text += static_cast<char>(LEAD[following] | character >> 6 * following);
    while (following-- > 0)
        text += static_cast<char>(0x80 | (character >> 6 * following & 0x3F));
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    ToUtf16(text, units);
    return units;
}

void ToUtf16(std::string_view text, std::u16string& units) {
    units.resize(text.size());
    char16_t* next = units.data();
    while (!text.empty()) {
        const char32_t character = TakeCharacter(text);
        if (character < FIRST_PAIRED) {
            *next++ = static_cast<char16_t>(character);
        } else {
            *next++ = static_cast<char16_t>(HIGH_SURROGATE + ((character - FIRST_PAIRED) >> 10));
            *next++ = static_cast<char16_t>(LOW_SURROGATE + (character & 0x3FF));
        }
    }
    units.resize(static_cast<std::size_t>(next - units.data()));
}

std::string ToUtf8(std::u16string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t character = text[i];
        if ((character & 0xFC00) == HIGH_SURROGATE && i + 1 < text.size() && (text[i + 1] & 0xFC00u) == LOW_SURROGATE)
            character = FIRST_PAIRED + ((character & 0x3FF) << 10 | (text[++i] & 0x3FF));
        AppendCharacter(result, character);
    }
    return result;
}

std::string ToValidUtf8(std::string_view text) {
    const auto asciiEnd = std::ranges::find_if(text, [](unsigned char byte) { return byte >= 0x80; });
    std::string result(text.begin(), asciiEnd);
    text.remove_prefix(result.size());
    while (!text.empty())
        AppendCharacter(result, TakeCharacter(text));
    return result;
}

std::size_t Utf16Length(std::string_view text) {
    std::size_t length = 0;
    while (!text.empty())
        length += UnitsOf(TakeCharacter(text));
    return length;
}

std::string_view Utf16Prefix(std::string_view text, std::size_t units) {
    std::size_t length = 0;
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t taken = text.size() - rest.size();
        length += UnitsOf(TakeCharacter(rest));
        if (length > units)
            return text.substr(0, taken);
    }
    return text;
}

}  // namespace velk
