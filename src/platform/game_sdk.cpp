/*
 * Passes the game's calls to one shared SDK object and adds work of its own around some of them,
 * such as log points, session fields and empty texts for absent ones. `Init` fills the
 * `PlatformSDK` session and then calls `GameSDKListener` itself, and `GetUpdateCDNPath` also
 * answers through that listener, so both results reach the game by way of `SDKEvents` before the
 * call returns. The plain pass-through methods are generated from the operations table.
 */
#include "platform/game_sdk.h"

#include "base/immortal.h"
#include "base/text/strings.h"
#include "platform/analytics/game_sdk_logger.h"
#include "platform/listener/game_sdk_listener.h"
#include "platform/platform_sdk.h"
#include "platform/sdk/qmsdk_impl_android.h"
#include "platform/time_stamp.h"
#include "runtime/android/crash_reporter.h"
#include "runtime/system/application.h"
#include "runtime/system/console.h"
#include "runtime/system/log.h"
#include "runtime/system/settings.h"

namespace velk {
namespace {

constexpr std::string_view DEFAULT_CDN_LIST = "https://cdn1.example.com,https://cdn2.example.com";
constexpr int GAME_PROCESS_INITIALISED = 2;
constexpr std::size_t MAX_LOG_POINT_PAIRS = 7;

constexpr std::pair<std::string_view, const char*> STORES[] = {
    {"310143", "quillmoor"}, {"310197", "huawei"}, {"310230", "UC(jiuyou)"}, {"310993", "taptap"},
    {"310013", "oppo"},      {"310139", "vivo"},   {"311128", "bilibili"},   {"310123", "xiaomi"}};

// The object is built at the first call, and the facade's methods all share it.
QMSDK::QMSDKImpl& Sdk() {
    static Immortal<QMSDK::QMSDKImpl_Android> s_QMSDKImpl;
    return *s_QMSDKImpl;
}

// Turns a flat list of names and values into a JSON object. Five entries make two pairs and the
// fifth is dropped; sixteen make eight pairs, of which the first seven are kept. A value may be
// absent, but an absent name throws.
std::string PairsToJson(const std::vector<OptionalText>& keyValues) {
    GameSDKLogger::Fields fields;
    for (std::size_t pair = 0; pair < std::min(keyValues.size() / 2, MAX_LOG_POINT_PAIRS); ++pair)
        fields.Add(Require(keyValues[2 * pair], "The name of a log point's field"), keyValues[2 * pair + 1]);
    // No pairs give an empty text rather than an empty JSON object.
    return fields.empty() ? "" : GameSDKLogger::ToJson(fields);
}

}  // namespace

// Defines one forwarding method for each table row that the `SDK_IF_` macro of its facade lets
// through. The header expands the same table into the declarations, so a changed row changes both
// together.
#define SDK_OPERATION(facade, Result, Name, params, args, stub) \
    SDK_IF_##facade(Result GameSDK::Name params { return Sdk().Name args; })
#include "platform/sdk/operations.inc"

std::string GameSDK::APP_ID() {
    return Settings::Get("sdk.app_id");
}

void GameSDK::Init(const OptionalText& listenerName) {
    if (!listenerName)
        return;
    QM_AIHelpSetSDKAppearanceMode_IOS(0);
    showLog = false;
    Sdk().Init();

    // The ids must be stored before `Tongji_Init`, which is given them from the session. An id
    // that the SDK doesn't have becomes an empty text.
    const auto session = PlatformSDK::Instance();
    session->ServiceId = Sdk().QM_GetServiceId().value_or("");
    session->ChannelId = Sdk().QM_GetChannelId().value_or("");
    Sdk().Tongji_Init(Application::Version, session->ServiceId, session->ChannelId);
    Sdk().QM_Tongji_InitSuccess();

    // These switches are set before the listener runs, because it raises `OnSDKInitResult` at once
    // and handlers may read the session. The answer below holds nothing but "Result", so the ids
    // and switches stored here stay as they are.
    session->isLogoutEnable = true;
    session->isUserCenterEnable = true;
    GameSDKListener::Instance()->OnSDKInitFinish(R"({"Result":true})");
}

void GameSDK::InitCrashReport() {
    CrashReporter& reporter = CrashReporter::Current();
    reporter.SetDebugMode(false);
    reporter.Start(PlatformSDK::crashReport_android_AppID());
    reporter.InstallExceptionHandler();
    GameSDKLogger::LogPoint_ActInfo_BeforeEnterGame("InitCrashReport", "初始化崩溃上报", "");
}

// Hands out the pair that `SetInitInfo` stored last; before that it is false and an empty text.
void GameSDK::GetInitInfo(bool& state, std::string& json) {
    state = m_InitState;
    json = m_InitResultJson;
}

void GameSDK::SetInitInfo(bool state, std::string json) {
    // Both values are stored before the step is reported, so they can be read even if the report
    // throws.
    m_InitState = state;
    m_InitResultJson = std::move(json);
    SendGameProcess(GAME_PROCESS_INITIALISED);
}

void GameSDK::GetUpdateCDNPath() {
    // The listener ignores the 0 and reports success whatever the list holds. The default list
    // serves when the setting is absent.
    GameSDKListener::Instance()->OnSDKGetUpdateCDNPathFinish2(0, Settings::Get("sdk.cdn_list", DEFAULT_CDN_LIST));
}

void GameSDK::Login() {
    // The log point follows the SDK call, so a login that throws here leaves no point behind.
    Sdk().Login();
    GameSDKLogger::LogPoint_ActInfo_UserGameDefine("GameSDKLogin", "点击登录SDK", "");
}

void GameSDK::ShowNotice(int type) {
    Sdk().ShowNotice(type);
    GameSDKLogger::LogPoint_ActInfo_UserGameDefine("GameSDKShowNotice", "游戏内获取SDK的公告", "");
}

void GameSDK::SetRoleInfo(const std::string& json) {
    Log::Info("SetRoleInfo:" + json);
    Sdk().SetRoleInfo(json);
}

void GameSDK::SetGameTutorial(const std::string& json) {
    Log::Info("SetGameTutorial:" + json);
    Sdk().XY_GameTutorial(json);
}

void GameSDK::OpenLog(bool open) {
    Sdk().OpenLog(open);
    GameSDKLogger::SetEnable(open);
}

void GameSDK::QM_JPushInit() {
    Sdk().QM_JPushInit();
    Sdk().QM_SetDebugMode(showLog);
}

void GameSDK::QM_RequestPermissions_JG() {
    Sdk().QM_RequestPermissions();
}

void GameSDK::OpenStoreReview() {
    Sdk().QM_OpenStoreReview();
}

void GameSDK::SkipStoreReview() {
    Sdk().QM_SkipStoreReview();
}

void GameSDK::AIHelpStartUnReadMessage() {
    Sdk().QM_AIHelpStartUnreadMessage();
}

bool GameSDK::CheckAndRequestPermissionsIOS(int type) {
    return Sdk().QM_CheckAndRequestPermissions(type);
}

std::string GameSDK::GetServiceCode() {
    return Sdk().QM_GetServiceCode().value_or("");
}

std::string GameSDK::GetSystemVersion() {
    return Sdk().GetSystemVersion().value_or("");
}

OptionalText GameSDK::GetAndroid_id() {
    return Sdk().QM_GetAndroid_id();
}

// Unlike the overload that takes pairs, this one passes a failure on to the caller after writing
// it to the console.
void GameSDK::LogPoint(const std::string& key, const std::string& value, const std::string& json) {
    try {
        Sdk().LogPoint(key, value, json);
    } catch (...) {
        WriteToConsole(CurrentException()->ToString());
        throw;
    }
}

void GameSDK::LogPoint(const std::string& key, const std::string& value, const std::vector<OptionalText>& keyValues) {
    try {
        // Building the JSON stands inside the `try` as well, so an absent name costs the point and
        // doesn't reach the caller.
        Sdk().LogPoint(key, value, PairsToJson(keyValues));
    } catch (...) {
        GameSDKLogger::LogError(*CurrentException());
    }
}

// The number may stand anywhere in the id: "9310143" contains "310143" and gives the first row's
// store. If an id contains several numbers, the earliest row wins.
std::string GameSDK::GetChannel(std::string_view channelId) {
    for (const auto& [number, store] : STORES)
        if (Contains(channelId, number))
            return store;
    return "";
}

std::string GameSDK::GetDateTime(std::string_view timeStamp) {
    // The empty stamp is dealt with first, so `LocalTimeOfStamp` never gets one from here.
    return timeStamp.empty() ? "" : LocalTimeOfStamp(timeStamp).ToString("yyyy-MM-dd-HH:mm:ss");
}

}  // namespace velk
