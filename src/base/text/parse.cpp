#include "base/text/parse.h"

#include <charconv>
#include <cstdint>

#include "base/errors.h"
#include "base/text/strings.h"

namespace velk {
namespace {

template <class T>
std::errc Read(std::string_view text, T& value) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return end == text.data() + text.size() ? error : std::errc::invalid_argument;
}

std::errc Read(std::string_view text, bool& value) {
    value = EqualsIgnoreCase(Trim(text), "true");
    return value || EqualsIgnoreCase(Trim(text), "false") ? std::errc() : std::errc::invalid_argument;
}

}  // namespace

template <class T>
std::optional<T> TryParse(std::string_view text) {
    T value{};
    return Read(text, value) == std::errc() ? std::optional(value) : std::nullopt;
}

template <class T>
T Parse(std::string_view text) {
    T value{};
    const std::errc error = Read(text, value);
    if (error == std::errc::result_out_of_range)
        throw OverflowException("Value was either too large or too small.");
    if (error != std::errc())
        throw FormatException("Input string was not in a correct format.");
    return value;
}

#define VELK_PARSABLE(T)                                     \
    template std::optional<T> TryParse<T>(std::string_view); \
    template T Parse<T>(std::string_view)

VELK_PARSABLE(bool);
VELK_PARSABLE(std::int8_t);
VELK_PARSABLE(std::uint8_t);
VELK_PARSABLE(std::int16_t);
VELK_PARSABLE(std::uint16_t);
VELK_PARSABLE(std::int32_t);
VELK_PARSABLE(std::uint32_t);
VELK_PARSABLE(std::int64_t);
VELK_PARSABLE(std::uint64_t);
VELK_PARSABLE(float);
VELK_PARSABLE(double);

}  // namespace velk
