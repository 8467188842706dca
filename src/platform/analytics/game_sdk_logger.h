#pragma once

#include <span>
#include <vector>

#include "base/containers/ordered_map.h"
#include "base/text/format.h"
#include "base/text/optional_text.h"

namespace velk {

/// Sends analytics points and error reports to the SDK. Only `LogPointBySDK` throws: elsewhere a point that fails is
/// lost. Off the device, where the SDK keeps nothing, the points and messages also go to the game log, so that it
/// tells what the start-up and the patch did. Main thread only.
class GameSDKLogger {
public:
    using Text = const OptionalText&;
    using Fields = OrderedMap<std::string, OptionalText>;

    struct InternalTool {
        struct Frame {
            std::string type;
            std::string method;
            /// (type, name)
            std::vector<std::pair<std::string, std::string>> parameters;
            /// Empty when it is not known.
            std::string file;
            int line = 0;
        };

        /// The message, and a numbered line for each frame. Our own stacks know no files or parameter names.
        static std::string HandleException(const Exception& ex);
        static std::string HandleException(std::string_view message, std::span<const Frame> frames);
        /// From a C++ signature such as "velk::Main::Run(int, float) const".
        static Frame FrameOf(std::string_view signature);
    };

    /// Whether `LogError` prints.
    static inline bool s_Enable = false;
    static inline bool s_ReportLogPoint = true;

    /// Whatever `enable` is, from now on each `D::exception` is reported too.
    static void SetEnable(bool enable);

    /// Discards the message on the device.
    static void Log(std::string_view message);
    static void LogError(std::string_view message);
    static void LogError(const Exception& ex) { LogError(ex.Message()); }
    static void LogError(const std::string& content, const Exception& ex) { LogError(content + ex.Message()); }

    static void LogPointBySDK(int logId, const std::string& logKey, const Fields& data);
    /// A point without fields, whose JSON is the empty text.
    static void LogPointBySDK(int logId, const std::string& logKey);
    static std::string ToJson(const Fields& data);

    /// `isPrecious` is not sent.
    static void LogPoint_ItemChange(Text roleLevel, Text roleVipLevel, Text updateType, Text itemId, Text itemName,
                                    Text isPrecious, Text itemCount, Text remains, Text custom);
    static void LogPoint_PropChange(Text roleLevel, Text roleVipLevel, Text propKey, Text propValue, Text rangeability,
                                    Text custom);
    static void LogPoint_CoinChange(Text roleLevel, Text roleVipLevel, Text updateType, Text itemId, Text itemName,
                                    Text isPrecious, Text itemCount, Text remains, Text custom);
    static void LogPoint_TaskInfo(Text roleLevel, Text roleVipLevel, Text classifiedId, Text classifiedName,
                                  Text taskId, Text taskName, Text detail);
    static void LogPoint_StageInfo(Text roleLevel, Text roleVipLevel, Text classifiedId, Text classifiedName,
                                   Text stageId, Text stageName, Text detail);

    static void LogPoint_ActInfo_BeforeEnterGame(Text actId, Text actName, Text detail);
    static void LogPoint_ActInfo_UserGameDefine(Text actId, Text actName, Text detail);
    /// A step of the new player's guide.
    static void LogPoint_ActInfo_NewGuild(Text actId, Text actName, Text detail);
    /// `state` is "1" when the background download begins, "2" when it ends, and else an error. Resolves the host.
    static void LogPointBackDownBySDK(Text state, Text dataPath, Text failType);

    static void ReportError(Text error);
    template <class First, class... Rest>
    static void ReportError(std::string_view format, const First& first, const Rest&... rest) {
        ReportFormatted(format, std::array{FormatArg(first), FormatArg(rest)...});
    }
    static void ReportException(const Exception& ex);

    /// The addresses of the first host in a comma-separated list, each behind a ';'. Blocks; empty on failure.
    static std::string HostNameToIP(std::string_view hostName);

private:
    static void ReportFormatted(std::string_view format, std::span<const FormatArg> args);
};

}  // namespace velk
