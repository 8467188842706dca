#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/delegate.h"
#include "base/text/optional_text.h"
#include "base/value.h"
#include "runtime/system/replaceable.h"

namespace velk {

/// An object or a class on the Java side, where it is released when this goes.
struct JavaObject {
    explicit JavaObject(std::string label) : name(std::move(label)) {}
    virtual ~JavaObject() = default;

    /// A class's full name; for an object, whatever the bridge calls it.
    std::string name;
};

using JavaRef = std::shared_ptr<JavaObject>;

/// Each keeps its exact type: text, `int`, `bool`, `std::int64_t`, `float`, `JavaRef`, an `Action<>` for a runnable,
/// or nothing for null.
using JavaArguments = std::vector<Value>;

enum class JavaType { Void, Text, Bool, Int, Float, Object };

/// Calls into Java by name. Calls are synchronous, and a failure on the Java side throws.
class JavaBridge : public Replaceable<JavaBridge> {
public:
    /// (method, arguments) to the result; nothing for the result type's default.
    using Emulation = Delegate<Value(std::string_view, const JavaArguments&)>;

    /// There is no Java here: calls do nothing and give their type's default, unless the class is emulated. The main
    /// thread serves as the UI thread.
    static JavaBridge& Desktop();
    /// Has the desktop bridge answer a class's static calls with `emulation`. Before the first frame only.
    static void EmulateOnDesktop(std::string className, Emulation emulation);

    /// Calls and fields of a class are its static ones.
    virtual JavaRef FindClass(std::string_view name) = 0;
    /// The `currentActivity` of the class that hosts the program.
    virtual JavaRef CurrentActivity() = 0;
    virtual JavaRef NewString(const std::string& text) = 0;
    virtual int GetIntField(const JavaObject& target, std::string_view field) = 0;
    virtual void SetFloatField(const JavaObject& target, std::string_view field, float value) = 0;

    /// `Result` is `void`, `OptionalText`, `bool`, `int`, `float` or `JavaRef`. A null target throws.
    template <class Result = void>
    Result Call(const JavaRef& target, std::string_view method, const JavaArguments& arguments = {}) {
        const Value result = Invoke(Require(target, "The Java object"), method, arguments, TypeFor<Result>());
        if constexpr (!std::is_void_v<Result>)
            return result.As<Result>();
    }

    /// Runs `step` with the current activity on its UI thread, after this has returned.
    void RunOnUiThread(Action<const JavaRef&> step);

protected:
    virtual Value Invoke(const JavaObject& target, std::string_view method, const JavaArguments& arguments,
                         JavaType result) = 0;

    /// Zero, false, "", or a new object named after `method`.
    static Value DefaultResult(JavaType type, std::string_view method);

private:
    template <class Result>
    static constexpr JavaType TypeFor() {
        return std::is_void_v<Result>                 ? JavaType::Void
               : std::is_same_v<Result, OptionalText> ? JavaType::Text
               : std::is_same_v<Result, bool>         ? JavaType::Bool
               : std::is_same_v<Result, int>          ? JavaType::Int
               : std::is_same_v<Result, float>        ? JavaType::Float
                                                      : JavaType::Object;
    }
};

}  // namespace velk
