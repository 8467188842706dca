/*
 * Turns a C++ type into a `Type::Shape`, a table of functions on untyped pointers, so that other
 * code can read, fill and walk a value without knowing its static type. `ShapeOf` picks the first
 * branch that matches the type, and the `Add...` helpers fill in the functions for that kind.
 * `EditableTypeOf` does this once per type and keeps the result, which `TypeOf` hands out as
 * const. Describing a container, an optional, a pointer or a handle first describes what it holds.
 */
#pragma once

#include <iterator>
#include <utility>

#include "base/reflection/type.h"

namespace velk {

template <class T>
const Type& TypeOf();

namespace detail {

template <class T, template <class...> class Template>
constexpr bool IS_INSTANCE_OF = false;
template <template <class...> class Template, class... Args>
constexpr bool IS_INSTANCE_OF<Template<Args...>, Template> = true;

// A polymorphic class is left out even if it can be copied, so its shape gets no `box`, `unbox`,
// `assign` or `makeDefault` from here. Callers test `makeDefault` before they use it.
template <class T>
concept Copyable = !std::is_polymorphic_v<T> && std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>;

template <class T>
void AddCopying(Type::Shape& shape) {
    shape.box = [](const void* object) { return Value(*static_cast<const T*>(object)); };
    shape.unbox = [](void* object, const Value& value) { *static_cast<T*>(object) = value.As<T>(); };
    shape.assign = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
    if constexpr (std::is_default_constructible_v<T>)
        shape.makeDefault = [] { return Value(T()); };
}

template <class T, class Integer>
void AddInteger(Type::Shape& shape, TypeKind kind) {
    shape.kind = kind;
    shape.readInteger = [](const void* object) { return static_cast<std::int64_t>(*static_cast<const T*>(object)); };
    shape.writeInteger = [](void* object, std::int64_t value) {
        // The round trip through `Integer` shows whether the value survives. For a `std::uint8_t`,
        // 300 becomes 44, which differs, so the object stays untouched and the result is false. A
        // 64-bit unsigned type accepts each value, since large numbers travel as negative ones and
        // turn back here.
        const bool fits = static_cast<std::int64_t>(static_cast<Integer>(value)) == value;
        if (fits)
            *static_cast<T*>(object) = static_cast<T>(value);
        return fits;
    };
}

using ItemVisitor = FunctionRef<void(const void*, const void*)>;
using ItemFiller = FunctionRef<void(void*, void*)>;

template <class T>
void AddContainer(Type::Shape& shape, TypeKind kind, const Type& element) {
    shape.kind = kind;
    shape.element = &element;
    shape.count = [](const void* object) -> std::size_t { return static_cast<const T*>(object)->size(); };
    shape.clear = [](void* object) { static_cast<T*>(object)->clear(); };
}

template <class T>
void AddList(Type::Shape& shape) {
    using Item = typename T::value_type;
    AddContainer<T>(shape, TypeKind::List, TypeOf<Item>());
    shape.forEach = [](const void* object, ItemVisitor visit) {
        for (const Item& item : *static_cast<const T*>(object))
            visit(nullptr, &item);
    };
    shape.append = [](void* object, ItemFiller fill) {
        // The item is filled before it joins the list, so a `fill` that throws adds nothing.
        Item item = Item();
        fill(nullptr, &item);
        static_cast<T*>(object)->push_back(std::move(item));
    };
}

template <class T>
void AddMap(Type::Shape& shape) {
    using Key = typename T::key_type;
    using Item = typename T::mapped_type;
    AddContainer<T>(shape, TypeKind::Map, TypeOf<Item>());
    shape.key = &TypeOf<Key>();
    shape.forEach = [](const void* object, ItemVisitor visit) {
        for (const auto& [key, item] : *static_cast<const T*>(object))
            visit(&key, &item);
    };
    shape.append = [](void* object, ItemFiller fill) {
        Key key = Key();
        Item item = Item();
        fill(&key, &item);
        // A key that comes twice keeps the later item.
        static_cast<T*>(object)->insert_or_assign(std::move(key), std::move(item));
    };
}

template <class T>
void AddOptional(Type::Shape& shape) {
    shape.kind = TypeKind::Optional;
    shape.element = &TypeOf<typename T::value_type>();
    shape.count = [](const void* object) -> std::size_t { return static_cast<const T*>(object)->has_value(); };
    shape.clear = [](void* object) { static_cast<T*>(object)->reset(); };
    shape.forEach = [](const void* object, ItemVisitor visit) {
        if (const T& optional = *static_cast<const T*>(object))
            visit(nullptr, &*optional);
    };
    // Unlike a list's item, the value is filled in place. It replaces an earlier one, and it stays
    // there half filled if `fill` throws.
    shape.append = [](void* object, ItemFiller fill) { fill(nullptr, &static_cast<T*>(object)->emplace()); };
}

template <class T>
Type::Shape ShapeOf() {
    Type::Shape shape{.id = &typeid(T),
                      .isAbstract = std::is_abstract_v<T>,
                      .isPlainData = std::is_trivially_copyable_v<T> || std::is_same_v<T, std::string>};
    if constexpr (Copyable<T>)
        AddCopying<T>(shape);

    // The order matters: `bool` is also integral, and `std::string` has a `push_back` and would
    // pass for a list. A type that matches no branch, such as a plain class or a `std::set`, keeps
    // the shape's initial kind.
    if constexpr (std::is_same_v<T, bool>) {
        shape.kind = TypeKind::Bool;
    } else if constexpr (std::is_integral_v<T>) {
        AddInteger<T, T>(shape, std::is_signed_v<T> ? TypeKind::Signed : TypeKind::Unsigned);
    } else if constexpr (std::is_enum_v<T>) {
        AddInteger<T, std::underlying_type_t<T>>(shape, TypeKind::Enum);
    } else if constexpr (std::is_floating_point_v<T>) {
        shape.kind = std::is_same_v<T, float> ? TypeKind::Float : TypeKind::Double;
    } else if constexpr (std::is_same_v<T, std::string>) {
        shape.kind = TypeKind::Text;
    } else if constexpr (std::is_same_v<T, Value>) {
        shape.kind = TypeKind::Boxed;
    } else if constexpr (IS_INSTANCE_OF<T, std::optional>) {
        AddOptional<T>(shape);
    } else if constexpr (IS_INSTANCE_OF<T, std::shared_ptr>) {
        shape.kind = TypeKind::Pointer;
        shape.element = &TypeOf<std::remove_const_t<typename T::element_type>>();
    } else if constexpr (requires { typename T::HandleTarget; }) {
        shape.kind = TypeKind::Handle;
        shape.element = &TypeOf<typename T::HandleTarget>();
    } else if constexpr (requires { typename T::mapped_type; }) {
        AddMap<T>(shape);
    } else if constexpr (requires(T list, typename T::value_type item) { list.push_back(item); }) {
        AddList<T>(shape);
    }
    return shape;
}

template <class T>
Type& EditableTypeOf() {
    // The shape is built while this static is being initialised, so describing `T` must not lead
    // back to `T`. A class that holds a vector of itself is fine, since its own shape does not
    // look at its fields. The single address per type lets others compare types by pointer.
    static Type& type = Type::Add(ShapeOf<T>());
    return type;
}

}  // namespace detail

/// The one `Type` of `T`, registered or not.
template <class T>
const Type& TypeOf() {
    return detail::EditableTypeOf<T>();
}

}  // namespace velk
