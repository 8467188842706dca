/*
 * Makes the component's transform the audio engine's listener while it is enabled.
 */
#include "runtime/audio/sound_listener.h"

#include "base/reflection/describe.h"
#include "runtime/audio/audio_engine.h"

namespace velk {

VELK_REGISTER_TYPE(SoundListener, "SoundListener").Base<Component>();

void SoundListener::OnEnable() {
    AudioSystemAccess::Engine().listenerTransform = GetTransform();
}

void SoundListener::OnDisable() {
    Ref<Transform>& listener = AudioSystemAccess::Engine().listenerTransform;
    // A listener enabled later may have taken the place, and must keep it.
    if (listener == GetTransform())
        listener = {};
}

}  // namespace velk
