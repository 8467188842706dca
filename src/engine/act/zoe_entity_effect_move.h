#pragma once

#include "engine/entity/components/zoe_entity_component.h"

namespace velk::ZoEngine::Implement {

/// Moves one spawned effect over `Duration` seconds. So far only its time and its switch: the flight itself comes
/// with the act movement components.
class ZoEEntityEffectMove : public ZoEEntityComponent {
public:
    /// Seconds; the entity scales it when its playback speed changes.
    float Duration = 0;

    void Pause() { SetEnable(false); }
    void Restart() { SetEnable(true); }
};

}  // namespace velk::ZoEngine::Implement
