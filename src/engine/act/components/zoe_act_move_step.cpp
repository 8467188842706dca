/*
 * Dashes the actor along a straight line that is settled at the trigger. OnTrigger picks a
 * direction, shortens or refuses the way according to the walkable mesh and deep water, and stores
 * both ends; UpdateAct then moves the actor between them. m_IsStartMove marks a dash under way and
 * decides whether the frames move the actor and whether a break or the end still has a position to
 * report. Position reports and camera switching are for the hero only.
 */
#include "engine/act/components/zoe_act_move_step.h"

#include "app/support/safe_slots.h"
#include "base/math/finite.h"
#include "base/math/scalar.h"
#include "engine/act/act_fields.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/core/engine_delegate.h"
#include "engine/core/geometry/zoe_geometry_utility.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/entity.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "engine/entity/zoe_actor_entity.h"

namespace velk::ZoEngine::Implement {
namespace {

constexpr auto FIELDS = ActFields<ZoEActMoveStep>(
    WireField(4, "MoveTime", &ZoEActMoveStep::MoveTime), WireField(5, "MoveSpeed", &ZoEActMoveStep::MoveSpeed),
    WireField(6, "MotionInvalidRange", &ZoEActMoveStep::MotionInvalidRange),
    WireField(7, "IsLeftMove", &ZoEActMoveStep::IsLeftMove), WireField(8, "IsWriteDir", &ZoEActMoveStep::IsWriteDir),
    WireField(9, "IsReadDir", &ZoEActMoveStep::IsReadDir),
    WireField(10, "IsEnableStartCamera", &ZoEActMoveStep::IsEnableStartCamera),
    WireField(11, "IsEnableEndCamera", &ZoEActMoveStep::IsEnableEndCamera));

[[maybe_unused]] const bool registered = [] {
    TypeBuilder<ZoEActMoveStep> type("ZoEngine.Implement.ZoEActMoveStep");
    type.Base<ZoEActComponent>();
    DescribeActFields(type, FIELDS);
    return true;
}();

bool NearZero(Vector3 v) {
    // The length is compared squared, so the limit stands for a length of 0.01.
    return v.SqrMagnitude() < 0.0001f;
}

}  // namespace

void ZoEActMoveStep::Start() {
    ZoEActComponent::Start();
    m_IsStartMove = false;
    // A direction of an earlier play, perhaps on another actor, must not be dashed along.
    m_TargetDir = Vector3::Zero();
}

bool ZoEActMoveStep::IsHero() const {
    const Implement::Entity* const entity = GetEntity();
    const auto scene = ZoERoot::SceneImp();
    return entity && scene && scene->Hero().get() == entity;
}

void ZoEActMoveStep::ReportPosition() const {
    if (ZoEActorEntity* const actor = GetActor())
        Utils::EventExtension::SafeInvoke(actor->OnClientMagicMove(), actor->Position(), actor->Orientation());
}

void ZoEActMoveStep::EndWithoutDash() {
    // Ends only the component's life. The camera switch made at the trigger is followed by the one
    // in OnDestroyAct.
    LifeOver = true;
    m_IsStartMove = false;
}

void ZoEActMoveStep::OnTrigger() {
    const bool isHero = IsHero();
    // Comes before the checks, so a dash that is refused switches the camera as well.
    if (isHero && EngineDelegateCore::EnableCameraMove)
        EngineDelegateCore::EnableCameraMove(IsEnableStartCamera);
    ZoEActorEntity* const actor = GetActor();
    const auto scene = ZoERoot::SceneImp();
    if (!actor || !scene) {
        EndWithoutDash();
        return;
    }
    m_IsStartMove = true;
    m_InitPos = actor->Position();

    const auto& targets = EntityAct->TargetList();
    // The actor's own facing serves only when the list is empty. If the first target is null or
    // destroyed, the direction stays zero from Start, and the dash is refused below unless
    // IsReadDir brings in another one.
    if (!targets.empty()) {
        // A destroyed target stays readable, but is there no more.
        if (const auto& first = targets.front(); first && first->GetResStatus() != ResStatus::DESTROYED) {
            Vector3 direction = (first->Position() - actor->Position()).Normalized();
            direction.y = 0;
            m_TargetDir = direction;
            // Already close enough to the target, so no dash. A range of 0 or less turns this off.
            // Leaving here also leaves the act's StartTargetDir unwritten.
            if (MotionInvalidRange > 0 &&
                Vector3::Distance(actor->Position(), first->Position()) <= MotionInvalidRange) {
                EndWithoutDash();
                return;
            }
        }
    } else {
        m_TargetDir = actor->Orientation();
    }
    // The order matters: the direction is stored before the sideways turn, so a component that
    // reads it gets the unturned one. With both flags set, the read returns what was just written.
    if (IsWriteDir)
        EntityAct->StartTargetDir = m_TargetDir;
    if (IsReadDir)
        m_TargetDir = EntityAct->StartTargetDir;
    // A quarter turn about the vertical axis: (0, 0, 1) becomes (1, 0, 0).
    if (IsLeftMove)
        m_TargetDir = Vector3::Cross(Vector3::Up(), m_TargetDir).Normalized();
    // Checked before the actor is turned. Past this point it keeps its new facing even if a later
    // check refuses the dash.
    if (NearZero(m_TargetDir) || !scene->IsPositionWalkable(actor, actor->Position(), false)) {
        EndWithoutDash();
        return;
    }

    const Vector3 start = actor->Position();
    actor->SetOrientation(m_TargetDir);
    // Speed 10 over 0.3 seconds asks for 3 units; the ray below can shorten that.
    Vector3 end = start + m_TargetDir * MoveSpeed * MoveTime;
    Vector3 hit, tangent;
    if (scene->HorizontalRaycast(actor, actor->Position(), end, hit, tangent)) {
        // The edge that was hit may lie beyond the wanted end, which then stays; otherwise the
        // dash stops at the edge.
        if (!ZoEGeometryUtility::Inside(end, actor->Position(), hit))
            end = hit;
    } else if (!IsFinite(end) || !scene->IsPositionWalkable(actor, end, false)) {
        // The ray answers only where it meets the edge of the walkable mesh: no answer is an open way, as long as
        // the end lies on the mesh. An end that is no number, or off the mesh, is no point known to be reachable.
        EndWithoutDash();
        return;
    }
    m_TargetPos = end;
    if (actor->IsCanNotSwimEntity()) {
        bool inWater = false, inDeepWater = false;
        // Only the end point is probed, not the way there, and shallow water does not stop the
        // dash.
        actor->CheckInWater(end, inWater, inDeepWater, false);
        if (inDeepWater) {
            EndWithoutDash();
            return;
        }
    }
    if (isHero)
        ReportPosition();
}

void ZoEActMoveStep::UpdateAct() {
    ZoEActComponent::UpdateAct();
    if (!m_IsStartMove || NearZero(m_TargetPos))
        return;
    ZoEActorEntity* const actor = GetActor();
    if (!actor)
        return;
    const bool isHero = IsHero();
    m_MoveTimer += actor->DeltaTime();
    // The position comes from the stored ends and the elapsed time, so frame length does not bend
    // the path: 0.1 of 0.4 seconds is a quarter of the way. A MoveTime of 0 goes straight to the
    // other branch, without a division.
    if (m_MoveTimer < MoveTime) {
        actor->SetPosition(Math::Lerp(m_InitPos, m_TargetPos, Math::Clamp01(m_MoveTimer / MoveTime)));
    } else {
        // The last frame usually overshoots the time, so the exact end is set.
        actor->SetPosition(m_TargetPos);
        m_IsStartMove = false;
        LifeOver = true;
        if (isHero)
            ReportPosition();
    }
    if (isHero) {
        m_SyncTimer += actor->DeltaTime();
        // Spaces out the hero's reports during the dash. The timer restarts at 0 and drops the
        // excess.
        if (m_SyncTimer > MOVE_SYNC_DELTA) {
            m_SyncTimer = 0;
            ReportPosition();
        }
    }
}

void ZoEActMoveStep::OnBreak() {
    // Must come before the flag is cleared. Once it is, an OnDestroyAct that follows does not
    // report again.
    if (m_IsStartMove && IsHero())
        ReportPosition();
    m_IsStartMove = false;
    m_MoveTimer = 0;
    m_SyncTimer = 0;
    LifeOver = true;
}

void ZoEActMoveStep::OnDestroyAct(bool /*isForce*/) {
    const bool isHero = IsHero();
    if (m_IsStartMove && isHero)
        ReportPosition();
    m_IsStartMove = false;
    // The timers are zeroed here and in OnBreak because this class's Start resets only the flag
    // and the direction; a leftover time would let the next dash begin partway.
    m_MoveTimer = 0;
    m_SyncTimer = 0;
    if (isHero && EngineDelegateCore::EnableCameraMove)
        EngineDelegateCore::EnableCameraMove(IsEnableEndCamera);
    OnDestroy();
}

void ZoEActMoveStep::WriteTo(CodedOutputStream& output) {
    FIELDS.Write(*this, output);
}

void ZoEActMoveStep::MergeFrom(CodedInputStream& input) {
    FIELDS.Merge(*this, input);
}

int ZoEActMoveStep::CalcSerializedSize() {
    return memoizedSerializedSize = FIELDS.Size(*this);
}

}  // namespace velk::ZoEngine::Implement
