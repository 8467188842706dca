/*
 * Passes the SDK's voice answers on as events: recording, playback, entering and leaving a chat
 * room, its users, quality and audio state. Each handler reads the answer into an AnswerStatus,
 * and into locals where it needs more, then raises one event with the parts that event takes. Only
 * a finished recording also changes PlatformSDK; the other handlers keep nothing between calls.
 */
#include "platform/listener/answer.h"
#include "platform/listener/game_sdk_listener.h"
#include "platform/platform_sdk.h"
#include "platform/sdk_config.h"
#include "platform/sdk_events.h"

// An answer that lists users gives each under a key of its own, whatever its name: they are the status's `others`.
namespace velk {
namespace {

using Key = SDKConfig;

}  // namespace

void GameSDKListener::OnSDKRecordMultiMediaFinish(const std::string& answer) {
    const auto session = PlatformSDK::Instance();
    std::string speech;
    std::string fileId;
    std::string filePath;
    int duration = 0;
    // Each key is listed twice, once for the local that feeds the event and once for the
    // PlatformSDK field that keeps the last recording. Both are written before the event is
    // raised, so a handler may use either. They differ where the read doesn't write a value: the
    // local stays empty or 0, while the field keeps what the previous recording left.
    const AnswerStatus status = ReadResult(answer, {{Key::JSON_KEY_RECORD_TEXT, &speech},
                                                    {Key::JSON_KEY_RECORD_TEXT, &session->text},
                                                    {Key::JSON_KEY_RECORD_FILE_ID, &fileId},
                                                    {Key::JSON_KEY_RECORD_FILE_ID, &session->fileID},
                                                    {Key::JSON_KEY_RECORD_FILE_PATH, &filePath},
                                                    {Key::JSON_KEY_RECORD_FILE_PATH, &session->filePath},
                                                    {Key::JSON_KEY_DURATION, &duration},
                                                    {Key::JSON_KEY_DURATION, &session->duration}});
    SDKEvents::OnRecordVoiceResult.SafeInvoke(status.ok, speech, fileId, filePath, duration);
}

void GameSDKListener::OnSDKPlayMultiMediaFinish(const std::string& answer) {
    // Only the success flag goes on; the event has no place for the code or the message.
    SDKEvents::OnPlayVoiceResult.SafeInvoke(ReadResultAndCode(answer).ok);
}

void GameSDKListener::OnSDKEnterChatRoomFinish(const std::string& answer) {
    SDKEvents::OnEnterRoomResult.SafeInvoke(ReadResultAndCode(answer).ok);
}

void GameSDKListener::OnSDKExitChatRoomFinish(const std::string& answer) {
    SDKEvents::OnExitRoomResult.SafeInvoke(ReadResultAndCode(answer).ok);
}

void GameSDKListener::OnSDKChatRoomUserEntered(const std::string& answer) {
    const AnswerStatus status = ReadResultAndCode(answer);
    // The users go out without code or message, so a failed answer shows only in the first
    // argument.
    SDKEvents::OnSDKChatRoomUserEntered.SafeInvoke(status.ok, status.others);
}

void GameSDKListener::OnSDKChatRoomUserExited(const std::string& answer) {
    const AnswerStatus status = ReadResultAndCode(answer);
    SDKEvents::OnSDKChatRoomUserExited.SafeInvoke(status.ok, status.others);
}

void GameSDKListener::OnSDKChatRoomTypeChanged(const std::string& answer) {
    // Goes out as -1 when the read doesn't write a room type.
    int roomType = -1;
    const bool ok = ReadResultAndCode(answer, {{Key::JSON_KEY_CHAT_ROOM_TYPE, &roomType}}).ok;
    SDKEvents::OnSDKChatRoomTypeChangedResult.SafeInvoke(ok, roomType);
}

void GameSDKListener::OnSDKChatRoomQualityChanged(const std::string& answer) {
    // A loss or delay can't be negative, so -1 lets a handler tell a missing measurement from a
    // real 0.
    int weight = -1;
    double loss = -1;
    int delay = -1;
    const AnswerStatus status = ReadResult(
        answer,
        {{Key::JSON_KEY_CHAT_WEIGHT, &weight}, {Key::JSON_KEY_CHAT_LOSS, &loss}, {Key::JSON_KEY_CHAT_DELAY, &delay}});
    SDKEvents::OnSDKChatRoomQualityChangedResult.SafeInvoke(status.ok, weight, loss, delay);
}

void GameSDKListener::OnSDKChatRoomDisconnected(const std::string& answer) {
    const AnswerStatus status = ReadResultAndCode(answer);
    // Here the code and message matter, since they are all the event has to explain the
    // disconnection.
    SDKEvents::OnSDKChatRoomDisconnected.SafeInvoke(status.ok, status.code, status.message);
}

void GameSDKListener::OnSDKChatRoomAudioStarted(const std::string& answer) {
    const AnswerStatus status = ReadResultAndCode(answer);
    // Takes the users as well as the code and message, so one event serves both for success and
    // for failure.
    SDKEvents::OnSDKChatRoomAudioStartedResult.SafeInvoke(status.ok, status.code, status.message, status.others);
}

void GameSDKListener::OnSDKChatRoomAudioStopped(const std::string& answer) {
    const AnswerStatus status = ReadResultAndCode(answer);
    SDKEvents::OnSDKChatRoomAudioStoppedResult.SafeInvoke(status.ok, status.code, status.message, status.others);
}

void GameSDKListener::OnSDKMultiMediaException(const std::string& answer) {
    const AnswerStatus status = ReadResultAndCode(answer);
    // The flag is passed as it was read, whatever the event's name suggests, so a handler has to
    // look at it.
    SDKEvents::OnSDKMultiMediaFailResult.SafeInvoke(status.ok, status.code, status.message);
}

}  // namespace velk
