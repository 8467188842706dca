/*
 * Spawns a named effect when the component triggers and steers it until the component ends. The
 * trigger takes either the attached or the placed path, and both create effects through Spawn,
 * which collects the handles in one list. Speed changes, hiding, mount changes, the per-frame
 * update and the end then walk that list, skipping handles whose effect is gone. The placed path
 * also remembers a bind point, without which the per-frame update moves nothing. The trigger sets
 * the final scale before either path runs, because the spawns read it.
 */
#include "engine/act/components/zoe_act_actor_effect.h"

#include "base/math/shapes.h"
#include "camera/zoe_camera.h"
#include "engine/act/act_fields.h"
#include "engine/act/act_support.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/core/geometry/zoe_geometry_utility.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/entity.h"
#include "engine/entity/zoe_actor_entity.h"
#include "render/actor/effects/effect_ctrl_base.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/physics.h"
#include "runtime/scene/transform.h"

namespace velk::ZoEngine::Implement {
namespace {

using Effect = ZoEActActorEffect;

// One table drives the type description as well as writing, merging and sizing, so a field added
// here reaches all of them. The numbers identify the fields in stored records: renumbering one
// makes existing records read wrongly.
constexpr auto FIELDS = ActFields<Effect>(
    WireField(4, "EffectName", &Effect::EffectName), WireField(5, "BindPoint", &Effect::BindPoint),
    WireField(6, "IsLookAtTarget", &Effect::IsLookAtTarget), WireField(7, "AttachToActor", &Effect::AttachToActor),
    WireField(8, "KeepPosition", &Effect::KeepPosition), WireField(9, "FollowRotation", &Effect::FollowRotation),
    WireField(10, "IsTargetActor", &Effect::IsTargetActor), WireField(11, "Scale", &Effect::Scale),
    WireField(12, "Offset", &Effect::Offset), WireField(13, "LocalOffset", &Effect::LocalOffset),
    WireField(14, "LocalRotate", &Effect::LocalRotate), WireField(15, "Layer", &Effect::Layer),
    WireField(16, "EffectType", &Effect::EffectType), WireField(17, "Isimport", &Effect::Isimport),
    WireField(18, "IsLookAtMaster", &Effect::IsLookAtMaster), WireField(19, "Speed", &Effect::Speed));

// Describes the type during static initialization. The bool exists just so that the lambda runs,
// hence the maybe_unused.
[[maybe_unused]] const bool registered = [] {
    TypeBuilder<Effect> type("ZoEngine.Implement.ZoEActActorEffect");
    type.Base<ZoEActComponent>();
    DescribeActFields(type, FIELDS);
    return true;
}();

// Measured from the source entity, not from the point aimed at.
constexpr float HIT_RAY_LENGTH = 100;

// Null counts as not loaded, so the target loops can pass list entries straight in.
bool IsLoaded(const std::shared_ptr<Implement::Entity>& entity) {
    return entity && entity->GetResStatus() == ResStatus::OK;
}

}  // namespace

// The act and its name may both be null; an empty string then lets the error messages still be
// built.
std::string ZoEActActorEffect::ActName() const {
    return EntityAct && EntityAct->ActName ? *EntityAct->ActName : std::string();
}

// A factor of 0 or less counts as 1, so it cannot shrink the effect to nothing or mirror it. Needs
// an act, as it reads EntityAct unchecked.
float ZoEActActorEffect::HitScale() const {
    return EntityAct->IsHitPerformance && EntityAct->HitEffectScale > 0 ? EntityAct->HitEffectScale : 1;
}

std::uint32_t ZoEActActorEffect::PlacedFlag() const {
    return Isimport ? std::uint32_t{Quarv::EffectCtrlBase::Important} : 0;
}

// Without FollowRotation the act chooses the flag for this particular entity, so the result can
// differ from target to target.
std::uint32_t ZoEActActorEffect::AttachedFlag(const std::shared_ptr<IEntity>& entity) const {
    if (FollowRotation)
        return PlacedFlag();
    return ZoEEntityAct::GetEffectFlag(entity, true, Isimport);
}

// Adds exactly one handle per call. The owner forms rely on this: straight after spawning they
// take the last handle as the effect to turn.
void ZoEActActorEffect::Spawn(const std::shared_ptr<IEntity>& entity, std::uint32_t flag, Vector3 pos, Quaternion rot,
                              float scale, const Ref<Transform>& parent) {
    m_EffectHandles.push_back(
        EntityAct->AddEffect(entity, EffectName, flag, 15, Layer, pos, rot, {scale, scale, scale}, parent, 1, -1, {}));
}

// With the source at (0, 0, 0) and curPos at (0, 0, 5), the direction is (0, 0, 1); a collider
// surface at z = 4 gives (0, 0, 4). The ray does not stop at curPos, so a surface at z = 6 gives
// (0, 0, 6).
Vector3 ZoEActActorEffect::CalcHitPoint(const Implement::Entity& sourceEntity, const Implement::Entity& entity,
                                        Vector3 curPos) {
    const Vector3 origin = sourceEntity.Position();
    const Vector3 direction = (curPos - origin).Normalized();
    // When the point coincides with the source there is no direction to cast along.
    if (ZoEGeometryUtility::EqualsPos(direction, Vector3::Zero(), 0.01f))
        return curPos;
    const Ref<Collider> collider = entity.TryGetEngineComponent<Collider>();
    RaycastHit hit;
    // The ray is put to this entity's own collider, so other objects in between do not intercept
    // it.
    if (collider && collider->Raycast(Ray(origin, direction), hit, HIT_RAY_LENGTH))
        return hit.point;
    return curPos;
}

// Refuses just one case: EffectType 2 on an actor without a mount. An owner that is no actor
// passes.
bool ZoEActActorEffect::CheckSpecialTrigger() {
    const ZoEActorEntity* const actor = GetActor();
    return !(actor && EffectType == 2 && !actor->HasMount());
}

void ZoEActActorEffect::OnTrigger() {
    Implement::Entity* const owner = GetEntity();
    // An owner that is still loading gets no effect, and nothing here tries again later.
    if (!owner || owner->GetResStatus() != ResStatus::OK)
        return;
    // Must precede the two start methods, which read it. Scale 2 with a model size of 1.5 gives 3.
    mEffectScale = Scale * EntityAct->AutoModelSize;
    if (AttachToActor)
        StartAttachToActor(*owner);
    else
        StartNotAttachToActor(*owner);

    ZoEActorEntity* const actor = GetActor();
    // Comes after the spawns because Reparent works on the handles they created. It moves the
    // effects of a riding hero or human from the rider to the same-named bind point on the mount.
    if (actor && (actor->ActorType() == EActorType::HERO || actor->ActorType() == EActorType::HUMAN) &&
        (EffectType == 2 || EffectType == 3) && actor->HasMount())
        if (const auto mount = actor->GetMoveProxyActor())
            Reparent(mount->GetBindPoint(BindPoint));
    // New effects do not know the act's speed yet, so it is pushed to them once here instead of
    // waiting for the next change.
    OnActSpeedChanged();
}

// Chooses between three forms: the target position when there are no targets, the bind point of
// each target, or the bind point of the owner. Just the last one applies the hit factor and
// IsLookAtTarget.
void ZoEActActorEffect::StartAttachToActor(Implement::Entity& owner) {
    const auto& targets = EntityAct->TargetList();
    const Quaternion localRotation = Quaternion::Euler(LocalRotate);
    if (IsTargetActor && targets.empty()) {
        // There is no transform to attach to, so this is a world position without a parent. With
        // TargetPos (10, 0, 0), Offset (0, 1, 0), LocalOffset (0, 0, 2) and an owner whose
        // rotation turns z into x, the result is (12, 1, 0).
        const Vector3 pos = Offset + owner.Rotation() * LocalOffset + EntityAct->TargetPos;
        Spawn(ActSupport::Shared(&owner), PlacedFlag(), pos, localRotation, mEffectScale, {});
        return;
    }
    if (IsTargetActor) {
        for (const auto& target : targets) {
            if (!IsLoaded(target) || !dynamic_cast<ZoEActorEntity*>(target.get()))
                continue;
            const Ref<Transform> bind = target->GetBindPoint(BindPoint);
            // A missing bind point ends the whole loop: targets already handled keep their
            // effects, later ones get none.
            if (!bind) {
                SetErrorMsg(ActName() + " : can not find BindPoint Name:   " + BindPoint + "!");
                return;
            }
            // An attached effect is placed in its parent's space. LocalOffset already is in that
            // space, but a hit point is a world position and has to be converted.
            Vector3 local = LocalOffset;
            if (EntityAct->IsHitPerformance)
                local = bind->InverseTransformPoint(CalcHitPoint(owner, *target, bind->Position() + LocalOffset));
            Spawn(target, AttachedFlag(target), local, localRotation, mEffectScale, bind);
        }
        return;
    }

    if (!dynamic_cast<ZoEActorEntity*>(&owner))
        return;
    const Ref<Transform> bind = owner.GetBindPoint(BindPoint);
    if (!bind) {
        SetErrorMsg(ActName() + " : can not find BindPoint Name:   " + BindPoint + "!");
        return;
    }
    const std::shared_ptr<IEntity> shared = ActSupport::Shared(&owner);
    Vector3 local = LocalOffset;
    // The roles are swapped compared with the target form: here the first target is the source and
    // the owner is the one hit.
    if (!targets.empty() && IsLoaded(targets.front()) && EntityAct->IsHitPerformance)
        local = bind->InverseTransformPoint(CalcHitPoint(*targets.front(), owner, LocalOffset + bind->Position()));
    Spawn(shared, AttachedFlag(shared), local, localRotation, mEffectScale * HitScale(), bind);
    if (!IsLookAtTarget)
        return;

    Vector3 direction;
    // The first loaded target that stands elsewhere decides the direction. TargetPos is consulted
    // just when the list is empty, not when its entries are all unsuitable.
    if (!targets.empty()) {
        for (const auto& target : targets)
            if (IsLoaded(target) && !(target->Position() == owner.Position())) {
                direction = target->Position() - owner.Position();
                break;
            }
    } else if (!ActSupport::IsExactlyZero(EntityAct->TargetPos)) {
        direction = EntityAct->TargetPos - owner.Position();
    }
    // Zero means that nothing suitable was found, and it has no look rotation; the effect keeps
    // the rotation it was spawned with.
    if (direction == Vector3::Zero())
        return;
    if (Quarv::EffectCtrlBase* const effect = m_EffectHandles.back().EffectSafe()) {
        Quarv::LodCommonTransformParam placement = effect->GetTransformParams();
        // The rotation is relative to the bind point, so the bind point's own world rotation is
        // cancelled first. With the bind point at yaw 30 and the target at yaw 90, the local yaw
        // is 60. This replaces LocalRotate.
        placement.rotation = bind->Rotation().Inverse() * Quaternion::LookRotation(direction);
        effect->UpdateTransformParams(placement);
    }
}

// Has the same three forms as StartAttachToActor, but spawns with world positions and rotations
// and no parent. Except at the target position, it records the bind point that UpdateAct follows.
void ZoEActActorEffect::StartNotAttachToActor(Implement::Entity& owner) {
    // The camera serves as a precondition: without one nothing is spawned, though its values are
    // not used below.
    const auto camera = ZoERoot::ZoECameraImp();
    if (!camera || !camera->GetCamera()) {
        SetErrorMsg(ActName() + " :can not find Act Camera! ");
        return;
    }
    const auto& targets = EntityAct->TargetList();
    const Quaternion localRotation = Quaternion::Euler(LocalRotate);
    const std::shared_ptr<IEntity> shared = ActSupport::Shared(&owner);
    if (IsTargetActor && targets.empty()) {
        const Vector3 pos = Offset + owner.Rotation() * LocalOffset + EntityAct->TargetPos;
        const Quaternion rot = IsLookAtMaster ? Quaternion::LookRotation(owner.Position() - pos) : localRotation;
        Spawn(shared, PlacedFlag(), pos, rot, mEffectScale, {});
        return;
    }
    if (IsTargetActor) {
        for (const auto& target : targets) {
            if (!IsLoaded(target))
                continue;
            const Ref<Transform> bind = target->GetBindPoint(BindPoint);
            if (!bind) {
                SetErrorMsg(ActName() + " : Can not find BindPoint Name:   " + BindPoint + "!");
                return;
            }
            m_BindPointTrans = bind;
            Vector3 pos = bind->Position() + Offset + bind->Rotation() * LocalOffset;
            if (EntityAct->IsHitPerformance)
                pos = CalcHitPoint(owner, *target, pos);
            // Facing the owner replaces both the bind point's rotation and LocalRotate. It uses
            // the final position, so it has to follow the hit point calculation.
            const Quaternion rot =
                IsLookAtMaster ? Quaternion::LookRotation(owner.Position() - pos) : bind->Rotation() * localRotation;
            Spawn(target, PlacedFlag(), pos, rot, mEffectScale, {});
        }
        return;
    }

    const Ref<Transform> bind = owner.GetBindPoint(BindPoint);
    if (!bind) {
        SetErrorMsg(ActName() + " : can not find BindPoint Name:  " + BindPoint);
        return;
    }
    m_BindPointTrans = bind;
    Vector3 pos = owner.GetPos() + Offset + bind->Rotation() * LocalOffset;
    if (!targets.empty() && targets.front() && EntityAct->IsHitPerformance)
        pos = CalcHitPoint(*targets.front(), owner, pos);
    Spawn(shared, PlacedFlag(), pos, bind->Rotation() * localRotation, mEffectScale * HitScale(), {});
    if (!IsLookAtTarget)
        return;

    Quarv::EffectCtrlBase* const effect = m_EffectHandles.back().EffectSafe();
    // These effects have no parent, so the look rotation is used directly, without the inverse
    // that the attached form needs.
    const auto face = [&](Vector3 direction) {
        if (!effect)
            return;
        Quarv::LodCommonTransformParam placement = effect->GetTransformParams();
        placement.rotation = Quaternion::LookRotation(direction);
        effect->UpdateTransformParams(placement);
    };
    if (!targets.empty()) {
        // Every suitable target overwrites the rotation, so the last one in the list decides.
        for (const auto& target : targets)
            if (IsLoaded(target) && !(target->Position() == owner.Position()))
                face(target->Position() - owner.Position());
    } else if (!ActSupport::IsExactlyZero(EntityAct->TargetPos) &&
               !(EntityAct->TargetPos - owner.Position() == Vector3::Zero())) {
        face(EntityAct->TargetPos - owner.Position());
    }
}

// Works for placed effects alone, since attached ones move with their parent. Those spawned at the
// target position have no remembered bind point and stay put.
void ZoEActActorEffect::UpdateAct() {
    ZoEActComponent::UpdateAct();
    if (AttachToActor || !KeepPosition || !m_BindPointTrans)
        return;
    const Vector3 pos = m_BindPointTrans->Position() + Offset + m_BindPointTrans->Rotation() * LocalOffset;
    const Quaternion rot = m_BindPointTrans->Rotation() * Quaternion::Euler(LocalRotate);
    const Implement::Entity* const owner = GetEntity();
    for (const Quarv::EffectHandle& handle : m_EffectHandles) {
        Quarv::EffectCtrlBase* const effect = handle.EffectSafe();
        if (!effect)
            continue;
        Quarv::LodCommonTransformParam placement = effect->GetTransformParams();
        placement.pos = pos;
        if (FollowRotation)
            placement.rotation = rot;
        // Comes after FollowRotation so that facing the owner wins when both are set.
        if (IsLookAtMaster && owner)
            placement.rotation = Quaternion::LookRotation(owner->Position() - pos);
        effect->UpdateTransformParams(placement);
    }
}

void ZoEActActorEffect::OnActSpeedChanged() {
    if (!EntityAct)
        return;
    // An act running at 1.5 with Speed 2 plays the effects at 3.
    const float speed = EntityAct->RealActSpeed() * Speed;
    for (const Quarv::EffectHandle& handle : m_EffectHandles)
        if (Quarv::EffectCtrlBase* const effect = handle.EffectSafe())
            effect->SetSpeed(speed);
}

void ZoEActActorEffect::SetEffectsVisible(bool visible) {
    // Effects on targets do not belong to the owner's body, so hiding the owner leaves them
    // visible.
    if (IsTargetActor)
        return;
    for (const Quarv::EffectHandle& handle : m_EffectHandles)
        if (Quarv::EffectCtrlBase* const effect = handle.EffectSafe())
            effect->SetVisible(visible, Quarv::EffectCtrlBase::Default);
}

void ZoEActActorEffect::Reparent(const Ref<Transform>& parent) {
    // Without a parent to move to, the effects stay under their present one.
    if (!parent)
        return;
    for (const Quarv::EffectHandle& handle : m_EffectHandles) {
        Quarv::EffectCtrlBase* const effect = handle.EffectSafe();
        if (!effect)
            continue;
        Quarv::LodCommonTransformParam placement = effect->GetTransformParams();
        placement.parent = parent;
        effect->UpdateTransformParams(placement);
    }
}

// Type 2 ends with the ride, while type 3 moves to the mount and back to the actor. Other types
// ignore the change.
void ZoEActActorEffect::OnMoveProxyActorChanged(bool isProxy) {
    ZoEActorEntity* const actor = GetActor();
    if (EffectType == 2 && !isProxy) {
        LifeOver = true;
    } else if (EffectType == 3 && actor) {
        if (!isProxy)
            Reparent(actor->GetBindPoint(BindPoint));
        else if (const auto mount = actor->GetMoveProxyActor())
            Reparent(mount->GetBindPoint(BindPoint));
    }
}

void ZoEActActorEffect::PreLoad() {
    ActSupport::Preload(EffectName);
}

void ZoEActActorEffect::GetResAsset(OrderedSet<std::string>& setRes) {
    ActSupport::AddResource(setRes, EffectName);
}

// The effects are stopped before the list is cleared, because afterwards this component has no way
// to reach them.
void ZoEActActorEffect::OnDestroyAct(bool isForce) {
    for (const Quarv::EffectHandle& handle : m_EffectHandles)
        if (Quarv::EffectCtrlBase* const effect = handle.EffectSafe())
            effect->StopAndDestroy();
    m_EffectHandles.clear();
    m_BindPointTrans = {};
    ZoEActComponent::OnDestroyAct(isForce);
}

void ZoEActActorEffect::WriteTo(CodedOutputStream& output) {
    FIELDS.Write(*this, output);
}

void ZoEActActorEffect::MergeFrom(CodedInputStream& input) {
    FIELDS.Merge(*this, input);
}

// Stores the size as well as returning it; the stored value is stale once a field changes.
int ZoEActActorEffect::CalcSerializedSize() {
    return memoizedSerializedSize = FIELDS.Size(*this);
}

}  // namespace velk::ZoEngine::Implement
