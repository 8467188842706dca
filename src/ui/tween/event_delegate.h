#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/scene/component.h"

namespace velk {

struct MethodInfo;

namespace ZoGUI {

/// A callback that a template can store, as a component and the name of one of its registered methods. It can hold
/// any other callable too. A name is bound on first use; one that can't be is logged once.
class EventDelegate {
public:
    using Ptr = std::shared_ptr<EventDelegate>;
    using List = std::vector<Ptr>;

    /// An `Action` that also knows the component whose method it is, if any.
    struct Callback {
        Callback() = default;

        template <class Callable>
            requires std::is_convertible_v<Callable, Action<>>
        Callback(Callable callable) : action(std::move(callable)) {}

        template <class Owner, class Class>
        Callback(const Owner& object, void (Class::*method)()) : action(object, method) {
            if constexpr (std::is_convertible_v<Owner, Ref<Component>>)
                owner = object;
        }

        Action<> action;
        Ref<Component> owner;
    };

    /// An argument of a named method: a registered member of an object, read at each call, or the object itself.
    struct Parameter {
        Ref<Object> obj;
        std::string field;
        /// What the bound method takes.
        const Type* expectedType = nullptr;

        Value value() const;
        /// That of `obj`; null without one.
        const Type* type() const;
    };

    using Parameters = std::vector<std::shared_ptr<Parameter>>;

    EventDelegate() = default;
    explicit EventDelegate(const Callback& call) { Set(call); }
    EventDelegate(Ref<Component> target, std::string methodName) { Set(std::move(target), std::move(methodName)); }

    /// Every setter drops the binding and the parameters.
    void Set(const Callback& call);
    void Set(Ref<Component> target, std::string methodName);
    void Clear() { Set({}, ""); }
    const Ref<Component>& target() const { return mTarget; }
    void SetTarget(Ref<Component> target) { Set(std::move(target), mMethodName); }
    const std::string& methodName() const { return mMethodName; }
    void SetMethodName(std::string name) { Set(mTarget, std::move(name)); }

    /// One for each parameter of the bound method, to be filled in.
    const Parameters& parameters();
    /// Whether it names something, found or not.
    bool isValid();
    bool isEnabled();
    /// False when there is nothing to call. Arguments of the wrong type are logged.
    bool Execute();

    bool Equals(std::nullptr_t) { return !isValid(); }
    bool Equals(const Callback& callback) const;
    bool Equals(const EventDelegate& other) const;
    /// The same for all, since records change.
    static std::size_t GetHashCode();
    /// "Type/Method"; empty for an empty record.
    std::string ToString() const;

    // Lists may hold null entries, and may be null themselves.

    /// Drops the one-shot entries that it runs. The callbacks may change the list.
    static void Execute(List* list);
    static bool IsValid(const List* list);
    /// These two make it the only entry.
    static Ptr Set(List* list, const Callback& callback);
    static void Set(List* list, Ptr del);
    /// Gives the equal entry that was there, or the new one.
    static Ptr Add(List* list, const Callback& callback, bool oneShot = false);
    /// These two add a copy, unless an equal entry is there.
    static void Add(List* list, const EventDelegate& ev) { Add(list, ev, ev.oneShot); }
    static void Add(List* list, const EventDelegate& ev, bool oneShot);
    /// These two remove the first equal entry.
    static bool Remove(List* list, const Callback& callback);
    static bool Remove(List* list, const EventDelegate& ev);

    static void Describe(TypeBuilder<EventDelegate>& type);

    /// Removed from its list once it has run.
    bool oneShot = false;

private:
    void Bind();
    void CallMethod() const;

    Ref<Component> mTarget;
    std::string mMethodName;
    Parameters mParameters;

    Action<> mCachedCallback;
    /// The callable has no component and name behind it.
    bool mRawDelegate = false;
    bool mCached = false;
    const MethodInfo* mMethod = nullptr;
};

}  // namespace ZoGUI
}  // namespace velk
