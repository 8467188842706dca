#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/text/optional_text.h"

namespace velk {

/// The way to the publisher's SDK. What the SDK answers later arrives through `SDKEvents`; a failed Java call throws.
/// Main thread only.
class GameSDK {
public:
    /// The push service's registration id, once it has reported one.
    static inline std::string Rid;

    /// The setting "sdk.app_id".
    static std::string APP_ID();

    static bool IsOpenSDK() { return true; }
    static bool IsOpenQMSDK() { return true; }
    static bool IsOpenJPushSDK() { return true; }

    /// Starts the SDK and reports success inside this call, whatever the SDK says later. Nothing without a name.
    static void Init(const OptionalText& listenerName);
    static void InitCrashReport();
    static void GetInitInfo(bool& state, std::string& json);
    static void SetInitInfo(bool state, std::string json);

    /// Raises `OnSDKCDNResult` inside this call, with the setting "sdk.cdn_list".
    static void GetUpdateCDNPath();

    // The operations that go to the SDK unchanged: the PUBLIC rows of the table.
#define SDK_OPERATION(facade, Result, Name, params, args, stub) SDK_IF_##facade(static Result Name params;)
#include "platform/sdk/operations.inc"

    static void Login();
    static void ShowNotice(int type);
    static void SetRoleInfo(const std::string& json);
    static void SetGameTutorial(const std::string& json);
    /// Switches the SDK's log and the error printing of `GameSDKLogger`.
    static void OpenLog(bool open);
    static void QM_JPushInit();
    static void QM_RequestPermissions_JG();
    static void OpenStoreReview();
    static void SkipStoreReview();
    static void AIHelpStartUnReadMessage();
    static bool CheckAndRequestPermissionsIOS(int type);

    static std::string QM_GetClientIP() { return ""; }
    static std::string GetServiceCode();
    static std::string GetSystemVersion();
    static OptionalText GetAndroid_id();

    static void LogPoint(const std::string& key, const std::string& value, const std::string& json);
    /// `keyValues` holds names and values in turn, of which seven pairs are sent. Never throws: a point that fails,
    /// as one with a repeated name does, is lost.
    static void LogPoint(const std::string& key, const std::string& value, const std::vector<OptionalText>& keyValues);

    /// The store whose number stands in `channelId`; empty for none.
    static std::string GetChannel(std::string_view channelId);
    /// As "2024-03-04-05:06:07", and empty for an empty stamp. See `LocalTimeOfStamp`.
    static std::string GetDateTime(std::string_view timeStamp);

private:
    static inline bool m_InitState = false;
    static inline std::string m_InitResultJson;
    static inline bool showLog = false;
};

}  // namespace velk
