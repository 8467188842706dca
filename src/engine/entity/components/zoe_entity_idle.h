#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/containers/ordered_set.h"
#include "engine/entity/components/zoe_entity_component.h"
#include "runtime/scene/ref.h"

namespace velk {
class Animator;
}

namespace velk::ZoEngine::Implement {

/// Fires one of the animator's idle triggers now and then while the entity idles. Times are real seconds since
/// start-up, whatever the time scales. Every entity has one, first in its list, disabled until the game enables it.
class ZoEEntityIdle : public ZoEEntityComponent {
public:
    ZoEEntityIdle() { SetEnable(false); }

    /// The game asks for idling.
    bool CanIdle = false;
    /// Idles without `InitEntityIdle`, which clears it.
    bool AutoIdle = true;
    /// An idle trigger was fired and has not ended yet.
    bool IsIdle = false;

    bool Idlable() const { return CanIdle || AutoIdle; }
    /// Shared by every idle component: [minimum, maximum) seconds between idles. The last `InitEntityIdle` wins.
    static const std::optional<std::vector<std::int32_t>>& GetStateMachineIdleIntervalTime() {
        return mStateMachineIdleIntervalTime;
    }
    static void SetStateMachineIdleIntervalTime(std::optional<std::vector<std::int32_t>> interval) {
        mStateMachineIdleIntervalTime = std::move(interval);
    }
    /// "idle0" while none is set.
    std::string IdleStartSuffix() const { return mIdleStartSuffix.empty() ? "idle0" : mIdleStartSuffix; }
    /// 10 s while none is set.
    float IdleAnimMaxTime() const { return mIdleAnimMaxTime > 0 ? mIdleAnimMaxTime : 10; }
    /// A new draw at each call: the wait before the next idle, in whole seconds.
    int mIdleTime() const;

    /// Fired when idling is switched off while idle.
    std::string mIdleResetTrigger;

    /// Takes the animator's parameter names; the names of earlier animators stay.
    void SetAnimator(const Ref<Animator>& animator);
    /// The parameters whose names start with `IdleStartSuffix`, in the order first seen.
    void RefreshIdleTriggerList();
    void InitEntityIdle(const std::string& idleStartSuffix,
                        const std::vector<std::int32_t>& stateMachineIdleIntervalTime, std::int32_t idleAnimMaxTime);
    /// Nothing to do: the names are taken as animators are set.
    void InitAllAnimatorParam() {}
    void Update() override;
    void SetIdleResetTrigger(const std::string& triggerName) { mIdleResetTrigger = triggerName; }
    void CheckIdleAct();
    /// Only a parameter of the animator.
    void SimpleSetTrigger(const std::string& triggerName);
    bool CheckAnimatorParamContains(const std::string& paramName) const { return mAnimatorParams.contains(paramName); }

    const std::vector<std::string>& IdleTriggers() const { return mIdleTriggers; }
    float StartIdleTimeStamp() const { return mStartIdleTimeStamp; }

private:
    static inline std::optional<std::vector<std::int32_t>> mStateMachineIdleIntervalTime;

    float mStartIdleTimeStamp = 0;
    float mEndIdleTimeStamp = 0;
    std::vector<std::string> mIdleTriggers;
    std::string mIdleStartSuffix;
    float mIdleAnimMaxTime = 0;
    Ref<Animator> mAnimator;
    OrderedSet<std::string> mAnimatorParams;
};

}  // namespace velk::ZoEngine::Implement
