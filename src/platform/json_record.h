#pragma once

#include "base/json/json.h"
#include "base/text/format.h"

namespace velk {

/// A JSON object for the SDK, written in the order it is filled.
class JsonRecord {
public:
    /// Adds the text form of `value`, since the SDK takes most numbers as strings. An absent text gives null.
    template <class T>
    JsonRecord& Text(std::string key, const T& value) {
        if constexpr (requires { value.has_value(); })
            return Add(std::move(key), value ? Json(ToText(*value)) : Json());
        else
            return Add(std::move(key), ToText(value));
    }

    JsonRecord& Add(std::string key, Json value) {
        m_members.push_back({std::move(key), std::move(value)});
        return *this;
    }

    std::string ToJson() const { return Json(m_members).ToJson(); }

private:
    Json::Object m_members;
};

}  // namespace velk
