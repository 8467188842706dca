/*
 * Checks text parsing and formatting, the manifest parser and the web helpers, mostly as tables of
 * input and expected output. Texts that show durations depend on the installed localisation rows
 * and on the server clock, so both are set first. Manifest trees are flattened into one string to
 * be compared in a single step. The web tests talk to a local echo server and run frames until the
 * callbacks have arrived.
 */
#include "app/time/server_time_mod.h"
#include "app/util/asset_utils.h"
#include "app/util/manifest/asset_bundle_manifest_document.h"
#include "app/util/string_util.h"
#include "base/text/format.h"
#include "config/tables/conf_localize.h"
#include "tests/app/services_test.h"
#include "tests/support/http/test_http_server.h"

namespace velk {
namespace {

using testing::ElementsAre;
using testing::Pair;
using testing::SizeIs;
using testing::StartsWith;
using testing::StrEq;
using testing::ThrowsMessage;
using Server = test::TestHttpServer;
using S = StringUtil;
using Texts = test::ServicesTest;
using WebHelpers = test::ServicesTest;

void ExpectTexts(std::initializer_list<std::pair<std::string, const char*>> cases) {
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

TEST_F(Texts, ReadsNumbersVectorsColoursAndTimes) {
    // An unreadable entry counts as 0 in a number list, and empty text still gives one element. In
    // a vector list too few components yield a zero vector, and a surplus one is ignored even if
    // unreadable, whereas reading a single vector throws.
    EXPECT_THAT(S::ToIntArray(" 1,x,3 "), ElementsAre(1, 0, 3));
    EXPECT_THAT(S::ToFloatArray(""), ElementsAre(0));
    EXPECT_THAT(*S::ToVector3Array("1,2|1,2,3,x"), ElementsAre(Vector3(), Vector3(1, 2, 3)));
    EXPECT_THROW(S::ToVector2("1,x"), FormatException);
    EXPECT_EQ(S::ToColor("(1,0,0.5,0.25)"), (Color{1, 0, 0.5f, 0.25f}));
    EXPECT_EQ(S::HexToColor("#FF000080"), (Color32{255, 0, 0, 128}));
    // The seventh digit is half an alpha value and is dropped, leaving the colour opaque. Text too
    // short for three channels gives white.
    EXPECT_EQ(S::HexToColor("0x00ff001"), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(S::HexToColor("#000"), (Color32{255, 255, 255, 255}));
    EXPECT_TRUE(S::IsJson("{}"));
    EXPECT_FALSE(S::IsJson("<p>") || S::IsJson("字") || S::IsJson(""));

    // A bare time of day is completed with the server's current date, so the clock must be set
    // before the calls below.
    ServerTimeMod::Inst().SetServerTime({2024, 3, 4, 5});
    EXPECT_THAT(S::StringToDateTime("8:30:00"), ElementsAre(DateTime(2024, 3, 4, 8, 30), DateTime()));
    EXPECT_THAT(S::StringToDateTime(" "), testing::Each(DateTime(2024, 3, 4)));
}

TEST_F(Texts, ShowsDurationsByTheirLargestUnit) {
    content.Add<ZoEGame::ConfLocalize>({{148041, "{0}d{1}h{2}m"},
                                        {148042, "{0}h{1}m{2}s"},
                                        {148044, "{0}s"},
                                        {142546, "{0} days"},
                                        {142548, "{0}'{1}"},
                                        {293109, "{0}时"},
                                        {293110, "{0}分"},
                                        {293111, "{0}秒"}});
    Install();
    // The clock now stands at second 1000. An end time of 8507, given in seconds, leaves 7507,
    // which is 2 hours, 5 minutes and 7 seconds; 1042000 is in milliseconds and leaves 42 seconds.
    ServerTimeMod::Inst().UpdateServerTime(1'000'000);
    // Units above the largest one shown are not cut off but carried down: 7265 seconds without
    // hours are 121:05, and 90060 seconds are 25:01. The activity countdown turns to days at
    // exactly 86400 seconds.
    ExpectTexts({{S::GetCountDownStr(TimeSpan::FromHours(26)), "1d2h0m"},
                 {S::GetCountDownStr(1000 + 7507, true), "2h5m7s"},
                 {S::GetCountDownStr(1'042'000), "42s"},
                 {S::GetCountDownStr(1'042'000, false, true), "0'42"},
                 {S::GetOpsActivityCountDownStr(86399), "23:59:59"},
                 {S::GetOpsActivityCountDownStr(86400), "1 days"},
                 {S::MillisecondsToTime(65'000), "0:01:05"},
                 {S::MillisecondsToTime(7'265'000, false), "121:05"},
                 {S::MillisecondsToTime(0), "00:00"},
                 {S::MillisecondsToTimeAutoHour(3'725'000), "1:02:05"},
                 {S::MillisecondsToTimeAutoHour(65'000), "01:05"},
                 {S::SecondsToTime(90'060, true, false), "25:01"},
                 {S::SecondsToTime_HanZi(3600), "1时0分0秒"},
                 {S::MilliSecondsToTime_HanZi(3'661'000, false), "61分1秒"}});
}

// Large numbers are rounded after the unit has been chosen, so 999999 shows 1000 of the thousand
// unit and does not move up. A pair holds a mantissa and a power of ten: 1.5 and 4 make 15000. In
// the byte limit a Chinese character counts two, and the character that reaches or crosses the
// limit is kept.
TEST_F(Texts, ShowsNumbersAndLimitsInput) {
    // Padding repeats the first fill character and counts characters, not bytes. Base 32 puts the
    // lowest digit first: 1000 is 31 * 32 + 8, hence 8 before V. ReplaceNum counts numbers from
    // zero and takes sign and point along, so number 1 is "-2."; an index past the last number
    // changes nothing.
    ExpectTexts({{S::AddKMSeparator("1234567"), "1,234,567"},
                 {S::AddKMSeparator("123456"), "123,456"},
                 {S::AddKMSeparator("1234.5678"), "1,234.5678"},
                 {S::AddKMSeparator("-123"), "-123"},
                 {S::GetNumStr(999), "999"},
                 {S::GetNumStr(1234), "1.23千"},
                 {S::GetNumStr(999'999), "1000千"},
                 {S::GetNumStr(INT64_MAX), "9.22艾"},
                 {S::GetNumStr({1.5, 2}), "150"},
                 {S::GetNumStr({1.5, 4}), "15千"},
                 {S::GetNumStr({1.5, 40}), "1.5af"},
                 {S::LimitStringByByte("一二三", 3), "一二"},
                 {S::LimitStringByByte("a一bc", 4), "a一b"},
                 {S::LimitNumberString("12ab", 20, 50), "20"},
                 {S::LimitNumberString("030", 20, 50), "030"},
                 {S::LimitNumberString("99999999999", 20, 50), "50"},
                 {S::ExpandToLength("a字", 4, "*-"), "a字**"},
                 {S::ExpandToLength("abc", -1, "*"), ""},
                 {S::IntToBinStr(5, 5), "00101"},
                 {S::IntToBinStr(0, 0), "0"},
                 {S::Convert10To32(1000), "8V"},
                 {S::ReplaceNum("a1.5b-2.c3", 1, "X"), "a1.5bXc3"},
                 {S::ReplaceNum("a1", 1, "X"), "a1"},
                 {S::ToColorText("t", 0x00FF0A), "<color=#ff0a>t</color>"},
                 {S::GetRichTextColorByColor({0, 1, 0, 0}, "t"), "<color=#00FF00>t</color>"}});
}

TEST_F(Texts, TakesVoiceMarkersOutOfChat) {
    // The first marker is split at its first bar, so the key may contain bars itself; the number
    // 1000 is appended to it in base 32, as "8V". Later markers vanish from the text, while an
    // unfinished one stays.
    EXPECT_THAT(*S::ParseVoiceMessage("[[12|a|b]]hel[[3|x]]lo\n[[|", 1000),
                ElementsAre(Pair("time", "12"), Pair("soundKey", "a|b8V"), Pair("text", "hello\n[[|")));
    // No message results without a bar, with a line break inside the marker, or with the brackets
    // in the wrong order.
    for (const char* text : {"", "[[12]]", "[[1|\n2]]", "1|2]] [["})
        EXPECT_FALSE(S::ParseVoiceMessage(text, 1)) << text;
}

/// name=text{properties}[values](children)
std::string Shape(const ManifestNode& node) {
    // The equals sign appears whenever inner text is present, even if empty, so a node without
    // text looks different from one with empty text.
    std::string text = node.Name.value_or("") + (node.InnerText ? "=" + *node.InnerText : "");
    for (const auto& [key, value] : node.Properties)
        text += "{" + key + ":" + value + "}";
    for (const auto& item : node.Values)
        text += "[" + Shape(*item) + "]";
    for (const auto& child : node.Children)
        text += "(" + Shape(*child) + ")";
    return text;
}

TEST(Manifest, BuildsTheTreeAfreshForEveryDocument) {
    const std::pair<const char*, const char*> CASES[] = {
        {"A:\r\n  B: 1\r\nC: 2\r\n", "(A(B=1))(C=2)"},
        {"A:\n  B:\n    C: 1\n  D: 2", "(A(B(C=1))(D=2))"},
        {"Assets:\n- x\n- a b\n- \"a b: c\"\nNext: -1\n", "(Assets[x][b][a b: c])(Next=-1)"},
        {"Assets:\n- x\n  y\n", "(Assets[xy=y])"},
        {"Types:\n- Class: 1\n  Script: {id: 0, b: 2}\n- Class: 4\n", "(Types[Class=1(Script{id:0}{b:2})][Class=4])"},
        {"A: {}\nB: []\n", "(A)(B=[])"},
        {"K:\n{a: 1}\n", "(K{a:1})"},
        {"A: \\u0041\\nXb\\u42\n", "(A=AbB)"},
    };
    // The documents are parsed one after another in the same process, so a node left from an
    // earlier one would show in the next shape. A smaller indent closes the deeper nodes: D
    // returns to the level of B. A dash directly before a digit is text, not a list item.
    for (const auto& [text, shape] : CASES)
        EXPECT_EQ(Shape(AssetBundleManifestDocument(text).Root), shape) << text;
}

TEST(Manifest, NamesTheFirstTokenThatIsOutOfPlace) {
    // Lines and columns count from 1. In the second case the comma follows two spaces, "b: " and
    // the digit, which makes it column 7; an end of line is reported one column after the last
    // character.
    const std::pair<const char*, const char*> CASES[] = {{"a: {b: 1,\n", "[EOL](Line:1 Column:10)"},
                                                         {"a:\n  b: 1, 2\n", "[Comma],(Line:2 Column:7)"},
                                                         {": a", "[Node]:(Line:1 Column:1)"},
                                                         {"a: {{", "[PropertyBegin]{(Line:1 Column:5)"}};
    for (const auto& bad : CASES)
        EXPECT_THAT([&] { AssetBundleManifestDocument document(bad.first); },
                    ThrowsMessage<NotSupportedException>(StrEq(std::string("Unexpected token:") + bad.second)));

    // Each step is one space deeper than the one before. Nesting of 300 levels is refused with the
    // same exception type as a misplaced token.
    std::string stairs;
    for (int depth = 0; depth < 300; ++depth)
        stairs += std::string(depth, ' ') + "a:\n";
    EXPECT_THROW(AssetBundleManifestDocument{stairs}, NotSupportedException);
}

// The body repeats the path, so a test can tell which request an answer belongs to.
Server::Reply Echo(const Server::Request& request) {
    return {.body = request.target, .status = request.target == "/bad" ? 500 : 200};
}

TEST_F(WebHelpers, DownloadsShareARequestAndMayBeRetriedFromAThrowingCallback) {
    const Server server(Echo);
    std::vector<std::string> bodies;
    const AssetUtils::DownloadCallback keep = [&](bool, const auto& bytes) { bodies.emplace_back(AsText(*bytes)); };
    AssetUtils::DownLoad(server.Url("/a"), keep);
    // This call joins the request already under way, so two callbacks share one answer. The
    // download started inside the callback must not join the finished request, which makes the
    // second request, and the exception thrown after it must not stop that download from
    // completing.
    AssetUtils::DownLoad(server.Url("/a"), [&](bool success, const auto& bytes) {
        keep(success, bytes);
        AssetUtils::DownLoad(server.Url("/a"), keep);
        throw Exception("boom");
    });
    ASSERT_TRUE(frames.RunUntil([&] { return bodies.size() == 3; }));
    EXPECT_THAT(bodies, testing::Each("/a"));
    EXPECT_THAT(server.Requests(), SizeIs(2));
}

TEST_F(WebHelpers, ReportFailuresByCallbackAndLogAndReadFilesOnlyWhenAskedTo) {
    const Server server(Echo);
    const std::string file = package.Write("config.txt", "text");
    std::vector<std::string> results;
    const auto note = [&](bool success, const auto& text) { results.push_back(Format("{0} {1}", success, text)); };
    // Expects no result to be waiting beforehand, so an unexpected extra callback from an earlier
    // step fails here instead of being taken for the next answer.
    const auto next = [&] {
        EXPECT_TRUE(results.empty() && frames.RunUntil([&] { return !results.empty(); }));
        return std::exchange(results, {}).at(0);
    };

    AssetUtils::Get(server.Url("/a"), note);
    EXPECT_EQ(next(), "True /a");
    // Get refuses a file address with an empty text and a logged error; LoadText is the call that
    // reads the same file.
    AssetUtils::Get("file://" + file, note);
    EXPECT_EQ(next(), "False ");
    EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("<AssetUtils>.HttpGet失败 file://")));
    AssetUtils::LoadText(file, [&](const auto& text) { note(true, text); });
    EXPECT_EQ(next(), "True text");

    // The missing file leads to no callback, no logged error and no request. The server therefore
    // sees two requests, /a and /bad, and the result that arrives belongs to the second upload,
    // whose callback receives the file path.
    AssetUtils::UpLoad(server.Url("/up"), "logs", file + ".missing", "a.txt", note);
    AssetUtils::UpLoad(server.Url("/bad"), "logs", file, "a.txt", note);
    EXPECT_EQ(next(), "False " + file);
    EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("HttpGet 错误 " + server.Url("/bad") + "  ")));
    ASSERT_THAT(server.Requests(), SizeIs(2));
    EXPECT_THAT(server.Requests()[1].form, ElementsAre(Pair("file:a.txt", "text"), Pair("folder", "logs")));
}

}  // namespace
}  // namespace velk
