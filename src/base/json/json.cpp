/*
 * Makes JSON values, finds parts of them and writes them as text. A value is one variant: the
 * accessors check its kind before they take the content out, and the writer visits it and appends
 * to a single string. Arrays and objects lead back into AppendJson for each child, so writing
 * recurses as deep as the value is nested.
 */
#include "base/json/json.h"

#include <algorithm>
#include <cmath>

#include "base/errors.h"
#include "base/text/format.h"
#include "base/text/utf.h"

namespace velk {
namespace {

void AppendQuoted(std::string& text, std::string_view content) {
    // The two tables run in parallel: a newline is at index 4 of the first, and its escape letter
    // n at index 4 of the second.
    constexpr std::u16string_view SPECIAL = u"\"\\\b\f\n\r\t";
    constexpr std::string_view ESCAPED = "\"\\bfnrt";

    text += '"';
    // Going by UTF-16 units gives a character above U+FFFF two escapes, the surrogate pair that
    // JSON asks for.
    for (const char16_t unit : ToUtf16(content)) {
        if (const std::size_t special = SPECIAL.find(unit); special != SPECIAL.npos)
            text += {'\\', ESCAPED[special]};
        else if (unit < 0x20 || unit > 0x7E)
            text += "\\u" + ToText(unit, "x4");
        else
            text += static_cast<char>(unit);
    }
    text += '"';
}

template <class Items, class Append>
void AppendList(std::string& text, std::string_view brackets, const Items& items, Append append) {
    text += brackets.front();
    for (const auto& item : items) {
        // The first item is known by its address, so the items must be contiguous and the loop
        // must take them by reference.
        if (&item != items.data())
            text += ',';
        append(item);
    }
    text += brackets.back();
}

}  // namespace

Json::Json(float value) : m_value(::velk::Parse<double>(ToText(value))) {}

Json::Json(Array items) : m_value(std::move(items)) {}

Json::Json(Object members) : m_value(std::move(members)) {}

const Json::Array& Json::Items() const {
    if (!IsArray())
        throw InvalidCastException("The JSON value is not an array.");
    return std::get<Array>(m_value);
}

const Json::Object& Json::Members() const {
    if (!IsObject())
        throw InvalidCastException("The JSON value is not an object.");
    return std::get<Object>(m_value);
}

const Json* Json::Find(std::string_view key) const {
    if (!IsObject())
        return nullptr;
    // Searched from the back, so {"a":1,"a":2} yields 2 for a.
    const auto found = std::ranges::find(Members().rbegin(), Members().rend(), key, &Member::key);
    return found == Members().rend() ? nullptr : &found->value;
}

const Json& Json::operator[](std::string_view key) const {
    if (const Json* value = Find(key))
        return *value;
    throw KeyNotFoundException(Format("The JSON value has no member '{0}'.", key));
}

std::string Json::ToString() const {
    if (IsString())
        return std::get<std::string>(m_value);
    if (IsBool())
        return ToText(std::get<bool>(m_value));
    return IsNull() ? "" : ToJson();
}

std::string Json::ToJson() const {
    std::string text;
    AppendJson(text);
    return text;
}

void Json::AppendJson(std::string& text) const {
    // bool also counts as arithmetic, so its branch has to come first. Infinity and not-a-number
    // become null, as JSON has no such numbers; the cast to double serves that test alone, so
    // large integers keep all their digits.
    std::visit(
        [&text]<class T>(const T& value) {
            if constexpr (std::is_same_v<T, std::monostate>)
                text += "null";
            else if constexpr (std::is_same_v<T, bool>)
                text += value ? "true" : "false";
            else if constexpr (std::is_arithmetic_v<T>)
                text += std::isfinite(static_cast<double>(value)) ? ToText(value) : "null";
            else if constexpr (std::is_same_v<T, std::string>)
                AppendQuoted(text, value);
            else if constexpr (std::is_same_v<T, Array>)
                AppendList(text, "[]", value, [&text](const Json& item) { item.AppendJson(text); });
            else
                AppendList(text, "{}", value, [&text](const Member& member) {
                    AppendQuoted(text, member.key);
                    // The colon goes in before the call, which continues the same string.
                    member.value.AppendJson(text += ':');
                });
        },
        m_value);
}

}  // namespace velk
