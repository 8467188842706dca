/*
 * Launches flying effects as mover components and keeps them in a list, so that the launching
 * component can pause, resume and end them later. The first class works out the two ends from the
 * caster, the targets or the act's target position and shapes the path; the second draws effects
 * onto targets from random sides. A mover's ends, duration and effect are set before its start.
 * When the component is destroyed, its flights end with it.
 */
#include "engine/act/components/zoe_act_projectile_effect.h"

#include "base/random.h"
#include "engine/act/act_fields.h"
#include "engine/act/act_support.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/act/zoe_entity_effect_move.h"
#include "engine/entity/entity.h"
#include "engine/entity/zoe_actor_entity.h"
#include "render/actor/effects/effect_ctrl_base.h"
#include "runtime/scene/transform.h"

namespace velk::ZoEngine::Implement {
namespace {

using Projectile = ZoEActProjectileEffect;
using RandomDir = ZoEActEffectRandomDirToTarget;

// The table serves reading, writing, sizing and the type description alike. A number identifies
// its field in the stored data, so it must be unique and must not be reused for another field.
constexpr auto FIELDS = ActFields<Projectile>(
    WireField(4, "EffectName", &Projectile::EffectName), WireField(5, "CasterBindPoint", &Projectile::CasterBindPoint),
    WireField(6, "CasterOffset", &Projectile::CasterOffset), WireField(7, "ToTarget", &Projectile::ToTarget),
    WireField(8, "IsTraceTarget", &Projectile::IsTraceTarget),
    WireField(9, "TargetBindPoint", &Projectile::TargetBindPoint),
    WireField(10, "DefaultDistance", &Projectile::DefaultDistance),
    WireField(11, "KeepHeight", &Projectile::KeepHeight), WireField(12, "Time", &Projectile::Time),
    WireField(13, "FixedSpeed", &Projectile::FixedSpeed), WireField(14, "Speed", &Projectile::Speed),
    WireField(15, "BezierOffsetRatio", &Projectile::BezierOffsetRatio), WireField(16, "Inverse", &Projectile::Inverse),
    WireField(17, "Layer", &Projectile::Layer), WireField(18, "DestroyDelay", &Projectile::DestroyDelay),
    WireField(19, "TargetOffset", &Projectile::TargetOffset));

constexpr auto RANDOM_FIELDS = ActFields<RandomDir>(
    WireField(4, "EffectName", &RandomDir::EffectName), WireField(5, "TargetAttachNode", &RandomDir::TargetAttachNode),
    WireField(6, "Time", &RandomDir::Time), WireField(7, "Layer", &RandomDir::Layer));

[[maybe_unused]] const bool registered = [] {
    TypeBuilder<Projectile> type("ZoEngine.Implement.ZoEActProjectileEffect");
    type.Base<ZoEActComponent>();
    DescribeActFields(type, FIELDS);
    TypeBuilder<RandomDir> random("ZoEngine.Implement.ZoEActEffectRandomDirToTarget");
    random.Base<ZoEActComponent>();
    DescribeActFields(random, RANDOM_FIELDS);
    return true;
}();

bool Same(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

float TimeScaleOf(const ZoEActorEntity* actor) {
    return actor ? actor->TimeScale() : 0;
}

/// Ends every flight at once: its effect goes, and its entity drops it in its next pass.
void EndFlights(std::vector<std::shared_ptr<ZoEEntityEffectMove>>& movers) {
    for (const auto& mover : movers) {
        mover->OnDestroy();
        mover->LifeOver = true;
    }
    movers.clear();
}

}  // namespace

void ZoEActProjectileEffect::Bend(ZoEEntityEffectMove& mover) const {
    const Vector3 path = mover.EndPos - mover.StartPos;
    const float length = path.Magnitude();
    // At a fixed speed the time follows from the distance: 10 m at Speed 20 takes 0.5 s. A Speed
    // of 0 or less falls back to Time, which also avoids dividing by zero.
    mover.Duration = FixedSpeed && Speed > 0 ? length / Speed : Time;
    // Coinciding ends have no direction to build the axes from, so they get no control point, like
    // a path without an offset.
    if (ActSupport::IsExactlyZero(BezierOffsetRatio) || Same(mover.EndPos, mover.StartPos)) {
        mover.MidPos = Vector3::Zero();
        return;
    }
    const Vector3 along = path.Normalized();
    const Vector3 right = Vector3::Cross(Vector3::Up(), along).Normalized();
    // The offsets scale with the length of the flight. From (0, 0, 0) to (0, 0, 10), right is (1,
    // 0, 0), and a ratio of (0.5, 0.2, 0.5) puts the control point at (5, 2, 5).
    mover.MidPos =
        mover.StartPos +
        (right * BezierOffsetRatio.x + Vector3::Up() * BezierOffsetRatio.y + along * BezierOffsetRatio.z) * length;
}

// Callers set the ends and the duration first, because the move starts here. The mover joins the
// list so that pausing, hiding and destroying reach it.
void ZoEActProjectileEffect::Launch(const std::shared_ptr<ZoEEntityEffectMove>& mover) {
    mover->DestroyDelay = DestroyDelay;
    mover->EffectName = EffectName;
    mover->Layer = Layer;
    mover->StartMove(*EntityAct, TimeScaleOf(GetActor()), false);
    mMoveControllers.push_back(mover);
}

void ZoEActProjectileEffect::OnTrigger() {
    Implement::Entity* const owner = GetEntity();
    if (!owner)
        return;
    const Ref<Transform> casterBind = owner->GetBindPoint(CasterBindPoint);
    Vector3 start = owner->Position();
    // A missing bind point is reported but does not stop the launch: the flight then starts at the
    // owner's position, without CasterOffset.
    if (casterBind)
        start = ActSupport::AnchoredPoint(casterBind->Position(), owner->Orientation(), CasterOffset);
    else
        SetErrorMsg("Caster bindpoint invalid BindPoint = " + CasterBindPoint);

    const auto& targets = EntityAct->TargetList();
    // An empty target list turns a ToTarget effect into a single flight to the act's target
    // position.
    if (!ToTarget || targets.empty()) {
        Vector3 end = EntityAct->TargetPos;
        // Levelled before the ends are swapped, so an inverse flight is level at the caster's
        // height too.
        if (KeepHeight)
            end.y = start.y;
        const auto mover = owner->AddComponent<ZoEEntityEffectMove>();
        mover->StartPos = Inverse ? end : start;
        mover->EndPos = Inverse ? start : end;
        Bend(*mover);
        Launch(mover);
        return;
    }

    const Vector3 actorPos = GetActor() ? GetActor()->Position() : owner->Position();
    for (const auto& target : targets) {
        if (!target || target->GetResStatus() != ResStatus::OK)
            continue;
        const Ref<Transform> targetBind =
            TargetBindPoint.empty() ? Ref<Transform>() : target->GetBindPoint(TargetBindPoint);
        // The fallback direction runs from the actor to the target, not from the bind point: with
        // the actor at (0, 0, 0), the start at (0, 1, 1), the target at (0, 0, 8) and
        // DefaultDistance 5, the end is (0, 1, 6).
        const Vector3 end = targetBind
                                ? ActSupport::AnchoredPoint(targetBind->Position(), target->Orientation(), TargetOffset)
                                : start + (target->Position() - actorPos).Normalized() * DefaultDistance;
        const auto mover = owner->AddComponent<ZoEEntityEffectMove>();
        // Stands for homing flights only; Bend overwrites it for fixed ones, so FixedSpeed and
        // BezierOffsetRatio are not applied to homing.
        mover->Duration = Time;
        if (IsTraceTarget) {
            mover->StartPos = Inverse ? end : start;
            // An inverse flight homes on the caster's bind point. Without a transform to home on,
            // the flight keeps the fixed end worked out above.
            mover->TargetTrans = Inverse ? casterBind : targetBind;
            // A homing flight faces, and first heads for, where its transform is at the launch.
            mover->EndPos = mover->TargetTrans ? mover->TargetTrans->Position() : Inverse ? start : end;
        } else {
            mover->StartPos = Inverse ? end : start;
            mover->EndPos = Inverse ? start : end;
            Bend(*mover);
        }
        Launch(mover);
    }
}

void ZoEActProjectileEffect::Pause() {
    for (const auto& mover : mMoveControllers)
        mover->Pause();
}

void ZoEActProjectileEffect::Restart() {
    for (const auto& mover : mMoveControllers)
        mover->Restart();
}

void ZoEActProjectileEffect::SetFlightsVisible(bool visible) {
    for (const auto& mover : mMoveControllers)
        if (Quarv::EffectCtrlBase* const effect = mover->EffectHandle().EffectSafe())
            effect->SetVisible(visible, Quarv::EffectCtrlBase::Default);
}

void ZoEActProjectileEffect::PreLoad() {
    ActSupport::Preload(EffectName);
}

void ZoEActProjectileEffect::GetResAsset(OrderedSet<std::string>& setRes) {
    ActSupport::AddResource(setRes, EffectName);
}

void ZoEActProjectileEffect::OnDestroyAct(bool isForce) {
    EndFlights(mMoveControllers);
    ZoEActComponent::OnDestroyAct(isForce);
}

void ZoEActProjectileEffect::WriteTo(CodedOutputStream& output) {
    FIELDS.Write(*this, output);
}

void ZoEActProjectileEffect::MergeFrom(CodedInputStream& input) {
    FIELDS.Merge(*this, input);
}

int ZoEActProjectileEffect::CalcSerializedSize() {
    return memoizedSerializedSize = FIELDS.Size(*this);
}

void ZoEActEffectRandomDirToTarget::OnTrigger() {
    const auto& targets = EntityAct->TargetList();
    // There is no fallback to a target position here, unlike in the projectile: an empty list is
    // an error and nothing flies.
    if (targets.empty()) {
        SetErrorMsg("目标列表为空");
        return;
    }
    for (const auto& target : targets) {
        if (!target || target->GetResStatus() != ResStatus::OK)
            continue;
        const Ref<Transform> bind = target->GetBindPoint(TargetAttachNode);
        if (!bind)
            continue;
        const int a = Random::Global().Range(-100, 100);
        const int b = Random::Global().Range(-100, 100);
        // Both draws can be 0, and such a vector has no direction, so Right stands in. Draws of 60
        // and 80 give (0.6, 0, 0.8), which at 5 m starts the flight 3 m along x and 4 m along z
        // from the bind point.
        const Vector3 direction =
            a == 0 && b == 0 ? Vector3::Right() : Vector3(static_cast<float>(a), 0, static_cast<float>(b)).Normalized();
        const auto mover = target->AddComponent<ZoEEntityEffectMove>();
        mover->StartPos = bind->Position() + direction * m_Distance;
        mover->MidPos = Vector3::Zero();
        // The bind point's position at the trigger; no TargetTrans is set here for the flight to
        // follow.
        mover->EndPos = bind->Position();
        mover->Duration = Time;
        mover->EffectName = EffectName;
        mover->Layer = Layer;
        mover->DestroyDelay = 0;
        mover->StartMove(*EntityAct, TimeScaleOf(GetActor()), false);
        m_EffectMoveCtrls.push_back(mover);
    }
}

void ZoEActEffectRandomDirToTarget::Pause() {
    for (const auto& mover : m_EffectMoveCtrls)
        mover->Pause();
}

void ZoEActEffectRandomDirToTarget::Restart() {
    for (const auto& mover : m_EffectMoveCtrls)
        mover->Restart();
}

void ZoEActEffectRandomDirToTarget::PreLoad() {
    ActSupport::Preload(EffectName);
}

void ZoEActEffectRandomDirToTarget::GetResAsset(OrderedSet<std::string>& setRes) {
    ActSupport::AddResource(setRes, EffectName);
}

void ZoEActEffectRandomDirToTarget::OnDestroyAct(bool isForce) {
    EndFlights(m_EffectMoveCtrls);
    ZoEActComponent::OnDestroyAct(isForce);
}

void ZoEActEffectRandomDirToTarget::WriteTo(CodedOutputStream& output) {
    RANDOM_FIELDS.Write(*this, output);
}

void ZoEActEffectRandomDirToTarget::MergeFrom(CodedInputStream& input) {
    RANDOM_FIELDS.Merge(*this, input);
}

int ZoEActEffectRandomDirToTarget::CalcSerializedSize() {
    return memoizedSerializedSize = RANDOM_FIELDS.Size(*this);
}

}  // namespace velk::ZoEngine::Implement
