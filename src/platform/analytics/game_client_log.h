#pragma once

#include <string>
#include <vector>

#include "base/containers/ordered_map.h"
#include "runtime/system/log.h"

namespace velk::ZoEGame {

/// Keeps the log's errors in "error.log" in the data folder, across runs. Every so often an upload step empties the
/// file; this build has nowhere to send it. Failures of the file throw `IOException`. Main thread only.
class GameClientLog {
public:
    static GameClientLog& Instance();

    /// Starts listening to the log, with the upload step off and the limits at their defaults.
    void Init();
    /// Turns the upload step on.
    void Start();

    void logCallback(const std::string& log, const std::string& stackTrace, LogType type);
    void logToFile(std::string_view prefix, std::string_view content, std::string_view callstack) const;
    void emptyLogFile() const;

    /// Runs the upload step when forced, or after more than `MaxLog` entries.
    void CheckAndUpload(bool forceUpload);
    /// Does nothing unless it is on, a player is logged in and the file holds an entry.
    void uploadLogFile();
    /// Throws unless `params` has an integer under "result"; 1 is success.
    void onLoginResult(const OrderedMap<std::string, std::string>& params);

    bool Enable = false;
    /// For the partner's reports, to which this build sends nothing.
    bool EnableVantrel = false;
    int MaxLog = 0;
    int UploadIntervalSec = 0;
    /// Bit t keeps the messages of `LogType` t.
    int LogTypeMask = 0;

    std::string logFileName;
    /// The entries since the last upload step.
    int logTimes = 0;
    /// The name that the last upload step gave the file's content.
    std::string lastObjectName;

private:
    struct LogInfo {
        std::string type;
        std::string content;
        std::string stackTrace;
    };

    GameClientLog();

    void WriteWaitingEntries();
    void UploadIfDue();

    float lastUpdateTime = 0;
    bool bUploadingLog = false;
    /// What was logged during the upload step.
    std::vector<LogInfo> appendingList;
};

}  // namespace velk::ZoEGame
