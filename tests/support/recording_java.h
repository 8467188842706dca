#pragma once

#include <map>
#include <set>

#include "runtime/android/java_bridge.h"

namespace velk::test {

/// The current Java bridge for as long as it exists.
class RecordingJava final : public JavaBridge {
public:
    /// The calls since the last `Take`, as `Class.method('text', 1, 2L, 0.5f, True, null, object)`. An object is
    /// named after the method that gave it.
    std::vector<std::string> Take() { return std::exchange(m_calls, {}); }
    /// Runs the steps that were posted to the UI thread.
    void RunUiSteps();

    /// By method; any other answers with its type's default.
    std::map<std::string, Value, std::less<>> results;
    /// The methods that throw `InvalidOperationException`.
    std::set<std::string, std::less<>> failing;
    /// By method.
    std::map<std::string, JavaArguments> lastArguments;

    JavaRef FindClass(std::string_view name) override;
    JavaRef CurrentActivity() override;
    JavaRef NewString(const std::string& text) override;
    int GetIntField(const JavaObject& target, std::string_view field) override;
    void SetFloatField(const JavaObject& target, std::string_view field, float value) override;

private:
    Value Invoke(const JavaObject& target, std::string_view method, const JavaArguments& arguments,
                 JavaType result) override;

    std::vector<std::string> m_calls;
    std::vector<Action<>> m_uiSteps;
    Scope m_scope{*this};
};

}  // namespace velk::test
