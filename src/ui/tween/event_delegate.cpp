/*
 * Calls either a held callable or a component's method that is found by name through reflection.
 * The setters reset the record, Bind looks the method up on first use and fits the parameters to
 * it, and Execute prefers the callable to the bound method. The list functions share records by
 * pointer and compare them with Equals, so Add also finds an entry from stored data that names the
 * same method.
 */
#include "ui/tween/event_delegate.h"

#include <algorithm>

#include "base/reflection/describe.h"
#include "base/text/format.h"
#include "base/text/strings.h"
#include "runtime/system/log.h"

namespace velk::ZoGUI {
namespace {

using List = EventDelegate::List;

std::string TypeNameOf(const Ref<Component>& component) {
    return Type::NameOf(*ObjectView::Of(component.Get()).type);
}

/// Without its class. Empty unless it is a component's method whose name can be found.
std::string MethodNameOf(const EventDelegate::Callback& callback) {
    if (!callback.owner)
        return "";
    // A symbol such as "ns::Panel::Close()" is cut at its last opening parenthesis and then after
    // the last colon or dot, which leaves "Close".
    const std::string symbol = callback.action.MethodName();
    const std::string qualified = symbol.substr(0, symbol.rfind('('));
    return qualified.substr(qualified.find_last_of(":.") + 1);
}

template <class Items, class NameOf>
std::string TypeList(const Items& items, NameOf nameOf) {
    std::vector<std::string> names;
    for (const auto& item : items)
        names.push_back(std::invoke(nameOf, item));
    return names.empty() ? "no arguments" : Join(names, ", ");
}

template <class Wanted>
List::iterator FindEqual(List& list, const Wanted& wanted) {
    return std::ranges::find_if(list, [&](const auto& entry) { return entry && entry->Equals(wanted); });
}

template <class Wanted>
EventDelegate::Ptr AddOnce(List* list, const Wanted& wanted, bool oneShot) {
    if (!list) {
        Log::Warning("Attempting to add a callback to a list that's null");
        return nullptr;
    }
    // An entry that is found keeps its own oneShot; the argument counts only for a new one.
    if (const auto found = FindEqual(*list, wanted); found != list->end())
        return *found;
    // A copied record shares its Parameter objects with the source, so a change to one of them
    // shows in both.
    list->push_back(std::make_shared<EventDelegate>(wanted));
    list->back()->oneShot = oneShot;
    return list->back();
}

template <class Wanted>
bool RemoveFirst(List* list, const Wanted& wanted) {
    if (!list)
        return false;
    const auto found = FindEqual(*list, wanted);
    return found != list->end() && (list->erase(found), true);
}

}  // namespace

VELK_REGISTER_TYPE(EventDelegate::Parameter, "ZoGUI.EventDelegate.Parameter")
    .Field("obj", &EventDelegate::Parameter::obj)
    .Field("field", &EventDelegate::Parameter::field);
VELK_REGISTER_TYPE(EventDelegate, "ZoGUI.EventDelegate");

void EventDelegate::Describe(TypeBuilder<EventDelegate>& type) {
    type.Field("mTarget", &EventDelegate::mTarget)
        .Field("mMethodName", &EventDelegate::mMethodName)
        .Field("mParameters", &EventDelegate::mParameters)
        .Field("oneShot", &EventDelegate::oneShot);
}

Value EventDelegate::Parameter::value() const {
    const Type* owner = type();
    if (owner && (owner->FindProperty(field) || owner->FindField(field)))
        return owner->GetMember(ObjectView::Of(obj.Get()).address, field);
    return obj;
}

const Type* EventDelegate::Parameter::type() const {
    return obj ? Type::Find(*ObjectView::Of(obj.Get()).type) : nullptr;
}

void EventDelegate::Set(const Callback& call) {
    std::string name = MethodNameOf(call);
    const bool isNamed = !name.empty();
    // Clears the callable and the raw flag, so it has to run before they are set.
    Set(isNamed ? call.owner : nullptr, std::move(name));
    // Kept even with a name, so that the method need not be registered.
    mCachedCallback = call.action;
    mRawDelegate = call.action && !isNamed;
}

void EventDelegate::Set(Ref<Component> target, std::string methodName) {
    mTarget = std::move(target);
    mMethodName = std::move(methodName);
    mParameters.clear();
    mCachedCallback = nullptr;
    mRawDelegate = false;
    mCached = false;
    mMethod = nullptr;
}

void EventDelegate::Bind() {
    // Marked first, so a lookup that fails is not tried or logged again until a setter resets the
    // record. With a callable held, nothing is looked up and the parameters stay as they are.
    if (std::exchange(mCached, true) || mCachedCallback || !mTarget || mMethodName.empty())
        return;
    const Type* type = Type::Find(*ObjectView::Of(mTarget.Get()).type);
    const MethodInfo* method = type ? type->FindMethod(mMethodName) : nullptr;
    if (!method || method->isStatic)
        return Log::Error("Could not find method '" + mMethodName + "' on " + TypeNameOf(mTarget));
    if (method->result)
        return Log::Error(TypeNameOf(mTarget) + "." + mMethodName + " must have a 'void' return type.");

    mMethod = method;
    // Stored parameters are kept only if their count fits: two for a method that takes three are
    // dropped, and the loop puts three blank ones in their place.
    if (mParameters.size() != method->parameters.size())
        mParameters.assign(method->parameters.size(), nullptr);
    for (std::size_t i = 0; i < mParameters.size(); ++i) {
        if (!mParameters[i])
            mParameters[i] = std::make_shared<Parameter>();
        mParameters[i]->expectedType = method->parameters[i];
    }
}

const EventDelegate::Parameters& EventDelegate::parameters() {
    Bind();
    return mParameters;
}

bool EventDelegate::isValid() {
    Bind();
    return mRawDelegate || (mTarget && !mMethodName.empty());
}

bool EventDelegate::isEnabled() {
    Bind();
    // Execute doesn't ask this, so a caller that wants to skip disabled components has to.
    return mRawDelegate || (mTarget && mTarget->Enabled());
}

bool EventDelegate::Execute() {
    // Also binds, which the test of mMethod below relies on. A named record without its component
    // stops here, even if it holds a callable.
    if (!isValid())
        return false;
    if (mCachedCallback)
        mCachedCallback();
    else if (mMethod)
        CallMethod();
    else
        return false;
    return true;
}

void EventDelegate::CallMethod() const {
    // The call may change this record.
    const MethodInfo& method = *mMethod;
    const ObjectView object = ObjectView::Of(mTarget.Get());
    std::vector<Value> arguments;
    for (const auto& parameter : mParameters)
        arguments.push_back(parameter->value());

    // Only for use inside a catch block, where the bare throw passes the current exception on.
    // Without arguments there is no mismatch to report, so the caller gets the exception.
    const auto report = [&](const Exception& error) {
        if (arguments.empty())
            throw;
        Log::Error(Format("Error calling {0}.{1}: {2}\n  Expected: {3}\n  Received: {4}\n", Type::NameOf(*object.type),
                          method.name, error.Message(), TypeList(method.parameters, &Type::Name),
                          TypeList(arguments, &Value::TypeName)));
    };
    try {
        method.Invoke(object, arguments);
    } catch (const InvalidCastException& error) {
        report(error);
    } catch (const NullReferenceException& error) {
        report(error);
    }
}

bool EventDelegate::Equals(const Callback& callback) const {
    // A held callable is compared directly; component and name decide only for records without
    // one, such as those from stored data.
    if (mCachedCallback)
        return mCachedCallback == callback.action;
    if (!callback.action)
        return !mTarget || mMethodName.empty();
    return mTarget && mTarget == callback.owner && mMethodName == MethodNameOf(callback);
}

bool EventDelegate::Equals(const EventDelegate& other) const {
    // A raw record has no name to compare, so it equals only another raw one with the same
    // callable. Other records go by component and method name; parameters and oneShot don't count.
    if (mRawDelegate || other.mRawDelegate)
        return mRawDelegate == other.mRawDelegate && mCachedCallback == other.mCachedCallback;
    return mTarget == other.mTarget && mMethodName == other.mMethodName;
}

std::size_t EventDelegate::GetHashCode() {
    static const std::size_t s_Hash = std::hash<std::string_view>()("EventDelegate");
    return s_Hash;
}

std::string EventDelegate::ToString() const {
    if (!mTarget)
        return mRawDelegate ? "[delegate]" : "";
    const std::string type = TypeNameOf(mTarget);
    // The type loses its namespace: "ZoGUI.Panel" with "Close" gives "Panel/Close".
    return type.substr(type.rfind('.') + 1) + (mMethodName.empty() ? "/[delegate]" : "/" + mMethodName);
}

void EventDelegate::Execute(List* list) {
    for (std::size_t i = 0; list && i < list->size();) {
        // This copy of the pointer keeps the record alive if its callback removes it from the
        // list.
        const Ptr entry = (*list)[i];
        if (entry)
            entry->Execute();
        // A callback that removes its own entry moves the next one to i, so i must stay: once A
        // has left A, B, C, B stands at 0 and runs next instead of being skipped.
        if (i >= list->size() || (*list)[i] != entry)
            continue;
        if (entry && entry->oneShot)
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

bool EventDelegate::IsValid(const List* list) {
    return list && std::ranges::any_of(*list, [](const Ptr& entry) { return entry && entry->isValid(); });
}

EventDelegate::Ptr EventDelegate::Set(List* list, const Callback& callback) {
    const Ptr entry = list ? std::make_shared<EventDelegate>(callback) : nullptr;
    Set(list, entry);
    return entry;
}

void EventDelegate::Set(List* list, Ptr del) {
    // A null del leaves a list with one null entry, not an empty list.
    if (list)
        *list = {std::move(del)};
}

EventDelegate::Ptr EventDelegate::Add(List* list, const Callback& callback, bool oneShot) {
    return AddOnce(list, callback, oneShot);
}

void EventDelegate::Add(List* list, const EventDelegate& ev, bool oneShot) {
    AddOnce(list, ev, oneShot);
}

bool EventDelegate::Remove(List* list, const Callback& callback) {
    return RemoveFirst(list, callback);
}

bool EventDelegate::Remove(List* list, const EventDelegate& ev) {
    return RemoveFirst(list, ev);
}

}  // namespace velk::ZoGUI
