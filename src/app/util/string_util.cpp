/*
 * Parses configuration and chat texts into numbers, vectors, colours and times, and formats values
 * for display. Most public methods are thin: the parsers share `NumbersOrZeros` and
 * `LeadingFloats`, and the clock texts share `ClockText` and the small span helpers above it.
 * Nothing is stored between calls, but the count-downs and `StringToDateTime` read the server
 * clock, and the localised texts come from `LocalUtils` by id. Texts are UTF-8, so methods that
 * count or cut by 16-bit units convert to UTF-16 first.
 */
#include "app/util/string_util.h"

#include <bitset>

#include "app/time/server_time_mod.h"
#include "base/text/ascii.h"
#include "base/text/format.h"
#include "base/text/parse.h"
#include "base/text/strings.h"
#include "base/text/utf.h"
#include "config/local_utils.h"

namespace velk::Utils {
namespace {

using ZoEGame::LocalUtils;

constexpr std::string_view DIGITS = "0123456789";

/// The ids of the count-down texts, by their largest unit: days, hours, minutes, seconds.
constexpr int timeStrList[] = {148041, 148042, 148043, 148044};
// Has no entry for seconds, so a count-down that uses this list stops at minutes.
constexpr int timeSingleStrList[] = {142546, 142547, 142548};
constexpr int HOURS_TEXT = 293109;
constexpr int MINUTES_TEXT = 293110;
constexpr int SECONDS_TEXT = 293111;

// Keeps the unit index at 30 / 3 - 1 = 9 or below, well inside `sNumStrs`.
constexpr int LARGEST_EXPONENT = 30;

std::vector<std::string> SplitAt(std::string_view text, char separator) {
    return Split(text, {&separator, 1});
}

template <class Number>
std::vector<Number> NumbersOrZeros(std::string_view text, char separator) {
    std::vector<Number> numbers;
    // A bad piece still takes its place, so later numbers keep their index: "1,x,3" gives 1, 0, 3.
    for (const std::string& piece : SplitAt(Trim(text), separator))
        numbers.push_back(TryParse<Number>(piece).value_or(0));
    return numbers;
}

/// None when there are fewer.
template <std::size_t COUNT>
std::optional<std::array<float, COUNT>> LeadingFloats(std::string_view text, char separator) {
    const std::vector<std::string> pieces = SplitAt(text, separator);
    // Only too few pieces are refused. Pieces after the first `COUNT` are ignored and not even
    // parsed.
    if (pieces.size() < COUNT)
        return std::nullopt;
    std::array<float, COUNT> floats;
    std::transform(pieces.begin(), pieces.begin() + COUNT, floats.begin(), &Parse<float>);
    return floats;
}

// Reads two digits, so `index + 1` must lie within the text; `HexToColor` checks the length first.
// "80" gives 8 * 16 + 0 = 128.
std::uint8_t HexByte(std::string_view digits, std::size_t index) {
    const int high = HexDigitValue(static_cast<unsigned char>(digits[index]));
    const int low = HexDigitValue(static_cast<unsigned char>(digits[index + 1]));
    if (high < 0 || low < 0)
        throw FormatException(Format("'{0}' is not a hexadecimal colour.", digits));
    return static_cast<std::uint8_t>(high * 16 + low);
}

TimeSpan SpanOfMilliseconds(std::int64_t millisec) {
    return TimeSpan::FromSeconds(static_cast<float>(millisec) / 1000);
}

// Days are included: one day and two hours give 26.
int WholeHours(TimeSpan span) {
    return Math::ToInt(span.TotalHours());
}

// With hours shown, this is the minute within the hour; without them, the minutes carry the hours
// too, so 3725 seconds give 2 or 62.
int ShownMinutes(TimeSpan span, bool showHour) {
    return showHour ? span.Minutes() : Math::ToInt(span.TotalMinutes());
}

// `seconds` is passed in because the callers derive it differently for spans that are not above
// zero. A positive span under an hour still gets its "0:". 3725 seconds give "1:02:05", or "62:05"
// without hours.
std::string ClockText(TimeSpan span, bool showHour, bool showSecond, int seconds) {
    std::string text = showHour && span > TimeSpan() ? Format("{0}:", WholeHours(span)) : "";
    text += ToText(ShownMinutes(span, showHour), "D2");
    return showSecond ? text + Format(":{0:D2}", seconds) : text;
}

// When digits run to the end, the search gives `npos`, which the minimum turns into the text's
// length.
std::size_t EndOfDigits(std::string_view text, std::size_t from) {
    return std::min(text.find_first_not_of(DIGITS, from), text.size());
}

// One base-32 digit: 0 to 9 stay as they are, and 10 to 31 become 'A' to 'V'. A value above 31
// would run past 'V'.
std::string ConvertToAsc(std::int64_t a) {
    return a < 10 ? ToText(a) : std::string(1, static_cast<char>('A' + a - 10));
}

// The views point into the searched line, so they must be copied before that line changes. `end`
// is just past the closing brackets.
struct VoiceMarker {
    std::size_t start;
    std::size_t end;
    std::string_view time;
    std::string_view soundKey;
};

/// The first marker from `from` on, within one line.
std::optional<VoiceMarker> FindVoiceMarker(std::string_view line, std::size_t from) {
    // Each search starts where the one before it ended, and a search from `npos` finds nothing, so
    // checking `close` covers all three. In "hi [[3|k]] yo" the marker runs from 3 to 10, with
    // time "3" and key "k".
    const std::size_t open = line.find("[[", from);
    const std::size_t bar = line.find('|', open);
    const std::size_t close = line.find("]]", bar);
    if (close == line.npos)
        return std::nullopt;
    return VoiceMarker{open, close + 2, line.substr(open + 2, bar - open - 2), line.substr(bar + 1, close - bar - 1)};
}

}  // namespace

std::vector<int> StringUtil::ToIntArray(std::string_view str, char a) {
    return NumbersOrZeros<int>(str, a);
}

std::vector<float> StringUtil::ToFloatArray(std::string_view str) {
    return NumbersOrZeros<float>(str, ',');
}

std::vector<double> StringUtil::ToDoubleArray(std::string_view str) {
    return NumbersOrZeros<double>(str, ',');
}

std::vector<std::string> StringUtil::ToStringArray(std::string_view str) {
    return Split(Trim(str), ",");
}

Vector3 StringUtil::ToVector3(std::string_view str, char separator) {
    const auto axes = LeadingFloats<3>(str, separator);
    return axes ? std::make_from_tuple<Vector3>(*axes) : Vector3();
}

Vector2 StringUtil::ToVector2(std::string_view str, char separator) {
    const auto axes = LeadingFloats<2>(str, separator);
    return axes ? std::make_from_tuple<Vector2>(*axes) : Vector2();
}

std::optional<std::vector<Vector3>> StringUtil::ToVector3Array(std::string_view str) {
    if (str.empty())
        return std::nullopt;
    std::vector<Vector3> vectors;
    // A piece with fewer than three axes becomes a zero vector and is not skipped, so positions in
    // the list match the text.
    for (const std::string& piece : Split(str, "|"))
        vectors.push_back(ToVector3(piece));
    return vectors;
}

Color StringUtil::ToColorRGB(std::string_view str, char separator) {
    const auto rgb = LeadingFloats<3>(str, separator);
    return rgb ? Color{(*rgb)[0], (*rgb)[1], (*rgb)[2], 1} : Color();
}

Color StringUtil::ToColor(std::string_view str, char separator) {
    const std::u16string units = ToUtf16(str);
    if (units.size() < 2)
        return {};
    // The first and last units are dropped without a look at what they are. Cutting by units and
    // not bytes removes a bracket whole even if it takes several bytes in UTF-8.
    const auto rgba = LeadingFloats<4>(ToUtf8(units.substr(1, units.size() - 2)), separator);
    return rgba ? Color{(*rgba)[0], (*rgba)[1], (*rgba)[2], (*rgba)[3]} : Color();
}

Color32 StringUtil::HexToColor(std::string_view strHex) {
    constexpr std::uint8_t FULL = 255;
    const std::string digits = ReplaceAll(ReplaceAll(strHex, "#", ""), "0x", "");
    if (digits.size() < 6)
        return {FULL, FULL, FULL, FULL};
    // Alpha needs a complete pair, so with six or seven digits it stays 255: "#FF8000" gives 255,
    // 128, 0, 255.
    return {HexByte(digits, 0), HexByte(digits, 2), HexByte(digits, 4), digits.size() > 7 ? HexByte(digits, 6) : FULL};
}

std::array<DateTime, 2> StringUtil::StringToDateTime(std::string_view timeStr) {
    const std::vector<std::string> parts = Split(Trim(timeStr).empty() ? "00:00:00-00:00:00" : timeStr, "-");
    std::array<DateTime, 2> times;
    // Parts beyond the second are ignored, and a missing second part leaves a default `DateTime`.
    for (std::size_t i = 0; i < std::min(parts.size(), times.size()); ++i)
        times[i] = ServerTimeMod::Inst().GetDateTimeByhms(parts[i]);
    return times;
}

bool StringUtil::IsJson(std::string_view str) {
    // Nothing is parsed here. Apart from the first character, the text only has to be longer than
    // one unit, so an empty text fails and "{}" passes.
    return !str.starts_with('<') && Utf16Prefix(str, 1).size() < str.size();
}

std::string StringUtil::GetCountDownStr(std::int64_t second, bool isPlus, bool isSingle) {
    const ServerTimeMod& clock = ServerTimeMod::Inst();
    // The clock is asked in milliseconds, so seconds are scaled up first.
    const auto timestamp = isPlus ? Math::ToInt<std::int64_t>(static_cast<double>(second) * 1000) : second;
    return GetCountDownStr(clock.ServerTimestampToDate(timestamp) - clock.ServerTime(), isSingle);
}

std::string StringUtil::GetCountDownStr(TimeSpan sp, bool isSingle) {
    const std::array parts{sp.Days(), sp.Hours(), sp.Minutes(), sp.Seconds()};
    const std::span<const int> ids = isSingle ? std::span<const int>(timeSingleStrList) : timeStrList;
    std::size_t largest = 0;
    // Skips leading units that are zero or less but stops at the last id, so a span that has run
    // out uses the smallest unit of the list.
    while (largest + 1 < ids.size() && parts[largest] <= 0)
        ++largest;
    // Passes at most three values, from the largest unit down. Five hours, three minutes and two
    // seconds give the hours text with 5, 3 and 2; two days give days, hours and minutes.
    const std::span shown = std::span(parts).subspan(largest, std::min<std::size_t>(3, parts.size() - largest));
    return LocalUtils::GetString(ids[largest], std::vector<Value>(shown.begin(), shown.end()));
}

std::string StringUtil::GetOpsActivityCountDownStr(TimeSpan sp) {
    return sp.Days() >= 1 ? LocalUtils::GetString(timeSingleStrList[0], {Value(sp.Days())}) : sp.ToClockText();
}

std::string StringUtil::GetOpsActivityCountDownStr(double sec) {
    return GetOpsActivityCountDownStr(TimeSpan::FromSeconds(sec));
}

std::string StringUtil::MillisecondsToTime(std::int64_t millisec, bool showHour, bool showSecond) {
    const TimeSpan span = SpanOfMilliseconds(millisec);
    return ClockText(span, showHour, showSecond, span.Seconds());
}

std::string StringUtil::MillisecondsToTimeAutoHour(std::int64_t millisec) {
    const TimeSpan span = SpanOfMilliseconds(millisec);
    // Unlike `ClockText`, this leaves out a zero hour: 65,000 ms give "01:05", and 3,725,000 ms
    // give "1:02:05".
    const std::string hours = WholeHours(span) >= 1 ? Format("{0}:", WholeHours(span)) : "";
    return Format("{0}{1:D2}:{2:D2}", hours, span.Minutes(), span.Seconds());
}

std::string StringUtil::SecondsToTime(double sec, bool showHour, bool showSecond) {
    return TimeSpanToTime(TimeSpan::FromSeconds(sec), showHour, showSecond);
}

std::string StringUtil::TimeSpanToTime(TimeSpan ts, bool showHour, bool showSecond) {
    return ClockText(ts, showHour, showSecond, ts > TimeSpan() ? ts.Seconds() : Math::CeilToInt(ts.TotalSeconds()));
}

std::string StringUtil::SecondsToTime_HanZi(double sec, bool showHour, bool showSecond) {
    // The localised texts serve as format patterns that receive the count as their argument.
    const auto withUnit = [](int id, int count) { return Format(LocalUtils::GetString(id), count); };
    const TimeSpan span = TimeSpan::FromSeconds(sec);
    std::string text = showHour && WholeHours(span) >= 1 ? withUnit(HOURS_TEXT, WholeHours(span)) : "";
    text += withUnit(MINUTES_TEXT, ShownMinutes(span, showHour));
    return showSecond ? text + withUnit(SECONDS_TEXT, span.Seconds()) : text;
}

std::string StringUtil::MilliSecondsToTime_HanZi(std::int64_t millisec, bool showHour, bool showSecond) {
    return SecondsToTime_HanZi(static_cast<double>(millisec) / 1000, showHour, showSecond);
}

std::string StringUtil::AddKMSeparator(std::string_view num) {
    const std::size_t firstDigit = num.starts_with('-') || num.starts_with('+') ? 1 : 0;
    const std::size_t point = num.find('.');
    std::string text(num);
    // Works from the decimal point, or the end, towards the front, so an insertion never shifts a
    // position still to be used. The bound keeps a comma from landing right after the sign:
    // "-1234567.8" becomes "-1234,567.8" and then "-1,234,567.8".
    for (std::size_t end = point == 0 || point == num.npos ? num.size() : point; end > firstDigit + 3; end -= 3)
        text.insert(end - 3, ",");
    return text;
}

std::string StringUtil::GetNumStr(std::int64_t money) {
    // Negative amounts also end here, so they are written in full without a unit.
    if (money < 1000)
        return ToText(money);
    const auto amount = static_cast<double>(money);
    std::size_t unit = 0;
    double divisor = 1000;
    // Each step moves on one unit: 1,234,567 stops at a divisor of 1,000,000 with `unit` 1 and
    // shows 1.23. The largest 64-bit amount stops at `unit` 5, so the table is not overrun.
    for (; amount / divisor >= 1000; divisor *= 1000)
        ++unit;
    return Format("{0}{1}", Math::Round(amount / divisor, 2), sNumStrs[unit]);
}

std::string StringUtil::GetNumStr(const ZoEGame::Num& num) {
    const int exponent = std::min(num.back, LARGEST_EXPONENT);
    if (exponent < 3)
        return ToText(Math::Round(num.ToDouble()));
    // The remainder of the exponent goes back into the number, and the quotient picks the unit. A
    // front of 1.5 with exponent 7 gives 15 and `sNumStrs[1]`.
    return Format("{0}{1}", Math::Round(ZoEGame::Num(num.front, exponent % 3).ToDouble(), 2),
                  sNumStrs[exponent / 3 - 1]);
}

std::string StringUtil::LimitStringByByte(std::string_view src, int maxBytes) {
    if (Trim(src).empty())
        return "";
    std::string_view rest = src;
    // The limit is tested before a character is taken: with a limit of 3, two Chinese characters
    // are kept, for a count of 4. A limit of zero or less keeps nothing.
    for (std::int64_t count = 0; count < maxBytes && !rest.empty();) {
        const char32_t character = TakeCharacter(rest);
        const bool isChinese = character >= 0x4E00 && character <= 0x9FA5;
        // A character of two units is never cut in half.
        count += isChinese || character > 0xFFFF ? 2 : 1;
    }
    return std::string(src.substr(0, src.size() - rest.size()));
}

std::string StringUtil::LimitNumberString(std::string_view src, int minNum, int maxNum) {
    const std::string_view digits = src.substr(0, EndOfDigits(src, 0));
    if (digits.empty())
        return "";
    const std::optional<int> typed = TryParse<int>(digits);
    // Digits that do not fit an `int` count as too large and give `maxNum`. If the bounds are
    // crossed, `maxNum` wins, whereas `std::clamp` would be undefined.
    const int limited = typed ? std::min(std::max(*typed, minNum), maxNum) : maxNum;
    // A number within the bounds is returned as typed, so "007" keeps its zeros. "150px" with an
    // upper bound of 100 gives "100".
    return limited == typed ? std::string(digits) : ToText(limited);
}

std::string StringUtil::ExpandToLength(std::string_view oriStr, int len, std::string_view withChar) {
    if (withChar.empty())
        throw ArgumentException("There is no character to pad with.", "withChar");
    std::u16string units = ToUtf16(oriStr);
    // One call both cuts and pads. A negative length counts as 0, and `front` needs the check for
    // an empty `withChar` above.
    units.resize(static_cast<std::size_t>(std::max(len, 0)), ToUtf16(withChar).front());
    return ToUtf8(units);
}

std::string StringUtil::IntToBinStr(int value, int length) {
    std::string digits = std::bitset<32>(static_cast<std::uint32_t>(value)).to_string();
    // Strips leading zeros but leaves the last digit, so 0 gives "0". A negative value keeps its
    // 32 two's complement digits.
    digits.erase(0, std::min(digits.find('1'), digits.size() - 1));
    // `length` is a minimum and never cuts: 5 with length 8 gives "00000101".
    if (length > std::ssize(digits))
        digits.insert(0, static_cast<std::size_t>(length) - digits.size(), '0');
    return digits;
}

std::string StringUtil::Convert10To32(std::int64_t n) {
    std::string digits;
    // 100 gives 4 and then 3, so "43". A negative number skips the loop and comes out in decimal
    // with its sign.
    for (; n >= 32; n /= 32)
        digits += ConvertToAsc(n % 32);
    return digits + ConvertToAsc(n);
}

std::string StringUtil::ReplaceNum(std::string_view str, int index, std::string_view value) {
    std::size_t end = 0;
    for (int seen = 0; seen <= index; ++seen) {
        std::size_t start = str.find_first_of(DIGITS, end);
        if (start == str.npos)
            break;
        end = EndOfDigits(str, start);
        // A point directly after the digits belongs to the number, with any digits that follow it,
        // so "1.5" counts once.
        if (str.substr(end).starts_with('.'))
            end = EndOfDigits(str, end + 1);
        // A minus directly before the digits is replaced along with them: in "a-1.5b20", index 0
        // with the value "3" gives "a3b20".
        if (str.substr(0, start).ends_with('-'))
            --start;
        if (seen == index)
            return std::string(str).replace(start, end - start, value);
    }
    return std::string(str);
}

std::string StringUtil::ToColorText(std::string_view oriStr, std::uint32_t color) {
    return Format("<color=#{0:x}>{1}</color>", color, oriStr);
}

std::string StringUtil::GetRichTextColorByColor(Color color, std::string_view content) {
    const Color32 bytes = Color32::From(color);
    // Two digits per channel keep leading zeros, and alpha is left out.
    return Format("<color=#{0:X2}{1:X2}{2:X2}>{3}</color>", bytes.r, bytes.g, bytes.b, content);
}

int StringUtil::IndexOf(std::string_view sb, char16_t value) {
    // The position is in 16-bit units, not bytes: a letter after one Chinese character is at 1.
    const std::size_t index = ToUtf16(sb).find(value);
    return index == std::u16string::npos ? -1 : static_cast<int>(index);
}

std::optional<OrderedMap<std::string, std::string>> StringUtil::ParseVoiceMessage(std::string_view text,
                                                                                  std::int64_t playerId) {
    OrderedMap<std::string, std::string> message;
    std::vector<std::string> lines = Split(text, "\n");
    for (std::string& line : lines) {
        std::string plain;
        std::size_t from = 0;
        while (const auto marker = FindVoiceMarker(line, from)) {
            // Only the first marker fills the message; later ones are just cut from the text. The
            // key gets the player's id appended in the reversed base 32 of `Convert10To32`.
            if (message.empty())
                message = {{"time", std::string(marker->time)},
                           {"soundKey", std::string(marker->soundKey) + Convert10To32(playerId)}};
            plain.append(line, from, marker->start - from);
            from = marker->end;
        }
        // Adds what follows the last marker. A line without markers is copied whole, as `from` is
        // still 0.
        line = plain.append(line, from);
    }
    if (message.empty())
        return std::nullopt;
    message.Add("text", Join(lines, "\n"));
    return message;
}

}  // namespace velk::Utils
