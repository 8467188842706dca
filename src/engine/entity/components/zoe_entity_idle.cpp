/*
 * Runs a timer on two time stamps: a wait until the next idle, then the period given to the idle
 * itself. A stamp of 0 is unset, and with both unset the next check draws a new wait. The
 * parameter names gathered from animators are filtered by prefix into the list that triggers are
 * drawn from.
 */
#include "engine/entity/components/zoe_entity_idle.h"

#include "base/random.h"
#include "engine/entity/components/zoe_entity_template_ac.h"
#include "engine/entity/zoe_actor_entity.h"
#include "runtime/animation/animator.h"
#include "runtime/scene/time.h"

namespace velk::ZoEngine::Implement {
namespace {

float Now() {
    return Time::RealTime();
}

}  // namespace

int ZoEEntityIdle::mIdleTime() const {
    // An interval with fewer than two values counts as unset.
    if (mStateMachineIdleIntervalTime && mStateMachineIdleIntervalTime->size() >= 2)
        return Random::Global().Range((*mStateMachineIdleIntervalTime)[0], (*mStateMachineIdleIntervalTime)[1]);
    return Random::Global().Range(15, 30);
}

void ZoEEntityIdle::SetAnimator(const Ref<Animator>& animator) {
    mAnimator = animator;
    if (mAnimator)
        for (const AnimatorControllerParameter& parameter : mAnimator->Parameters())
            mAnimatorParams.insert(parameter.name);
    RefreshIdleTriggerList();
}

void ZoEEntityIdle::RefreshIdleTriggerList() {
    mIdleTriggers.clear();
    const std::string prefix = IdleStartSuffix();
    for (const std::string& name : mAnimatorParams)
        if (name.starts_with(prefix))
            mIdleTriggers.push_back(name);
}

void ZoEEntityIdle::InitEntityIdle(const std::string& idleStartSuffix,
                                   const std::vector<std::int32_t>& stateMachineIdleIntervalTime,
                                   std::int32_t idleAnimMaxTime) {
    mIdleStartSuffix = idleStartSuffix;
    CanIdle = true;
    mStateMachineIdleIntervalTime = stateMachineIdleIntervalTime;
    // Drops a wait in progress, so the next check draws one from the new interval.
    mStartIdleTimeStamp = mEndIdleTimeStamp = 0;
    mIdleAnimMaxTime = static_cast<float>(idleAnimMaxTime);
    AutoIdle = false;
    RefreshIdleTriggerList();
}

void ZoEEntityIdle::Update() {
    ZoEEntityComponent::Update();
    CheckIdleAct();
}

void ZoEEntityIdle::CheckIdleAct() {
    if (!Idlable()) {
        mStartIdleTimeStamp = mEndIdleTimeStamp = 0;
        // IsIdle is cleared along with the reset, so the trigger fires once and not at every
        // update.
        if (IsIdle && !mIdleResetTrigger.empty()) {
            SimpleSetTrigger(mIdleResetTrigger);
            IsIdle = false;
        }
        return;
    }
    const float now = Now();
    // With a draw of 20 at 100 s, the idle fires at the first check past 120. Fired at 121 with
    // the default 10 s, it ends at the first check past 131, and the check after that draws again.
    if (mStartIdleTimeStamp <= 0 && mEndIdleTimeStamp <= 0) {
        mStartIdleTimeStamp = now + static_cast<float>(mIdleTime());
        return;
    }
    if (mEndIdleTimeStamp > 0) {
        if (now > mEndIdleTimeStamp) {
            mEndIdleTimeStamp = 0;
            IsIdle = false;
        }
        return;
    }
    if (now <= mStartIdleTimeStamp)
        return;
    // Index 0 gives the prefix followed by 1, "idle01" by default, without reading the list;
    // higher indexes read it.
    const int index = Random::Global().Range(0, static_cast<int>(mIdleTriggers.size()));
    SimpleSetTrigger(index == 0 ? IdleStartSuffix() + "1" : mIdleTriggers[static_cast<std::size_t>(index)]);
    IsIdle = true;
    // Only one stamp is set at a time, so the next checks take the ending branch above.
    mStartIdleTimeStamp = 0;
    mEndIdleTimeStamp = now + IdleAnimMaxTime();
}

void ZoEEntityIdle::SimpleSetTrigger(const std::string& triggerName) {
    if (!mAnimator || !mAnimatorParams.contains(triggerName))
        return;
    // An actor's trigger takes part in its last-trigger reset.
    if (ZoEActorEntity* actor = Actor(); actor && actor->mEntityACComp)
        actor->SetTrigger(triggerName);
    else
        mAnimator->SetTrigger(triggerName);
}

}  // namespace velk::ZoEngine::Implement
