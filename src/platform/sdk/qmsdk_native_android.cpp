/*
 * Calls the static methods of the SDK's Java class by name. Each wrapper builds a `JavaMethod`
 * from the Java name and invokes it with its arguments, which are converted one by one and sent
 * through the bridge to the class that `SdkClass` holds.
 */
#include "platform/sdk/qmsdk_native_android.h"

#include "base/immortal.h"
#include "runtime/android/java_bridge.h"

namespace velk::QMSDK {
namespace {

const JavaRef& SdkClass() {
    // Looked up on the first call and kept for later ones. If the lookup throws, the static stays
    // uninitialised and the next call tries again.
    static Immortal<JavaRef> s_JavaClass(JavaBridge::Current().FindClass(QMSDKNative_Android::CLASS_NAME));
    return *s_JavaClass;
}

template <class Result = void>
struct JavaMethod {
    const char* name;

    Result operator()(const auto&... arguments) const {
        return JavaBridge::Current().Call<Result>(SdkClass(), name, {Value(arguments)...});
    }
};

}  // namespace

// `args` is a parenthesised list, so it becomes the call on the temporary `JavaMethod`.
#define SDK_FORWARDED(facade, Result, Name, params, args, stub, java) \
    Result QMSDKNative_Android::Name params {                         \
        return JavaMethod<Result>{java} args;                         \
    }
#include "platform/sdk/operations.inc"

void QMSDKNative_Android::Init(const std::string& listenerName, const std::string& version) {
    JavaMethod<>{"Init"}(listenerName, version);
}

void QMSDKNative_Android::GiftExchange(const std::string& giftCode, const std::string& deliverURL,
                                       const std::string& extension) {
    // The Java name differs from the C++ one here.
    JavaMethod<>{"GiftCodeExchange"}(giftCode, deliverURL, extension);
}

void QMSDKNative_Android::SavePhoto(const std::string& path, const std::string& destinationFolder) {
    JavaMethod<>{"QM_SavePhoto"}(path, destinationFolder);
}

void QMSDKNative_Android::QM_AddTags(int sequence, const std::string& str) {
    JavaMethod<>{"QM_AddTags"}(sequence, str);
}

}  // namespace velk::QMSDK
