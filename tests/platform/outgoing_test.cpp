/*
 * Checks the calls that go from the game to Java, through `GameSDK`, `PlatformSDK` and the Android
 * and stub implementations. A recording bridge stands in for Java: tests script its results
 * beforehand, make a call, then compare the recorded calls, where `java.Take()` also empties the
 * record for the next check. The `Facade` tests cover names, argument types, failures and the
 * desktop bridge. The `Records` tests first fill in a hero and a session, because the JSON sent
 * for payments, roles, customer service and questionnaires is built from that shared state.
 */
#include "app/config/game_config.h"
#include "app/config/server_data_mgr.h"
#include "app/main/main.h"
#include "app/modules/main_hero_mod.h"
#include "platform/album_photo_model.h"
#include "platform/listener/game_sdk_listener.h"
#include "platform/platform_sdk.h"
#include "platform/sdk/qmsdk_impl_android.h"
#include "platform/sdk_events.h"
#include "runtime/android/crash_reporter.h"
#include "runtime/android/object_storage.h"
#include "runtime/system/preferences.h"
#include "runtime/system/settings.h"
#include "tests/platform/platform_test.h"

namespace velk::test {
namespace {

using ZoEGame::ROOM_RECV_ROUTE;
using ZoEGame::ROOM_SEND_ROUTE;
using ZoEGame::SHARECHANNEL_TYPE;

using Facade = PlatformTest;

TEST_F(Facade, StartsTheSdkAndReportsSuccessInsideTheListenersCreation) {
    // The ids must be scripted before the listener exists, since its creation reads them and
    // passes them to `QM_SDKInit`.
    java.results = {{"QM_GetServiceId", "77"}, {"QM_GetChannelId", "310197"}};
    GameConfig::VERSION_CODE = "3.1.4";
    Settings::Set("sdk.cdn_list", "https://a.example,https://b.example");
    Watch(SDKEvents::OnSDKInitResult, "init");
    Watch(SDKEvents::OnSDKCDNResult, "cdn");
    // This handler runs while the listener is still being created, so the CDN request must work at
    // that point. It is added after `Watch`, which has kept the slot's earlier state, so it is
    // removed again with the watcher.
    SDKEvents::OnSDKInitResult += [](bool) { GameSDK::GetUpdateCDNPath(); };

    GameSDK::Init(std::nullopt);
    // `Init` alone makes no Java call; the calls start when the listener is first asked for.
    EXPECT_THAT(java.Take(), IsEmpty());

    EXPECT_TRUE(GameSDKListener::Instance()->InitSuccess);
    // The CDN list comes from the setting, as no Java call for it appears below.
    EXPECT_THAT(raised, ElementsAre("init(True)", "cdn(True|https://a.example,https://b.example)"));
    EXPECT_THAT(java.Take(),
                ElementsAre("BaseSDK.Init('Singleton_GameSDKListener', '3.1.4')", "BaseSDK.QM_GetServiceId()",
                            "BaseSDK.QM_GetChannelId()", "BaseSDK.QM_SDKInit('1.0.0', '77', '310197')",
                            "BaseSDK.QM_QMBaseSDKInitSucces()"));
    EXPECT_EQ(Main::currenrVersion, "3.1.4");
    const auto session = PlatformSDK::Instance();
    EXPECT_TRUE(session->isLogoutEnable && session->isUserCenterEnable && !session->isSwitchAccountEnable);
}

TEST_F(Facade, CallsJavaWithTheRightNamesAndTypes) {
    // The camera folder is built from the part before `Android`, so `/storage/0/` plus
    // `/DCIM/Camera` gives the double slash expected below.
    Application::DataFolder = "/storage/0/Android/data/files";
    const std::string picture = data.Write("a.png", "x");
    QMSDK::QMSDKImpl_Android sdk;
    // Each call is paired with the Java calls it must make, without the common prefix; an empty
    // list means that none is made. `5L` marks a long argument beside the plain integer 6. A chat
    // volume of 40 is sent as 80, and `PlatformSDK::SavePhoto` sends just a file that exists,
    // while `GameSDK::SavePhoto` does not check.
    const std::pair<Action<>, std::vector<std::string>> cases[] = {
        {GameSDK::SwitchLogin, {"SwitchAccount()"}},
        {[] { GameSDK::helpService("s", "n", "i"); }, {"helpService('s', 'n', 'i')"}},
        {[] { GameSDK::QM_SetAlias(3, "me"); }, {"QM_SetAlias(3, 'me')"}},
        {[&] { sdk.QM_AddLocalNotification(5, "c", "t", 6); }, {"QM_AddLocalNotification(5L, 'c', 't', 6)"}},
        {[] { GameSDK::GiftExchange("code", "url", "more"); }, {"GiftCodeExchange('code', '', '')"}},
        {[] { GameSDK::SavePhoto("p"); }, {"QM_SavePhoto('p', '/storage/0//DCIM/Camera')"}},
        {[] { GameSDK::QM_AddTags(1, "t"); }, {}},
        {GameSDK::OpenStoreReview, {}},
        {GameSDK::QM_JPushInit, {"QM_JPushInit()", "QM_SetDebugMode(False)"}},
        {[] { GameSDK::SetInitInfo(true, "{}"); }, {"QM_SendGameProcess(2)"}},
        {[] { GameSDK::SetGameTutorial("{}"); }, {"XY_GameTutorial('{}')"}},
        {[] { PlatformSDK::QM_SetChatSpeakerVolume(40); }, {"QM_SetChatSpeakerVolume(80)"}},
        {[] { PlatformSDK::QM_QMBaseEnableChatMic(true); }, {"QM_BaseEnableChatMic(True)"}},
        {[] { PlatformSDK::QM_IsChatRoomEntered(); }, {}},
        {[] { PlatformSDK::Copy_Board(""); }, {}},
        {[] { PlatformSDK::SavePhoto("/missing"); }, {}},
        {[&] { PlatformSDK::SavePhoto(picture); }, {"QM_SaveImage('" + picture + "', '/storage/0//DCIM/Camera')"}},
    };
    // The pair is taken by value because the loop writes the prefix into the expected texts.
    for (auto [call, expected] : cases) {
        call();
        for (std::string& text : expected)
            text.insert(0, "BaseSDK.");
        EXPECT_EQ(java.Take(), expected);
    }
}

TEST_F(Facade, PassesResultsAndFailuresOn) {
    java.results = {{"GetWifiInfo", 2},
                    {"QM_GetChatSendState", true},
                    {"QM_GetAndroidRemainMemory", 3145728.0f},
                    {"QM_GetAndroid_id", nullptr},
                    {"QM_GetServiceCode", nullptr}};
    EXPECT_EQ(GameSDK::QM_GetWifiInfo(), 2);
    EXPECT_TRUE(GameSDK::QM_GetChatSendState());
    // 3145728 is 3 * 1024 * 1024, so the facade returns the amount divided by 1024 twice.
    EXPECT_EQ(PlatformSDK::GetAndroidRemainMemory(), 3);
    // A Java null stays an absent value here, but becomes an empty text for the service code.
    EXPECT_EQ(GameSDK::GetAndroid_id(), std::nullopt);
    EXPECT_EQ(GameSDK::GetServiceCode(), "");

    java.Take();
    java.failing = {"Logout"};
    EXPECT_THROW(GameSDK::Logout(), InvalidOperationException);
    // No data folder with an `Android` part is set in this test; the call throws before it reaches
    // Java.
    EXPECT_THROW(GameSDK::SavePhoto("p"), ArgumentOutOfRangeException);
    EXPECT_THAT(java.Take(), IsEmpty());
}

TEST_F(Facade, SetsTheBrightnessLaterOnTheUiThread) {
    GameSDK::SetApplicationBrightnessTo(0.5f);
    EXPECT_THAT(java.Take(), IsEmpty());
    // The window is touched only in this step, so before it no Java call is recorded.
    java.RunUiSteps();
    EXPECT_THAT(java.Take(),
                ElementsAre("activity.getWindow()", "getWindow.getAttributes()", "getAttributes.screenBrightness = 0.5",
                            "getWindow.setAttributes(getAttributes)"));
}

TEST_F(Facade, StubsAnswerTheListenerAtOnce) {
    // Creating the listener before watching keeps the raises of its own start out of the list.
    GameSDKListener::Instance();
    Watch(SDKEvents::OnSDKInitResult, "init");
    Watch(SDKEvents::OnSDKPayResult, "pay");
    Watch(SDKEvents::OnSDKCDNResult, "cdn");
    QMSDK::QMSDKImpl stubs;
    stubs.Init();
    stubs.Pay("{}");
    stubs.GetUpdateCDNPath();
    EXPECT_THAT(raised, ElementsAre("init(False)", "pay(False|)", "cdn(False|)"));
    EXPECT_EQ(stubs.QM_GetChatMicLevel(), -1);
}

TEST_F(Facade, TheDesktopLetsTheGameStartAndRefusesALogin) {
    // Replaces the recording bridge for the rest of this test.
    const JavaBridge::Scope desktop(JavaBridge::Desktop());
    device.freeSpace = 4096;
    Watch(SDKEvents::OnSDKLoginResult, "login");

    EXPECT_TRUE(GameSDKListener::Instance()->InitSuccess);
    // This facade returns the free space as it is, without the division that
    // `PlatformSDK::GetAndroidRemainMemory` makes.
    EXPECT_EQ(GameSDK::QM_GetAndroidRemainMemory(), 4096);
    EXPECT_EQ(GameSDK::QM_GetNetWorkType(), 1);
    EXPECT_EQ(GameSDK::QM_GetWifiInfo(), 4);
    EXPECT_FALSE(GameSDK::QM_BasegetPreDownloadlsSupport());
    GameSDK::SetApplicationBrightnessTo(1);
    GameSDK::Login();
    // The refusal arrives as a message, so it needs a frame, unlike the direct answers of the
    // stubs.
    frames.Step();
    EXPECT_THAT(raised, ElementsAre("login(False)"));
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(Facade, StartsTheCrashReporterWithTheConfiguredId) {
    // Writes each step into one text, so the comparison checks the order as well: debug mode,
    // start, then the exception handler.
    struct Reporter : CrashReporter {
        void SetDebugMode(bool enabled) override { steps += ToText(enabled); }
        void Start(const std::string& id) override { steps += " " + id; }
        void InstallExceptionHandler() override { steps += " handler"; }
        std::string steps;
    } reporter;
    const CrashReporter::Scope scope(reporter);
    Settings::Set("sdk.crash_report_app_id", "abc");
    GameSDK::InitCrashReport();
    EXPECT_EQ(reporter.steps, "False abc handler");
    EXPECT_THAT(Sent("QM_LogPoint", 2), HasSubstr("BeforeEnterGame"));
}

TEST_F(Facade, NamesStoresAndTimes) {
    EXPECT_EQ(GameSDK::GetChannel("9310230"), "UC(jiuyou)");
    EXPECT_EQ(GameSDK::GetChannel("310197310143"), "quillmoor");
    EXPECT_EQ(GameSDK::GetChannel("310"), "");

    frames.clock.SetZoneOffset(TimeSpan::FromHours(8));
    // Both stamps mean the same second: ten digits are read as seconds, thirteen as milliseconds,
    // and the 999 is dropped. In UTC it is 22:13:20 on 14 November, so the offset of eight hours
    // moves it to the next day.
    for (const char* stamp : {"1700000000", "1700000000999"}) {
        EXPECT_EQ(GameSDK::GetDateTime(stamp), "2023-11-15-06:13:20");
        EXPECT_EQ(PlatformSDK::GetDateTime(stamp), "2023-1115-06:13:20");
    }
    EXPECT_EQ(GameSDK::GetDateTime(""), "");
    // Here an empty stamp counts as zero, the start of 1970 shifted by eight hours, while an
    // absent one gives an empty text.
    EXPECT_EQ(PlatformSDK::GetDateTime(""), "1970-0101-08:00:00");
    EXPECT_EQ(PlatformSDK::GetDateTime(std::nullopt), "");
    EXPECT_THROW(GameSDK::GetDateTime("1.5"), FormatException);
    // Even as milliseconds this number lies about 29,000 years after 1970, beyond the dates that
    // can be formed.
    EXPECT_THROW(GameSDK::GetDateTime("922337203685477"), ArgumentOutOfRangeException);
}

// Gives the tests a known hero. The id 9007199254740993 is 2^53 + 1, so a conversion to double on
// the way into the JSON would change it.
class Records : public PlatformTest {
protected:
    Records() {
        MainHeroMod& hero = MainHeroMod::Inst();
        hero.HumanID = 9007199254740993;
        hero.Name = "Li";
        hero.Level = 12;
        hero.CreateTime = 1700000000;
        session->Uid = "u1";
    }

    // Not part of the constructor, because some tests check the records of a player who has not
    // entered a server.
    static void EnterServer() {
        const auto server = std::make_shared<ServerData>();
        server->id = 3;
        server->name = "East";
        ServerDataMgr::Instance()->SetSelectServerData(server);
        MainHeroMod::Inst().IsInitData = true;
    }

    // Drops the selected server so that it does not reach the next test.
    ~Records() override { ServerDataMgr::Instance()->Destroy(); }

    std::shared_ptr<PlatformSDK> session = PlatformSDK::Instance();
    // Copies the hero's values before the constructor's body changes them and puts them back
    // afterwards. It hides the base class's member of the same name, which `Watch` goes on using
    // for the slots.
    KeptGlobals kept{MainHeroMod::Inst().HumanID, MainHeroMod::Inst().Name, MainHeroMod::Inst().Level,
                     MainHeroMod::Inst().CreateTime, MainHeroMod::Inst().IsInitData};
};

TEST_F(Records, PaymentOrder) {
    EnterServer();
    frames.clock.SetZoneOffset(TimeSpan::FromHours(8));
    session->Deliver_URL = "https://pay.example/";
    // The amount 650 goes out whole as `Extension`, and as `Price` 6, which is 650 / 100 without
    // the fraction. The order's time text is in local time, 13:06:07, while the stamp beside it
    // means 05:06:07 UTC.
    session->QM_Pay("p1", "650", "0", "Gem", "2", "A \"gem\"", std::nullopt, "o9");
    EXPECT_EQ(Sent("QM_Pay"),
              R"({"ProductId":"p1","ProductName":"Gem","ProductDesc":"A \"gem\"","Price":"6","CurrencyType":"1",)"
              R"("GamedDeliverUrl":"https://pay.example/","BuyNum":"2","Currency":null,"Extension":"650",)"
              R"("OrderNum":"o9","orderTime":"20240304130607","orderTimeStamp":"1709528767000",)"
              R"("RoleID":"9007199254740993","RoleName":"Li","RoleLevel":"12","ServerID":"3","ServerName":"East"})");

    java.Take();
    // An empty order number, like the empty count in the next call, ends the payment quietly,
    // whereas a price that is not a whole number throws. None of the three reaches Java.
    session->QM_Pay("p1", "650", "0", "Gem", "2", "d", "CNY", "");
    session->QM_Pay("p1", "650", "0", "Gem", "", "d", "CNY", "o9");
    EXPECT_THROW(session->QM_Pay("p1", "6.5", "0", "Gem", "2", "d", "CNY", "o9"), FormatException);
    EXPECT_THAT(java.Take(), IsEmpty());
}

TEST_F(Records, RoleChange) {
    // Name, id and levels come from the arguments, not from the hero; only the creation time is
    // the hero's. Without a server the server keys are absent, and `Union` holds a fixed text
    // until an id is set.
    EXPECT_EQ(PlatformSDK::GetRoleInfoChangeJson("up", 5, "Wu", 6, 7),
              R"({"SendType":"up","RoleLevel":"6","VIPLevel":"7","RoleCreateTime":1700000000,"RoleName":"Wu",)"
              R"("RoleID":"5","Union":"\u6ce8\u518c\u65e0\u516c\u4f1a","RoleLevelChangeTime":""})");
    EnterServer();
    PlatformSDK::UpdateUnionID(8);
    // The level change time is read from this preference.
    Preferences::Global().SetString("RoleLoginTime", "t");
    EXPECT_THAT(PlatformSDK::GetRoleInfoChangeJson("up", 5, "Wu", 6, 7),
                HasSubstr(R"("RoleID":"5","ServerID":"3","ServerName":"East","Union":8,"RoleLevelChangeTime":"t"})"));
}

TEST_F(Records, CustomerServiceData) {
    session->DeviceID = "d";
    session->UpLoadAIHelpRoleInfo();
    // `JsonString` is JSON held as text inside JSON, so its quotes arrive escaped.
    EXPECT_EQ(Sent("QM_AIHelpUpdateUserInfo"),
              R"({"RoleID":"9007199254740993","RoleName":"Li","IsSyncCrmInfo":true,"VipLevel":"0","PushToken":null,)"
              R"("JsonString":"{\"Platform\":4,\"ClientIP\":\"\",\"LoginWay\":\"\",\"DeviceInfo\":\"d\",)"
              R"(\"SystemPlatform\":\"android\",\"UID\":\"u1\",\"Channel\":\"-1\",\"RoleLevel\":\"12\"}"})");

    session->GetJPushToken("push");
    // An empty token is returned as given but does not replace the stored one, as the next record
    // shows.
    EXPECT_EQ(session->GetJPushToken(""), "");
    session->UpLoadAIHelpRoleInfo();
    EXPECT_THAT(Sent("QM_AIHelpUpdateUserInfo"), HasSubstr(R"("PushToken":"push")"));
}

TEST_F(Records, Questionnaire) {
    EnterServer();
    // The first interface has no address, so the record must take the one from the second.
    device.interfaces = {{"lo", ""}, {"eth0", "0A1B2C3D4E5F"}};
    java.results["QM_GetAndroid_id"] = "aid";
    // The flag and the last three numbers end up as `isUnion`, `main_task_progress`, `have_wing`
    // and `firend_nums`. The Android id is asked for on the way, so the questionnaire is the last
    // call, not the only one.
    session->QMBase_OpenQuestionnaire("q", "1", "2", true, 30, 40, 50);
    EXPECT_EQ(java.Take().back(),
              R"(BaseSDK.QM_BaseOpenQuestionnaire('q', '1', '2', '{"role_id":"9007199254740993","role_name":"Li",)"
              R"("game_server":"East","role_level":"12","all_pay_amount":"-1","uid":"u1","main_task_progress":"30",)"
              R"("createrole_time":"2023-1114-22:13:20","pay_time":"1969-1231-23:59:59","all_power":"0",)"
              R"("isUnion":"True","have_wing":"40","service_id":"test","Mac_Address":"0A1B2C3D4E5F",)"
              R"("AndroidID":"aid","Android_ID":"aid","device_id":"\u8bbe\u5907ID","firend_nums":"50"}'))");
}

TEST_F(Records, Share) {
    // The first item is the picture and becomes its own argument; the second becomes `ShareType`,
    // as text even when it is a number. A list with one item throws before any call.
    PlatformSDK::SendShare(SHARECHANNEL_TYPE::None, 4, {"a.png", "link"});
    PlatformSDK::SendShare(SHARECHANNEL_TYPE::SYSTEM, 5, {"b.png", 7});
    EXPECT_THROW(PlatformSDK::SendShare(SHARECHANNEL_TYPE::QQ, 6, {"c.png"}), IndexOutOfRangeException);
    EXPECT_THAT(java.Take(),
                ElementsAre(R"(BaseSDK.QM_SendShare(1, '{"ShareSn":"4","ShareType":"link"}', 'a.png', ''))",
                            R"(BaseSDK.QM_SendShare(8, '{"ShareSn":"5","ShareType":"7"}', 'b.png', ''))"));
}

TEST_F(Records, EachListRouteSendsItsUsersWhateverTheOtherDirectionIs) {
    const PlatformSDK::UserIds two = std::vector<std::int64_t>{11, 22}, one = std::vector<std::int64_t>{33}, none;
    // Casting from plain integers lets the cases pass values such as 9 that no listed route uses.
    const auto route = [](int send, const auto& sendList, int receive, const auto& receiveList) {
        PlatformSDK::QM_BaseMultiMediaSetServerAudioRoute(ROOM_SEND_ROUTE(send), sendList, ROOM_RECV_ROUTE(receive),
                                                          receiveList);
    };
    // Routes 3 and 4 send their list, with keys numbered from 0, and each direction is judged by
    // itself. Values 0 and 9 are sent as -1. Where a list is not wanted, the cases fix whether
    // null or an empty object goes out.
    const std::tuple<int, PlatformSDK::UserIds, int, PlatformSDK::UserIds, std::string> cases[] = {
        {3, two, 0, none, R"(3, '{"send_key0":"11","send_key1":"22"}', -1, null)"},
        {4, one, 2, one, R"(4, '{"send_key0":"33"}', 2, null)"},
        {1, one, 3, one, R"(1, null, 3, '{"recv_key0":"33"}')"},
        {4, one, 4, one, R"(4, '{"send_key0":"33"}', 4, '{"recv_key0":"33"}')"},
        {2, one, 1, one, "2, null, 1, '{}'"},
        {9, one, 2, one, "-1, '{}', 2, null"},
    };
    for (const auto& [send, sendList, receive, receiveList, expected] : cases) {
        route(send, sendList, receive, receiveList);
        EXPECT_THAT(java.Take(), ElementsAre("BaseSDK.QM_BaseMultiMediaSetServerAudioRoute(" + expected + ")"));
    }
    // A list route without a list throws, although the same absent list is accepted for the
    // receiving route 0 above.
    EXPECT_THROW(route(3, none, 0, none), NullReferenceException);
    EXPECT_THAT(java.Take(), IsEmpty());
}

TEST_F(Records, UploadsAPhotoInTheNextStepAndLogsNoCredentials) {
    struct Storage : ObjectStorage {
        void PutFile(const Account& account, const std::string& bucket, const std::string& name,
                     const std::string& path) override {
            if (bucket == "full")
                throw IOException("Refused " + account.keySecret);
            stored = {account.endpoint, account.keyId, account.keySecret, account.securityToken, bucket, name, path};
        }
        std::vector<std::string> stored;
    } storage;
    const ObjectStorage::Scope scope(storage);
    SceneObject::Create()->AddComponent<Main>();
    Watch(SDKEvents::OnSDKALiYunUpLoadResult, "slot");
    // Outlives the test's body: the fixture puts each watched slot back after the body's locals are gone.
    static SafeAction<bool, const std::string&> callback;
    Watch(callback, "callback");

    AlbumPhotoModel photo{"token", "id", "secret", "remote.png", "local.png", "store.example", "bucket"};
    PlatformSDK::UpLoadPhoto(&photo, callback);
    // Changing the model after the first call must not affect that upload: it is still stored
    // under `bucket`, so its values are taken when the call is made.
    photo.BucketName = "full";
    PlatformSDK::UpLoadPhoto(&photo, {});
    // A missing model is logged and raises neither the slot nor the callback.
    PlatformSDK::UpLoadPhoto(nullptr, callback);
    EXPECT_THAT(storage.stored, IsEmpty());

    frames.Step();
    EXPECT_THAT(storage.stored,
                ElementsAre("https://store.example", "id", "secret", "token", "bucket", "remote.png", "local.png"));
    // The slot is raised before the callback, and the refused upload, which has no callback,
    // raises the slot alone with False.
    EXPECT_THAT(raised, ElementsAre("slot(True|local.png)", "callback(True|local.png)", "slot(False|local.png)"));
    EXPECT_THAT(log.errors, ElementsAre("photoModel is null"));
}

}  // namespace
}  // namespace velk::test
