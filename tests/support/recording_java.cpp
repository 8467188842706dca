/*
 * Stands in for Java by writing each call down as text and answering from tables that the test
 * fills. `Invoke` is the centre: it fails, queues or records a call, in that order, and then looks
 * up the answer. Work for the UI thread stays queued until `RunUiSteps`.
 */
#include "tests/support/recording_java.h"

#include "base/text/format.h"
#include "base/text/strings.h"

namespace velk::test {
namespace {

// Quotes and suffixes keep the types apart in the text: the string '1', the int 1, the long 1L.
std::string Describe(const Value& argument) {
    if (argument.IsEmpty())
        return "null";
    if (argument.Is<std::string>())
        return "'" + argument.ToString() + "'";
    if (argument.Is<JavaRef>())
        return argument.As<JavaRef>()->name;
    return argument.ToString() + (argument.Is<std::int64_t>() ? "L" : argument.Is<float>() ? "f" : "");
}

}  // namespace

void RecordingJava::RunUiSteps() {
    // The list is emptied before the first step runs, so a step that posts another neither
    // disturbs the loop nor has it run before the next call.
    for (const Action<>& step : std::exchange(m_uiSteps, {}))
        step();
}

JavaRef RecordingJava::FindClass(std::string_view name) {
    return std::make_shared<JavaObject>(std::string(name));
}

JavaRef RecordingJava::CurrentActivity() {
    return std::make_shared<JavaObject>("activity");
}

JavaRef RecordingJava::NewString(const std::string& text) {
    return std::make_shared<JavaObject>("String(" + text + ")");
}

int RecordingJava::GetIntField(const JavaObject& /*target*/, std::string_view field) {
    const auto scripted = results.find(field);
    return scripted == results.end() ? 0 : scripted->second.As<int>();
}

void RecordingJava::SetFloatField(const JavaObject& target, std::string_view field, float value) {
    m_calls.push_back(Format("{0}.{1} = {2}", target.name, field, value));
}

Value RecordingJava::Invoke(const JavaObject& target, std::string_view method, const JavaArguments& arguments,
                            JavaType result) {
    // Comes first, so a call that fails leaves no trace in the record or in `lastArguments`.
    if (failing.contains(method))
        throw InvalidOperationException(Format("{0} failed", method));
    if (method == "runOnUiThread") {
        m_uiSteps.push_back(arguments.at(0).As<Action<>>());
        return {};
    }

    std::vector<std::string> texts;
    for (const Value& argument : arguments)
        texts.push_back(Describe(argument));
    // Cuts the package off: "android.os.Build" becomes "Build". Without a dot, `rfind` gives
    // `npos`, which wraps to 0 when 1 is added and keeps the whole name.
    const std::string owner = target.name.substr(target.name.rfind('.') + 1);
    m_calls.push_back(Format("{0}.{1}({2})", owner, method, Join(texts, ", ")));
    lastArguments[std::string(method)] = arguments;

    const auto scripted = results.find(method);
    return scripted == results.end() ? DefaultResult(result, method) : scripted->second;
}

}  // namespace velk::test
