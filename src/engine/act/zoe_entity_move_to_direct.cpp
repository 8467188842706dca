#include "engine/act/zoe_entity_move_to_direct.h"

#include "engine/core/zoe_time_mgr.h"
#include "engine/entity/entity.h"
#include "engine/entity/zoe_actor_entity.h"

namespace velk::ZoEngine::Implement {

void ZoEEntityMoveToDirect::StartMove(Vector3 startPos, Vector3 endPos, float time) {
    mStartPos = startPos;
    mEndPos = endPos;
    mTime = time;
    mCurTime = 0;
    LifeOver = false;
}

void ZoEEntityMoveToDirect::Update() {
    const ZoEActorEntity* const actor = Actor();
    mCurTime += actor ? actor->DeltaTime() : ZoETimeMgr::DeltaTime();
    // Written so that a time that is no number ends the move.
    if (!(mCurTime <= mTime)) {
        Place(mEndPos);
        LifeOver = true;
        return;
    }
    if (LifeOver || mStartPos == mEndPos)
        return;
    const Vector3 direction = (mEndPos - mStartPos).Normalized();
    const float along = mCurTime / mTime * (mEndPos - mStartPos).Magnitude();
    Place({mStartPos.x + direction.x * along, mStartPos.y, mStartPos.z + direction.z * along});
}

void ZoEEntityMoveToDirect::Place(Vector3 position) {
    // The entity keeps its position and moves its object with it, when it has one.
    if (Implement::Entity* const entity = Entity())
        entity->SetPosition(position);
}

}  // namespace velk::ZoEngine::Implement
