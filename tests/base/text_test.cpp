/*
 * Checks the plain building blocks under velk: text formatting and parsing, splitting, UTF
 * conversion, URLs, JSON, dates and the insertion-ordered map. The tests share no state and need
 * no running engine, so each can be read and run alone. Most pair an input with its exact output,
 * and the bad inputs pin down the exception type, which callers can then rely on.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "base/containers/ordered_map.h"
#include "base/json/json.h"
#include "base/text/format.h"
#include "base/text/parse.h"
#include "base/text/strings.h"
#include "base/text/url.h"
#include "base/text/utf.h"
#include "base/time/date_time.h"

namespace velk {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(Format, FillsPlaceholdersInEveryStyle) {
    // A negative value that rounds to zero loses its sign: -0.01 with F1 gives 0.0. Doubled braces
    // stand for one brace, so {{{1}}} is a literal brace, argument 1 and a literal brace. An empty
    // optional prints as nothing, hence the space that ends the last string.
    const std::pair<std::string, const char*> cases[] = {
        {Format("{1}{0}{{{1}}}", "a", 'b'), "ba{b}"},
        {Format("{0} {1} {2}", true, 0.1f, 3.0), "True 0.1 3"},
        {Format("{0:F} {0:F0} {1:F1}", 1234.567, -0.01), "1234.57 1235 0.0"},
        // Tiny values round like any other, and trailing zeros stay.
        {Format("{0:F} {1:F1} {2:F3} {3:0.00} {4:N2}", 2.86102294921875e-6f, 1.0, -0.0001, 0.0005, 1e6),
         "0.00 1.0 0.000 0.00 1,000,000.00"},
        {Format("{0:N0} {1:D3}", -1234567, -5), "-1,234,567 -005"},
        {Format("{0:x2} {1:X}", std::uint8_t{10}, -1), "0a FFFFFFFF"},
        {Format("{0:0.00} {0:0.##} {1:00} {2:#.#}", 2.5, 7, 0.25f + 0.01f), "2.50 2.5 07 .3"},
        {Format("[{0,3}][{0,-3}]", "剑"), "[  剑][剑  ]"},
        {Format("{0} {1} {2}", INT64_MIN, NAN, std::optional<int>()), "-9223372036854775808 NaN "}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(text, expected);

    // One argument is passed, so {1} is already out of range. A huge width or precision must be
    // refused as well, not merely unknown letters and unbalanced braces.
    for (const char* pattern : {"{", "}", "{}", "{1}", "{-1}", "{0,99999999}", "{0:Q}", "{0:F999}"})
        EXPECT_THROW(Format(pattern, 1), FormatException) << pattern;
}

TEST(Parse, TakesOnlyAWholeNumberThatFits) {
    // White space around the number, the carriage return included, is dropped; white space inside
    // it, as in "1 2", is an error.
    EXPECT_EQ(Parse<int>(" +42\r"), 42);
    EXPECT_EQ(Parse<float>("-1.5e2"), -150);
    EXPECT_TRUE(Parse<bool>("TRUE"));
    // One more than the largest int. Well-formed text that doesn't fit has its own exception,
    // apart from the one for malformed text.
    EXPECT_THROW(Parse<int>("2147483648"), OverflowException);
    for (const char* text : {"", "1x", "1.0", "+-1", "1 2", "0x10"})
        EXPECT_THROW(Parse<int>(text), FormatException) << text;
}

TEST(Strings, SplittingKeepsEmptyPieces) {
    // Each character of the second argument is a separator by itself, and a trailing separator
    // opens one more, empty piece.
    EXPECT_THAT(Split("a,,b;", ",;"), ElementsAre("a", "", "b", ""));
    EXPECT_THAT(Split("", ","), ElementsAre(""));
    // Here \r\n counts as one break, and unlike in Split a break at the very end opens no further
    // line.
    EXPECT_THAT(SplitLines("a\r\n\nb\rc\n"), ElementsAre("a", "", "b", "c"));
}

TEST(Utf, CountsUnitsAndReplacesWhatIsInvalid) {
    EXPECT_EQ(ToUtf16("a剑😀"), u"a剑😀");
    EXPECT_EQ(ToUtf8(u"aé剑😀"), "aé剑😀");
    // The emoji takes two UTF-16 units, so a limit of 2 would cut its surrogate pair in half; the
    // prefix stops before it.
    EXPECT_EQ(Utf16Prefix("a😀b", 2), "a");
    EXPECT_EQ(Utf16Prefix("a😀b", 3), "a😀");
    EXPECT_EQ(ToUtf8(std::u16string{0xD800, 'x'}), "\uFFFDx");
    // In turn: a byte that never occurs in UTF-8, a sequence cut short, an overlong form, an
    // encoded surrogate and a value above U+10FFFF. Each whole bad sequence becomes one
    // replacement character, and the x after it survives.
    for (const char* bad : {"\xFFx", "\xE5\x89x", "\xE0\x80\x80x", "\xED\xA0\x80x", "\xF4\x90\x80\x80x"})
        EXPECT_EQ(ToValidUtf8(bad), "\uFFFDx");
}

TEST(Url, TellsWebAddressesFromTheRest) {
    // The host is lower-cased and freed of user and port, and the @ in the path isn't taken for
    // the end of the user part.
    EXPECT_EQ(Url::Parse("HTTPS://me:pw@Example.com:8443/a@b")->host, "example.com");
    for (const char* other : {"file:///etc/passwd", "ftp://example.com", "--x=http://example.com", "http://", "/a"})
        EXPECT_FALSE(Url::IsWeb(other)) << other;
    EXPECT_EQ(Url::Encode("a b/剑(!)"), "a+b%2F%E5%89%91(!)");
}

TEST(Json, KeepsOrderAndLargeIntegersAndWritesAscii) {
    // The integer is 2^53 + 1, which a double can't hold, so a detour through double would show as
    // a last digit of 2.
    const Json json = Json::Parse(R"({"z": 9007199254740993, "a": [true, null, 1.5, "7"], "s": "剑/😀\n\u007f"})");
    EXPECT_EQ(json["z"].As<std::int64_t>(), 9007199254740993);
    EXPECT_EQ(json["a"].Items()[3].As<int>(), 7);
    EXPECT_EQ(json.ToJson(), R"({"z":9007199254740993,"a":[true,null,1.5,"7"],"s":"\u5251/\ud83d\ude00\n\u007f"})");
    EXPECT_THROW(json["missing"], KeyNotFoundException);
    EXPECT_THROW(json.Items(), InvalidCastException);

    using namespace std::string_literals;
    // The s suffix keeps the embedded zero bytes. Without it "123\0" would end at the zero and be
    // valid JSON. The 100,000 open brackets check that deep nesting ends in an exception and not
    // in a stack overflow.
    for (const std::string& bad : std::vector<std::string>{"", "{", "[1,]", "1 2", std::string(100'000, '['), "123\0"s,
                                                           "{}\0 trailing"s, "[1, \0 2]"s, "\"a\"\0"s}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Json::Parse(bad), FormatException);
    }
}

TEST(DateTime, FollowsTheCalendar) {
    const DateTime leap = DateTime(2024, 2, 28, 23, 59, 59).AddSeconds(1.25);
    EXPECT_EQ(leap.ToString("yyyy_MM_dd H:mm:ss.fff \\d"), "2024_02_29 0:00:00.250 d");
    EXPECT_EQ(leap.GetDayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(DateTime::UnixEpoch().AddSeconds(1'700'000'000).ToString(), "2023-11-14 22:13:20");
    // The 12-hour clock runs 12, 1, ..., 11 from midnight and again from noon.
    for (const auto& [hour, text] : {std::pair(0, "12"), {1, "01"}, {11, "11"}, {12, "12"}, {22, "10"}})
        EXPECT_EQ(DateTime(2024, 1, 1, hour).ToString("hh"), text) << hour;
    // -90061 seconds are minus one day, one hour, one minute and one second. Hours is that one
    // component, not the total of -25.
    EXPECT_EQ(TimeSpan::FromSeconds(-90061).Hours(), -1);
    EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime().AddDays(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(TimeSpan::FromSeconds(NAN), OverflowException);
}

TEST(OrderedMap, KeepsInsertionOrderThroughChangesAndCopies) {
    OrderedMap<std::string, int> map{{"c", 1}, {"a", 2}, {"b", 3}};
    // Writing to a present key keeps its place, while a key that was erased and set again goes to
    // the end: c, b, a.
    map["c"] = 4;
    map.erase("a");
    map["a"] = 5;
    const auto copy = map;
    map.clear();

    EXPECT_THAT(copy, ElementsAre(Pair("c", 4), Pair("b", 3), Pair("a", 5)));
    EXPECT_EQ(copy.at("b"), 3);
    // A cleared map takes new entries again. Add refuses a present key, where the index operator
    // would overwrite it.
    map.Add("x", 1);
    EXPECT_THROW(map.Add("x", 2), ArgumentException);
}

}  // namespace
}  // namespace velk
