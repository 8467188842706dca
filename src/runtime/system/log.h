#pragma once

#include <string>

#include "base/delegate.h"

namespace velk {

enum class LogType { Error, Assert, Warning, Log, Exception };

/// The runtime's log: every message goes to the standard error stream. Safe on any thread.
struct Log {
    static void Write(LogType type, const std::string& message);
    static void Info(const std::string& message) { Write(LogType::Log, message); }
    static void Warning(const std::string& message) { Write(LogType::Warning, message); }
    static void Error(const std::string& message) { Write(LogType::Error, message); }
    static void Exception(const ::velk::Exception& error);

    /// Runs `action`; what it throws is logged and goes no further.
    template <class Callable>
    static void Guard(Callable&& action) {
        try {
            action();
        } catch (...) {
            Exception(*CurrentException());
        }
    }

    /// Listeners still hear of messages while the console is off.
    static void SetConsoleEnabled(bool enabled);

    /// (message, stack text, type), for messages of the main thread only. Only errors have a stack text. What a
    /// listener logs or throws reaches the console but not the listeners.
    static inline Action<const std::string&, const std::string&, LogType> MessageLogged;
};

}  // namespace velk
