/*
 * Turns texts into typed values, looks up what a class has registered, and reads and writes text
 * files. All JSON mapping goes through the one mapper of `Mapper`, which knows the delimited forms
 * of vectors, colours and quaternions only after `InitJson` has run. Lookups on an object go
 * through `DescriptionOf`, so they fail alike for no object and come back empty for a class
 * without a description.
 */
#include "engine/core/json/json_util.h"

#include "base/immortal.h"
#include "base/math/color.h"
#include "base/math/quaternion.h"
#include "base/serialization/json_mapper.h"
#include "engine/core/files/engine_file_util.h"
#include "engine/core/json/value_texts.h"

namespace velk::ZoEngine::Implement {
namespace {

template <class T>
void UseTextForm(std::string (*write)(const Value&), Value (*read)(std::string_view)) {
    // The delimited text becomes a single JSON string, not an array or an object, and reading
    // takes that string back apart.
    JsonUtil::Mapper().SetConverter(TypeOf<T>(), {[write](const Value& value) { return Json(write(value)); },
                                                  [read](const Json& json) { return read(json.ToString()); }});
}

/// Null for a class that has no description.
const Type* DescriptionOf(const Value& object) {
    return Type::Find(Require(object.Target().type, "The object"));
}

}  // namespace

JsonMapper& JsonUtil::Mapper() {
    // Built on the first call and shared from then on, so a converter set here affects every user
    // of the mapper.
    static Immortal<JsonMapper> mapper;
    return *mapper;
}

void JsonUtil::InitJson() {
    UseTextForm<Vector2>(Vector2Jason::SerilizeVector2, Vector2Jason::DserializeVector2);
    UseTextForm<Vector3>(Vector3Jason::SerilizeVector3, Vector3Jason::DserializeVector3);
    UseTextForm<Vector4>(Vector4Jason::SerilizeVector4, Vector4Jason::DserializeVector4);
    UseTextForm<Color>(ColorJason::SerilizeColor, ColorJason::DserializeColor);
    UseTextForm<Quaternion>(QuaternionJason::SerilizeQuaternion, QuaternionJason::DserializeQuaternion);
}

std::vector<std::string> JsonUtil::StringToStringArray(std::string_view s, char splitchar) {
    return s.empty() ? std::vector<std::string>() : Split(s, {&splitchar, 1});
}

Value JsonUtil::ConvertData(std::string_view data, const Type& type) {
    const std::type_info& id = type.Id();
    // This has to come before the tests below: as a bool, an empty text would otherwise count as
    // true, being neither "0" nor "false".
    if (data.empty() && id != typeid(std::string))
        return {};
    if (id == typeid(int))
        return Parse<int>(data);
    if (id == typeid(std::int16_t))
        return Parse<std::int16_t>(data);
    if (id == typeid(float))
        return Parse<float>(data);
    if (id == typeid(double))
        return Parse<double>(data);
    // Anything but "0" and "false" in any letter case is true, "no" included.
    if (id == typeid(bool))
        return data != "0" && !EqualsIgnoreCase(data, "false");
    if (id == typeid(std::vector<std::string>))
        return StringToStringArray(data);
    // Lists of numbers are split at commas, lists of texts at '|'. The default precision applies
    // here, so "1.234,5" gives 1.23 and 5, while a single float above is not rounded.
    if (id == typeid(std::vector<float>))
        return StringToArray<float>(data);
    if (id == typeid(std::vector<int>))
        return StringToArray<int>(data);
    return data;
}

std::vector<const PropertyInfo*> JsonUtil::GetProperties(const Value& obj) {
    const Type* type = DescriptionOf(obj);
    return type ? type->Properties() : std::vector<const PropertyInfo*>();
}

const PropertyInfo* JsonUtil::GetProperty(const Value& obj, std::string_view proName) {
    const Type* type = DescriptionOf(obj);
    return type ? type->FindProperty(proName) : nullptr;
}

const Type* JsonUtil::GetPropertyType(const Value& obj, std::string_view proName) {
    const Type* type = DescriptionOf(obj);
    const FieldInfo* field = type ? type->FindField(proName) : nullptr;
    return field ? field->type : nullptr;
}

void JsonUtil::SaveText(std::string_view str, const std::string& textFilePath) {
    EngineFileUtil::SaveText(str, textFilePath);
}

std::string JsonUtil::ReadText(const std::string& textFilePath) {
    return EngineFileUtil::ReadText(textFilePath);
}

Json JsonUtil::ReadJsonObject(const std::string& path) {
    const std::string text = ReadText(path);
    // Only an empty text is replaced; one that is there but malformed still fails in the parser.
    return text.empty() ? Json(Json::Object()) : Json::Parse(text);
}

}  // namespace velk::ZoEngine::Implement
