#pragma once

#include <span>
#include <string>
#include <vector>

#include "base/value.h"

namespace velk::ZoEGame {

/// The localised texts of "conf_Localize". Main thread only.
///
/// Placeholders are those of `Format`, but a float shows at most seven significant digits. `values` that don't fit
/// them throw `FormatException`.
struct LocalUtils {
    static constexpr std::string_view NoBreakingSpace = "\u00A0";

    /// Empty for 0; a missing text shows its id. A text that has numbers of its own ignores `values`.
    static std::string GetLocalString(int sn, const std::vector<Value>& values = {});
    /// The same, with wildcards replaced for ids of 100000000 and above.
    static std::string GetString(int sn, const std::vector<Value>& values = {});
    /// More than six floats count as none.
    static std::string GetString(int data, std::span<const float> arrValue);

    /// Fills the placeholders of any text, and then replaces its wildcards.
    static std::string GetWildCastString(std::string_view originString, const std::vector<Value>& values = {});

    /// Replaces tokens such as "[12]" by what their row of "conf_LocalizeWicard" says of the hero. It stops at the
    /// first token without a row, and does nothing while the hero has no character. Throws for digits beyond 32 bits,
    /// and for a text by class when the hero's class is not 1 to 5.
    static void WildcardReplace(std::string& originString);

    /// 1 is Monday, and both 0 and 7 are Sunday. Empty for any other number.
    static std::string GetWeekString(int week);
    /// Turns blanks into `NoBreakingSpace`.
    static std::string ReplaceSpace(std::string_view strText);
};

}  // namespace velk::ZoEGame
