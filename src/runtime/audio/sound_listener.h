#pragma once

#include "runtime/scene/component.h"

namespace velk {

/// Where the sound is heard from. The last one enabled wins; without one the main camera hears, and without that
/// the attributes given to `AudioSystem::SetListenerAttributes`.
class SoundListener final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace velk
