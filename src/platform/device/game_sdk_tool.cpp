/*
 * Looks up addresses and hardware facts through `Device`, and restarts or quits the application.
 * `AddressesOf` is the throwing core of the lookups, used by `GameSDKLogger::HostNameToIP` as
 * well; `UrlToIp` wraps it and turns an exception into a logged error and an absent value.
 */
#include "platform/device/game_sdk_tool.h"

#include "base/text/url.h"
#include "platform/analytics/game_sdk_logger.h"
#include "runtime/android/java_bridge.h"
#include "runtime/system/application.h"
#include "runtime/system/device.h"

namespace velk {
namespace {

void RestartThroughAndroid() {
    // Android's flags for a new task (0x10000000) and for clearing the old one (0x8000), combined;
    // the second works only together with the first.
    constexpr int NEW_TASK_AND_CLEAR_TASK = 0x10008000;

    JavaBridge& java = JavaBridge::Current();
    const JavaRef activity = java.CurrentActivity();
    const auto packages = java.Call<JavaRef>(activity, "getPackageManager");
    const auto intent = java.Call<JavaRef>(packages, "getLaunchIntentForPackage", {Application::Identifier});
    java.Call<JavaRef>(intent, "setFlags", {NEW_TASK_AND_CLEAR_TASK});
    java.Call(activity, "startActivity", {intent});
    java.Call(activity, "finish");

    const JavaRef process = java.FindClass("android.os.Process");
    // Must stay last, since nothing after it runs. By then the system has been asked to start the
    // launch activity again, which brings the application back in a new process.
    java.Call(process, "killProcess", {java.Call<int>(process, "myPid")});
}

}  // namespace

std::vector<std::string> GameSDKTool::AddressesOf(std::string_view url) {
    const std::optional<Url> address = Url::Parse(url);
    if (!address)
        throw FormatException("The text is not an absolute address.");
    // Only the host is looked up; the scheme, port and path play no part.
    return Device::Current().Resolve(address->host);
}

OptionalText GameSDKTool::UrlToIp(std::string_view url) {
    try {
        const std::vector<std::string> addresses = AddressesOf(url);
        return addresses.empty() ? "" : addresses.front();
    } catch (const Exception& error) {
        GameSDKLogger::LogError("GameSDKTool.UrlToIp Error => ", error);
        return std::nullopt;
    }
}

std::string GameSDKTool::GetMacAddress() {
    try {
        // The first match in the device's order decides: an "en0" without a hardware address ends
        // the search with an empty text, whatever the later interfaces have.
        for (const NetworkInterface& interface : Device::Current().NetworkInterfaces())
            if (interface.description == "en0" || !interface.hardwareAddress.empty())
                return interface.hardwareAddress;
    } catch (const Exception& error) {
        GameSDKLogger::LogError("GameSDKTool.GetMacAddress Error => ", error);
    }
    return "";
}

void GameSDKTool::RestartOrKillApp() {
    const PlatformKind platform = Device::Current().Platform();
    if (platform == PlatformKind::Android)
        RestartThroughAndroid();
    else if (platform != PlatformKind::Editor)
        Application::Quit();
}

}  // namespace velk
