#include "engine/act/zoe_entity_follow_transform.h"

#include "engine/core/zoe_time_mgr.h"
#include "engine/entity/entity.h"
#include "runtime/scene/transform.h"

namespace velk::ZoEngine::Implement {

void ZoEEntityFollowTransform::Update() {
    curTime += ZoETimeMgr::DeltaTime();
    // Written so that a limit that is no number ends it.
    if (!(curTime <= MaxTime)) {
        LifeOver = true;
        return;
    }
    Implement::Entity* const entity = Entity();
    if (!Target || !entity)
        return;
    entity->SetPosition(Target->Position());
    entity->SetRotation(Target->Rotation());
}

void ZoEEntityFollowTransform::OnDestroy() {
    SetEnable(false);
    Target = {};
}

}  // namespace velk::ZoEngine::Implement
