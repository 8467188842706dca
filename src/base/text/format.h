#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "base/reflection/enum_name.h"

namespace velk {

/// One argument of `Format`: a number, a boolean, a text, an enumeration, anything with a `ToString()`, or an
/// optional of these. It may borrow its text.
class FormatArg {
public:
    template <class T>
    FormatArg(const T& value) {
        if constexpr (std::is_same_v<T, bool>)
            m_value = std::string_view(value ? "True" : "False");
        else if constexpr (std::is_same_v<T, char>)
            m_value = std::string(1, value);
        else if constexpr (std::is_integral_v<T>)
            m_value = Integer{static_cast<std::uint64_t>(value), sizeof(T), std::is_signed_v<T>};
        else if constexpr (std::is_floating_point_v<T>)
            m_value = value;
        else if constexpr (std::is_enum_v<T>)
            m_value = EnumName(value);
        else if constexpr (std::is_pointer_v<T>)
            m_value = std::string_view(value ? value : "");
        else if constexpr (std::is_convertible_v<const T&, std::string_view>)
            m_value = std::string_view(value);
        else if constexpr (requires { value.has_value(); })
            *this = value ? FormatArg(*value) : FormatArg("");
        else
            m_value = std::string(value.ToString());
    }

    std::string ToString(std::string_view style = {}) const;

private:
    struct Integer {
        std::uint64_t bits;
        std::size_t size;
        bool isSigned;
    };

    static std::string IntegerText(Integer integer, std::string_view style);

    std::variant<std::string_view, std::string, Integer, float, double> m_value;
};

std::string FormatList(std::string_view pattern, std::span<const FormatArg> args);

/// Fills placeholders of the form {index[,width][:style]}; "{{" and "}}" stand for braces. A negative width pads on
/// the right. Numbers take the styles Fn (fixed), Nn (fixed, grouped), Dn (zero-padded), xn or Xn (hexadecimal), or
/// a picture such as "00" or "0.##"; without one, a real number is the shortest text that reads back the same.
/// Nothing depends on the locale. Throws `FormatException`.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return FormatList(pattern, std::array<FormatArg, sizeof...(Args)>{FormatArg(args)...});
}

/// One value as `Format` would print it.
template <class T>
std::string ToText(const T& value, std::string_view style = {}) {
    return FormatArg(value).ToString(style);
}

}  // namespace velk
