#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/json/json.h"
#include "base/math/scalar.h"
#include "base/reflection/type.h"
#include "base/text/format.h"
#include "base/text/parse.h"
#include "base/text/strings.h"

namespace velk {

class JsonMapper;

namespace ZoEngine::Implement {

/// Structured data as JSON and as delimited texts. What does not parse throws `FormatException`. Main thread only.
struct JsonUtil {
    /// The reader and writer that the engine layer shares with the game.
    static JsonMapper& Mapper();
    /// From now on `Mapper` gives vectors, colours and quaternions the forms in value_texts.h.
    static void InitJson();

    /// Empty pieces are kept, but an empty text has none.
    static std::vector<std::string> StringToStringArray(std::string_view s, char splitchar = '|');
    static std::string StringArrayToString(const std::vector<std::string>& sa) { return Join(sa, "|"); }

    /// Joined by commas.
    template <class T>
    static std::string ArrayToString(const std::vector<T>& sa) {
        std::vector<std::string> texts;
        for (const T& item : sa)
            texts.push_back(ToText(item));
        return Join(texts, ",");
    }

    /// Real numbers, doubles too, are read as floats and rounded to `precision` decimals.
    template <class T>
    static std::vector<T> StringToArray(std::string_view s, char splitchar = ',', int precision = 2) {
        std::vector<T> items;
        for (const std::string& piece : StringToStringArray(s, splitchar)) {
            if constexpr (std::is_floating_point_v<T>)
                items.push_back(static_cast<T>(Math::Round(Parse<float>(piece), precision)));
            else if constexpr (std::is_same_v<T, int>)
                items.push_back(Parse<int>(piece));
            else
                items.push_back(Value(piece).As<T>());
        }
        return items;
    }

    /// The text as a number, a boolean or a list; as it is for any other type. An empty text gives an empty value,
    /// unless a text is wanted.
    static Value ConvertData(std::string_view data, const Type& type);

    /// These three know what the object's class has registered, and throw `NullReferenceException` for no object.
    static std::vector<const PropertyInfo*> GetProperties(const Value& obj);
    static const PropertyInfo* GetProperty(const Value& obj, std::string_view proName);
    /// Despite its name, the type of a field. Null when there is none.
    static const Type* GetPropertyType(const Value& obj, std::string_view proName);

    static void SaveText(std::string_view str, const std::string& textFilePath);
    /// Empty for a missing file.
    static std::string ReadText(const std::string& textFilePath);
    /// A missing or empty file gives an object without members.
    static Json ReadJsonObject(const std::string& path);
};

}  // namespace ZoEngine::Implement
}  // namespace velk
