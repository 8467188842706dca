#pragma once

#include <optional>

#include "base/json/json.h"

namespace velk {

struct JsonUtils {
    /// None, and an exception in the log, for a text that is no JSON.
    static std::optional<Json> ToObject(std::string_view jsonString);
};

}  // namespace velk
