#pragma once

#include <optional>
#include <string_view>

namespace velk {

/// Reads an integer, a real number or a boolean ("true" or "false" in any case). White space around it and a sign
/// are allowed, nothing else. Empty for bad text and for a number that does not fit.
template <class T>
std::optional<T> TryParse(std::string_view text);

/// The same, but throws `FormatException` or `OverflowException`.
template <class T>
T Parse(std::string_view text);

}  // namespace velk
