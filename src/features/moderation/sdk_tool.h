#pragma once

#include <string>

#include "base/time/date_time.h"

namespace velk {

/// The device facts and encodings that the moderation service asks for.
struct SDKTool {
    /// The last IPv4 address of any interface; else the last address of the device's own name, if that has several;
    /// else "null".
    static std::string GetUserIP();
    static std::string GetUserDevice();
    static std::string GetUserOS();

    /// Seconds since 1970, rounded.
    static int GetTimestamp(DateTime date);
    static int GetTimestampNow();
    /// From 1 to 99,999,998.
    static int GetRandomNumber();
    /// Empty for an empty text.
    static std::string GetLowerMD5(std::string_view text);
    /// The first address of the host; blocks. A failure is logged and gives an empty text.
    static std::string UrlToIp(std::string_view url);
};

}  // namespace velk
