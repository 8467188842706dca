#include "runtime/audio/audio_source.h"

#include "base/reflection/describe.h"

namespace velk {

VELK_REGISTER_TYPE(AudioSource, "AudioSource").Base<Component>().Field("volume", &AudioSource::volume);

}  // namespace velk
