#pragma once

#include "runtime/scene/component.h"

namespace velk {

/// A sound's settings, which tweens can drive. Nothing is played.
class AudioSource final : public Component {
public:
    float volume = 1;
};

}  // namespace velk
