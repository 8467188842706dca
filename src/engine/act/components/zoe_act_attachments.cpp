/*
 * Implements the act components that work on bind points: loading effect entities there, taking
 * children off, making a target follow, and holding a height. Each one looks its bind point up in
 * `OnTrigger` and keeps a record of what it changed. `OnDestroyAct` uses that record to undo the
 * change, clears it, and then passes on to the base class. Ending a play without that call would
 * leave entities, loose children or a following target behind.
 */
#include "engine/act/components/zoe_act_attachments.h"

#include <cmath>

#include "engine/act/act_fields.h"
#include "engine/act/act_support.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/act/zoe_entity_follow_transform.h"
#include "engine/core/resources/project_resource_interface.h"
#include "engine/entity/entity.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "engine/entity/zoe_actor_entity.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"

namespace velk::ZoEngine::Implement {
namespace {

using Attachment = ZoEActActorAttachment;

constexpr auto ATTACHMENT_FIELDS = ActFields<Attachment>(
    WireField(4, "EffectName", &Attachment::EffectName), WireField(5, "AutoQuality", &Attachment::AutoQuality),
    WireField(6, "BindPoint", &Attachment::BindPoint), WireField(7, "AttachToActor", &Attachment::AttachToActor),
    WireField(8, "IsTargetActor", &Attachment::IsTargetActor), WireField(9, "Scale", &Attachment::Scale),
    WireField(10, "Degree", &Attachment::Degree), WireField(11, "Offset", &Attachment::Offset),
    WireField(12, "LocalOffset", &Attachment::LocalOffset), WireField(13, "MaxTime", &Attachment::MaxTime));

constexpr auto DETACH_FIELDS =
    ActFields<ZoEActDetachBinding>(WireField(4, "BindPoint", &ZoEActDetachBinding::BindPoint));

constexpr auto ATTACH_TARGET_FIELDS = ActFields<ZoEActAttachTarget>(
    WireField(4, "BindPoint", &ZoEActAttachTarget::BindPoint), WireField(5, "MaxTime", &ZoEActAttachTarget::MaxTime));

constexpr auto BIND_HEIGHT_FIELDS =
    ActFields<ZoEActAddjustBindHeight>(WireField(4, "BindName", &ZoEActAddjustBindHeight::BindName),
                                       WireField(5, "Height", &ZoEActAddjustBindHeight::Height));

template <class Component, class Table>
void Register(const char* name, const Table& fields) {
    TypeBuilder<Component> type(name);
    // `template` is required because the builder's type depends on `Component`; without it `Base<`
    // would be parsed as a comparison.
    type.template Base<ZoEActComponent>();
    DescribeActFields(type, fields);
}

[[maybe_unused]] const bool registered = [] {
    Register<Attachment>("ZoEngine.Implement.ZoEActActorAttachment", ATTACHMENT_FIELDS);
    Register<ZoEActDetachBinding>("ZoEngine.Implement.ZoEActDetachBinding", DETACH_FIELDS);
    Register<ZoEActAttachTarget>("ZoEngine.Implement.ZoEActAttachTarget", ATTACH_TARGET_FIELDS);
    Register<ZoEActAddjustBindHeight>("ZoEngine.Implement.ZoEActAddjustBindHeight", BIND_HEIGHT_FIELDS);
    return true;
}();

// Changes y alone: (1, 2, 3) with height 5 becomes (1, 5, 3).
void SetHeight(Transform& transform, float height) {
    const Vector3 position = transform.Position();
    transform.SetPosition({position.x, height, position.z});
}

}  // namespace

// Attachment ------------------------------------------------------------------------------------------------------

void ZoEActActorAttachment::Start() {
    ZoEActComponent::Start();
    m_Time = 0;
}

void ZoEActActorAttachment::UpdateAct() {
    ZoEActComponent::UpdateAct();
    // Adds up frame time, and the limit is passed only when the sum goes above it: with `MaxTime`
    // 2, a sum of exactly 2 still runs.
    m_Time += Time::DeltaTime();
    if (MaxTime > 0 && m_Time > MaxTime)
        LifeOver = true;
}

void ZoEActActorAttachment::StartLoad(const std::shared_ptr<IEntity>& entity) {
    entity->SetPriority(LoadPriority::PostLoad);
    Implement::Entity* const owner = GetEntity();
    // The load callback is stored in the entity, so a shared pointer to that entity inside it
    // would keep the entity alive through itself. The owner is watched weakly too, since it may be
    // gone before the load finishes; the layer is then left as it is.
    const std::weak_ptr<IEntity> made = entity;
    const std::weak_ptr<ComponentObject> ownerWatch =
        owner ? owner->weak_from_this() : std::weak_ptr<ComponentObject>();
    // Set before `Load`, so that a load that finishes at once still finds the callback in place.
    entity->SetOnLoadResource([made, ownerWatch] {
        const auto loaded = made.lock();
        const auto holder = std::dynamic_pointer_cast<Implement::Entity>(ownerWatch.lock());
        if (loaded && holder)
            loaded->SetLayer(holder->Layer());
    });
    entity->Load();
    // Recorded for both attached and placed entities; `OnDestroyAct` removes only what is in this
    // list.
    m_EffectEntities.push_back(entity);
}

void ZoEActActorAttachment::Place(Implement::Entity& sceneOf, const Ref<Transform>& bindPoint,
                                  const std::string& effectName) {
    // `sceneOf` supplies just the scene, while the pose comes from the bind point. Without a scene
    // no entity is made.
    const auto scene = sceneOf.Scene();
    if (!scene)
        return;
    const std::shared_ptr<IEntity> entity = scene->AddEntity(effectName);
    // `LocalOffset` is turned by the bind point and `Offset` is not. For a bind point at (10, 0,
    // 0) turned 180 degrees about y, `Offset` (0, 2, 0) and `LocalOffset` (0, 0, 1) give (10, 2,
    // -1). The pose is computed once, so the entity does not follow the bind point afterwards.
    entity->SetPosition(Offset + bindPoint->Rotation() * LocalOffset + bindPoint->Position());
    // This order applies `Degree` in the bind point's own axes; swapping the factors would apply
    // it in world axes.
    entity->SetRotation(bindPoint->Rotation() * Quaternion::Euler(Degree));
    entity->SetScale(Scale);
    StartLoad(entity);
}

void ZoEActActorAttachment::DoNoTargetEffect(const Ref<Transform>& bindPoint, const std::string& effectName) {
    if (Implement::Entity* const owner = GetEntity())
        Place(*owner, bindPoint, effectName);
}

void ZoEActActorAttachment::OnTrigger() {
    // Counting restarts here, so time that passed between `Start` and the trigger does not use up
    // `MaxTime`.
    m_Time = 0;
    Implement::Entity* const owner = GetEntity();
    // An owner whose resources are not ready gets no entity, and no error message is set.
    if (!owner || owner->GetResStatus() != ResStatus::OK)
        return;
    if (AttachToActor) {
        const std::shared_ptr<IEntity> entity = owner->AddAttach(EffectName, BindPoint, true);
        // The pose is local because the entity hangs on the bind point; `Offset` plays no part
        // here.
        entity->SetLocalPosition(LocalOffset);
        entity->SetScale(Scale);
        entity->SetLocalRotation(Quaternion::Euler(Degree));
        StartLoad(entity);
        return;
    }
    const auto& targets = EntityAct->TargetList();
    // With an empty target list, control falls through to the owner's bind point below.
    if (IsTargetActor && !targets.empty()) {
        for (const auto& target : targets) {
            if (!target)
                continue;
            const Ref<Transform> bind = target->GetBindPoint(BindPoint);
            // A missing bind point ends the whole loop. If the second of three targets lacks it,
            // the first keeps its entity and the third gets none.
            if (!bind) {
                SetErrorMsg("挂点为空 " + BindPoint);
                return;
            }
            Place(*target, bind, EffectName);
        }
        return;
    }
    if (const Ref<Transform> bind = owner->GetBindPoint(BindPoint))
        DoNoTargetEffect(bind, EffectName);
    else
        SetErrorMsg("挂点为空 " + BindPoint);
}

void ZoEActActorAttachment::OnDestroyAct(bool isForce) {
    Implement::Entity* const owner = GetEntity();
    for (const std::shared_ptr<IEntity>& entity : m_EffectEntities) {
        // Drops the callback first, so a load that finishes late no longer sets a layer on a
        // removed entity.
        entity->SetOnLoadResource({});
        if (AttachToActor && owner) {
            owner->RemoveAttach(entity, false);
        } else if (const auto placed = std::dynamic_pointer_cast<Implement::Entity>(entity)) {
            // Deleted through its own scene: the owner may be gone, and a target's scene is the owner's.
            if (const auto scene = placed->Scene())
                scene->DelEntity(entity);
        }
    }
    m_EffectEntities.clear();
    ZoEActComponent::OnDestroyAct(isForce);
}

void ZoEActActorAttachment::PreLoad() {
    ActSupport::Preload(EffectName);
}

void ZoEActActorAttachment::GetResAsset(OrderedSet<std::string>& setRes) {
    ActSupport::AddResource(setRes, EffectName);
}

void ZoEActActorAttachment::WriteTo(CodedOutputStream& output) {
    ATTACHMENT_FIELDS.Write(*this, output);
}

void ZoEActActorAttachment::MergeFrom(CodedInputStream& input) {
    ATTACHMENT_FIELDS.Merge(*this, input);
}

int ZoEActActorAttachment::CalcSerializedSize() {
    return memoizedSerializedSize = ATTACHMENT_FIELDS.Size(*this);
}

// Detach binding --------------------------------------------------------------------------------------------------

void ZoEActDetachBinding::OnTrigger() {
    Implement::Entity* const owner = GetEntity();
    m_BindTrans = owner ? owner->GetBindPoint(BindPoint) : Ref<Transform>();
    if (!m_BindTrans) {
        SetErrorMsg("找不到绑点" + BindPoint);
        return;
    }
    // A copy of the child list, needed because reparenting changes the bind point's own list while
    // the loop below runs.
    m_ChildTransArray = m_BindTrans->Children();
    // The arrays share one index per child, so they are cleared and filled together.
    m_LocalPosArray.clear();
    m_LocalRotArray.clear();
    m_LocalScaleArray.clear();
    for (const Ref<Transform>& child : m_ChildTransArray) {
        m_LocalPosArray.push_back(child->LocalPosition());
        m_LocalRotArray.push_back(child->LocalRotation());
        m_LocalScaleArray.push_back(child->LocalScale());
    }
    m_HasChildren = true;
    // A separate loop after the poses are saved: a local pose is relative to the parent, so it
    // must be read before the parent changes.
    for (const Ref<Transform>& child : m_ChildTransArray)
        child->SetParent(nullptr, true);
}

void ZoEActDetachBinding::OnDestroyAct(bool isForce) {
    if (m_HasChildren) {
        for (std::size_t i = 0; i < m_ChildTransArray.size(); ++i) {
            const Ref<Transform>& child = m_ChildTransArray[i];
            // A child that is gone is skipped, but its slot stays, which keeps the remaining
            // indices matched to their saved poses.
            if (!child)
                continue;
            child->SetParent(m_BindTrans ? m_BindTrans : Ref<Transform>(), false);
            // Written after `SetParent`, since the saved values are relative to the bind point and
            // would be wrong under another parent.
            child->SetLocalPosition(m_LocalPosArray[i]);
            child->SetLocalRotation(m_LocalRotArray[i]);
            child->SetLocalScale(m_LocalScaleArray[i]);
        }
    }
    // Cleared so that a second call, or a later play whose trigger finds no bind point, restores
    // nothing.
    m_HasChildren = false;
    m_BindTrans = {};
    m_ChildTransArray.clear();
    m_LocalPosArray.clear();
    m_LocalRotArray.clear();
    m_LocalScaleArray.clear();
    ZoEActComponent::OnDestroyAct(isForce);
}

void ZoEActDetachBinding::WriteTo(CodedOutputStream& output) {
    DETACH_FIELDS.Write(*this, output);
}

void ZoEActDetachBinding::MergeFrom(CodedInputStream& input) {
    DETACH_FIELDS.Merge(*this, input);
}

int ZoEActDetachBinding::CalcSerializedSize() {
    return memoizedSerializedSize = DETACH_FIELDS.Size(*this);
}

// Attach target ---------------------------------------------------------------------------------------------------

void ZoEActAttachTarget::OnTrigger() {
    Implement::Entity* const owner = GetEntity();
    const Ref<Transform> bind = owner ? owner->GetBindPoint(BindPoint) : Ref<Transform>();
    const auto& targets = EntityAct->TargetList();
    // Both a bind point and a non-null first target are needed; further targets are ignored.
    if (!bind || targets.empty() || !targets.front()) {
        SetErrorMsg("目标列表为空");
        return;
    }
    // The follow component is added to the target, not to the owner, so it has to be removed from
    // there at the end.
    m_Follow = targets.front()->AddComponent<ZoEEntityFollowTransform>();
    m_Follow->MaxTime = MaxTime;
    m_Follow->Target = bind;
    // Held weakly, so this component does not keep the target alive.
    m_FollowHolder = targets.front();
}

void ZoEActAttachTarget::Pause() {
    // The movement is done by the component on the target, so pausing is forwarded to it. Before a
    // successful trigger there is nothing to pause.
    if (m_Follow)
        m_Follow->Pause();
}

void ZoEActAttachTarget::Restart() {
    if (m_Follow)
        m_Follow->Restart();
}

void ZoEActAttachTarget::OnDestroyAct(bool isForce) {
    // Also when the owner has gone: the target must not keep following a bind point that no longer moves.
    if (m_Follow) {
        // If the target no longer exists there is nothing to remove it from, but the follow
        // component is still shut down through the pointer held here.
        if (const auto holder = m_FollowHolder.lock())
            holder->DelComponent(m_Follow);
        m_Follow->OnDestroy();
        m_Follow = nullptr;
    }
    m_FollowHolder.reset();
    ZoEActComponent::OnDestroyAct(isForce);
}

void ZoEActAttachTarget::WriteTo(CodedOutputStream& output) {
    ATTACH_TARGET_FIELDS.Write(*this, output);
}

void ZoEActAttachTarget::MergeFrom(CodedInputStream& input) {
    ATTACH_TARGET_FIELDS.Merge(*this, input);
}

int ZoEActAttachTarget::CalcSerializedSize() {
    return memoizedSerializedSize = ATTACH_TARGET_FIELDS.Size(*this);
}

// Bind height -----------------------------------------------------------------------------------------------------

void ZoEActAddjustBindHeight::Start() {
    ZoEActComponent::Start();
    // Keeps an update that comes before this play's trigger from moving a bind point found in an
    // earlier play.
    m_IsHeld = false;
}

void ZoEActAddjustBindHeight::OnTrigger() {
    Implement::Entity* const owner = GetEntity();
    // A missing name, owner or bind point ends the component quietly, without an error message.
    if (BindName.empty() || !owner) {
        LifeOver = true;
        return;
    }
    m_BindTrans = owner->GetBindPoint(BindName);
    if (!m_BindTrans) {
        LifeOver = true;
        return;
    }
    // Stored relative to the owner, so the way back stays right if the owner moves. A bind point
    // at y 3 over an owner at y 1 gives 2; if the owner ends at y 5, the bind point returns to 7.
    m_InitHeight = m_BindTrans->Position().y - owner->Position().y;
    m_IsHeld = true;
}

void ZoEActAddjustBindHeight::UpdateAct() {
    ZoEActComponent::UpdateAct();
    const ZoEActorEntity* const actor = GetActor();
    // Written again on each update, so the height follows the actor: `Height` 2 with the actor at
    // y 5 puts the bind point at 7. An owner that is no actor gets no hold.
    if (m_IsHeld && m_BindTrans && Height > 0 && actor)
        SetHeight(*m_BindTrans, actor->Position().y + Height);
}

void ZoEActAddjustBindHeight::OnDestroyAct(bool isForce) {
    const Implement::Entity* const owner = GetEntity();
    if (m_IsHeld && m_BindTrans && owner) {
        SetHeight(*m_BindTrans, owner->Position().y + m_InitHeight);
        m_InitHeight = 0;
    }
    m_IsHeld = false;
    ZoEActComponent::OnDestroyAct(isForce);
}

void ZoEActAddjustBindHeight::WriteTo(CodedOutputStream& output) {
    BIND_HEIGHT_FIELDS.Write(*this, output);
}

void ZoEActAddjustBindHeight::MergeFrom(CodedInputStream& input) {
    BIND_HEIGHT_FIELDS.Merge(*this, input);
}

int ZoEActAddjustBindHeight::CalcSerializedSize() {
    return memoizedSerializedSize = BIND_HEIGHT_FIELDS.Size(*this);
}

}  // namespace velk::ZoEngine::Implement
