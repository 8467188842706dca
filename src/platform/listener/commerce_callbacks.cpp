/*
 * Takes the SDK's answers about payment, gift codes, sharing, praise rewards, support messages and
 * the clipboard, and passes them to the game as `SDKEvents`. Some answers go through untouched,
 * while others are first taken apart with the `ReadAnswer` family. Locals hold the defaults that a
 * handler sees when a key is missing. Beyond the events, only the gift result and the unread
 * message count are kept.
 */
#include "app/storage/db_utils.h"
#include "app/support/d.h"
#include "base/text/parse.h"
#include "platform/listener/answer.h"
#include "platform/listener/game_sdk_listener.h"
#include "platform/sdk_config.h"
#include "platform/sdk_events.h"

namespace velk {
namespace {

using Key = SDKConfig;

// The praise answers report success under "succ" and not under "Result". A missing key counts as
// failure.
bool ReadPraiseSuccess(const std::string& answer) {
    bool succeeded = false;
    ReadAnswer(answer, {{"succ", &succeeded}});
    return succeeded;
}

}  // namespace

void GameSDKListener::QM_Pay_SuccessCB(const std::string& answer) {
    // The answer isn't parsed here, so the handler gets the SDK's text as it came.
    SDKEvents::OnSDKPayResult.SafeInvoke(true, answer);
}

void GameSDKListener::QM_Pay_FailureCB(const std::string& answer) {
    SDKEvents::OnSDKPayResult.SafeInvoke(false, answer);
}

void GameSDKListener::OnSDKGiftExchangeFinish(const std::string& answer) {
    std::string code;
    // `ReadResult` and not `ReadResultAndCode`, because "Code" is wanted as text here: a code such
    // as "AB12" would throw if it were read as an integer.
    GiftChangeSuccess = ReadResult(answer, {{Key::JSON_KEY_CODE, &code}}).ok;
    SDKEvents::OnSDKGiftExchangeResult.SafeInvoke(GiftChangeSuccess, code);
}

void GameSDKListener::OnSDKShareResult(const std::string& answer) {
    // Handlers get -1 and an empty channel when the answer names neither.
    int serial = -1;
    std::string channel;
    const AnswerStatus status =
        ReadResultAndCode(answer, {{Key::JSON_KEY_SHARE_SN, &serial}, {Key::JSON_KEY_SHARE_CHANNEL_TYPE, &channel}});
    SDKEvents::OnSDKShareResult.SafeInvoke(status.ok, status.code, serial, channel);
}

void GameSDKListener::OnSDKGetPraiseStatueFinish(const std::string& answer) {
    // All three are passed on as texts, even the two that sound like flags; a missing one stays
    // empty.
    std::string isSubmitImage;
    std::string isGetGift;
    std::string status;
    ReadAnswer(answer, {{"isSubmitImage", &isSubmitImage}, {"isGetGift", &isGetGift}, {"status", &status}});
    SDKEvents::OnSDKGetPraiseStatueFinish.SafeInvoke(isSubmitImage, isGetGift, status);
}

void GameSDKListener::OnSDKGetPraiseUrlFinish(const std::string& answer) {
    SDKEvents::OnSDKGetPraiseUrlFinish.SafeInvoke(answer);
}

void GameSDKListener::OnSDKSubmitPraiseImageFinish(const std::string& answer) {
    SDKEvents::OnSDKSubmitPraiseImageFinish.SafeInvoke(ReadPraiseSuccess(answer));
}

void GameSDKListener::OnSDKGetPraiseGiftFinish(const std::string& answer) {
    SDKEvents::OnSDKGetPraiseGiftFinish.SafeInvoke(ReadPraiseSuccess(answer));
}

void GameSDKListener::OnSDKAIHelpMessageCountPolling(const std::string& answer) {
    // The answer is a bare number such as "3", not a JSON object. Anything else is logged, raises
    // no event and leaves the stored count as it was.
    const std::optional<int> count = TryParse<int>(answer);
    if (!count)
        return D::error("OnSDKAIHelpMessageCountPolling messageCount not int");
    // Stored before the event, so a handler that reads the saved count finds the new one.
    DBUtils::SetGlobalDataInt("AiHelpMessageCount", *count);
    SDKEvents::OnSDKAIHelpUnReadMessagePollingResult.SafeInvoke(*count);
}

void GameSDKListener::OnSDKAIHelpNetworkCheckHost(const std::string& answer) {
    std::string netLog;
    const bool ok = ReadResult(answer, {{Key::JSON_KEY_AIHelp_NetLog, &netLog}}).ok;
    // Raised for failure as well, with whatever log text the answer had.
    SDKEvents::OnSDKSetNetWorkCheckHostAddress.SafeInvoke(ok, netLog);
}

void GameSDKListener::OnSDKCopyBoard(const std::string& answer) {
    const AnswerStatus status = ReadResultAndCode(answer);
    // The message comes before the code here, while the share event has the code second.
    SDKEvents::OnSDKCopyBoardResult.SafeInvoke(status.ok, status.message, status.code);
}

}  // namespace velk
