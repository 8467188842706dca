/*
 * Answers Java calls on a desktop without any Java. Call reaches Invoke, which looks for an
 * emulation under the target's name and otherwise gives the result type's default. RunOnUiThread
 * goes the same way, and its runnable ends up in the frame loop.
 */
#include "runtime/android/java_bridge.h"

#include "base/containers/ordered_map.h"
#include "base/immortal.h"
#include "runtime/scene/frame_loop.h"

namespace velk {
namespace {

constexpr std::string_view RUN_ON_UI_THREAD = "runOnUiThread";

class DesktopJavaBridge final : public JavaBridge {
public:
    // The object carries the class name itself, which is the key Invoke uses to find an emulation.
    JavaRef FindClass(std::string_view name) override { return std::make_shared<JavaObject>(std::string(name)); }
    JavaRef CurrentActivity() override { return std::make_shared<JavaObject>("currentActivity"); }
    JavaRef NewString(const std::string&) override { return std::make_shared<JavaObject>("java.lang.String"); }
    int GetIntField(const JavaObject&, std::string_view) override { return 0; }
    void SetFloatField(const JavaObject&, std::string_view, float) override {}

    OrderedMap<std::string, Emulation> emulations;

private:
    Value Invoke(const JavaObject& target, std::string_view method, const JavaArguments& arguments,
                 JavaType result) override {
        Value answer;
        if (const Emulation* emulation = emulations.TryGet(target.name))
            answer = (*emulation)(method, arguments);
        else if (method == RUN_ON_UI_THREAD)
            FrameLoop::Post(At(arguments, 0).As<Action<>>());
        // An empty answer, whether from an emulation or for lack of one, becomes the default, so
        // Call can still convert it to its result type.
        return answer.IsEmpty() ? DefaultResult(result, method) : answer;
    }
};

DesktopJavaBridge& TheDesktopBridge() {
    static Immortal<DesktopJavaBridge> bridge;
    return *bridge;
}

}  // namespace

JavaBridge& JavaBridge::Desktop() {
    return TheDesktopBridge();
}

void JavaBridge::EmulateOnDesktop(std::string className, Emulation emulation) {
    // A second emulation for the same class replaces the first.
    TheDesktopBridge().emulations.insert_or_assign(std::move(className), std::move(emulation));
}

void JavaBridge::RunOnUiThread(Action<const JavaRef&> step) {
    const JavaRef activity = CurrentActivity();
    // The runnable holds the activity, which keeps it alive until the step has run. It is typed as
    // Action<> because Invoke reads the argument back as exactly that type.
    const Action<> runnable = [step = std::move(step), activity] { step(activity); };
    Call(activity, RUN_ON_UI_THREAD, {runnable});
}

Value JavaBridge::DefaultResult(JavaType type, std::string_view method) {
    switch (type) {
        case JavaType::Void: break;
        case JavaType::Text: return "";
        case JavaType::Bool: return false;
        case JavaType::Int: return 0;
        case JavaType::Float: return 0.0f;
        // A real object rather than null, so a chained call on the result passes the null check in
        // Call: asking for "getWindow" gives an object named "getWindow".
        case JavaType::Object: return std::make_shared<JavaObject>(std::string(method));
    }
    return {};
}

}  // namespace velk
