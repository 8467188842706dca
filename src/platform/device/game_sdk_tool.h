#pragma once

#include <string_view>
#include <vector>

#include "base/text/optional_text.h"

namespace velk {

/// Facts of the network, and the restart. Failures that are not thrown go to `GameSDKLogger::LogError`.
struct GameSDKTool {
    /// The numeric addresses of an absolute address's host. Blocks; throws `FormatException` or `IOException`.
    static std::vector<std::string> AddressesOf(std::string_view url);
    /// The first of them: empty when the host has none, and absent on failure.
    static OptionalText UrlToIp(std::string_view url);

    /// Of the first interface that has one or is called "en0".
    static std::string GetMacAddress();

    /// Restarts on Android, does nothing in an editor, and quits elsewhere.
    static void RestartOrKillApp();
};

}  // namespace velk
