/*
 * Works out a straight, level path from the owner's facing and hands it to a ZoEEntityMoveToDirect
 * on the same entity, which does the moving. Pause, Restart and the end are passed on to that
 * mover; while none is held, they leave it alone.
 */
#include "engine/act/components/zoe_act_move.h"

#include "base/math/quaternion.h"
#include "engine/act/act_fields.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/act/zoe_entity_move_to_direct.h"
#include "engine/entity/entity.h"

namespace velk::ZoEngine::Implement {
namespace {

constexpr auto FIELDS =
    ActFields<ZoEActMove>(WireField(4, "Speed", &ZoEActMove::Speed), WireField(5, "MoveTime", &ZoEActMove::MoveTime),
                          WireField(6, "Angle", &ZoEActMove::Angle));

[[maybe_unused]] const bool registered = [] {
    TypeBuilder<ZoEActMove> type("ZoEngine.Implement.ZoEActMove");
    type.Base<ZoEActComponent>();
    DescribeActFields(type, FIELDS);
    return true;
}();

}  // namespace

void ZoEActMove::OnTrigger() {
    Implement::Entity* const entity = GetEntity();
    if (!entity)
        return;
    // A mover already on the entity is taken over, so that two do not drive its position at once.
    mMoveCtrl = entity->GetComponent<ZoEEntityMoveToDirect>();
    if (!mMoveCtrl)
        mMoveCtrl = entity->AddComponent<ZoEEntityMoveToDirect>();
    // Only the yaw is used, so a tilted actor still moves level. Facing 90 with an Angle of -90
    // gives yaw 0, the world's forward; Speed 4 over 0.5 seconds then ends 2 units ahead.
    const float yaw = entity->Rotation().EulerAngles().y + Angle;
    const Vector3 direction = Quaternion::Euler({0, yaw, 0}) * Vector3::Forward();
    const Vector3 start = entity->Position();
    mMoveCtrl->StartMove(start, start + direction * Speed * MoveTime, MoveTime);
}

void ZoEActMove::Pause() {
    if (mMoveCtrl)
        mMoveCtrl->Pause();
}

void ZoEActMove::Restart() {
    if (mMoveCtrl)
        mMoveCtrl->Restart();
}

void ZoEActMove::OnDestroyAct(bool /*isForce*/) {
    if (mMoveCtrl) {
        mMoveCtrl->LifeOver = true;
        // Dropped so that a later Pause or Restart cannot reach a mover that has been told to end.
        mMoveCtrl = nullptr;
    }
    OnDestroy();
}

void ZoEActMove::WriteTo(CodedOutputStream& output) {
    FIELDS.Write(*this, output);
}

void ZoEActMove::MergeFrom(CodedInputStream& input) {
    FIELDS.Merge(*this, input);
}

int ZoEActMove::CalcSerializedSize() {
    return memoizedSerializedSize = FIELDS.Size(*this);
}

}  // namespace velk::ZoEngine::Implement
