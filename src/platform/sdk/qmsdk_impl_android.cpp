/*
 * Carries the SDK's operations out on the device. The forwarded ones go straight to the method of
 * the same name in `QMSDKNative_Android`; those written out below change the arguments first, do
 * nothing, or work on the Android window through the bridge.
 */
#include "platform/sdk/qmsdk_impl_android.h"

#include "app/config/game_config.h"
#include "app/main/main.h"
#include "platform/listener/game_sdk_listener.h"
#include "platform/sdk/qmsdk_native_android.h"
#include "runtime/android/java_bridge.h"
#include "runtime/system/application.h"

namespace velk::QMSDK {

#define SDK_FORWARDED(facade, Result, Name, params, args, stub, java) \
    Result QMSDKImpl_Android::Name params {                           \
        return QMSDKNative_Android::Name args;                        \
    }
#include "platform/sdk/operations.inc"

void QMSDKImpl_Android::Init() {
    // Set first, so that the global and the version handed to Java are one value.
    Main::currenrVersion = GameConfig::VERSION_CODE;
    QMSDKNative_Android::Init(GameSDKListener::OBJECT_NAME, Main::currenrVersion);
}

void QMSDKImpl_Android::GiftExchange(const std::string& giftCode, const std::string& /*deliverURL*/,
                                     const std::string& /*extension*/) {
    // The caller's URL and extension are not passed on, but the Java method still takes three
    // texts.
    QMSDKNative_Android::GiftExchange(giftCode, "", "");
}

void QMSDKImpl_Android::SavePhoto(const std::string& path) {
    QMSDKNative_Android::SavePhoto(path, CameraFolder());
}

// The device adds no tags; `QM_SetTags` replaces them.
void QMSDKImpl_Android::QM_AddTags(int /*sequence*/, const std::string& /*str*/) {}

void QMSDKImpl_Android::SetApplicationBrightnessTo(float Brightness) {
    // Android lets only the UI thread change a window. `Brightness` is captured by value because
    // the lambda may run after this call has returned.
    JavaBridge::Current().RunOnUiThread([Brightness](const JavaRef& activity) {
        JavaBridge& java = JavaBridge::Current();
        const auto window = java.Call<JavaRef>(activity, "getWindow");
        const auto attributes = java.Call<JavaRef>(window, "getAttributes");
        java.SetFloatField(Require(attributes, "The window's attributes"), "screenBrightness", Brightness);
        // Writing the field changes just the attributes object; the window takes the brightness up
        // through this call.
        java.Call(window, "setAttributes", {attributes});
    });
}

std::string CameraFolder() {
    // The first "Android" in the path decides: "/storage/emulated/0/Android/data/app" is cut to
    // "/storage/emulated/0/".
    const std::size_t cut = Application::DataFolder.find("Android");
    if (cut == std::string::npos)
        throw ArgumentOutOfRangeException("The data folder is not on Android storage, so there is no camera folder.");
    return Application::DataFolder.substr(0, cut) + "/DCIM/Camera";
}

}  // namespace velk::QMSDK
