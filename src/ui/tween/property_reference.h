#pragma once

#include <string>

#include "runtime/scene/component.h"

namespace velk::ZoGUI {

/// A registered field or property of a component, by name. Of two with one name the property is used: the field is
/// then only its storage, and writing that would leave the component unaware of the change.
class PropertyReference {
public:
    PropertyReference() = default;
    PropertyReference(Ref<Component> target, std::string name) : target(std::move(target)), name(std::move(name)) {}

    void Set(Ref<Component> component, std::string member) { *this = {std::move(component), std::move(member)}; }
    void Clear() { *this = {}; }
    /// Nothing to do: the member is looked up at each use.
    void Reset() {}

    bool isValid() const { return target && !name.empty(); }
    bool isEnabled() const { return !target || target->Enabled(); }

    /// Null when there is no such member.
    const Type* GetPropertyType() const;
    /// Empty when there is no such member.
    Value Get() const;
    /// Converts the value if need be, and logs when it can't. False unless it was written.
    bool Set(Value value) const;

    bool Equals(std::nullptr_t) const { return !isValid(); }
    bool Equals(const PropertyReference& other) const { return target == other.target && name == other.name; }
    /// The same for all, since references change.
    static std::size_t GetHashCode();
    /// "Type.name"; empty without a component.
    std::string ToString() const { return ToString(target, name); }
    static std::string ToString(const Ref<Component>& component, std::string_view property);

    /// Whether there is a conversion: to a type that holds `from`, to a text, from a text to an int or a float, or
    /// from a float to an int.
    static bool Convert(const Type& from, const Type& to);
    /// Whether this very value converts.
    static bool Convert(Value value, const Type& to);
    /// Converts it in place.
    static bool Convert(Value& value, const Type* from, const Type& to);

    Ref<Component> target;
    std::string name;

private:
    const Type* TargetType() const;
};

}  // namespace velk::ZoGUI
