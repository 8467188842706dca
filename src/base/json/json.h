#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/text/parse.h"

namespace velk {

/// A JSON value; null by default. Members keep the order of the text, and 64-bit integers are exact.
///
///     const Json reply = Json::Parse(text);
///     const int code = reply["ret"].As<int>();
///     const std::string body = Json(Json::Object{{"id", 7}, {"name", name}}).ToJson();
class Json {
    /// A template, so that it is complete as soon as `Json` is, also in the inline bodies below.
    template <class T>
    struct Keyed {
        std::string key;
        T value;
    };

public:
    using Member = Keyed<Json>;
    using Array = std::vector<Json>;
    using Object = std::vector<Member>;

    static constexpr int MAX_DEPTH = 128;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(std::same_as<bool> auto value) : m_value(value) {}
    Json(std::signed_integral auto value) : m_value(std::int64_t{value}) {}
    Json(std::uint64_t value) : m_value(value) {}
    Json(double value) : m_value(value) {}
    /// As the number that its shortest text names: 0.1f is 0.1.
    Json(float value);
    Json(const char* text) : m_value(std::string(text)) {}
    Json(std::string text) : m_value(std::move(text)) {}
    Json(Array items);
    Json(Object members);

    /// Throws `FormatException` with the place of the fault, also for nesting beyond `MAX_DEPTH`.
    static Json Parse(std::string_view text);

    bool IsNull() const { return std::holds_alternative<std::monostate>(m_value); }
    bool IsBool() const { return std::holds_alternative<bool>(m_value); }
    bool IsString() const { return std::holds_alternative<std::string>(m_value); }
    bool IsArray() const { return std::holds_alternative<Array>(m_value); }
    bool IsObject() const { return std::holds_alternative<Object>(m_value); }
    bool IsNumber() const { return !IsNull() && !IsBool() && !IsString() && !IsArray() && !IsObject(); }

    /// These two throw `InvalidCastException` for another kind of value.
    const Array& Items() const;
    const Object& Members() const;

    /// Null when this is no object or lacks the key. Of a repeated key, the last.
    const Json* Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key); }
    /// Throws `KeyNotFoundException`.
    const Json& operator[](std::string_view key) const;

    /// A string's content, a number's digits, "True" or "False", nothing for null; the JSON of anything else.
    std::string ToString() const;
    /// `ToString` read by `Parse`, so that a number may arrive as a string.
    template <class T>
    T As() const;

    /// Without white space, and in ASCII: other characters are escaped in lower-case hexadecimal.
    std::string ToJson() const;

private:
    friend class JsonBuilder;

    void AppendJson(std::string& text) const;

    std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, std::string, Array, Object> m_value;
};

template <class T>
T Json::As() const {
    return ::velk::Parse<T>(ToString());
}

}  // namespace velk
