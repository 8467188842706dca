#include "engine/entity/components/zoe_entity_component.h"

#include "engine/entity/entity.h"

namespace velk::ZoEngine::Implement {

Entity* ZoEEntityComponent::Entity() const {
    return dynamic_cast<Implement::Entity*>(Owner());
}

}  // namespace velk::ZoEngine::Implement
