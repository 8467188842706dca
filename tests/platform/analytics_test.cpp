/*
 * Checks what the analytics code hands to Java and what it writes to the local error log. The
 * tests of log points call the logger and compare the recorded Java calls as text, including the
 * order of the JSON fields. One test feeds made-up frames to the stack formatter. The error log
 * tests work on a single shared instance, whose entry count, login state and clock decide when its
 * file is emptied.
 */
#include "app/support/d.h"
#include "base/json/json.h"
#include "platform/analytics/game_client_log.h"
#include "platform/analytics/game_sdk_logger.h"
#include "platform/platform_sdk.h"
#include "tests/platform/platform_test.h"

namespace velk::test {
namespace {

using LogPoints = PlatformTest;
using Logger = GameSDKLogger;

TEST_F(LogPoints, CarryTheirIdKeyAndFieldsInOrder) {
    device.hosts["a.example"] = {"10.0.0.1", "10.0.0.2"};
    // In the raw strings the backslashes stay, so the Chinese name is expected as JSON escapes. In
    // the last case each address gets a leading semicolon, and the second host, which the device
    // does not know, adds nothing.
    const std::pair<Action<>, std::string> cases[] = {
        {[] { Logger::LogPoint_ItemChange("1", "2", "3", "4", "5", "6", "7", "8", std::nullopt); },
         R"('9', 'role-item-update', '{"roleLevel":"1","roleVipLevel":"2","updateType":"3","itemId":"4",)"
         R"("itemName":"5","itemCount":"7","remains":"8","custom":null}')"},
        {[] { Logger::LogPoint_CoinChange("1", "2", "3", "4", "5", "6", "7", "8", "9"); },
         R"('91', 'role-income-update', '{"roleLevel":"1","roleVipLevel":"2","updateType":"3","itemId":"4",)"
         R"("itemName":"5","isPrecious":"6","itemCount":"7","remains":"8","custom":"9"}')"},
        {[] { Logger::LogPoint_PropChange("1", "2", "3", "4", "5", "6"); },
         R"('10', 'role-prop-update', '{"roleLevel":"1","roleVipLevel":"2","propKey":"3","propValue":"4",)"
         R"("rangeability":"5","custom":"6"}')"},
        {[] { Logger::LogPoint_TaskInfo("1", "2", "3", "4", "5", "6", "7"); },
         R"('1001', 'role-task', '{"roleLevel":"1","roleVipLevel":"2","classifiedId":"3","classifiedName":"4",)"
         R"("taskId":"5","taskName":"6","detail":"7"}')"},
        {[] { Logger::LogPoint_StageInfo("1", "2", "3", "4", "5", "6", "7"); },
         R"('1002', 'role-state', '{"roleLevel":"1","roleVipLevel":"2","classifiedId":"3","classifiedName":"4",)"
         R"("stageId":"5","stageName":"6","detail":"7"}')"},
        {[] { Logger::LogPoint_ActInfo_NewGuild("5", "step", ""); },
         R"('1003', 'role-act', '{"classifiedId":"NewGuild","classifiedName":"\u65b0\u624b\u5f15\u5bfc",)"
         R"("actId":"5","actName":"step","detail":""}')"},
        {[] { Logger::ReportError("lost {0}", 3); },
         R"('1003', 'role-act', '{"classifiedId":"10030010","classifiedName":"Error","actId":"10030010",)"
         R"("actName":"lost 3"}')"},
        {[] { Logger::LogPointBackDownBySDK("3", "https://a.example,https://b", "404"); },
         R"('4013', 'resourceupdate_custom', '{"state":"3","dataPath":"https://a.example,https://b",)"
         R"("dataCDNIP":";10.0.0.1;10.0.0.2","failType":"404","actId":"BeginBackDownError",)"
         R"("actName":"BeginBackDownError","detail":"BeginBackDownError"}')"},
    };
    for (const auto& [send, expected] : cases) {
        // The same point is sent twice, first with reporting off, and a single call may arrive.
        // That proves both the switch and the text.
        Logger::s_ReportLogPoint = false;
        send();
        Logger::s_ReportLogPoint = true;
        send();
        EXPECT_THAT(java.Take(), ElementsAre("BaseSDK.QM_LogPoint(" + expected + ")"));
    }
}

TEST_F(LogPoints, TakeAtMostSevenWholePairs) {
    const auto jsonOf = [this](int count) {
        std::vector<OptionalText> texts;
        for (int index = 0; index < count; ++index)
            texts.emplace_back(ToText(index));
        GameSDK::LogPoint("k", "v", texts);
        return Sent("QM_LogPoint", 2);
    };
    EXPECT_EQ(jsonOf(1), "");
    // Five texts make two pairs, and the fifth, a key without a value, is left out. Sixteen would
    // make eight pairs, but the seventh, 12 and 13, is the last one taken.
    EXPECT_EQ(jsonOf(5), R"({"0":"1","2":"3"})");
    EXPECT_THAT(jsonOf(16), testing::EndsWith(R"("12":"13"})"));

    java.Take();
    // A repeated key or a null key keeps the whole point from being sent.
    GameSDK::LogPoint("k", "v", std::vector<OptionalText>{"a", "1", "a", "2"});
    GameSDK::LogPoint("k", "v", std::vector<OptionalText>{std::nullopt, "1"});
    EXPECT_THAT(java.Take(), IsEmpty());
}

TEST_F(LogPoints, FailuresAreSwallowedAndPrintedOnlyWhenEnabled) {
    java.failing = {"QM_LogPoint"};
    // LogPointBySDK lets the failure through to its caller. ReportError keeps it in, even when its
    // own format asks for an argument that was not given.
    EXPECT_THROW(Logger::LogPointBySDK(4001, "key", {{"a", "b"}}), InvalidOperationException);
    Logger::ReportError("x");
    Logger::ReportError("{1}", 0);
    EXPECT_EQ(Logger::HostNameToIP("no address"), "");
    EXPECT_EQ(Logger::HostNameToIP("https://unknown.example"), "");
    EXPECT_THAT(log.errors, IsEmpty());

    GameSDK::OpenLog(true);
    Logger::LogPointBackDownBySDK("1", "", "");
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("QM_LogPoint failed"), "<B>[SDK]QM_LogPoint failed</B>"));
}

TEST_F(LogPoints, OffTheDeviceThePointsAndMessagesAlsoReachTheGameLog) {
    const std::pair<PlatformKind, std::vector<std::string>> cases[] = {
        {PlatformKind::Linux,
         {"<SDK> 4003 resource-update-fail failType=下载失败 detail=null", "<SDK> 4002 resource-update-success",
          "<SDK> QM_GetIDFA"}},
        {PlatformKind::Android, {}},
    };
    for (const auto& [platform, lines] : cases) {
        device.platform = platform;
        log.infos.clear();
        Logger::LogPointBySDK(4003, "resource-update-fail", {{"failType", "下载失败"}, {"detail", std::nullopt}});
        Logger::LogPointBySDK(4002, "resource-update-success");
        GameSDK::QM_GetIDFA();
        EXPECT_EQ(log.infos, lines);
        // Three calls were made, but Java sees two on either platform; the lines in the game log
        // are the difference between them.
        EXPECT_THAT(java.Take(), SizeIs(2));
    }
}

TEST_F(LogPoints, LoggedExceptionsAreReportedOnceEvenWhenPrintingIsOff) {
    Logger::SetEnable(false);
    // Switching off twice must not make the logger listen twice, or the exception below would be
    // reported two times.
    Logger::SetEnable(false);
    D::exception(Exception("outer", std::make_shared<Exception>("cause")));
    EXPECT_THAT(java.Take(), SizeIs(1));
    const Json report = Json::Parse(Sent("QM_LogPoint", 2));
    EXPECT_EQ(report["classifiedId"].ToString(), "10030011");
    // The inner exception is the one reported, not the one that wraps it.
    EXPECT_EQ(report["actName"].ToString(), "cause");
    EXPECT_THAT(report["detail"].ToString(), StartsWith("cause\n#0: "));
}

TEST(StackText, ListsFramesWithTheirParametersAndPlaces) {
    using Tool = Logger::InternalTool;
    // A path is cut to begin at its assets folder, whatever the case of the letters, even in the
    // middle of a name: myassets/run.cpp becomes assets/run.cpp. An unknown file gives no place.
    // From a full signature the last class and the method stay, so separators inside template
    // brackets must not split it, and the first parentheses of operator()() belong to the name.
    const Tool::Frame frames[] = {
        {"Hero", "Hit", {{"int", "damage"}, {"bool", "crit"}}, "C:\\game\\Assets\\hero.cpp", 12},
        {"Hero", "Run", {}, "myassets/run.cpp", 3},
        {"Hero", "Idle", {}, "Unknown", 1},
        Tool::FrameOf("velk::Pool<a::B>::Add(std::map<int, float>, void (*)(int, int)) const"),
        Tool::FrameOf("velk::Task::operator()()"),
        Tool::FrameOf("main"),
    };
    EXPECT_EQ(Tool::HandleException("oops", frames),
              "oops\n"
              "#0: Hero.Hit (int damage, bool crit) (at /Assets/hero.cpp:12)\n"
              "#1: Hero.Run () (at assets/run.cpp:3)\n"
              "#2: Hero.Idle () \n"
              "#3: Pool<a::B>.Add (std::map<int, float>, void (*)(int, int)) \n"
              "#4: Task.operator() () \n"
              "#5: .main () \n");
}

class ErrorLog : public PlatformTest {
protected:
    ErrorLog() { errorLog.Init(); }

    void LogIn() {
        errorLog.Start();
        PlatformSDK::Instance()->Uid = "12345";
    }

    void WriteErrors(int count) {
        while (count-- > 0)
            errorLog.logCallback("bad", "here", LogType::Error);
    }

    ZoEGame::GameClientLog& errorLog = ZoEGame::GameClientLog::Instance();
};

TEST_F(ErrorLog, KeepsEachErrorOnceAndNothingMilder) {
    // The constructor has already called Init, and this second call must not make errors count
    // twice.
    errorLog.Init();
    Log::Warning("mild");
    EXPECT_FALSE(data.Has("error.log"));
    errorLog.logCallback("bad", "here", LogType::Exception);
    EXPECT_EQ(data.Read("error.log"), "2024-03-04 05:06:07 [Exception]bad\nhere\n");
    Log::Error("worse");
    EXPECT_THAT(data.Read("error.log"), HasSubstr(" [Error]worse\n"));
    EXPECT_EQ(errorLog.logTimes, 2);
}

TEST_F(ErrorLog, IsEmptiedAfterFiftyEntriesButOnlyWhenStartedAndLoggedIn) {
    // The entries are past the limit, yet neither the missing start nor the missing login lets the
    // file be emptied. The count goes on to 52, and a login with result 0 does not change that.
    WriteErrors(51);
    errorLog.Start();
    WriteErrors(1);
    EXPECT_EQ(errorLog.logTimes, 52);

    LogIn();
    errorLog.onLoginResult({{"result", "0"}});
    EXPECT_EQ(errorLog.logTimes, 52);
    errorLog.onLoginResult({{"result", "1"}});
    // Month and day appear in the name without leading zeros.
    EXPECT_EQ(errorLog.lastObjectName, "clientlog/12345_log_2024_3_4");
    EXPECT_THROW(errorLog.onLoginResult({}), KeyNotFoundException);

    // The login has set the count back to zero, so fifty entries stay and the next one empties the
    // file.
    WriteErrors(50);
    EXPECT_NE(data.Read("error.log"), "");
    WriteErrors(1);
    EXPECT_EQ(data.Read("error.log"), "");
    EXPECT_EQ(errorLog.logTimes, 0);
}

TEST_F(ErrorLog, IsEmptiedByAnyMessageOnceTheIntervalHasPassed) {
    LogIn();
    errorLog.CheckAndUpload(true);
    WriteErrors(1);
    // The forced check starts the interval. At 3600 seconds exactly the file stays, and one second
    // later it goes, although an info message is not itself written there.
    frames.clock.Advance(3600);
    Log::Info("tick");
    EXPECT_NE(data.Read("error.log"), "");
    frames.clock.Advance(1);
    Log::Info("tick");
    EXPECT_EQ(data.Read("error.log"), "");
}

}  // namespace
}  // namespace velk::test
