#pragma once

#include <any>
#include <concepts>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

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

    Value(const Value& other) { CopyFrom(other); }
    Value(Value&& other) noexcept { TakeFrom(other); }
    Value& operator=(const Value& other) {
        if (this != &other)
            *this = Value(other);
        return *this;
    }
    Value& operator=(Value&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    ~Value() { Reset(); }

    bool IsEmpty() const { return !m_operations; }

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
        if (m_operations == &OperationsOf<T>::TABLE || (m_operations && *m_operations->type == typeid(T)))
            return StoredAs<T>();
        return nullptr;
    }

    /// The object that a pointer or handle leads to; for anything else, the stored value.
    ObjectView Target() const { return IsEmpty() ? ObjectView() : m_operations->target(Stored()); }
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
    /// Enough for a boxed `shared_ptr`, a number, a pointer or a handle, which are then kept without an allocation.
    static constexpr std::size_t INLINE_SIZE = 3 * sizeof(void*);

    template <class T>
    static constexpr bool IS_INLINE =
        sizeof(T) <= INLINE_SIZE && alignof(T) <= alignof(void*) && std::is_nothrow_move_constructible_v<T>;

    struct Operations {
        const std::type_info* type;
        bool storesInPlace;
        /// Into an empty value.
        void (*copy)(Value& to, const Value& from);
        /// Into an empty value, leaving `from` empty; null when the bytes can be moved as they stand.
        void (*relocate)(Value& to, Value& from) noexcept;
        /// Null when there is nothing to do.
        void (*destroy)(Value& value) noexcept;
        ObjectView (*target)(const void*);
        bool (*equal)(const void*, const void*);
        std::optional<std::string> (*text)(const void*);
    };

    template <class T>
    struct OperationsOf;

    template <class T>
    const T* StoredAs() const {
        if constexpr (IS_INLINE<T>)
            return std::launder(reinterpret_cast<const T*>(m_store));
        else
            return *reinterpret_cast<T* const*>(m_store);
    }

    const void* Stored() const {
        return m_operations->storesInPlace ? m_store : *reinterpret_cast<void* const*>(m_store);
    }

    template <class T>
    void Store(T value) {
        Reset();
        if constexpr (IS_INLINE<T>)
            new (m_store) T(std::move(value));
        else
            *reinterpret_cast<T**>(m_store) = new T(std::move(value));
        m_operations = &OperationsOf<T>::TABLE;
    }

    template <class T>
    void Store(std::optional<T> value) {
        if (value)
            Store(std::move(*value));
    }

    void Store(Value value) { *this = std::move(value); }

    void CopyFrom(const Value& other) {
        if (other.m_operations)
            other.m_operations->copy(*this, other);
    }

    void TakeFrom(Value& other) noexcept {
        if (!other.m_operations)
            return;
        if (other.m_operations->relocate) {
            other.m_operations->relocate(*this, other);
        } else {
            std::memcpy(m_store, other.m_store, INLINE_SIZE);
            m_operations = std::exchange(other.m_operations, nullptr);
        }
    }

    void Reset() noexcept {
        if (m_operations && m_operations->destroy)
            m_operations->destroy(*this);
        m_operations = nullptr;
    }

    bool Equals(const Value& other) const;
    [[noreturn]] void ThrowWrongRead(const std::type_info& wanted) const;

    alignas(void*) unsigned char m_store[INLINE_SIZE];
    const Operations* m_operations = nullptr;
};

template <class T>
struct Value::OperationsOf {
    static const T& Stored(const void* data) { return *static_cast<const T*>(data); }

    static void Copy(Value& to, const Value& from) {
        if constexpr (IS_INLINE<T>)
            new (to.m_store) T(*from.StoredAs<T>());
        else
            *reinterpret_cast<T**>(to.m_store) = new T(*from.StoredAs<T>());
        to.m_operations = from.m_operations;
    }

    static void Relocate(Value& to, Value& from) noexcept {
        if constexpr (IS_INLINE<T>) {
            T* stored = std::launder(reinterpret_cast<T*>(from.m_store));
            new (to.m_store) T(std::move(*stored));
            stored->~T();
        }
        to.m_operations = std::exchange(from.m_operations, nullptr);
    }

    static void Destroy(Value& value) noexcept {
        if constexpr (IS_INLINE<T>)
            std::launder(reinterpret_cast<T*>(value.m_store))->~T();
        else
            delete *reinterpret_cast<T**>(value.m_store);
    }

    static ObjectView Target(const void* data) {
        if constexpr (requires(const T& value) { value.BoxedTarget(); })
            return Stored(data).BoxedTarget();
        else
            return ObjectView::Of(&Stored(data));
    }

    static bool Equal([[maybe_unused]] const void* first, [[maybe_unused]] const void* second) {
        if constexpr (detail::IsComparable<T>())
            return Stored(first) == Stored(second);
        else
            return false;
    }

    static std::optional<std::string> Text([[maybe_unused]] const void* data) {
        if constexpr (requires(const T& value) { std::string(value.ToString()); })
            return Stored(data).ToString();
        else if constexpr (std::is_enum_v<T>)
            return EnumName(Stored(data));
        else
            return std::nullopt;
    }

    // What is held on the heap, or can be copied byte for byte, moves with its bytes.
    static constexpr bool MOVES_AS_BYTES = !IS_INLINE<T> || std::is_trivially_copyable_v<T>;
    static constexpr bool NEEDS_DESTROY = !IS_INLINE<T> || !std::is_trivially_destructible_v<T>;

    static constexpr Operations TABLE{
        &typeid(T), IS_INLINE<T>, Copy, MOVES_AS_BYTES ? nullptr : Relocate, NEEDS_DESTROY ? Destroy : nullptr,
        Target,     Equal,        Text};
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

/// What a boxed `shared_ptr` knows of its class, once for each class.
struct SharedKind {
    const std::type_info* storedAs;
    /// The whole object that a pointer of the class leads to.
    ObjectView (*whole)(const void* pointer);
};

template <class T>
struct SharedKindOf {
    static ObjectView Whole(const void* pointer) { return ObjectView::Of(static_cast<T*>(const_cast<void*>(pointer))); }

    static constexpr SharedKind KIND{&typeid(T), Whole};
};

/// Small enough to be kept inside a `Value`.
struct SharedBox {
    std::shared_ptr<void> pointer;
    const SharedKind* kind;

    ObjectView BoxedTarget() const { return kind->whole(pointer.get()); }
    bool operator==(const SharedBox& other) const { return BoxedTarget().address == other.BoxedTarget().address; }
};

}  // namespace detail

template <class T>
struct Boxing<std::shared_ptr<T>> {
    static Value Box(const std::shared_ptr<T>& pointer) {
        if (!pointer)
            return {};
        return detail::SharedBox{std::const_pointer_cast<std::remove_const_t<T>>(pointer),
                                 &detail::SharedKindOf<std::remove_const_t<T>>::KIND};
    }

    static std::optional<std::shared_ptr<T>> Unbox(const Value& value) {
        if (value.IsEmpty())
            return std::shared_ptr<T>();
        if (const auto* box = value.Peek<detail::SharedBox>())
            if (void* address =
                    *box->kind->storedAs == typeid(T) ? box->pointer.get() : box->BoxedTarget().CastTo(typeid(T)))
                return std::shared_ptr<T>(box->pointer, static_cast<T*>(address));
        return std::nullopt;
    }
};

}  // namespace velk
