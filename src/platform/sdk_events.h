#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/support/safe_slots.h"

namespace velk {

/// The SDK's answers. Only `GameSDKListener` raises them, on the main thread. A leading bool tells success.
struct SDKEvents {
    using Text = const std::string&;
    /// Good only during the raise: copy it to keep it.
    using UserIds = const std::vector<std::string>&;

    static inline SafeAction<bool> OnSDKInitResult;
    static inline SafeAction<bool> OnSDKLoginResult;
    static inline SafeAction<bool> OnSDKSwitchAccountResult;
    /// (ok, base addresses separated by commas)
    static inline SafeAction<bool, Text> OnSDKCDNResult;
    static inline SafeAction<bool> OnSDKlogoutResult;
    /// (ok, recognised speech, file id, file path, duration)
    static inline SafeAction<bool, Text, Text, Text, int> OnRecordVoiceResult;
    static inline SafeAction<bool> OnPlayVoiceResult;
    /// (ok, code)
    static inline SafeAction<bool, Text> OnSDKGiftExchangeResult;
    /// The number of unread customer-service messages.
    static inline SafeAction<int> OnSDKAIHelpUnReadMessagePollingResult;
    /// (ok, the network check's log)
    static inline SafeAction<bool, Text> OnSDKSetNetWorkCheckHostAddress;
    /// (ok, the picture's local path)
    static inline SafeAction<bool, Text> OnSDKALiYunUpLoadResult;
    /// (ok, message, code)
    static inline SafeAction<bool, Text, int> OnSDKCopyBoardResult;
    /// (ok, the path of our copy, a video's thumbnail path, function type)
    static inline SafeAction<bool, Text, Text, int> OnSDKSelectImageOrVideo;
    static inline SafeAction<bool> OnSDKSaveImageResult;
    static inline SafeAction<bool, Text> OnSDKReadVideoSize;
    static inline SafeAction<bool, Text> OnSDKReadVideoTime;
    /// (ok, message, request code)
    static inline SafeAction<bool, Text, int> OnPermissionResult;
    static inline SafeAction<bool> OnEnterRoomResult;
    static inline SafeAction<bool> OnExitRoomResult;
    static inline SafeAction<bool, UserIds> OnSDKChatRoomUserEntered;
    static inline SafeAction<bool, UserIds> OnSDKChatRoomUserExited;
    /// (ok, an `SDKConfig::RoomType`)
    static inline SafeAction<bool, int> OnSDKChatRoomTypeChangedResult;
    /// (ok, weight, loss, delay)
    static inline SafeAction<bool, int, double, int> OnSDKChatRoomQualityChangedResult;
    /// (ok, code, message), as the next three begin.
    static inline SafeAction<bool, int, Text> OnSDKChatRoomDisconnected;
    static inline SafeAction<bool, int, Text, UserIds> OnSDKChatRoomAudioStartedResult;
    static inline SafeAction<bool, int, Text, UserIds> OnSDKChatRoomAudioStoppedResult;
    static inline SafeAction<bool, int, Text> OnSDKMultiMediaFailResult;
    /// (ok, the SDK's answer as it came)
    static inline SafeAction<bool, Text> OnSDKPayResult;
    /// (ok, code, the share's serial number, channel type); the code 10000 means that it was shared.
    static inline SafeAction<bool, int, int, Text> OnSDKShareResult;
    /// (file name, MD5, file length, state, length so far, file address)
    static inline SafeAction<Text, Text, std::int64_t, int, std::int64_t, Text> OnSDKPreDownLoadResult;
    /// (isSubmitImage, isGetGift, status)
    static inline SafeAction<Text, Text, Text> OnSDKGetPraiseStatueFinish;
    /// The SDK's answer as it came.
    static inline SafeAction<Text> OnSDKGetPraiseUrlFinish;
    static inline SafeAction<bool> OnSDKSubmitPraiseImageFinish;
    static inline SafeAction<bool> OnSDKGetPraiseGiftFinish;
};

}  // namespace velk
