/*
 * Resolves the owner's move proxy afresh on each call and places that actor, so a changed proxy
 * takes effect at the next call; without an owner, placing does nothing.
 */
#include "engine/entity/move/i_zoe_move_component.h"

#include "engine/entity/zoe_actor_entity.h"

namespace velk::ZoEngine::Implement {

std::shared_ptr<ZoEActorEntity> ZoEEntityMoveComponent::MoveProxyActor() const {
    ZoEActorEntity* actor = Actor();
    return actor ? actor->GetMoveProxyActor() : nullptr;
}

void ZoEEntityMoveComponent::SetMovePos(Vector3 pos, bool isDirectSet) {
    const std::shared_ptr<ZoEActorEntity> proxy = MoveProxyActor();
    if (!proxy)
        return;
    if (isDirectSet)
        proxy->DirectSetPos(pos);
    else
        proxy->SetPosition(pos);
}

}  // namespace velk::ZoEngine::Implement
