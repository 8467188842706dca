#pragma once

#include "engine/core/objects/zoe_base_component.h"

namespace velk::ZoEngine::Implement {

class Entity;
class ZoEActorEntity;

/// A part of an entity or an actor.
class ZoEEntityComponent : public ZoEBaseComponent {
public:
    /// The owner when it is an entity; none otherwise.
    Implement::Entity* Entity() const;
    /// The owner when it is an actor; none otherwise.
    ZoEActorEntity* Actor() const;

    /// The entity's object has loaded, and the kept placement, visibility and layer are applied.
    virtual void OnLoadGameObject() {}
};

}  // namespace velk::ZoEngine::Implement
