/*
 * Writes each message to the standard error stream and, on the main thread, passes it to the
 * listeners. The two steps are independent: switching the console off stops the first alone.
 */
#include "runtime/system/log.h"

#include <atomic>
#include <cstdio>

#include "base/reflection/describe.h"
#include "runtime/system/console.h"
#include "runtime/system/main_thread.h"

namespace velk {

VELK_REGISTER_ENUM(LogType, "LogType",
                   {{"Error", LogType::Error},
                    {"Assert", LogType::Assert},
                    {"Warning", LogType::Warning},
                    {"Log", LogType::Log},
                    {"Exception", LogType::Exception}});

namespace {

std::atomic<bool> consoleEnabled = true;
bool notifying = false;

void Print(LogType type, const std::string& text) {
    if (!consoleEnabled)
        return;
    // One write, so that lines from different threads don't mix.
    const std::string line = '[' + EnumName(type) + "] " + text + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// The thread test comes first, so other threads never read `notifying`, which can therefore be a
// plain bool.
bool HasAudience() {
    return OnMainThread() && !notifying && Log::MessageLogged;
}

void Notify(LogType type, const std::string& message, const std::string& stack) {
    notifying = true;
    // Guard logs what a listener throws through Exception, which finds `notifying` set and stops
    // at the console; otherwise a failing listener would be called again without end.
    Log::MessageLogged.ForEach([&](const auto& listener) { Log::Guard([&] { listener(message, stack, type); }); });
    notifying = false;
}

}  // namespace

void WriteToConsole(const std::string& message) {
    Print(LogType::Log, message);
}

void Log::Write(LogType type, const std::string& message) {
    Print(type, message);
    if (!HasAudience())
        return;
    const bool isError = type != LogType::Log && type != LogType::Warning;
    Notify(type, message, isError ? CallStack::Capture().ToString() : "");
}

void Log::Exception(const ::velk::Exception& error) {
    // Print tests the flag too; testing it here spares building the text.
    if (consoleEnabled)
        Print(LogType::Exception, error.ToString());
    if (HasAudience())
        Notify(LogType::Exception, error.TypeName() + ": " + error.Message(), error.StackTrace());
}

void Log::SetConsoleEnabled(bool enabled) {
    consoleEnabled = enabled;
}

}  // namespace velk
