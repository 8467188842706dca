/*
 * Parses JSON text; a `FormatException` is logged and gives none, while any other exception
 * reaches the caller.
 */
#include "app/util/json_utils.h"

#include "app/support/d.h"

namespace velk {

std::optional<Json> JsonUtils::ToObject(std::string_view jsonString) {
    try {
        return Json::Parse(jsonString);
    } catch (const FormatException& error) {
        D::exception(error);
        return std::nullopt;
    }
}

}  // namespace velk
