#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/util/num.h"
#include "base/containers/ordered_map.h"
#include "base/math/color.h"
#include "base/math/vector.h"
#include "base/time/date_time.h"

namespace velk {
namespace Utils {

/// Reads values from configuration texts, and makes the texts that screens show. Lengths count 16-bit units.
struct StringUtil {
    /// The units of 1000, of 1000 squared, and so on.
    static constexpr std::string_view sNumStrs[] = {"千", "兆", "吉", "太", "拍", "艾", "ac", "ad", "ae", "af", "ag",
                                                    "ah", "ai", "aj", "ak", "al", "am", "an", "ao", "ba", "ba", "ba",
                                                    "ba", "ba", "ba", "ba", "ba", "ba", "ba", "ba", "ba", "ba", "ba",
                                                    "ba", "ba", "ba", "ba", "ba", "ba", "ba", "ba"};

    /// In these three, a piece that is no number gives 0, so an empty text gives one 0.
    static std::vector<int> ToIntArray(std::string_view str, char a = ',');
    static std::vector<float> ToFloatArray(std::string_view str);
    static std::vector<double> ToDoubleArray(std::string_view str);
    static std::vector<std::string> ToStringArray(std::string_view str);

    /// Vectors and colours are zero for too few pieces, and throw `FormatException` for a piece that is no number.
    static Vector3 ToVector3(std::string_view str, char separator = ',');
    static Vector2 ToVector2(std::string_view str, char separator = ',');
    /// "x,y,z|x,y,z"; none for an empty text.
    static std::optional<std::vector<Vector3>> ToVector3Array(std::string_view str);
    /// "r,g,b"
    static Color ToColorRGB(std::string_view str, char separator = ',');
    /// "(r,g,b,a)"
    static Color ToColor(std::string_view str, char separator = ',');
    /// "#RRGGBB" or "0xRRGGBBAA"; white for fewer than six digits.
    static Color32 HexToColor(std::string_view strHex);
    /// "h:m:s-h:m:s" on the server's present date. A blank text is midnight twice.
    static std::array<DateTime, 2> StringToDateTime(std::string_view timeStr);
    /// Only tells a JSON answer from an HTML error page.
    static bool IsJson(std::string_view str);

    /// The localised time left until a server timestamp, which is in seconds with `isPlus` and else in milliseconds.
    static std::string GetCountDownStr(std::int64_t second, bool isPlus = false, bool isSingle = false);
    static std::string GetCountDownStr(TimeSpan sp, bool isSingle = false);
    /// The localised days from one day on; "hh:mm:ss" below.
    static std::string GetOpsActivityCountDownStr(TimeSpan sp);
    static std::string GetOpsActivityCountDownStr(double sec);

    /// "h:mm:ss". Without the hours, the minutes go beyond 59.
    static std::string MillisecondsToTime(std::int64_t millisec, bool showHour = true, bool showSecond = true);
    /// Shows hours only when there are any.
    static std::string MillisecondsToTimeAutoHour(std::int64_t millisec);
    static std::string SecondsToTime(double sec, bool showHour = true, bool showSecond = true);
    static std::string TimeSpanToTime(TimeSpan ts, bool showHour = true, bool showSecond = true);
    /// The same with localised units.
    static std::string SecondsToTime_HanZi(double sec, bool showHour = true, bool showSecond = true);
    static std::string MilliSecondsToTime_HanZi(std::int64_t millisec, bool showHour = true, bool showSecond = true);

    /// Whether so many seconds are more than one such unit.
    static bool IsDay(double time) { return time / 86400 > 1; }
    static bool IsHour(double time) { return time / 3600 > 1; }
    static bool IsMin(double time) { return time / 60 > 1; }

    /// "1234.5" gives "1,234.5".
    static std::string AddKMSeparator(std::string_view num);
    /// With two decimals and a unit from 1000 on.
    static std::string GetNumStr(std::int64_t money);
    /// The same; an exponent above 30 counts as 30.
    static std::string GetNumStr(const ZoEGame::Num& num);

    /// A Chinese character counts 2. The character that reaches the limit is kept, so the text may pass it by 1.
    static std::string LimitStringByByte(std::string_view src, int maxBytes);
    /// The leading digits, clamped; empty when there are none.
    static std::string LimitNumberString(std::string_view src, int minNum, int maxNum);
    /// Cuts, or pads with the first character of `withChar`.
    static std::string ExpandToLength(std::string_view oriStr, int len, std::string_view withChar);
    static std::string IntToBinStr(int value, int length);
    /// Least significant digit first.
    static std::string Convert10To32(std::int64_t n);
    /// Replaces the `index`-th number in the text, counted from 0, if there is one.
    static std::string ReplaceNum(std::string_view str, int index, std::string_view value);

    /// Rich text. The colour's leading zeros are dropped.
    static std::string ToColorText(std::string_view oriStr, std::uint32_t color);
    static std::string GetRichTextColorByColor(Color color, std::string_view content);
    /// -1 when the text lacks it.
    static int IndexOf(std::string_view sb, char16_t value);

    /// Takes the markers "[[time|key]]" out of a chat text. Gives the first one's "time" and "soundKey" and the
    /// remaining "text"; none when there is no marker.
    static std::optional<OrderedMap<std::string, std::string>> ParseVoiceMessage(std::string_view text,
                                                                                 std::int64_t playerId);
};

}  // namespace Utils

using Utils::StringUtil;

}  // namespace velk
