// What the SDK's Java class answers where there is no Java.
#include <cfloat>

#include "platform/listener/game_sdk_listener.h"
#include "platform/sdk/qmsdk_native_android.h"
#include "runtime/android/java_bridge.h"
#include "runtime/android/named_messages.h"
#include "runtime/system/application.h"
#include "runtime/system/device.h"

namespace velk::QMSDK {
namespace {

/// The requests that a player waits on, and the callback that reads an empty answer as their failure.
constexpr std::pair<std::string_view, const char*> REFUSALS[] = {{"Login", "OnSDKLoginFinish"},
                                                                 {"QM_Pay", "QM_Pay_FailureCB"}};

Value Answer(std::string_view method, const JavaArguments& /*arguments*/) {
    if (method == "QM_GetAndroidRemainMemory")
        return static_cast<float>(Device::Current().FreeSpace(Application::DataFolder));

#define SDK_QUERY(facade, Result, Name, params, args, stub, java) \
    if (method == java)                                           \
        return stub;
#include "platform/sdk/operations.inc"

    for (const auto& [request, callback] : REFUSALS)
        if (method == request)
            NamedMessages::Send(GameSDKListener::OBJECT_NAME, callback, "");
    return {};
}

[[maybe_unused]] const bool IS_INSTALLED =
    (JavaBridge::EmulateOnDesktop(QMSDKNative_Android::CLASS_NAME, &Answer), true);

}  // namespace
}  // namespace velk::QMSDK
