#pragma once

#include <optional>
#include <string>

namespace velk {

/// A text for the few places where none differs from an empty one, as JSON's null does from "".
using OptionalText = std::optional<std::string>;

}  // namespace velk
