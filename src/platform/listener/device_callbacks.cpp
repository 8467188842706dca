/*
 * Turns the SDK's answers on media, permissions, downloads, the screen and push registration into
 * events or stored values. The usual path is to declare locals with starting values, let
 * ReadResult or ReadAnswer write into them through the key and address pairs, then raise one
 * SDKEvents event. A local that the read doesn't write goes out with its starting value. The
 * screen and registration handlers raise no event and leave their result in PlatformSDK and
 * GameSDK.
 */
#include <limits>

#include "app/storage/file_util.h"
#include "platform/listener/answer.h"
#include "platform/listener/game_sdk_listener.h"
#include "platform/platform_sdk.h"
#include "platform/sdk_config.h"
#include "platform/sdk_events.h"

namespace velk {
namespace {

using Key = SDKConfig;

}  // namespace

void GameSDKListener::OnSDKSelectImageOrVideo(const std::string& answer) {
    std::string picked;
    std::string thumbnail;
    int functionType = -1;
    const AnswerStatus status = ReadResult(answer, {{Key::JSON_KEY_IMAGEVIDEO, &picked},
                                                    {Key::JSON_KEY_VIDEO_TB_PATH, &thumbnail},
                                                    {Key::JSON_KEY_FUNCTION_TYPE, &functionType}});
    // Has to follow the read, which fills both arguments. The event carries what CopyFile returns
    // instead of the picked path, while the thumbnail goes out as it was read.
    const std::string copy = FileUtil::CopyFile(picked, functionType);
    SDKEvents::OnSDKSelectImageOrVideo.SafeInvoke(status.ok, copy, thumbnail, functionType);
}

void GameSDKListener::OnSDKSavePhoto(const std::string& answer) {
    SDKEvents::OnSDKSaveImageResult.SafeInvoke(ReadResult(answer).ok);
}

void GameSDKListener::OnReadVideoSize(const std::string& answer) {
    std::string size;
    const bool ok = ReadResult(answer, {{Key::JSON_KEY_VIDEOSIZE, &size}}).ok;
    SDKEvents::OnSDKReadVideoSize.SafeInvoke(ok, size);
}

void GameSDKListener::OnReadVideoTime(const std::string& answer) {
    std::string duration;
    const bool ok = ReadResult(answer, {{Key::JSON_KEY_VIDEODURATION, &duration}}).ok;
    SDKEvents::OnSDKReadVideoTime.SafeInvoke(ok, duration);
}

void GameSDKListener::OnGetPermissions(const std::string& answer) {
    int requestCode = -1;
    const AnswerStatus status = ReadResult(answer, {{Key::JSON_KEY_PERMISSION_RESULTCODE, &requestCode}});
    SDKEvents::OnPermissionResult.SafeInvoke(status.ok, status.message, requestCode);
}

// Takes no answer text: PlatformSDK::UpLoadPhoto calls it directly, before the request's own
// callback.
void GameSDKListener::OnSDKALiYunUpLoad(bool result, const std::string& localPath) {
    SDKEvents::OnSDKALiYunUpLoadResult.SafeInvoke(result, localPath);
}

void GameSDKListener::QMPreDownloadCallBack(const std::string& answer) {
    std::string name;
    std::string md5;
    // The two byte counts start at opposite ends, so a missing one still leaves received below
    // length and can't look like a finished download. Handlers should compare them, because
    // subtracting one extreme from the other overflows.
    std::int64_t length = std::numeric_limits<std::int64_t>::max();
    int state = -1;
    std::int64_t received = std::numeric_limits<std::int64_t>::min();
    std::string address;
    ReadAnswer(answer, {{Key::JSON_KEY_FILENAME, &name},
                        {Key::JSON_KEY_MD5, &md5},
                        {Key::JSON_KEY_FILELENGTH, &length},
                        {Key::JSON_KEY_STATE, &state},
                        {Key::JSON_KEY_CURRENTLENGTH, &received},
                        {Key::JSON_KEY_FILEURL, &address}});
    SDKEvents::OnSDKPreDownLoadResult.SafeInvoke(name, md5, length, state, received, address);
}

void GameSDKListener::OnSDKScreenProperty(const std::string& answer) {
    const auto session = PlatformSDK::Instance();
    // The addresses point into the shared PlatformSDK instance, so the read updates its fields in
    // place. Both are strings, and the size stays text.
    ReadAnswer(answer, {{Key::JSON_KEY_SCREEN_HEIGHT, &session->screen_height},
                        {Key::JSON_KEY_SCREEN_WIDTH, &session->screen_width}});
}

void GameSDKListener::OnRegister(const std::string& answer) {
    std::string id;
    ReadAnswer(answer, {{Key::JSON_KEY_JPUSH_REGISTERATIONID, &id}});
    // Assigned only after the read, so an answer that makes ReadAnswer throw leaves the earlier id
    // in place.
    GameSDK::Rid = std::move(id);
}

void GameSDKListener::OnCommandResult(const std::string& answer) {
    // Nothing is kept, but the answer is still read, so a malformed one throws here as it does in
    // the other handlers.
    ReadAnswer(answer, {});
}

}  // namespace velk
