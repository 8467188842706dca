#pragma once

#include <atomic>
#include <string>

#include "app/support/safe_slots.h"
#include "base/text/format.h"
#include "runtime/system/log.h"

namespace velk {

/// The client's logger.
///
/// A message is a pattern with arguments, as for `Format`, or any one value, whose braces then mean nothing. The
/// `thread` forms are safe anywhere and are printed by `Update`; only they reach the log file from another thread.
class D {
public:
    static inline std::atomic<bool> OpenLog = true;
    static inline std::atomic<bool> OpenWarn = true;
    static inline std::atomic<bool> OpenError = true;

    /// No file is written while this is empty.
    static inline std::string logPath;
    /// Raised by `exception` with the innermost cause.
    static inline SafeAction<const Exception&> OnReportException;

    /// A long text without arguments goes out in pieces.
    template <class Message, class... Args>
    static void log(const Message& format, const Args&... params) {
        if (!OpenLog)
            return;
        if constexpr (sizeof...(Args) == 0 && std::is_convertible_v<const Message&, std::string_view>)
            LogInPieces(ToText(format));
        else
            Log::Info(Compose(format, params...));
    }

    template <class Message, class... Args>
    static void warn(const Message& format, const Args&... params) {
        if (OpenWarn)
            Log::Warning(Compose(format, params...));
    }

    template <class Message, class... Args>
    static void error(const Message& format, const Args&... params) {
        if (OpenError)
            Log::Error(Compose(format, params...));
    }

    /// Information in red, not an error.
    template <class Message, class... Args>
    static void logError(const Message& format, const Args&... params) {
        if (OpenLog)
            Log::Info("<color=red>" + Compose(format, params...) + "</color>");
    }

    static void exception(const Exception& ex) { exception("", ex); }
    static void exception(std::string_view log, const Exception& ex);

    /// Capitalised because `assert` is a macro. There is no debugger to pause, so `pauseOnFail` has no effect.
    static void Assert(bool condition, std::string_view text = "", bool pauseOnFail = false);

    template <class Message, class... Args>
    static void threadLog(const Message& format, const Args&... params) {
        if (OpenLog)
            Enqueue({Level::Information, Compose(format, params...)});
    }

    template <class Message, class... Args>
    static void threadWarn(const Message& format, const Args&... params) {
        if (OpenWarn)
            Enqueue({Level::Warning, Compose(format, params...)});
    }

    template <class Message, class... Args>
    static void threadError(const Message& format, const Args&... params) {
        if (OpenError)
            Enqueue({Level::Error, Compose(format, params...)});
    }

    /// Raises no report.
    static void threadException(const Exception& ex);

    /// Prints at most 21 queued entries. Once a frame, on the main thread.
    static void Update();

    /// From now on every message of the main thread, whoever wrote it, is appended to this run's file.
    static void InitLogCallback();
    static void SetLogPath();
    static void logCallback(const std::string& message, const std::string& stackTrace, LogType logType);
    /// Throws `IOException`.
    static void LogToFile(std::string_view prefix, std::string_view content, std::string_view callstack);

    /// Shows the built-in template "Consolette", if this build has one.
    static void LoadConsolette();
    static void DestroyConsolette();
    /// Toggles it.
    static void CheckConsolette();

private:
    enum class Level { Information = 1, Warning, Error, Exception };

    struct LogInfo {
        Level LogLevel;
        std::string LogMessage;
    };

    struct Backlog;

    template <class Message, class... Args>
    static std::string Compose(const Message& format, const Args&... params) {
        if constexpr (sizeof...(Args) == 0)
            return ToText(format);
        else
            return Format(format, params...);
    }

    static void LogInPieces(std::string_view message);
    static void Enqueue(LogInfo entry);
    static Backlog& TheBacklog();
};

}  // namespace velk
