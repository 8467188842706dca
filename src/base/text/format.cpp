#include "base/text/format.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/errors.h"
#include "base/text/parse.h"
#include "base/text/strings.h"
#include "base/text/utf.h"

namespace velk {
namespace {

constexpr int MAX_DIGITS = 99;
constexpr int MAX_WIDTH = 1024;

[[noreturn]] void ThrowBadPattern(std::string_view pattern) {
    throw FormatException("The format '" + std::string(pattern) + "' is not valid.");
}

int DigitsOf(std::string_view style, int fallback) {
    const std::optional<int> digits = style.size() == 1 ? fallback : TryParse<int>(style.substr(1));
    if (!digits || *digits < 0 || *digits > MAX_DIGITS)
        ThrowBadPattern(style);
    return *digits;
}

std::string WithGroups(std::string text) {
    const std::size_t first = text.starts_with('-');
    for (std::size_t end = std::min(text.find('.'), text.size()); end > first + 3; end -= 3)
        text.insert(end - 3, 1, ',');
    return text;
}

/// `digits` after the point, rounded to nearest. The formatting library's own long double path drops digits and
/// shows tiny values in full, so the standard library's conversion is used.
std::string FixedText(long double number, int digits) {
    std::string text(128, '\0');
    for (;;) {
        const auto [end, error] =
            std::to_chars(text.data(), text.data() + text.size(), number, std::chars_format::fixed, digits);
        if (error == std::errc{}) {
            text.resize(static_cast<std::size_t>(end - text.data()));
            return text;
        }
        text.resize(text.size() * 4);
    }
}

std::string WithoutNegativeZero(std::string text) {
    return text.starts_with('-') && text.find_first_not_of("-0.") == text.npos ? text.substr(1) : text;
}

/// '0' is a digit that is always shown, '#' one that is dropped when it is a leading or trailing zero.
std::string PictureText(long double number, std::string_view picture) {
    const std::size_t point = std::min(picture.find('.'), picture.size());
    const std::string_view fraction = picture.substr(std::min(point + 1, picture.size()));
    if (picture.size() > MAX_DIGITS || picture.find_first_not_of("0#.") != picture.npos || Contains(fraction, "."))
        ThrowBadPattern(picture);

    std::string text = FixedText(std::abs(number), static_cast<int>(fraction.size()));
    for (auto optional = std::ranges::count(fraction, '#'); optional > 0 && text.ends_with('0'); --optional)
        text.pop_back();
    if (text.ends_with('.'))
        text.pop_back();

    const auto wanted = static_cast<std::size_t>(std::ranges::count(picture.substr(0, point), '0'));
    if (const std::size_t whole = std::min(text.find('.'), text.size()); whole < wanted)
        text.insert(0, wanted - whole, '0');
    else if (wanted == 0 && text.starts_with('0'))
        text.erase(0, 1);
    return WithoutNegativeZero(number < 0 ? '-' + text : text);
}

/// A long double holds every 64-bit integer exactly.
std::string StyledText(long double number, std::string_view style) {
    const char letter = ToUpper(style).front();
    if (letter != 'F' && letter != 'N')
        return PictureText(number, style);
    const std::string text = WithoutNegativeZero(FixedText(number, DigitsOf(style, 2)));
    return letter == 'N' ? WithGroups(text) : text;
}

template <class Real>
std::string RealText(Real number, std::string_view style) {
    if (!std::isfinite(number))
        return std::isnan(number) ? "NaN" : number > 0 ? "Infinity" : "-Infinity";
    return style.empty() ? ToUpper(fmt::format("{}", number == 0 ? 0 : number)) : StyledText(number, style);
}

std::string PlaceholderText(std::string_view inside, std::span<const FormatArg> args) {
    const std::size_t colon = std::min(inside.find(':'), inside.size());
    const std::size_t comma = std::min(inside.find(','), colon);
    const auto index = TryParse<std::size_t>(inside.substr(0, comma));
    const auto width = comma == colon ? 0 : TryParse<int>(inside.substr(comma + 1, colon - comma - 1));
    if (!index || *index >= args.size() || !width || *width < -MAX_WIDTH || *width > MAX_WIDTH)
        ThrowBadPattern(inside);

    std::string text = args[*index].ToString(inside.substr(std::min(colon + 1, inside.size())));
    if (const auto wanted = static_cast<std::size_t>(std::abs(*width)); wanted > 0 && Utf16Length(text) < wanted)
        text.insert(*width > 0 ? 0 : text.size(), wanted - Utf16Length(text), ' ');
    return text;
}

}  // namespace

std::string FormatArg::IntegerText(Integer integer, std::string_view style) {
    const bool negative = integer.isSigned && static_cast<std::int64_t>(integer.bits) < 0;
    const std::uint64_t magnitude = negative ? 0 - integer.bits : integer.bits;
    const char letter = style.empty() ? 'D' : style.front();

    if (letter == 'D' || letter == 'd')
        return fmt::format("{}{:0{}}", negative ? "-" : "", magnitude, style.empty() ? 1 : DigitsOf(style, 1));
    if (letter == 'x' || letter == 'X') {
        const std::uint64_t bits = integer.bits & (~std::uint64_t{0} >> (64 - 8 * integer.size));
        const std::string text = fmt::format("{:0{}x}", bits, DigitsOf(style, 1));
        return letter == 'X' ? ToUpper(text) : text;
    }
    return StyledText(static_cast<long double>(magnitude) * (negative ? -1 : 1), style);
}

std::string FormatArg::ToString(std::string_view style) const {
    return std::visit(
        [style]<class T>(const T& value) {
            if constexpr (std::is_same_v<T, Integer>)
                return IntegerText(value, style);
            else if constexpr (std::is_floating_point_v<T>)
                return RealText(value, style);
            else
                return std::string(value);
        },
        m_value);
}

std::string FormatList(std::string_view pattern, std::span<const FormatArg> args) {
    std::string text;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const char letter = pattern[at];
        if (letter != '{' && letter != '}') {
            text += letter;
        } else if (at + 1 < pattern.size() && pattern[at + 1] == letter) {
            text += pattern[++at];
        } else {
            const std::size_t close = pattern.find('}', at);
            if (letter == '}' || close == pattern.npos)
                ThrowBadPattern(pattern);
            text += PlaceholderText(pattern.substr(at + 1, close - at - 1), args);
            at = close;
        }
    }
    return text;
}

}  // namespace velk
