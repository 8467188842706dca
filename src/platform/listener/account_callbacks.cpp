/*
 * Takes the SDK's answers about start, login, logout, update addresses, exit and notices, and
 * turns them into session fields, success flags and `SDKEvents`. A typical callback lets
 * `ReadAnswer` or one of its wrappers write straight into the `PlatformSDK` session, sets its
 * flag, and raises its event last, so that handlers find the new state in place. A key that the
 * answer lacks leaves its session field unchanged. An answer that can't be read throws before the
 * event is raised.
 */
#include "app/config/game_config.h"
#include "base/json/json.h"
#include "base/text/format.h"
#include "platform/analytics/game_sdk_logger.h"
#include "platform/listener/answer.h"
#include "platform/listener/game_sdk_listener.h"
#include "platform/platform_sdk.h"
#include "platform/sdk_config.h"
#include "platform/sdk_events.h"
#include "runtime/system/application.h"
#include "runtime/system/console.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

using Key = SDKConfig;

// A failure without a code is logged with -1, the value that `AnswerStatus` starts with.
void ReportLogin(const AnswerStatus& status) {
    if (status.ok)
        GameSDKLogger::LogPoint_ActInfo_UserGameDefine("GameSDKListenterLoginSuccess", "登录SDK成功", "");
    else
        GameSDKLogger::LogPoint_ActInfo_UserGameDefine("GameSDKListenterLoginFailed", "登录SDK失败",
                                                       "登录失败错误码：" + ToText(status.code));
}

}  // namespace

// Also called by `GameSDK::Init` with an answer that has only "Result". That gives success with
// code -1 and leaves the ids and switches in the session alone.
void GameSDKListener::OnSDKInitFinish(const std::string& answer) {
    const auto session = PlatformSDK::Instance();
    const AnswerStatus status =
        ReadResultAndCode(answer, {{Key::JSON_KEY_SERVICE_ID, &session->ServiceId},
                                   {Key::JSON_KEY_CHANNEL_ID, &session->ChannelId},
                                   {Key::JSON_KEY_SNID, &session->SNID},
                                   {Key::JSON_KEY_DEVICE_ID, &session->DeviceID},
                                   {Key::JSON_KEY_IS_USER_CENTER_ENABLE, &session->isUserCenterEnable},
                                   {Key::JSON_KEY_IS_SWITCH_ACCOUNT_ENABLE, &session->isSwitchAccountEnable},
                                   {Key::JSON_KEY_IS_LOGOUT_ENABLE, &session->isLogoutEnable}});
    InitSuccess = status.ok;
    // Success keeps the three switches as the answer or the session had them. A failure turns them
    // all on, even those that the answer has just turned off, which is why this comes after the
    // read.
    if (status.ok)
        PlatformSDK::SetIsUseSDK(true);
    else
        session->isUserCenterEnable = session->isLogoutEnable = session->isSwitchAccountEnable = true;
    SDKEvents::OnSDKInitResult.SafeInvoke(status.ok);
}

// This form of success carries no JSON, so there is nothing to parse. An empty `serverId` falls
// back to the configured service id, and the switches are not touched.
void GameSDKListener::onInitSuccess(const std::string& /*msg*/, const std::string& serverId) {
    InitSuccess = true;
    PlatformSDK::SetIsUseSDK(true);
    PlatformSDK::Instance()->ServiceId = serverId.empty() ? GameConfig::SERVICE_ID() : serverId;
    SDKEvents::OnSDKInitResult.SafeInvoke(true);
}

void GameSDKListener::onInitFailed(const std::string& answer) {
    // The answer's own "Result" decides here too. When it is missing, as in an empty text, `ok`
    // keeps its default and the start counts as failed.
    OnSDKInitFinish(answer);
}

void GameSDKListener::OnSDKLoginFinish(const std::string& answer) {
    const auto session = PlatformSDK::Instance();
    // Declared with the handler type so that it fits the target variant of `AnswerKey`. It runs
    // during the read, and only if the answer has "QDUID".
    const AnswerKey::Handler logChannelAccount = [](const std::string& id) { Log::Info("QDID:" + id); };
    // The id and the name are read twice, into these locals and into the session. The locals hold
    // only what this answer brought: if a failed login has no id, the login event below gets an
    // empty text and not the id of an earlier login.
    std::string uid;
    std::string userName;
    const AnswerStatus status = ReadResultAndCode(answer, {{Key::JSON_KEY_UID, &uid},
                                                           {Key::JSON_KEY_UID, &session->Uid},
                                                           {Key::JSON_KEY_USERNAME, &userName},
                                                           {Key::JSON_KEY_USERNAME, &session->UserName},
                                                           {Key::JSON_KEY_TOKEN, &session->Token},
                                                           {Key::JSON_KEY_LOGINTYPE, &session->LoginType},
                                                           {Key::JSON_KEY_SERVICE_ID, &session->ServiceId},
                                                           {Key::JSON_KEY_CHANNEL_ID, &session->ChannelId},
                                                           {Key::JSON_KEY_SNID, &session->SNID},
                                                           {"QDUID", &session->qdUid},
                                                           {"QDUID", logChannelAccount}});
    LoginSuccess = status.ok;
    ReportLogin(status);
    // Sent for a failed login as well.
    GameSDK::QM_Tongji_LoginEvent(uid, userName);
    SDKEvents::OnSDKLoginResult.SafeInvoke(status.ok);
}

// The call itself means success, so "Result" isn't consulted. Unlike `OnSDKLoginFinish`, this path
// sends neither the log point nor the login event, and it leaves the service, channel and SNID
// fields alone.
void GameSDKListener::onLoginSuccess(const std::string& answer) {
    const auto session = PlatformSDK::Instance();
    LoginSuccess = true;
    ReadAnswer(answer, {{Key::JSON_KEY_UID, &session->Uid},
                        {Key::JSON_KEY_USERNAME, &session->UserName},
                        {Key::JSON_KEY_TOKEN, &session->Token},
                        {Key::JSON_KEY_LOGINTYPE, &session->LoginType},
                        {"QDUID", &session->qdUid}});
    SDKEvents::OnSDKLoginResult.SafeInvoke(true);
}

void GameSDKListener::onLoginFailed(const std::string& answer) {
    // Goes the full way, so the failure is logged with its code and handlers get the result that
    // the answer states.
    OnSDKLoginFinish(answer);
}

void GameSDKListener::OnSDKSwitchLoginFinish(const std::string& answer) {
    const auto session = PlatformSDK::Instance();
    // The values go into the session as they are read, whatever "Result" says, so a handler must
    // go by the flag it is given.
    const AnswerStatus status = ReadResultAndCode(answer, {{Key::JSON_KEY_UID, &session->Uid},
                                                           {Key::JSON_KEY_USERNAME, &session->UserName},
                                                           {Key::JSON_KEY_TOKEN, &session->Token}});
    SwitchSuccess = status.ok;
    SDKEvents::OnSDKSwitchAccountResult.SafeInvoke(status.ok);
}

void GameSDKListener::OnSDKLogoutFinish(const std::string& answer) {
    // A "Code" that is present must be an integer, or the read throws and no event is raised. Its
    // value isn't used.
    LogOutSuccess = ReadResultAndCode(answer).ok;
    SDKEvents::OnSDKlogoutResult.SafeInvoke(LogOutSuccess);
}

void GameSDKListener::OnSDKGetUpdateCDNPathFinish(const std::string& answer) {
    try {
        std::string list;
        const bool ok = ReadResult(answer, {{Key::JSON_KEY_CDNLIST, &list}}).ok;
        // Raised for a refusal too, with an empty list if the answer has none. It stands inside
        // the `try`, so an `Exception` from a handler is also written to the console and thrown
        // on.
        SDKEvents::OnSDKCDNResult.SafeInvoke(ok, list);
    } catch (const Exception& error) {
        WriteToConsole(error.ToString());
        throw;
    }
}

// Takes the list as plain text, without JSON around it. `GameSDK::GetUpdateCDNPath` answers
// through here.
void GameSDKListener::OnSDKGetUpdateCDNPathFinish2(int /*result*/, const std::string& domainList) {
    SDKEvents::OnSDKCDNResult.SafeInvoke(true, domainList);
}

void GameSDKListener::GetPathSuccess(const Json& cdnpath) {
    try {
        SDKEvents::OnSDKCDNResult.SafeInvoke(true, cdnpath["domainList"].ToString());
    } catch (const Exception& error) {
        GameSDKLogger::LogError(error.ToString());
        throw;
    }
}

void GameSDKListener::GetPathFail(int /*code*/) {
    SDKEvents::OnSDKCDNResult.SafeInvoke(false, "");
}

void GameSDKListener::OnSDKExitFinish(const std::string& answer) {
    // A missing or false "Result" keeps the game running.
    if (ReadResult(answer).ok)
        Application::Quit();
}

// Nothing is kept of a notice, but a malformed one is reported like any other answer.
void GameSDKListener::OnSDKLoginNoticeFinish(const std::string& answer) {
    ReadAnswer(answer, {});
}

void GameSDKListener::OnSDKActivityNoticeFinish(const std::string& answer) {
    ReadAnswer(answer, {});
}

}  // namespace velk
