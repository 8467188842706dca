/*
 * Changes the act speed of a whole owner for a stretch of time: the trigger sets it through the
 * owner, and the component's destruction sets it to 1. In between the component runs its own
 * clock, flagged by IsCustomLocalTime.
 */
#include "engine/act/components/zoe_act_pause_effect.h"

#include "engine/act/act_fields.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/core/zoe_time_mgr.h"

namespace velk::ZoEngine::Implement {
namespace {

constexpr auto FIELDS = ActFields<ZoEActPauseEffect>(WireField(4, "TimeScale", &ZoEActPauseEffect::TimeScale));

[[maybe_unused]] const bool registered = [] {
    TypeBuilder<ZoEActPauseEffect> type("ZoEngine.Implement.ZoEActPauseEffect");
    type.Base<ZoEActComponent>();
    DescribeActFields(type, FIELDS);
    return true;
}();

void SetOwnerActSpeed(ZoEEntityAct* act, float speed) {
    if (ComponentObject* const owner = act ? act->Owner() : nullptr)
        ZoEEntityAct::SetActSpeedOn(*owner, speed);
}

}  // namespace

void ZoEActPauseEffect::OnTrigger() {
    SetOwnerActSpeed(EntityAct, TimeScale);
    IsCustomLocalTime = true;
}

void ZoEActPauseEffect::UpdateAct() {
    // Unscaled time keeps this clock running while the act speed is 0, so a freeze can still end
    // itself.
    LocalTime += ZoETimeMgr::UnScaledDeltaTime();
    // Without a positive LocalLifeTime the component sets no end of its own here.
    if (LocalLifeTime > 0 && LocalTime > LocalLifeTime)
        LifeOver = true;
}

void ZoEActPauseEffect::OnDestroyAct(bool /*isForce*/) {
    SetOwnerActSpeed(EntityAct, 1);
    IsCustomLocalTime = false;
    OnDestroy();
}

void ZoEActPauseEffect::WriteTo(CodedOutputStream& output) {
    FIELDS.Write(*this, output);
}

void ZoEActPauseEffect::MergeFrom(CodedInputStream& input) {
    FIELDS.Merge(*this, input);
}

int ZoEActPauseEffect::CalcSerializedSize() {
    return memoizedSerializedSize = FIELDS.Size(*this);
}

}  // namespace velk::ZoEngine::Implement
