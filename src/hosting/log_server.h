#pragma once

#include <atomic>

#include "base/errors.h"
#include "base/text/format.h"

namespace velk::HostingServer {

/// The hosted logic's loggers, one for each area of the rules. Only errors and exceptions are written; they go
/// through `D::threadError`. Safe on any thread.
struct LogServer {
    enum class LogLevel { ALL, TRACE, DEBUG, INFO, WARN, ERROR, EXCEPTION, OFF };

    class ServerLogger {
    public:
        /// Takes the place of an older logger with that prefix.
        ServerLogger(std::string prefix, LogLevel level);
        ~ServerLogger();

        void Trace(const auto& /*format*/, const auto&... /*paramList*/) const {}
        void Debug(const auto& /*format*/, const auto&... /*paramList*/) const {}
        void Info(const auto& /*format*/, const auto&... /*paramList*/) const {}
        void Warn(const auto& /*format*/, const auto&... /*paramList*/) const {}

        /// Adds the call stack. Without parameters, braces mean nothing.
        void Error(const auto& format, const auto&... paramList) const {
            if (!IsLogServerOpen() || Level > LogLevel::ERROR)
                return;
            if constexpr (sizeof...(paramList) == 0)
                WriteError(ToText(format));
            else
                WriteError(Format(format, paramList...));
        }

        /// Whatever the level, but only once a run for one error text, stack and `message`.
        void Exception(const ::velk::Exception& e, const std::string& message = "") const;

        std::string GetFormat(std::string_view str, LogLevel level) const;

        const std::string Prefix;
        std::atomic<LogLevel> Level;

    private:
        void WriteError(const std::string& text) const;
    };

    static constexpr bool IsLogServerOpen() { return true; }
    /// Sets a logger's level; false when none has that prefix.
    static bool HotAgentLogger(const std::string& prefix, LogLevel level);

    static ServerLogger Server, Message, Game, Conf, Scene, Ai, Tree, Skill, Fight, Dungeon, Quest, Pet, Gm;
};

}  // namespace velk::HostingServer
