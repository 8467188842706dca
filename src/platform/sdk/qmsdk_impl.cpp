/*
 * Each SDK_OPERATION entry of `operations.inc` becomes a method here that logs its own name and
 * then returns the entry's stub expression.
 */
#include "platform/sdk/qmsdk_impl.h"

#include <cfloat>

#include "platform/analytics/game_sdk_logger.h"
#include "platform/listener/game_sdk_listener.h"
#include "platform/sdk/qmsdk_native_android.h"
#include "runtime/system/device.h"

namespace velk::QMSDK {
namespace {

GameSDKListener& Listener() {
    return *GameSDKListener::Instance();
}

void OpenFilingPage() {
    Device::Current().OpenAddress("https://beian.miit.gov.cn/");
}

void Ignore(const auto&...) {}

}  // namespace

// `args` brings its own parentheses, so `Ignore args` is a call that marks the parameters as used.
// In a void operation the stub must itself be a void expression, since it is returned.
#define SDK_OPERATION(facade, Result, Name, params, args, stub) \
    Result QMSDKImpl::Name params {                             \
        Ignore args;                                            \
        GameSDKLogger::Log(#Name);                              \
        return stub;                                            \
    }
#include "platform/sdk/operations.inc"

}  // namespace velk::QMSDK
