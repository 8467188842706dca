/*
 * Turns settings text and the login service's version reply into the static fields of GameConfig,
 * and builds request addresses from those fields. Settings go through the KEYS table, which ties a
 * name to the field it fills, while the version reply is checked before a field changes. The
 * address builders read SERVER_LIST_HOST at the moment of the call, so the settings have to be
 * parsed first, and an address built earlier doesn't follow a later change.
 */
#include "app/config/game_config.h"

#include <variant>

#include "app/main/main.h"
#include "base/json/json.h"
#include "base/text/format.h"
#include "base/text/strings.h"
#include "platform/analytics/game_sdk_logger.h"
#include "platform/platform_sdk.h"
#include "runtime/system/application.h"
#include "runtime/system/settings.h"

namespace velk {
namespace {

constexpr std::string_view BLANKS = " \n\t\r";

// The variant lists the field types that a setting can fill; a field of another type needs a new
// alternative here, and Assign must be able to read it.
struct ConfigKey {
    std::string_view name;
    std::variant<std::string*, bool*, int*, std::int64_t*, EMemoryType*> field;
};

// Names must be in capitals, because ParseConfig raises the file's key to upper case before it
// compares. A name may stand twice to fill two fields: one GM line sets both SHOW_GM and showFPS.
constexpr ConfigKey KEYS[] = {
    {"CHANNEL", &GameConfig::CHANNEL},
    {"ZONE", &GameConfig::ZONE},
    {"SERVER_FOLDER", &GameConfig::SERVER_FOLDER},
    {"VERSION_CODE", &GameConfig::VERSION_CODE},
    {"VERSION_CODE", &GameConfig::VERSION_PACKAGE},
    {"DEF_LOG", &GameConfig::defLog},
    {"GM", &GameConfig::SHOW_GM},
    {"GM", &GameConfig::showFPS},
    {"SERVER_LIST_HOST", &GameConfig::SERVER_LIST_HOST},
    {"USEBACKDOWNLOAD", &GameConfig::useBackDownLoad},
    {"MEMORY_TEST", &GameConfig::MEMORY_TEST},
    {"AIHELP_LIMIT_PAY_TOTAL", &GameConfig::AIHELP_LIMIT_PAY_TOTAL},
    {"CURRENCY", &GameConfig::CURRENCY_TYPE},
    {"AIHELP_MONITOR_HOST", &GameConfig::AIHELP_MONITOR_HOST},
    {"PLATFORMPATH", &Main::platformName},
    {"SET_SDK_LOG", &GameConfig::SET_SDK_LOG},
};

template <class T>
void Assign(T& field, std::string_view text) {
    // An enum is read as its number, so "3" gives EMemoryType::Preload, and reordering the
    // enumerators changes what existing files mean.
    if constexpr (std::is_same_v<T, std::string>)
        field = text;
    else if constexpr (std::is_enum_v<T>)
        field = static_cast<T>(Parse<int>(text));
    else
        field = Parse<T>(text);
}

bool ReportsError(const Json& reply) {
    // A reply without "ret" reports no error. A "ret" that can't be read as a number falls back to
    // 1 and counts as an error, while 0 and negative numbers pass.
    const Json* ret = reply.Find("ret");
    return ret && TryParse<int>(ret->ToString()).value_or(1) > 0;
}

// Patterns must number the service id {1} and the uid {2}, the reverse of the parameter order
// here. Both are string views, so a swap compiles unnoticed.
std::string AccountUrl(const char* pattern, std::string_view uid, std::string_view serviceId) {
    return Format(pattern, GameConfig::SERVER_LIST_HOST, serviceId, uid, GameConfig::VERSION_PACKAGE);
}

}  // namespace

std::string GameConfig::CONFIG_FILE() {
    return Application::PackageFolder + "/config.txt";
}

std::string GameConfig::SERVICE_ID() {
    return Settings::Get("sdk.service_id", "1000000000000000000");
}

// Lines take effect one after the other: the later of two lines with the same key wins, and when a
// value throws, the lines before it stay applied.
void GameConfig::ParseConfig(std::string_view text) {
    for (const std::string& line : Split(text, "\n")) {
        // Trimming first removes the '\r' of a Windows line end and brings an indented '#' to the
        // front, where the check below looks for it.
        const std::vector<std::string> parts = Split(Trim(line, BLANKS), "=");
        if (parts.size() != 2 || parts[0].starts_with('#'))
            continue;
        const std::string name = ToUpper(Trim(parts[0]));
        // The search goes on after a match, which the doubled names in KEYS rely on.
        for (const ConfigKey& key : KEYS)
            if (key.name == name)
                std::visit([&](auto* field) { Assign(*field, Trim(parts[1], BLANKS)); }, key.field);
    }
}

bool GameConfig::ParseVersionConfig(std::string_view text) {
    Json reply;
    try {
        reply = Json::Parse(text);
    } catch (const FormatException&) {
        GameSDKLogger::LogPoint_ActInfo_BeforeEnterGame("ParseVersionConfigError", "服务器版本Json解析错误",
                                                        "服务器版本Json解析错误");
        return false;
    }
    // A JSON null counts as a missing version. These checks must stay ahead of the assignments, or
    // a refused reply would leave its traces in the fields.
    const Json* version = reply.Find("version");
    if (ReportsError(reply) || !version || version->IsNull())
        return false;

    VERSION_SHOW = version->ToString();
    // Without "updateUrl" in the reply, the address from an earlier reply stays.
    if (const Json* updateUrl = reply.Find("updateUrl"))
        UpdateUrl = updateUrl->ToString();
    GameSDKLogger::LogPoint_ActInfo_BeforeEnterGame("ParseVersionConfig", "获取服务器版本信息",
                                                    "获取服务器版本信息:" + VERSION_SHOW);
    return true;
}

std::string GameConfig::GetVersionUrl() {
    // With the platform SDK in use its own service id goes into the request, otherwise the one
    // from the settings.
    return GetVersionUrl(PlatformSDK::isUseSDK() ? PlatformSDK::Instance()->ServiceId : SERVICE_ID());
}

std::string GameConfig::GetVersionUrl(std::string_view serviceId) {
    return Format("{0}getVersion?serviceId={1}&version={2}", SERVER_LIST_HOST, serviceId, VERSION_PACKAGE);
}

std::string GameConfig::GetLoginUrl(std::string_view uid, std::string_view serviceId) {
    return AccountUrl("{0}login?serviceId={1}&uid={2}&version={3}", uid, serviceId);
}

std::string GameConfig::GetRoleList(std::string_view uid, std::string_view serviceId) {
    return AccountUrl("{0}roleList?serviceId={1}&uid={2}&version={3}", uid, serviceId);
}

std::string GameConfig::GetRecommendList(std::string_view uid, std::string_view serviceId) {
    return AccountUrl("{0}recommendServerList?serviceId={1}&uid={2}&version={3}", uid, serviceId);
}

std::string GameConfig::GetARecommendServer(std::string_view uid, std::string_view serviceId) {
    return AccountUrl("{0}getARecommendServer?serviceId={1}&uid={2}&version={3}", uid, serviceId);
}

std::string GameConfig::GetServerListUrl(int offset, int pageSize, std::string_view uid, std::string_view serviceId) {
    return Format("{0}selectServerList?serviceId={1}&offset={2}&pageSize={3}&uid={4}&version={5}", SERVER_LIST_HOST,
                  serviceId, offset, pageSize, uid, VERSION_PACKAGE);
}

std::string GameConfig::GetServerMaintenanceInfo(std::string_view serviceId, int serverId, std::string_view uid) {
    return Format("{0}serverMaintenanceInfo?serviceId={1}&serverId={2}&uid={3}&clientIp={4}", SERVER_LIST_HOST,
                  serviceId, serverId, uid, "");
}

std::string GameConfig::GetPay() {
    return Format("{0}pay", SERVER_LIST_HOST);
}

}  // namespace velk
