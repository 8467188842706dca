/*
 * Lets effect components refer to their actor without keeping it alive, and end their effect on it
 * if it still exists.
 */
#include "engine/act/components/act_render_effect_end.h"
#include "render/actor/render_effects/e_render_effect.h"

#include "engine/entity/zoe_actor_entity.h"

namespace velk::ZoEngine::Implement {

void EndActorRenderEffect(const std::weak_ptr<ZoEActorEntity>& actor, ERenderEffect effect, bool isForce) {
    // The strong handle keeps the actor alive through both calls below, even if other owners drop
    // it meanwhile.
    const std::shared_ptr<ZoEActorEntity> held = actor.lock();
    if (!held)
        return;
    if (isForce)
        held->SetVisible(false);
    held->StopEffect(effect, EAvatarType::NONE);
}

std::weak_ptr<ZoEActorEntity> RememberActor(ZoEActorEntity* actor) {
    return actor ? actor->SharedActor() : std::weak_ptr<ZoEActorEntity>();
}

}  // namespace velk::ZoEngine::Implement
