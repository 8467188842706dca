/*
 * Appends log messages of the kinds in `LogTypeMask` to a text file and empties that file from
 * time to time. `logCallback` drives it all: there is no timer, so the interval is checked only
 * when something is logged. What arrives during the upload step waits in `appendingList` and is
 * written ahead of the next message. `Init` must come before `Start`, because it turns `Enable`
 * off again.
 */
#include "platform/analytics/game_client_log.h"

#include "base/io/file.h"
#include "base/text/format.h"
#include "base/text/parse.h"
#include "platform/platform_sdk.h"
#include "runtime/scene/time.h"
#include "runtime/system/application.h"
#include "runtime/system/clock.h"

namespace velk::ZoEGame {
namespace {

/// A file of up to this many bytes holds no entry.
constexpr std::int64_t EMPTY_FILE_SIZE = 10;

constexpr int BitOf(LogType type) {
    return 1 << static_cast<int>(type);
}

}  // namespace

GameClientLog::GameClientLog() : logFileName(Format("{0}/error.log", Application::DataFolder)) {}

GameClientLog& GameClientLog::Instance() {
    // Never destroyed: the log may outlive it otherwise.
    static Immortal<GameClientLog> instance{GameClientLog()};
    return *instance;
}

void GameClientLog::Init() {
    // Removed first, so that a second `Init` does not subscribe twice and write each entry double.
    Log::MessageLogged -= {this, &GameClientLog::logCallback};
    Log::MessageLogged += {this, &GameClientLog::logCallback};
    EnableVantrel = false;
    Enable = false;
    MaxLog = 50;
    UploadIntervalSec = 3600;
    LogTypeMask |= BitOf(LogType::Error) | BitOf(LogType::Exception);
}

void GameClientLog::Start() {
    // Only the call that turns it on starts the clock; repeated calls do not postpone the next
    // upload step.
    if (!std::exchange(Enable, true))
        lastUpdateTime = Time::RealTime();
}

void GameClientLog::logCallback(const std::string& log, const std::string& stackTrace, LogType type) {
    // This and the time check come before the filter, so even a message that is not kept moves
    // them along.
    if (!bUploadingLog)
        WriteWaitingEntries();
    UploadIfDue();
    if (!(LogTypeMask & BitOf(type)))
        return;

    ++logTimes;
    if (bUploadingLog)
        return appendingList.push_back({ToText(type), log, stackTrace});
    logToFile(ToText(type), log, stackTrace);
    CheckAndUpload(false);
}

void GameClientLog::WriteWaitingEntries() {
    // The list is taken out before the writing starts, so an entry added meanwhile goes to a fresh
    // list and cannot upset the loop.
    for (const LogInfo& entry : std::exchange(appendingList, {}))
        logToFile(entry.type, entry.content, entry.stackTrace);
}

void GameClientLog::UploadIfDue() {
    const float now = Time::RealTime();
    if (now - lastUpdateTime <= static_cast<float>(UploadIntervalSec))
        return;
    // Set before the step runs, so one that returns early or throws is not tried again on this
    // clock until a full interval has passed.
    lastUpdateTime = now;
    uploadLogFile();
}

void GameClientLog::logToFile(std::string_view prefix, std::string_view content, std::string_view callstack) const {
    File::Append(logFileName,
                 AsBytes(Format("{0} [{1}]{2}\n{3}\n", Clock::Current().LocalNow(), prefix, content, callstack)));
}

void GameClientLog::emptyLogFile() const {
    File::Replace(logFileName, {});
}

void GameClientLog::CheckAndUpload(bool forceUpload) {
    // With a `MaxLog` of 50, the 51st entry sets it off.
    if (forceUpload || logTimes > MaxLog)
        uploadLogFile();
}

void GameClientLog::uploadLogFile() {
    const std::string uid = PlatformSDK::Instance()->Uid;
    if (!Enable || uid.empty() || bUploadingLog)
        return;
    if (!File::Exists(logFileName) || File::Inspect(logFileName).size <= EMPTY_FILE_SIZE)
        return;

    const DateTime today = Clock::Current().LocalNow();
    lastObjectName = Format("clientlog/{0}_log_{1}_{2}_{3}", uid, today.Year(), today.Month(), today.Day());
    // Reached only past the checks above: while no player is logged in, the count keeps growing
    // and each further entry over the limit tries again.
    logTimes = 0;
    bUploadingLog = true;
    try {
        emptyLogFile();
    } catch (...) {
        // Left set, it would keep every later entry out of the file.
        bUploadingLog = false;
        throw;
    }
    bUploadingLog = false;
}

void GameClientLog::onLoginResult(const OrderedMap<std::string, std::string>& params) {
    if (Parse<int>(params.at("result")) == 1)
        CheckAndUpload(false);
}

}  // namespace velk::ZoEGame
