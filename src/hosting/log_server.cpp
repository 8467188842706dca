/*
 * Keeps a table of loggers by prefix, so that a level can be changed while the program runs, and
 * builds the text of errors and exceptions. Loggers enter themselves in the table when constructed
 * and leave it when destroyed. One mutex guards both the table and the set of exceptions already
 * reported.
 */
#include "hosting/log_server.h"

#include <map>
#include <mutex>
#include <set>

#include "app/support/d.h"
#include "base/immortal.h"

namespace velk::HostingServer {
namespace {

struct Registry {
    std::mutex mutex;
    // The pointers are not owned; a logger's destructor takes its own entry out.
    std::map<std::string, LogServer::ServerLogger*> Loggers;
    /// An error's text with its caller's message.
    std::set<std::pair<std::string, std::string>> _reportedExceptions;
};

Registry& TheRegistry() {
    // Built at the first call, so static loggers in any source file can register whatever the
    // order of initialisation.
    static Immortal<Registry> registry;
    return *registry;
}

bool IsFirstReport(const std::string& error, const std::string& message) {
    const std::lock_guard lock(TheRegistry().mutex);
    // Test and insertion are one step under the lock, so of two threads with the same error only
    // one reports it.
    return TheRegistry()._reportedExceptions.emplace(error, message).second;
}

}  // namespace

// At this level errors are written; only `EXCEPTION` and `OFF` silence them.
LogServer::ServerLogger LogServer::Server("SERVER", LogLevel::DEBUG);
LogServer::ServerLogger LogServer::Message("MSG", LogLevel::DEBUG);
LogServer::ServerLogger LogServer::Game("GAME", LogLevel::DEBUG);
LogServer::ServerLogger LogServer::Conf("CONF", LogLevel::DEBUG);
LogServer::ServerLogger LogServer::Scene("SCENE", LogLevel::DEBUG);
LogServer::ServerLogger LogServer::Ai("AI", LogLevel::DEBUG);
LogServer::ServerLogger LogServer::Tree("TREE", LogLevel::DEBUG);
LogServer::ServerLogger LogServer::Skill("SKILL", LogLevel::DEBUG);
LogServer::ServerLogger LogServer::Fight("FIGHT", LogLevel::DEBUG);
LogServer::ServerLogger LogServer::Dungeon("DUNGEON", LogLevel::DEBUG);
LogServer::ServerLogger LogServer::Quest("QUEST", LogLevel::DEBUG);
LogServer::ServerLogger LogServer::Pet("PET", LogLevel::DEBUG);
LogServer::ServerLogger LogServer::Gm("GM", LogLevel::DEBUG);

bool LogServer::HotAgentLogger(const std::string& prefix, LogLevel level) {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    const auto found = registry.Loggers.find(prefix);
    if (found == registry.Loggers.end())
        return false;
    found->second->Level = level;
    return true;
}

LogServer::ServerLogger::ServerLogger(std::string prefix, LogLevel level) : Prefix(std::move(prefix)), Level(level) {
    const std::lock_guard lock(TheRegistry().mutex);
    // Uses the member as the key, because the parameter `prefix` has been moved from by now.
    TheRegistry().Loggers[Prefix] = this;
}

LogServer::ServerLogger::~ServerLogger() {
    const std::lock_guard lock(TheRegistry().mutex);
    // Compares the pointer, not the prefix: a newer logger may have taken the prefix over, and its
    // entry must stay.
    std::erase_if(TheRegistry().Loggers, [this](const auto& entry) { return entry.second == this; });
}

void LogServer::ServerLogger::WriteError(const std::string& text) const {
    D::threadError(GetFormat(text + "\n" + CallStack::Capture().ToString(), LogLevel::ERROR));
}

void LogServer::ServerLogger::Exception(const ::velk::Exception& e, const std::string& message) const {
    const std::string error = e.Message() + "\n" + e.StackTrace();
    // The inner exception and the data are not part of this check, so a repeat that differs only
    // in those is dropped.
    if (!IsFirstReport(error, message))
        return;
    std::string text = message.empty() ? error : message + "\n" + error;
    if (e.InnerException())
        text += e.InnerException()->ToString();
    for (const auto& [key, value] : e.Data)
        text += value;
    D::threadError(GetFormat(text, LogLevel::EXCEPTION));
}

std::string LogServer::ServerLogger::GetFormat(std::string_view str, LogLevel level) const {
    constexpr const char* NAMES[] = {"ALL", "TRACE", "DEBUG", "INFO", "WARN", "ERROR", "EXCEPTION"};
    // `NAMES` must keep the order of `LogLevel`. `OFF` is 7, one past the last name, and gives
    // "NONE".
    const auto index = static_cast<std::size_t>(level);
    return Format("HSLog [{0}][{1}] {2}", index < std::size(NAMES) ? NAMES[index] : "NONE", Prefix, str);
}

}  // namespace velk::HostingServer
