#pragma once

#include "runtime/scene/component.h"
#include "runtime/sequencer/marker.h"

namespace velk::ZoEGame {

/// Carries out the game's own markers as a sequence passes them: a jump sets the director's time, a quick-time event
/// goes to the game code, a slow motion sets the sequence's speed, and a camera shake shakes the game's camera.
class TimelineReceiver final : public Component, public NotificationReceiver {
public:
    /// Nothing unless the origin's graph is played by a director.
    void OnNotify(Playable& origin, const Marker& notification, const Ref<Object>& context) override;
};

}  // namespace velk::ZoEGame
