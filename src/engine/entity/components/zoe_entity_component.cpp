/*
 * Casts the owner at run time on each call, giving null when it is missing or of another type.
 */
#include "engine/entity/components/zoe_entity_component.h"

#include "engine/entity/zoe_actor_entity.h"

namespace velk::ZoEngine::Implement {

Entity* ZoEEntityComponent::Entity() const {
    return dynamic_cast<Implement::Entity*>(Owner());
}

ZoEActorEntity* ZoEEntityComponent::Actor() const {
    return dynamic_cast<ZoEActorEntity*>(Owner());
}

}  // namespace velk::ZoEngine::Implement
