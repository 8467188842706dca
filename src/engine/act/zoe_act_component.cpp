/*
 * Carries an act component through one play: Start clears the flags, CheckTrigger fires it once
 * its clock reaches the trigger time, UpdateAct marks its life as over, and OnDestroy closes it
 * for the next play. The act drives these calls and moves LocalTime. LifeOver set here takes
 * effect when the act's own update sees it and calls OnDestroyAct.
 */
#include "engine/act/zoe_act_component.h"

#include <algorithm>

#include "app/support/d.h"
#include "base/reflection/describe.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/entity/entity.h"
#include "engine/entity/zoe_actor_entity.h"

namespace velk::ZoEngine::Implement {
namespace {

template <std::size_t N>
bool Contains(const ActType (&list)[N], ActType type) {
    return std::ranges::find(list, type) != std::end(list);
}

[[maybe_unused]] const bool registered = [] {
    TypeBuilder<ZoEActComponent> type("ZoEngine.Implement.ZoEActComponent");
    type.Field("TriggerTime", &ZoEActComponent::TriggerTime)
        .Field("LocalLifeTime", &ZoEActComponent::LocalLifeTime)
        .Field("EditorOnly", &ZoEActComponent::EditorOnly)
        .Field("IsCustomLocalTime", &ZoEActComponent::IsCustomLocalTime);
    return true;
}();

}  // namespace

// The life is measured on the component's clock, not from its trigger: with TriggerTime 1 and
// LocalLifeTime 3, a component on the act's clock runs for about 2 seconds after firing.
void ZoEActComponent::UpdateAct() {
    if (LocalLifeTime > 0 && LocalLifeTime < LocalTime)
        LifeOver = true;
}

void ZoEActComponent::OnDestroyAct(bool /*isForce*/) {
    OnDestroy();
}

void ZoEActComponent::SetErrorMsg(const std::string& errorMsg) {
    D::error(ActTypeName(GetActType()) + " :" + errorMsg);
}

void ZoEActComponent::WriteTo(CodedOutputStream& /*output*/) {}

void ZoEActComponent::MergeFrom(CodedInputStream& /*input*/) {}

// A stored 0 is a finished result, since only a negative size means not computed.
int ZoEActComponent::SerializedSize() {
    return memoizedSerializedSize >= 0 ? memoizedSerializedSize : CalcSerializedSize();
}

int ZoEActComponent::CalcSerializedSize() {
    return memoizedSerializedSize = 0;
}

void ZoEActComponent::CheckTrigger() {
    if (IsIgored || LifeOver || (EditorOnly && !IsEditorMode) || !(LocalTime >= TriggerTime) || hasTriggered)
        return;
    // Both are set before the block check, so a blocked component counts as fired and isn't tried
    // again in this play. It stays enabled, so the act still updates it and its life can run out.
    SetEnable(true);
    hasTriggered = true;
    if (CheckCanTrigger())
        OnTrigger();
}

bool ZoEActComponent::CheckCanTrigger() {
    const bool ignoresBlock = EntityAct && EntityAct->isIgnoreBlock;
    if (!ignoresBlock && !OwnerShowsEffects() && Contains(mEffectIgnoreList, GetActType()))
        return false;
    if (Contains(mSpecialEffectList, GetActType()))
        return CheckSpecialTrigger();
    return true;
}

Implement::Entity* ZoEActComponent::GetEntity() const {
    return EntityAct ? EntityAct->Entity() : nullptr;
}

ZoEActorEntity* ZoEActComponent::GetActor() const {
    return EntityAct ? EntityAct->Actor() : nullptr;
}

bool ZoEActComponent::OwnerShowsEffects() const {
    const ZoEActorEntity* actor = GetActor();
    return !actor || actor->IsShowEffect();
}

void ZoEActComponent::Start() {
    ZoEBaseComponent::Start();
    SetEnable(false);
    hasTriggered = false;
    IsIgored = false;
    IsDestroyed = false;
    LifeOver = false;
}

void ZoEActComponent::OnDestroy() {
    ZoEBaseComponent::OnDestroy();
    SetEnable(false);
    LocalTime = 0;
    hasTriggered = false;
    IsDestroyed = true;
}

}  // namespace velk::ZoEngine::Implement
