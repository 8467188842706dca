#pragma once

#include <functional>
#include <initializer_list>

#include "base/reflection/type_of.h"

/// Makes a type known by a dotted name. It stands once, in the type's .cpp file, at namespace scope:
///
///     VELK_REGISTER_TYPE(Spinner, "ZoGUI.Spinner").Base<Component>().Field("speed", &Spinner::speed);
///
/// A class with private members to describe declares `static void Describe(TypeBuilder<Spinner>& type);` instead,
/// for which its header needs only reflection/fwd.h.
#define VELK_REGISTER_TYPE(T, name) \
    [[maybe_unused]] static const auto VELK_UNIQUE_NAME(__COUNTER__) = ::velk::TypeBuilder<T>(name)

///     VELK_REGISTER_ENUM(Side, "Side", {{"Left", Side::Left}, {"Right", Side::Right}});
#define VELK_REGISTER_ENUM(T, name, ...) VELK_REGISTER_TYPE(T, name).Enumerators(__VA_ARGS__)

#define VELK_UNIQUE_NAME(number) VELK_UNIQUE_NAME_FROM(number)
#define VELK_UNIQUE_NAME_FROM(number) velkRegistration##number

namespace velk {

/// Registers `T` under a name and adds to its description.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(std::string name) {
        m_type.Register(std::move(name));
        AddDefaultFactory();
        if constexpr (requires { T::Describe(*this); })
            T::Describe(*this);
    }

    /// Once for each base or interface that has members of its own, or as which the object is asked for.
    template <class BaseClass>
    TypeBuilder& Base() {
        m_type.m_bases.push_back(
            {&TypeOf<BaseClass>(), [](void* object) -> void* { return static_cast<BaseClass*>(Self(object)); }});
        return *this;
    }

    template <class Member, class Class>
    TypeBuilder& Field(std::string name, Member Class::*member) {
        static_assert(detail::Copyable<Member>, "A field is copied; hold a polymorphic object by shared_ptr or Ref");
        m_type.m_fields.push_back(
            {std::move(name), &TypeOf<Member>(), [member](void* object) -> void* { return &(Self(object)->*member); }});
        return *this;
    }

    /// A field that no member pointer names, such as an element of an array member: `at` takes the object and gives
    /// the field's place in it.
    template <class Member, class At>
    TypeBuilder& FieldAt(std::string name, At at) {
        static_assert(std::is_same_v<std::invoke_result_t<At, T&>, Member&>, "`at` gives the field's place");
        m_type.m_fields.push_back({std::move(name), &TypeOf<Member>(),
                                   [at](void* object) -> void* { return &std::invoke(at, *Self(object)); }});
        return *this;
    }

    /// `get` and `set` are member functions, or callables that take the object first.
    template <class Getter, class Setter = std::nullptr_t>
    TypeBuilder& Property(std::string name, Getter get, Setter set = nullptr) {
        using Member = std::remove_cvref_t<std::invoke_result_t<Getter, T&>>;
        PropertyInfo property{std::move(name), &TypeOf<Member>(),
                              [get](void* object) { return Value(std::invoke(get, *Self(object))); }};
        if constexpr (!std::is_null_pointer_v<Setter>)
            property.set = [set](void* object, const Value& value) {
                std::invoke(set, *Self(object), value.As<Member>());
            };
        m_type.m_properties.push_back(std::move(property));
        return *this;
    }

    template <class R, class Class, class... Args>
    TypeBuilder& Method(std::string name, R (Class::*method)(Args...)) {
        return AddMethod<R, Args...>(std::move(name), method);
    }

    template <class R, class Class, class... Args>
    TypeBuilder& Method(std::string name, R (Class::*method)(Args...) const) {
        return AddMethod<R, Args...>(std::move(name), method);
    }

    /// A static method.
    template <class R, class... Args>
    TypeBuilder& Method(std::string name, R (*function)(Args...)) {
        return AddMethod<R, Args...>(std::move(name), function);
    }

    /// For a class that can't be made without arguments.
    TypeBuilder& Factory(Delegate<Value()> create) {
        m_type.m_create = std::move(create);
        return *this;
    }

    template <class Enum = T>
    TypeBuilder& Enumerators(std::initializer_list<std::pair<const char*, Enum>> enumerators) {
        for (const auto& [name, value] : enumerators)
            m_type.m_enumerators.push_back({name, static_cast<std::int64_t>(value)});
        return *this;
    }

private:
    /// What a parameter is read from its `Value` as.
    template <class Arg>
    using Stored = std::conditional_t<std::is_same_v<std::remove_cvref_t<Arg>, std::string_view>, std::string,
                                      std::remove_cvref_t<Arg>>;

    static T* Self(void* object) { return static_cast<T*>(object); }

    void AddDefaultFactory() {
        if constexpr (!std::is_class_v<T> || !std::is_default_constructible_v<T>)
            return;
        else if constexpr (requires { T::template CreateInstance<T>(); })
            Factory([] { return Value(T::template CreateInstance<T>()); });
        else
            Factory([] { return Value(std::make_shared<T>()); });
    }

    template <class R, class... Args, class Function, std::size_t... INDEX>
    static Value Call(Function function, [[maybe_unused]] void* object,
                      [[maybe_unused]] std::span<const Value> arguments, std::index_sequence<INDEX...>) {
        const auto call = [&]() -> R {
            if constexpr (std::is_pointer_v<Function>)
                return function(arguments[INDEX].template As<Stored<Args>>()...);
            else
                return (Self(object)->*function)(arguments[INDEX].template As<Stored<Args>>()...);
        };
        if constexpr (std::is_void_v<R>)
            return call(), Value();
        else
            return call();
    }

    template <class R, class... Args, class Function>
    TypeBuilder& AddMethod(std::string name, Function function) {
        MethodInfo method{.name = std::move(name),
                          .isStatic = std::is_pointer_v<Function>,
                          .parameters = {&TypeOf<Stored<Args>>()...},
                          .declaringType = &m_type};
        if constexpr (!std::is_void_v<R>)
            method.result = &TypeOf<Stored<R>>();
        method.call = [function](void* object, std::span<const Value> arguments) {
            return Call<R, Args...>(function, object, arguments, std::index_sequence_for<Args...>());
        };
        m_type.m_methods.push_back(std::move(method));
        return *this;
    }

    Type& m_type = detail::EditableTypeOf<T>();
};

}  // namespace velk
