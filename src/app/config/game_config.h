#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velk {

enum class EMemoryType { None, EngineReady, AssemblyFinish, Preload, HideVideo1Model, InitEngine };

/// What "config.txt" and the version reply say, and the addresses of the login service. Main thread only.
struct GameConfig {
    /// The path of "config.txt".
    static std::string CONFIG_FILE();
    /// The service id of a build without the platform SDK: the setting "sdk.service_id".
    static std::string SERVICE_ID();

    /// The login service, with a closing slash.
    static inline std::string SERVER_LIST_HOST;
    /// The version of the packaged resources.
    static inline std::string VERSION_CODE = "1.0.0";
    /// The version that every request names.
    static inline std::string VERSION_PACKAGE = "0";
    /// The version to patch to.
    static inline std::string VERSION_SHOW = "1.0.1";
    /// Where the player gets a new package; empty until the server names a place.
    static inline std::string UpdateUrl;
    /// Whether this is the first run since the installation.
    static inline bool isFirstRun = false;

    static inline std::int64_t AIHELP_LIMIT_PAY_TOTAL = 0;
    static inline std::string AIHELP_MONITOR_HOST;
    static inline bool SET_SDK_LOG = false;

    // Only the game logic reads these.
    static inline std::string SERVER_FOLDER;
    static inline std::string CHANNEL = "test";
    static inline int ZONE = 1;
    static inline bool defLog = false;
    static inline bool SHOW_GM = true;
    static inline bool showFPS = true;
    static inline bool useBackDownLoad = false;
    static inline EMemoryType MEMORY_TEST = EMemoryType::None;
    static inline int CURRENCY_TYPE = 0;
    static inline std::string GAME_NAME = "Velk";
    static inline std::string ConfigBundleName = "config.bundle";
    static inline std::string CDN_URL;
    static inline std::string cdkCallbackUrl;

    /// Applies lines of KEY=VALUE. Comments, unknown keys and lines with a second '=' are skipped; a value that is not
    /// of its key's type throws.
    static void ParseConfig(std::string_view text);
    /// False, and no change, for a reply that reports an error or names no version.
    static bool ParseVersionConfig(std::string_view text);

    /// Arguments go into the addresses as they are, unescaped.
    static std::string GetVersionUrl();
    static std::string GetVersionUrl(std::string_view serviceId);
    static std::string GetLoginUrl(std::string_view uid, std::string_view serviceId);
    static std::string GetRoleList(std::string_view uid, std::string_view serviceId);
    static std::string GetRecommendList(std::string_view uid, std::string_view serviceId);
    static std::string GetARecommendServer(std::string_view uid, std::string_view serviceId);
    static std::string GetServerListUrl(int offset, int pageSize, std::string_view uid, std::string_view serviceId);
    static std::string GetServerMaintenanceInfo(std::string_view serviceId, int serverId, std::string_view uid);
    static std::string GetPay();
    static const std::string& GetServerUrl() { return SERVER_LIST_HOST; }

    static const std::string& GetAIHelpMontiorHost() { return AIHELP_MONITOR_HOST; }
    static bool GetSDKLogState() { return SET_SDK_LOG; }
    static std::int64_t GetAIHelpPayTotal() { return AIHELP_LIMIT_PAY_TOTAL; }
};

}  // namespace velk
