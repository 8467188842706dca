#pragma once

#include <cstdint>

#include "runtime/scene/component.h"

namespace velk::ZoEGame {

/// Marks the scene object of an actor, so that a touch on it picks the actor.
class ActorObjectID final : public Component {
public:
    std::int64_t ID = 0;
    int ActorType = 0;
};

/// Marks the scene object of a mount; a touch on it picks the actor that owns it.
class MountObjectID final : public Component {
public:
    std::int64_t OwnerID = 0;
};

}  // namespace velk::ZoEGame
