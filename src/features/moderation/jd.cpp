/*
 * Converts a record to JSON, from JSON and to a dictionary by walking the fields of its registered
 * type. `Value` fields are skipped in both JSON directions but included in the dictionary.
 */
#include "features/moderation/jd.h"

#include "base/serialization/json_mapper.h"

namespace velk::detail {
namespace {

// Swallows the two exceptions for malformed and out-of-range values; any other still reaches the
// caller.
void IgnoringBadFormat(FunctionRef<void()> read) {
    try {
        read();
    } catch (const FormatException&) {
    } catch (const OverflowException&) {
    }
}

}  // namespace

std::string RecordToJson(const Type& type, void* record) {
    Json::Object members;
    type.ForEachField(record, [&](const FieldInfo& field, void* address) {
        if (field.type->Kind() != TypeKind::Boxed)
            members.push_back({field.name, JsonMapper().Write(*field.type, address)});
    });
    return Json(std::move(members)).ToJson();
}

void FillRecordFromJson(const Type& type, void* record, std::string_view text) {
    Json json;
    // If parsing throws, `json` stays as it was made, no field is found in it, and the record
    // keeps its defaults.
    IgnoringBadFormat([&] { json = Json::Parse(text); });

    JsonMapper mapper;
    mapper.skipUnknownFields = true;
    type.ForEachField(record, [&](const FieldInfo& field, void* address) {
        // Guarded field by field, so one bad member doesn't stop the rest from being read.
        if (const Json* member = json.Find(field.name); member && field.type->Kind() != TypeKind::Boxed)
            IgnoringBadFormat([&] { mapper.Read(*member, *field.type, address); });
    });
}

OrderedMap<std::string, Value> RecordToDict(const Type& type, void* record) {
    OrderedMap<std::string, Value> values;
    type.ForEachField(record, [&](const FieldInfo& field, void* address) {
        values.insert_or_assign(field.name, field.type->GetShape().box(address));
    });
    return values;
}

}  // namespace velk::detail
