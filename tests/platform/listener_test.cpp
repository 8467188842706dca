/*
 * Sends the callback messages that the Java side would send to `Singleton_GameSDKListener` and
 * checks what comes out: raised slots, session fields, Java calls and log lines. The fixture
 * creates the listener and the session first, then watches the SDK slots, so each test sees just
 * the raises that it causes itself. Most tests go through `Deliver`, which sends one message,
 * steps one frame and returns the raises as one text; an empty text means that nothing was raised.
 * The session outlives a single message, so later checks in a test may depend on what earlier
 * messages stored.
 */
#include <thread>

#include "app/storage/db_utils.h"
#include "base/io/file.h"
#include "base/json/json.h"
#include "platform/analytics/game_sdk_logger.h"
#include "platform/listener/game_sdk_listener.h"
#include "platform/platform_sdk.h"
#include "runtime/android/named_messages.h"
#include "runtime/system/settings.h"
#include "tests/platform/platform_test.h"
#include "tests/platform/sdk_slots.h"

namespace velk::test {
namespace {

// The member initialisers below run before the constructor's body. Creating the listener already
// starts the SDK, so its init raise comes before the slots are watched, and the closing
// `java.Take()` drops the Java calls made by that start.
class Listener : public PlatformTest {
protected:
    Listener() {
        ForEachSdkSlot([this](auto& slot, const char* name) { Watch(slot, name); });
        java.Take();
    }

    /// Gives the raises that the message caused.
    std::string Deliver(const std::string& callback, const std::string& text) {
        NamedMessages::Send("Singleton_GameSDKListener", callback, text);
        // A sent message is handled in the next frame; without this step the raises would still be
        // missing when they are joined.
        frames.Step();
        return Join(TakeRaised(), " ");
    }

    Ref<GameSDKListener> listener = GameSDKListener::Instance();
    std::shared_ptr<PlatformSDK> session = PlatformSDK::Instance();
};

TEST_F(Listener, EachCallbackRaisesItsSlotWithItsKeysOrTheirDefaults) {
    // `members` is the inside of the message's braces, `arguments` is what the slot gets for it,
    // and `defaults` is what it gets for an empty message.
    struct Case {
        std::string callback, members, slot, arguments, defaults;
    };
    const std::string status = R"("Result":true,"Code":7,"MSG":"m")";
    // The ids stand around the status keys, with `b` before `a` and one as a number, one as text.
    // The expected `[22,11]` shows that message order is kept, status keys are left out and both
    // forms are read.
    const std::string users = R"("b":22,)" + status + R"(,"a":"11")";
    // Some rows put an unfit value under a key that their callback does not read, such as
    // `"Code":"x"`, to show that it does no harm. The failed and success callbacks fix their
    // result whatever the message says. The file length 9007199254740993 is 2^53 + 1, which a
    // double cannot hold, so a detour through floating point would show.
    const Case cases[] = {
        {"OnSDKInitFinish", R"("Result":"TRUE")", "OnSDKInitResult", "True", "False"},
        {"onInitFailed", R"("result":true)", "OnSDKInitResult", "False", "False"},
        {"OnSDKLoginFinish", status, "OnSDKLoginResult", "True", "False"},
        {"onLoginFailed", status, "OnSDKLoginResult", "True", "False"},
        {"onLoginSuccess", R"("Result":"x")", "OnSDKLoginResult", "True", "True"},
        {"OnSDKSwitchLoginFinish", status, "OnSDKSwitchAccountResult", "True", "False"},
        {"OnSDKLogoutFinish", status, "OnSDKlogoutResult", "True", "False"},
        {"OnSDKGetUpdateCDNPathFinish", R"("Result":true,"Code":"x","CDNList":"a,b")", "OnSDKCDNResult", "True|a,b",
         "False|"},
        {"QM_Pay_SuccessCB", "not JSON", "OnSDKPayResult", "True|{not JSON}", "True|"},
        {"QM_Pay_FailureCB", "not JSON", "OnSDKPayResult", "False|{not JSON}", "False|"},
        {"OnSDKGiftExchangeFinish", status, "OnSDKGiftExchangeResult", "True|7", "False|"},
        {"OnSDKShareResult", R"("ShareSn":3,"ChannelType":"wx",)" + status, "OnSDKShareResult", "True|7|3|wx",
         "False|-1|-1|"},
        {"OnSDKGetPraiseStatueFinish", R"("Result":"yes","status":3,"isGetGift":2,"isSubmitImage":1)",
         "OnSDKGetPraiseStatueFinish", "1|2|3", "||"},
        {"OnSDKGetPraiseUrlFinish", "url", "OnSDKGetPraiseUrlFinish", "{url}", ""},
        {"OnSDKSubmitPraiseImageFinish", R"("Result":1,"succ":true)", "OnSDKSubmitPraiseImageFinish", "True", "False"},
        {"OnSDKGetPraiseGiftFinish", R"("Result":1,"succ":true)", "OnSDKGetPraiseGiftFinish", "True", "False"},
        {"OnSDKAIHelpNetworkCheckHost", status + R"(,"NetLog":"l")", "OnSDKSetNetWorkCheckHostAddress", "True|l",
         "False|"},
        {"OnSDKCopyBoard", status, "OnSDKCopyBoardResult", "True|m|7", "False||-1"},
        {"OnSDKRecordMultiMediaFinish",
         status + R"(,"RecordText":"t","RecordFileID":"i","RecordFilePath":"p","Duration":9)", "OnRecordVoiceResult",
         "True|t|i|p|9", "False||||0"},
        {"OnSDKPlayMultiMediaFinish", status, "OnPlayVoiceResult", "True", "False"},
        {"OnSDKEnterChatRoomFinish", status, "OnEnterRoomResult", "True", "False"},
        {"OnSDKExitChatRoomFinish", status, "OnExitRoomResult", "True", "False"},
        {"OnSDKChatRoomUserEntered", users, "OnSDKChatRoomUserEntered", "True|[22,11]", "False|[]"},
        {"OnSDKChatRoomUserExited", users, "OnSDKChatRoomUserExited", "True|[22,11]", "False|[]"},
        {"OnSDKChatRoomTypeChanged", status + R"(,"ChatRoomType":"2")", "OnSDKChatRoomTypeChangedResult", "True|2",
         "False|-1"},
        {"OnSDKChatRoomQualityChanged", R"("Result":true,"Code":"x","ChatWeight":4,"ChatLoss":0.25,"ChatDelay":80)",
         "OnSDKChatRoomQualityChangedResult", "True|4|0.25|80", "False|-1|-1|-1"},
        {"OnSDKChatRoomDisconnected", status, "OnSDKChatRoomDisconnected", "True|7|m", "False|-1|"},
        {"OnSDKChatRoomAudioStarted", users, "OnSDKChatRoomAudioStartedResult", "True|7|m|[22,11]", "False|-1||[]"},
        {"OnSDKChatRoomAudioStopped", users, "OnSDKChatRoomAudioStoppedResult", "True|7|m|[22,11]", "False|-1||[]"},
        {"OnSDKMultiMediaException", status, "OnSDKMultiMediaFailResult", "True|7|m", "False|-1|"},
        {"OnSDKSavePhoto", status, "OnSDKSaveImageResult", "True", "False"},
        {"OnReadVideoSize", status + R"(,"VideoSize":12)", "OnSDKReadVideoSize", "True|12", "False|"},
        {"OnReadVideoTime", status + R"(,"VideoDuration":13)", "OnSDKReadVideoTime", "True|13", "False|"},
        {"OnGetPermissions", status + R"(,"Permission_Code":1002)", "OnPermissionResult", "True|m|1002", "False||-1"},
        {"QMPreDownloadCallBack",
         R"("file_name":"n","MD5":"5","file_length":9007199254740993,"state":2,"current_length":6,"file_uri":"u")",
         "OnSDKPreDownLoadResult", "n|5|9007199254740993|2|6|u", "||9223372036854775807|-1|-9223372036854775808|"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.callback);
        // The braces are added here, which is why the payment rows, whose text is passed on
        // unparsed, expect `{not JSON}`.
        EXPECT_EQ(Deliver(row.callback, "{" + row.members + "}"), row.slot + "(" + row.arguments + ")");
        EXPECT_EQ(Deliver(row.callback, ""), row.slot + "(" + row.defaults + ")");
    }
    EXPECT_EQ(Deliver("onPayCancel", "anything"), "");
    EXPECT_THAT(log.errors, IsEmpty());
    // The recording row stored 9, and its empty message then raised the default 0 without
    // overwriting the session.
    EXPECT_EQ(session->duration, 9) << "a missing key leaves the session alone";
}

TEST_F(Listener, AMalformedAnswerIsLoggedAndRaisesNothing) {
    // Each row breaks in one way: a wrong type, an array or a bare number in place of an object,
    // cut-off text, a fraction or 2147483648 for a 32-bit integer, trailing letters, or an unknown
    // callback.
    const std::pair<const char*, const char*> cases[] = {
        {"OnSDKInitFinish", R"({"Result":1})"},
        {"OnSDKInitFinish", R"({"ServiceID":7,"Code":"x","ChannelID":8,"Result":false})"},
        {"OnSDKLogoutFinish", "[true]"},
        {"OnSDKLoginNoticeFinish", "{"},
        {"OnSDKGetUpdateCDNPathFinish", "3"},
        {"OnSDKShareResult", R"({"ShareSn":3.5})"},
        {"QMPreDownloadCallBack", R"({"state":2147483648})"},
        {"OnSDKAIHelpMessageCountPolling", "12a"},
        {"NoSuchCallback", "{}"},
    };
    for (const auto& [callback, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Deliver(callback, text), "");
        // Emptying the log after each row makes the count of one apply to that row alone.
        EXPECT_THAT(std::exchange(log.errors, {}), SizeIs(1));
    }
    EXPECT_TRUE(listener->InitSuccess);
    // Keys are stored as they are read. The second row fails at `Code`, so the service id 7 before
    // it stays, while the channel id and the false `Result` after it are never reached.
    EXPECT_EQ(session->ServiceId, "7");
    EXPECT_EQ(session->ChannelId, "");
}

TEST_F(Listener, AFailedInitOffersTheWholeAccountMenu) {
    Deliver("OnSDKInitFinish", R"({"Result":true,"IsLogoutEnable":false,"SNID":5,"DeviceGroupID":"d"})");
    EXPECT_FALSE(session->isLogoutEnable);
    EXPECT_EQ(session->SNID + session->DeviceID, "5d");
    Deliver("OnSDKInitFinish", R"({"Result":false,"IsLogoutEnable":false,"IsUserCenterEnable":false})");
    // After a failed init the three flags are true even though the message said false for two of
    // them.
    EXPECT_TRUE(session->isLogoutEnable && session->isUserCenterEnable && session->isSwitchAccountEnable);
    EXPECT_FALSE(listener->InitSuccess);
}

TEST_F(Listener, ALoginFromAnotherThreadArrivesInTheNextFrameAndItsTokenReachesNoLog) {
    GameSDKLogger::SetEnable(true);
    // Joining the thread first proves that the message was sent, so the empty `raised` shows that
    // sending alone runs no handler.
    std::thread([] {
        NamedMessages::Send("Singleton_GameSDKListener", "OnSDKLoginFinish",
                            R"({"Result":true,"UID":42,"UserName":"li","Token":"hush","LoginType":"x","QDUID":"q"})");
    }).join();
    EXPECT_THAT(raised, IsEmpty());

    frames.Step();
    EXPECT_THAT(TakeRaised(), ElementsAre("OnSDKLoginResult(True)"));
    EXPECT_TRUE(listener->LoginSuccess);
    EXPECT_THAT((std::vector{session->Uid, session->UserName, session->Token, session->LoginType, session->qdUid}),
                ElementsAre("42", "li", "hush", "x", "q"));
    EXPECT_THAT(java.Take(),
                ElementsAre(HasSubstr("GameSDKListenterLoginSuccess"), "BaseSDK.QM_QMBaseSDKLoginEvent('42', 'li')"));

    // One message is cut off and the other names an unknown callback. Both log an error, and
    // neither error may quote the text, because it holds the token.
    Deliver("OnSDKLoginFinish", R"({"Token":"hush)");
    Deliver("OnSDKLoginFinnish", R"({"Token":"hush"})");
    EXPECT_THAT(log.infos, testing::AllOf(testing::Contains("QDID:q"), testing::Each(testing::Not(HasSubstr("hush")))));
    EXPECT_THAT(log.errors, testing::AllOf(SizeIs(2), testing::Each(testing::Not(HasSubstr("hush")))));

    // Without `Result` the login counts as failed: the code goes into the log point and the login
    // event carries blank ids, but the session keeps the earlier user id.
    Deliver("OnSDKLoginFinish", R"({"Code":7})");
    EXPECT_EQ(Json::Parse(Sent("QM_LogPoint", 2))["detail"].ToString(), "登录失败错误码：7");
    EXPECT_EQ(java.Take().back(), "BaseSDK.QM_QMBaseSDKLoginEvent('', '')");
    EXPECT_EQ(session->Uid, "42");
}

TEST_F(Listener, DirectCalls) {
    Settings::Set("sdk.service_id", "123");
    listener->onInitSuccess("", "");
    EXPECT_EQ(session->ServiceId, "123");
    // The first argument does not decide the outcome; the list is raised with True.
    listener->OnSDKGetUpdateCDNPathFinish2(5, "a,b");
    listener->GetPathSuccess(Json::Object{{"domainList", "c"}});
    // The missing key throws before anything is raised, so the list below has no entry for this
    // call.
    EXPECT_THROW(listener->GetPathSuccess(Json::Object{}), KeyNotFoundException);
    listener->GetPathFail(1);
    EXPECT_THAT(raised, ElementsAre("OnSDKInitResult(True)", "OnSDKCDNResult(True|a,b)", "OnSDKCDNResult(True|c)",
                                    "OnSDKCDNResult(False|)"));
}

TEST_F(Listener, KeepsCountsCopiesAndDeviceFacts) {
    // Blanks around the number are accepted, and the count is both raised and stored in the global
    // data.
    EXPECT_EQ(Deliver("OnSDKAIHelpMessageCountPolling", " 12 "), "OnSDKAIHelpUnReadMessagePollingResult(12)");
    EXPECT_EQ(DBUtils::GetGlobalDataInt("AiHelpMessageCount"), 12);

    Directory::Create(data.PathOf("Image"));
    const Json pick =
        Json::Object{{"ImageOrVideo", package.Write("a.png", "png")}, {"VideoTbPath", "t"}, {"FunctionType", 3}};
    // The raise names the copy in the data folder, not the picked file in the package.
    EXPECT_EQ(Deliver("OnSDKSelectImageOrVideo", pick.ToJson()),
              "OnSDKSelectImageOrVideo(False|" + data.PathOf("Image/a.png") + "|t|3)");
    EXPECT_EQ(data.Read("Image/a.png"), "png");

    EXPECT_EQ(Deliver("OnSDKScreenProperty", R"({"ScreenWidth":2400,"ScreenHeight":1080})"), "");
    EXPECT_EQ(session->screen_width + "x" + session->screen_height, "2400x1080");
    Deliver("OnRegister", R"({"JPushRegisterationID":"r"})");
    EXPECT_EQ(GameSDK::Rid, "r");
    // Unlike the session's duration, this id is overwritten by an empty message.
    Deliver("OnRegister", "");
    EXPECT_EQ(GameSDK::Rid, "");
}

TEST_F(Listener, QuitsOnlyWhenThePlayerConfirmed) {
    Deliver("OnSDKExitFinish", R"({"Result":false})");
    EXPECT_FALSE(Application::IsQuitting());
    // Quitting raises no slot, and the unreadable code does not hold it back.
    EXPECT_EQ(Deliver("OnSDKExitFinish", R"({"Result":true,"Code":"x"})"), "");
    EXPECT_TRUE(Application::IsQuitting());
}

}  // namespace
}  // namespace velk::test
