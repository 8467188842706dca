/*
 * Registers the callbacks of callbacks.inc by name, so that messages can reach them, and starts
 * the SDK on creation.
 */
#include "platform/listener/game_sdk_listener.h"

#include "base/reflection/describe.h"
#include "platform/game_sdk.h"

namespace velk {

// clang-format off
#define SDK_CALLBACK(Name) .Method(#Name, &GameSDKListener::Name)
VELK_REGISTER_TYPE(GameSDKListener, "GameSDKListener").Base<Component>()
#include "platform/listener/callbacks.inc"
;
// clang-format on

void GameSDKListener::OnCreate() {
    GameSDK::Init(Name());
}

}  // namespace velk
