/*
 * Hands the act's speed and an optional trigger to the actor's animator, then disables itself.
 * Later speed changes still reach the actor through `OnActSpeedChanged`, which reads the same act
 * speed as the trigger does. A break puts the actor back to its base motion and ends the
 * component, whereas an ordinary end does so for looping actions alone.
 */
#include "engine/act/components/zoe_act_animator.h"

#include "engine/act/act_fields.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/entity/entity.h"
#include "engine/entity/zoe_actor_entity.h"
#include "runtime/animation/animator.h"

namespace velk::ZoEngine::Implement {
namespace {

constexpr auto FIELDS = ActFields<ZoEActAnimator>(
    WireField(4, "ActionTrigger", &ZoEActAnimator::ActionTrigger), WireField(5, "Loop", &ZoEActAnimator::Loop),
    WireField(6, "AnimatorAlwaysMode", &ZoEActAnimator::AnimatorAlwaysMode));

[[maybe_unused]] const bool registered = [] {
    TypeBuilder<ZoEActAnimator> type("ZoEngine.Implement.ZoEActAnimator");
    type.Base<ZoEActComponent>();
    DescribeActFields(type, FIELDS);
    return true;
}();

}  // namespace

void ZoEActAnimator::OnTrigger() {
    if (ZoEActorEntity* const actor = GetActor()) {
        // Set before the trigger fires, so the action starts at the act's speed. It is applied
        // even when `ActionTrigger` is empty.
        actor->SetAnimatorSpeed(EntityAct->RealActSpeed());
        if (!ActionTrigger.empty())
            actor->SetTrigger(ActionTrigger);
    }
    if (AnimatorAlwaysMode)
        if (Implement::Entity* const owner = GetEntity())
            owner->SetAnimatorCullingMode(AnimatorCullingMode::AlwaysAnimate);
    SetEnable(false);
}

void ZoEActAnimator::OnActSpeedChanged() {
    if (ZoEActorEntity* const actor = GetActor())
        actor->SetAnimatorSpeed(EntityAct->RealActSpeed());
}

void ZoEActAnimator::OnBreak() {
    if (ZoEActorEntity* const actor = GetActor())
        actor->Reset2Motion();
    LifeOver = true;
}

void ZoEActAnimator::OnDestroyAct(bool /*isForce*/) {
    // A one-shot action is not reset, so it is not cut off when this component ends before it.
    if (ZoEActorEntity* const actor = GetActor(); actor && Loop)
        actor->Reset2Motion();
    OnDestroy();
}

void ZoEActAnimator::WriteTo(CodedOutputStream& output) {
    FIELDS.Write(*this, output);
}

void ZoEActAnimator::MergeFrom(CodedInputStream& input) {
    FIELDS.Merge(*this, input);
}

int ZoEActAnimator::CalcSerializedSize() {
    return memoizedSerializedSize = FIELDS.Size(*this);
}

}  // namespace velk::ZoEngine::Implement
