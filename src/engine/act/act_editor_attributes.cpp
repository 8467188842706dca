/*
 * Keeps the editor's marks in two process-wide maps, one from a class to its `ActType`, the other
 * from a class and member name to its `JsonFieldTypes`. `Mark` fills them, and the lookups first
 * resolve an object to its `Type`.
 */
#include "engine/act/act_editor_attributes.h"

#include <map>
#include <utility>

#include "base/reflection/type.h"

namespace velk::ZoEngine {
namespace {

// Being a local static, the map is built on first use, so marks can be set while other statics are
// still being initialised.
std::map<const Type*, ActType>& TypeMarks() {
    static std::map<const Type*, ActType> marks;
    return marks;
}

std::map<std::pair<const Type*, std::string>, Implement::JsonFieldTypes>& FieldMarks() {
    static std::map<std::pair<const Type*, std::string>, Implement::JsonFieldTypes> marks;
    return marks;
}

}  // namespace

void ActTypeNameAttribute::Mark(const Type& type, ActType actType) {
    // An existing entry stays: marking a class again with another kind changes nothing.
    TypeMarks().try_emplace(&type, actType);
}

ActType ActTypeNameAttribute::GetTypeFlag(ObjectView obj) {
    if (!obj)
        return ActType::None;
    // The key is the address of the `Type`, so only the object's own class is looked up; a mark on
    // its base class does not count.
    const Type* const type = Type::Find(*obj.type);
    return type ? getTypeFlagByType(*type) : ActType::None;
}

ActType ActTypeNameAttribute::getTypeFlagByType(const Type& type) {
    const auto found = TypeMarks().find(&type);
    return found == TypeMarks().end() ? ActType::None : found->second;
}

}  // namespace velk::ZoEngine

namespace velk::ZoEngine::Implement {

void JsonFieldAttribute::Mark(const Type& type, const std::string& proName, JsonFieldTypes fieldType) {
    // Unlike a class mark, a later mark for the same member replaces the earlier one.
    FieldMarks().insert_or_assign({&type, proName}, fieldType);
}

JsonFieldTypes JsonFieldAttribute::GetFieldFlag(ObjectView obj, const std::string& proName) {
    if (!obj)
        return JsonFieldTypes::Null;
    const Type* const type = Type::Find(*obj.type);
    if (!type)
        return JsonFieldTypes::Null;
    const auto found = FieldMarks().find({type, proName});
    return found == FieldMarks().end() ? JsonFieldTypes::Null : found->second;
}

JsonFieldTypes JsonFieldAttribute::GetFieldFlag(const Type& type, const PropertyInfo& pro) {
    // Looks under the class passed in, not the one that declares the property, so an inherited
    // property must be marked for that class itself.
    const auto found = FieldMarks().find({&type, pro.name});
    return found == FieldMarks().end() ? JsonFieldTypes::Null : found->second;
}

}  // namespace velk::ZoEngine::Implement
