/*
 * Checks how start-up text and server replies become configuration and server lists. The
 * StartupConfig tests feed key=value lines and JSON version replies to GameConfig's static fields,
 * and a user file to ConfigHandler, whose writes land in the test's data folder. The ServerList
 * tests push JSON pages, roles and recommendations into a ServerDataMgr of their own and read them
 * back by page and by id. The tests step the frames themselves, which is what brings the refresh
 * event and ends a page's mark.
 */
#include "app/config/config_handler.h"
#include "app/config/game_config.h"
#include "app/config/server_data_mgr.h"
#include "app/events/common.h"
#include "base/json/json.h"
#include "platform/platform_sdk.h"
#include "tests/app/services_test.h"

namespace velk {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using StartupConfig = test::ServicesTest;

TEST_F(StartupConfig, AppliesWellFormedLinesAndBuildsAddressesFromThem) {
    GameConfig::ParseConfig(
        " server_list_host = http://h/ \r\nVERSION_CODE=1.2.3\nGM=FALSE\nZONE=2\nZONE=7\n"
        "  #CHANNEL=a\nCHANNEL=a=b\nCHANNEL\nUNKNOWN=1\nMEMORY_TEST=3\nPLATFORMPATH=ios\n"
        "AIHELP_LIMIT_PAY_TOTAL=5000000000");
    // None of the three CHANNEL lines counts: one starts with '#' after its indent, one has two
    // '=' and one has none.
    EXPECT_EQ(GameConfig::CHANNEL, "test");
    // Of repeated keys the last wins, 7 over 2.
    EXPECT_EQ(GameConfig::ZONE, 7);
    EXPECT_FALSE(GameConfig::SHOW_GM || GameConfig::showFPS);
    EXPECT_EQ(GameConfig::MEMORY_TEST, EMemoryType::Preload);
    // Five billion does not fit in 32 bits, so the total must be read and kept as a 64-bit number.
    EXPECT_EQ(GameConfig::GetAIHelpPayTotal(), 5'000'000'000);
    EXPECT_EQ(Main::platformName, "ios");

    PlatformSDK::Instance()->ServiceId = "s";
    EXPECT_EQ(GameConfig::GetVersionUrl(), "http://h/getVersion?serviceId=s&version=1.2.3");
    // The uid goes into the address as it is, its space not escaped.
    EXPECT_EQ(GameConfig::GetLoginUrl("a b", "s"), "http://h/login?serviceId=s&uid=a b&version=1.2.3");
    EXPECT_EQ(GameConfig::GetServerListUrl(20, 10, "u", "s"),
              "http://h/selectServerList?serviceId=s&offset=20&pageSize=10&uid=u&version=1.2.3");
    EXPECT_EQ(GameConfig::GetServerMaintenanceInfo("s", 4, "u"),
              "http://h/serverMaintenanceInfo?serviceId=s&serverId=4&uid=u&clientIp=");

    // A value that does not fit its key's type throws, unlike a malformed line, which is skipped.
    // A flag takes FALSE but not 1.
    EXPECT_THROW(GameConfig::ParseConfig("ZONE=x"), FormatException);
    EXPECT_THROW(GameConfig::ParseConfig("GM=1"), FormatException);
}

TEST_F(StartupConfig, TakesOnlyAVersionReplyThatNamesAVersionWithoutAnError) {
    // In turn: no JSON, JSON that is no object, a version that is absent or null, and a ret other
    // than zero as a number, as digits in text and as other text.
    for (const char* reply :
         {"<html>", "[]", "7", R"({"updateUrl":"u"})", R"({"version":null})", R"({"ret":1,"version":"2"})",
          R"({"ret":"1","version":"2"})", R"({"ret":"x","version":"2"})"}) {
        SCOPED_TRACE(reply);
        EXPECT_FALSE(GameConfig::ParseVersionConfig(reply));
        // Joined, the two show at once that a refused reply has changed neither.
        EXPECT_EQ(GameConfig::VERSION_SHOW + GameConfig::UpdateUrl, "1.0.1");
    }
    EXPECT_TRUE(GameConfig::ParseVersionConfig(R"({"ret":"0","version":"2.0.1","updateUrl":"u"})"));
    EXPECT_EQ(GameConfig::VERSION_SHOW + GameConfig::UpdateUrl, "2.0.1u");
}

TEST_F(StartupConfig, UserFileKeepsOddLinesAndWritesOnlyWhenAsked) {
    ConfigHandler user;
    // Opening a missing file fails, yet the handler keeps its path for the writes below.
    EXPECT_FALSE(user.Open(data.PathOf("user.txt")));
    EXPECT_FALSE(user.OpenFromMemory("\r\n\n"));
    EXPECT_TRUE(user.OpenFromMemory("a=1=2\r\n #b=1\nbare\n=c=d\n k = v \na=3=4"));
    // The third argument holds the saving back; the next plain write saves this value along with
    // its own.
    user.WriteValue("on", true, true);
    EXPECT_FALSE(data.Has("user.txt"));
    user.WriteValue("n", 5);
    // A line splits at its first '=' unless that opens the line, so a holds "3=4" while "=c=d" is
    // a key without a value. The repeated a keeps its first place but takes its last value. Lines
    // are trimmed at their ends, not round the '=', and the '#' line is gone.
    EXPECT_EQ(data.Read("user.txt"), "a=3=4\r\nbare=\r\n=c=d=\r\nk = v\r\non=True\r\nn=5\r\n");

    package.Write("user.txt", "shipped=1");
    ConfigHandler shipped;
    ASSERT_TRUE(shipped.OpenFromStreamingAssets("user.txt"));
    // Copy writes the other handler's lines to this one's file but does not take them into memory,
    // so the read below still gives its fallback.
    user.Copy(shipped);
    EXPECT_EQ(data.Read("user.txt"), "shipped=1\r\n");
    EXPECT_EQ(user.ReadValue("shipped", "none"), "none");
}

struct ServerList : test::ServicesTest {
    static Json Entry(int id, int status = 2) {
        return Json::Object{{"sid", id},   {"whitelistStatus", 0}, {"port", "80"},           {"ip", "10.0.0.1"},
                            {"name", "n"}, {"areaCode", "cn"},     {"serverStatus", status}, {"recommend", 1},
                            {"type", 3},   {"serverLoadStatus", 1}};
    }

    static Json Role(std::int64_t id, int server, int level, int lastLogin) {
        const Json role = Json::Object{{"id", id},      {"accountId", 1},  {"profession", 1},
                                       {"name", "r"},   {"level", level},  {"headIcon", 1},
                                       {"isForbid", 0}, {"forbidTime", 0}, {"lastLoginTime", lastLogin}};
        return Json::Object{{"role", role},    {"serverId", server}, {"serverName", "s"},
                            {"serverIp", "i"}, {"serverPort", 1},    {"serverStatus", 2}};
    }

    // The page follows from the offset at ten servers a page: 25 / 10 gives page 2.
    void ReadPage(int offset, Json entries) {
        servers.ParseServerConfig(Json::Object{{"offset", offset}, {"serverLists", entries}});
    }

    ServerDataMgr servers;
};

TEST_F(ServerList, FillsPagesAndUpdatesTheSelectedServerInPlace) {
    int refreshes = 0;
    Events::Common::OnRefreshServerListResult += [&] { ++refreshes; };
    servers.SetSelectServerData(Json::Parse(
        R"({"lastLoginServerSId":21,"serverStatus":0,"status":5,"serverName":"old","serverNum":9,"result":"h:7"})"));
    // The "result" text is split at its colon into address and port. A serverStatus of 0 gives
    // status 0, although the reply's own status is 5.
    const auto selected = servers.GetSelectServerData();
    EXPECT_EQ(std::tie(selected->ip, selected->port, selected->status), std::tuple("h", 7, 0));

    ReadPage(25, Json::Array{Entry(21), Entry(22, 0), Entry(21)});
    EXPECT_THAT(servers.GetIdListByPage(2), ElementsAre(21, 22, 21));
    // The object fetched before the page was read shows the new values, so holders of the selected
    // server need not fetch it again. Its status is now 1, as in serverLoadStatus, not the
    // serverStatus of 2.
    EXPECT_EQ(std::tie(selected->name, selected->port, selected->status), std::tuple("n", 80, 1));
    EXPECT_EQ(servers.GetServerData(22)->status, 0);
    // The event waits for a later frame instead of being raised inside the parsing.
    EXPECT_EQ(refreshes, 0);
    frames.StepFrames(2);
    EXPECT_EQ(refreshes, 1);

    ReadPage(25, "no list");
    EXPECT_THAT(TakeErrors(), ElementsAre("服务器列表类型错误"));
    EXPECT_EQ(servers.GetIdListByPage(2).size(), 3u);
    // The page's old ids are dropped before the entries are read one by one, so a broken second
    // entry leaves just the first, 23.
    EXPECT_THROW(ReadPage(25, Json::Array{Entry(23), Json::Object{{"sid", 24}}}), KeyNotFoundException);
    EXPECT_THAT(servers.GetIdListByPage(2), ElementsAre(23));
}

TEST_F(ServerList, SortsRolesByServerThenLevelThenLastLogin) {
    // 2^53 + 1, the first whole number that a double cannot hold: an id that passed through one
    // would come back as another.
    constexpr std::int64_t BIG = 9'007'199'254'740'993;
    servers.ParseMyServerConfig(
        Json::Array{Role(1, 3, 30, 9), Role(2, 3, 50, 1), Json::Object{}, Role(3, 3, 50, 2), Role(BIG, 1, 1, 0)});
    const auto hasId = [](std::int64_t id) { return Field(&MyServerData::RoleId, id); };
    // Servers ascend, level and last login descend: server 1 comes first, then on server 3 level
    // 50 with login 2, level 50 with login 1, and level 30. The empty object is left out.
    EXPECT_THAT(servers.MyServerDatas, ElementsAre(hasId(BIG), hasId(3), hasId(2), hasId(1)));
    // A role also brings its server into the list, and both places share one object.
    EXPECT_EQ(servers.MyServerDatas[1].ServerData, servers.GetServerData(3));

    servers.ParseMyServerConfig(Json::Object{});
    EXPECT_FALSE(servers.IsHaveMyServer());
}

TEST_F(ServerList, MarkingAPageDropsItsServersOnceAndIsNeverRenewed) {
    servers.ParseRecommendConfig(Json::Array{Entry(30), Entry(31), Entry(40), Entry(41)});
    // Page 3 covers the ids 31 to 40, so its neighbours 30 and 41 stay.
    servers.AddLoadPage(3);
    EXPECT_TRUE(servers.GetServerData(30) && servers.GetServerData(41));
    EXPECT_FALSE(servers.GetServerData(31) || servers.GetServerData(40));

    frames.Step(1.5);
    // Marking again after 1.5 seconds does not extend the mark, which ends 2 seconds after the
    // first call.
    servers.AddLoadPage(3);
    EXPECT_TRUE(servers.IsLoadPage(3));
    frames.Step(0.5);
    EXPECT_FALSE(servers.IsLoadPage(3));
}

}  // namespace
}  // namespace velk
