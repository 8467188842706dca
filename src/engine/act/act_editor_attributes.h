#pragma once

#include <string>
#include <variant>

#include "base/value.h"
#include "engine/act/act_type.h"

namespace velk {
class Type;
struct PropertyInfo;
}  // namespace velk

// Marks that describe act components to the act editor. Only the editor reads them; the running game never does.
namespace velk::ZoEngine {

/// Marks a component class with its kind.
class ActTypeNameAttribute {
public:
    explicit ActTypeNameAttribute(ActType type) : _actype(type) {}

    ActType ActTypeName() const { return _actype; }

    /// Puts the mark on a class. The first mark of a class is the one that counts.
    static void Mark(const Type& type, ActType actType);
    /// The kind of the object's class; `None` when the class carries no mark.
    static ActType GetTypeFlag(ObjectView obj);
    static ActType getTypeFlagByType(const Type& type);

private:
    ActType _actype;
};

}  // namespace velk::ZoEngine

namespace velk::ZoEngine::Implement {

/// What the editor shows for a property.
enum class JsonFieldTypes {
    Null = 0,
    UnEditable = 1,
    BindPoint = 2,
    Animation = 3,
    ActEvent = 4,
    HasChildren = 5,
    PackType = 6,
    PreProcess = 7,
    PostProcess = 8,
    ValidFuncs = 9,
    QuakeType = 10,
    Layer = 11,
    PrefabAsset = 12,
    AvatarPart = 13,
};

/// Marks a component property with the kind of value the editor shows for it.
class JsonFieldAttribute {
public:
    explicit JsonFieldAttribute(JsonFieldTypes type) : _fieldType(type) {}

    JsonFieldTypes FieldTypeName() const { return _fieldType; }

    /// Puts the mark on the property or field `proName` of a class.
    static void Mark(const Type& type, const std::string& proName, JsonFieldTypes fieldType);
    /// The kind of the first public member named `proName` of the object's class; `Null` when there is none or it
    /// is unmarked.
    static JsonFieldTypes GetFieldFlag(ObjectView obj, const std::string& proName);
    static JsonFieldTypes GetFieldFlag(const Type& type, const PropertyInfo& pro);

private:
    JsonFieldTypes _fieldType;
};

/// Names another field, and the value of it on which the editor's drawing of the marked property depends.
class ActConditionDrawAttribute {
public:
    ActConditionDrawAttribute(std::string filedName, int condition)
        : FieldName(std::move(filedName)), IntCondition(condition) {}
    ActConditionDrawAttribute(std::string filedName, bool condition)
        : FieldName(std::move(filedName)), boolCondition(condition) {}
    ActConditionDrawAttribute(std::string filedName, std::string condition)
        : FieldName(std::move(filedName)), strCondition(std::move(condition)) {}

    std::string FieldName;
    int IntCondition = 0;
    bool boolCondition = false;
    std::string strCondition;
};

}  // namespace velk::ZoEngine::Implement
