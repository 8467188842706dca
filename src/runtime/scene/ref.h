#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "runtime/scene/object.h"

namespace velk {

/// A counted handle to an `Object`, as its class, one of its bases or one of its interfaces.
///
/// It tests false once the object is destroyed, and `->` then throws `NullReferenceException`. Equality and hash go
/// by the object's identity, which outlives it. Any thread may copy or drop a handle; only the main thread may look
/// through one. `T` may be incomplete until then.
template <class T>
class Ref {
public:
    using HandleTarget = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : Ref(object ? &WholeOf(*object).Block() : nullptr) {}

    Ref(const Ref& other) : Ref(other.m_block) {}
    Ref(Ref&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}

    template <class From>
        requires(!std::is_same_v<From, T> && (std::is_same_v<T, Object> || std::is_convertible_v<From*, T*>))
    Ref(const Ref<From>& other) : Ref(other.m_block) {}

    Ref& operator=(Ref other) noexcept {
        std::swap(m_block, other.m_block);
        return *this;
    }

    ~Ref() {
        if (m_block)
            m_block->Release();
    }

    explicit operator bool() const { return m_block && m_block->IsAlive(); }
    /// Never set, as opposed to set and destroyed since.
    bool IsEmpty() const { return !m_block; }

    /// Null when empty or destroyed. The memory behind the pointer stays until the end of the frame.
    T* Get() const {
        if (!*this)
            return nullptr;
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(m_block->object);
        else
            return dynamic_cast<T*>(static_cast<Object*>(m_block->object));
    }

    T* operator->() const {
        if (!*this)
            detail::ThrowDeadRef(typeid(T), IsEmpty());
        return Get();
    }

    T& operator*() const { return *operator->(); }

    /// The same object as a `To`; empty when it is none, or destroyed.
    template <class To>
    Ref<To> As() const {
        T* const object = Get();
        // Only a `To` itself can be a final `To`, and its type is told without a walk through the bases.
        if constexpr (std::is_final_v<To> && requires(T* from) { static_cast<To*>(from); })
            return object && typeid(*object) == typeid(To) ? static_cast<To*>(object) : nullptr;
        else
            return dynamic_cast<To*>(object);
    }

    template <class Other>
    bool operator==(const Ref<Other>& other) const {
        return m_block == other.m_block;
    }

    /// Ambiguous between "empty" and "destroyed": test the handle itself, or `IsEmpty`.
    bool operator==(std::nullptr_t) const = delete;

    ObjectView BoxedTarget() const { return ObjectView::Of(Get()); }

private:
    template <class>
    friend class Ref;
    friend struct Boxing<Ref>;
    friend struct std::hash<Ref>;

    explicit Ref(detail::ObjectBlock* block) : m_block(block) {
        if (m_block)
            m_block->Retain();
    }

    static detail::ObjectBlock* BlockOf(const Ref<Object>& handle) { return handle.m_block; }

    static const Object& WholeOf(T& object) {
        if constexpr (std::is_base_of_v<Object, T>)
            return object;
        else
            return dynamic_cast<const Object&>(object);
    }

    detail::ObjectBlock* m_block = nullptr;
};

/// A boxed handle can be read as any class or interface of its object.
template <class T>
struct Boxing<Ref<T>> {
    static std::optional<Ref<Object>> Box(const Ref<T>& handle) {
        return handle.IsEmpty() ? std::nullopt : std::optional<Ref<Object>>(handle);
    }

    static std::optional<Ref<T>> Unbox(const Value& value) {
        if (value.IsEmpty())
            return Ref<T>();
        const auto* stored = value.Peek<Ref<Object>>();
        if (!stored || (*stored && !dynamic_cast<T*>(stored->Get())))
            return std::nullopt;
        return Ref<T>(Ref<T>::BlockOf(*stored));
    }
};

/// Makes an asset, or any other object that lives outside the scene. It is destroyed at the end of the frame in
/// which its last `Ref` goes.
template <class T, class... Args>
Ref<T> MakeRef(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

/// Destroys the object at the end of this frame. Does nothing for an empty or destroyed one.
void Destroy(const Ref<Object>& object);
/// The same once `seconds` of scaled time have passed.
void Destroy(const Ref<Object>& object, float seconds);
/// Destroys the object inside this call. Its memory stays until the end of the frame, so it may be the caller.
void DestroyNow(const Ref<Object>& object);

template <class T>
Ref<T> Object::CreateInstance() {
    return MakeRef<T>();
}

}  // namespace velk

template <class T>
struct std::hash<velk::Ref<T>> {
    std::size_t operator()(const velk::Ref<T>& handle) const { return std::hash<const void*>()(handle.m_block); }
};
