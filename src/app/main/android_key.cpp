#include "app/main/android_key.h"

#include "platform/game_sdk.h"
#include "runtime/input/input.h"

namespace velk {

void AndroidKey::UpdateKey() {
    if (Input::Of(Key::Escape).wentDown)
        GameSDK::Exitgame();
}

}  // namespace velk
