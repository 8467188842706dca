/*
 * Reads and writes one member of a target object by name, through reflection. GetPropertyType
 * resolves the name, and both Get and Set give up when it finds nothing. Set also converts the
 * value to the member's type first. The conversion rules come in two layers: one judges by types
 * alone, the other changes an actual value and can still fail on its content.
 */
#include "ui/tween/property_reference.h"

#include "base/math/scalar.h"
#include "base/reflection/describe.h"
#include "base/text/parse.h"
#include "runtime/system/log.h"

namespace velk::ZoGUI {
namespace {

const Type* TypeOfObject(ObjectView object) {
    return object ? Type::Find(*object.type) : nullptr;
}

bool Holds(const Type& holder, const Type& held) {
    const TypeKind kind = holder.Kind();
    const bool leadsToAnother = kind == TypeKind::Handle || kind == TypeKind::Pointer || kind == TypeKind::Optional;
    // A boxed holder takes anything. A handle, pointer or optional takes what its element type
    // would, so an optional int accepts an int; the element is read only for those three kinds.
    return &holder == &held || kind == TypeKind::Boxed || (leadsToAnother && held.IsA(*holder.GetShape().element));
}

template <class T>
bool Is(const Type& type) {
    return type.Id() == typeid(T);
}

template <class Number>
bool ParseInPlace(Value& value) {
    // On failure the value stays as it was, so the error in Set still names its original type.
    const std::optional<Number> number = TryParse<Number>(value.ToString());
    if (number)
        value = *number;
    return number.has_value();
}

}  // namespace

VELK_REGISTER_TYPE(PropertyReference, "ZoGUI.PropertyReference")
    .Field("mTarget", &PropertyReference::target)
    .Field("mName", &PropertyReference::name);

const Type* PropertyReference::TargetType() const {
    return TypeOfObject(ObjectView::Of(target.Get()));
}

const Type* PropertyReference::GetPropertyType() const {
    const Type* type = TargetType();
    if (!type)
        return nullptr;
    // A property wins over a field of the same name.
    if (const PropertyInfo* property = type->FindProperty(name))
        return property->type;
    const FieldInfo* field = type->FindField(name);
    return field ? field->type : nullptr;
}

Value PropertyReference::Get() const {
    return GetPropertyType() ? TargetType()->GetMember(ObjectView::Of(target.Get()).address, name) : Value();
}

bool PropertyReference::Set(Value value) const {
    const Type* wanted = GetPropertyType();
    if (!wanted)
        return false;
    // An empty value skips conversion and reaches SetMember as it is; Convert would turn it into
    // the text "null" for a string member.
    if (!value.IsEmpty() && !Convert(value, TypeOfObject(value.Target()), *wanted)) {
        Log::Error("Unable to convert " + value.TypeName() + " to " + wanted->Name());
        return false;
    }
    try {
        TargetType()->SetMember(ObjectView::Of(target.Get()).address, name, value);
        return true;
    } catch (const Exception&) {
        // A refused write is reported only by the result, with no log entry, unlike a failed
        // conversion.
        return false;
    }
}

std::size_t PropertyReference::GetHashCode() {
    // The same for every reference, whatever its target and name.
    static const std::size_t s_Hash = std::hash<std::string_view>()("PropertyReference");
    return s_Hash;
}

std::string PropertyReference::ToString(const Ref<Component>& component, std::string_view property) {
    if (!component)
        return "";
    const std::string type = Type::NameOf(*ObjectView::Of(component.Get()).type);
    // "ZoGUI.UIButtonScale" with "duration" gives "UIButtonScale.duration". Without a dot, rfind
    // gives npos, and adding 1 wraps to 0, which keeps the whole name.
    return type.substr(type.rfind('.') + 1) + (property.empty() ? ".[property]" : "." + std::string(property));
}

// Says only that the types allow it: string to int passes here, yet the text "abc" fails later.
bool PropertyReference::Convert(const Type& from, const Type& to) {
    return Holds(to, from) || Is<std::string>(to) || (Is<std::string>(from) && (Is<int>(to) || Is<float>(to))) ||
           (Is<float>(from) && Is<int>(to));
}

// Works on a copy, so the caller learns whether it converts but keeps the original.
bool PropertyReference::Convert(Value value, const Type& to) {
    return Convert(value, TypeOfObject(value.Target()), to);
}

bool PropertyReference::Convert(Value& value, const Type* from, const Type& to) {
    if (from && Holds(to, *from))
        return true;
    // Comes before the check on from, because an empty value has no type and still converts to
    // text.
    if (Is<std::string>(to)) {
        value = value.IsEmpty() ? "null" : value.ToString();
        return true;
    }
    if (!from || !Convert(*from, to))
        return false;
    if (Is<std::string>(*from))
        return Is<int>(to) ? ParseInPlace<int>(value) : ParseInPlace<float>(value);
    // Only float to int is left by now, and 2.6 becomes 3.
    value = Math::RoundToInt(value.As<float>());
    return true;
}

}  // namespace velk::ZoGUI
