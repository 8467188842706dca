#pragma once

#include <any>
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "base/errors.h"
#include "base/reflection/enum_name.h"

namespace velk {

/// An object of any class: the address and the type of the whole of it.
struct ObjectView {
    void* address = nullptr;
    const std::type_info* type = nullptr;

    template <class T>
    static ObjectView Of(T* object) {
        if (!object)
            return {};
        if constexpr (std::is_polymorphic_v<T>)
            return {const_cast<void*>(dynamic_cast<const void*>(object)), &typeid(*object)};
        else
            return {const_cast<std::remove_const_t<T>*>(object), &typeid(T)};
    }

    explicit operator bool() const { return address; }

    /// The part of the object that is a `base`: itself, or one of its registered bases. Null when there is none.
    void* CastTo(const std::type_info& base) const;
};

class Value;

/// How a `T` goes into a `Value` and comes out again. Pointers and handles specialise it, so that they can be read
/// as a base class.
template <class T>
struct Boxing {
    static T Box(T value) { return value; }
    static std::optional<T> Unbox(const Value& value);
};

namespace detail {

template <class T>
constexpr bool IsComparable() {
    // A container claims to be comparable whatever it holds.
    if constexpr (requires { typename T::mapped_type; })
        return std::equality_comparable<T> && IsComparable<typename T::mapped_type>();
    else if constexpr (requires { typename T::value_type; })
        return std::equality_comparable<T> && IsComparable<typename T::value_type>();
    else if constexpr (requires { typename T::second_type; })
        return IsComparable<typename T::first_type>() && IsComparable<typename T::second_type>();
    else
        return std::equality_comparable<T>;
}

}  // namespace detail

/// Any copyable value with its exact type, or nothing. An int32 can't be read as an int64 or a float.
///
/// Texts of every kind are stored as `std::string`. A null `shared_ptr` or `Ref` and an empty `optional` give an
/// empty value and can be read back from one. A `shared_ptr` can be read as the class it was stored as, as its
/// object's own class or as any registered base of that.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(const char* text) : Value(text ? Value(std::string(text)) : Value()) {}
    Value(std::string_view text) : Value(std::string(text)) {}

    template <class T>
        requires(!std::is_same_v<T, Value> && !std::is_same_v<T, std::any> && !std::is_same_v<T, char*>)
    Value(T value) {
        Store(Boxing<T>::Box(std::move(value)));
    }

    bool IsEmpty() const { return !m_data.has_value(); }

    /// Whether this holds something that can be read as a `T`.
    template <class T>
    bool Is() const {
        return !IsEmpty() && TryAs<T>().has_value();
    }

    template <class T>
    std::optional<T> TryAs() const {
        return Boxing<T>::Unbox(*this);
    }

    /// Throws `InvalidCastException` for another type, and `NullReferenceException` when empty.
    template <class T>
    T As() const {
        if constexpr (std::is_same_v<T, Value>)
            return *this;
        else if (std::optional<T> value = TryAs<T>())
            return std::move(*value);
        ThrowWrongRead(typeid(T));
    }

    /// The stored `T` itself, without a copy; null for any other type.
    template <class T>
    const T* Peek() const {
        return std::any_cast<T>(&m_data);
    }

    /// The object that a pointer or handle leads to; for anything else, the stored value.
    ObjectView Target() const { return IsEmpty() ? ObjectView() : m_operations->target(m_data); }
    /// The registered name of the target's type, else its C++ name. Empty for an empty value.
    std::string TypeName() const;
    /// Numbers, texts, enumerations and classes with a `ToString` give their text, the rest their type's name.
    std::string ToString() const;

    /// Same type and equal. Values of a type without `==` are never equal.
    template <std::same_as<Value> Other>
    bool operator==(const Other& other) const {
        return Equals(other);
    }

private:
    struct Operations {
        ObjectView (*target)(const std::any&);
        bool (*equal)(const std::any&, const std::any&);
        std::optional<std::string> (*text)(const std::any&);
    };

    template <class T>
    struct OperationsOf;

    template <class T>
    void Store(T value) {
        m_data.emplace<T>(std::move(value));
        m_operations = &OperationsOf<T>::TABLE;
    }

    template <class T>
    void Store(std::optional<T> value) {
        if (value)
            Store(std::move(*value));
    }

    void Store(Value value) { *this = std::move(value); }

    bool Equals(const Value& other) const;
    [[noreturn]] void ThrowWrongRead(const std::type_info& wanted) const;

    std::any m_data;
    const Operations* m_operations = nullptr;
};

template <class T>
struct Value::OperationsOf {
    static const T& Stored(const std::any& data) { return *std::any_cast<T>(&data); }

    static ObjectView Target(const std::any& data) {
        if constexpr (requires(const T& value) { value.BoxedTarget(); })
            return Stored(data).BoxedTarget();
        else
            return ObjectView::Of(&Stored(data));
    }

    static bool Equal([[maybe_unused]] const std::any& first, [[maybe_unused]] const std::any& second) {
        if constexpr (detail::IsComparable<T>())
            return Stored(first) == Stored(second);
        else
            return false;
    }

    static std::optional<std::string> Text([[maybe_unused]] const std::any& data) {
        if constexpr (requires(const T& value) { std::string(value.ToString()); })
            return Stored(data).ToString();
        else if constexpr (std::is_enum_v<T>)
            return EnumName(Stored(data));
        else
            return std::nullopt;
    }

    static constexpr Operations TABLE{Target, Equal, Text};
};

template <class T>
std::optional<T> Boxing<T>::Unbox(const Value& value) {
    const T* stored = value.Peek<T>();
    return stored ? std::optional<T>(std::in_place, *stored) : std::nullopt;
}

template <class T>
struct Boxing<std::optional<T>> {
    static Value Box(std::optional<T> value) { return value ? Value(std::move(*value)) : Value(); }

    static std::optional<std::optional<T>> Unbox(const Value& value) {
        std::optional<T> read = value.TryAs<T>();
        if (!read && !value.IsEmpty())
            return std::nullopt;
        return std::make_optional(std::move(read));
    }
};

namespace detail {

struct SharedBox {
    std::shared_ptr<void> pointer;
    const std::type_info* storedAs;
    ObjectView whole;

    ObjectView BoxedTarget() const { return whole; }
    bool operator==(const SharedBox& other) const { return whole.address == other.whole.address; }
};

}  // namespace detail

template <class T>
struct Boxing<std::shared_ptr<T>> {
    static Value Box(const std::shared_ptr<T>& pointer) {
        if (!pointer)
            return {};
        return detail::SharedBox{std::const_pointer_cast<std::remove_const_t<T>>(pointer), &typeid(T),
                                 ObjectView::Of(pointer.get())};
    }

    static std::optional<std::shared_ptr<T>> Unbox(const Value& value) {
        if (value.IsEmpty())
            return std::shared_ptr<T>();
        if (const auto* box = value.Peek<detail::SharedBox>())
            if (void* address = *box->storedAs == typeid(T) ? box->pointer.get() : box->whole.CastTo(typeid(T)))
                return std::shared_ptr<T>(box->pointer, static_cast<T*>(address));
        return std::nullopt;
    }
};

}  // namespace velk
