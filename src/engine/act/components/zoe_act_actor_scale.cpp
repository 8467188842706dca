/*
 * Scales the owner at the trigger, either at once or through a fade in, a hold and a fade out, and
 * restores the remembered scale at the end. OnTrigger sets one countdown per phase, and UpdateAct
 * runs them down in order.
 */
#include "engine/act/components/zoe_act_actor_scale.h"

#include "base/math/scalar.h"
#include "engine/act/act_fields.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/entity/entity.h"
#include "runtime/scene/time.h"

namespace velk::ZoEngine::Implement {
namespace {

constexpr auto FIELDS =
    ActFields<ZoEActActorScale>(WireField(4, "Scale", &ZoEActActorScale::Scale),
                                WireField(5, "EnableFadeEffect", &ZoEActActorScale::EnableFadeEffect),
                                WireField(6, "KeepStatus", &ZoEActActorScale::KeepStatus),
                                WireField(7, "FadeInTime", &ZoEActActorScale::FadeInTime),
                                WireField(8, "FadeOutTime", &ZoEActActorScale::FadeOutTime),
                                WireField(9, "KeepStatusAfterDeath", &ZoEActActorScale::KeepStatusAfterDeath));

[[maybe_unused]] const bool registered = [] {
    TypeBuilder<ZoEActActorScale> type("ZoEngine.Implement.ZoEActActorScale");
    type.Base<ZoEActComponent>();
    DescribeActFields(type, FIELDS);
    return true;
}();

/// The share of the phase still to run, 0 to 1; a phase of no length is over.
float Remaining(float tick, float phase) {
    return phase > 0 ? Math::Clamp01(tick / phase) : 0;
}

}  // namespace

void ZoEActActorScale::OnTrigger() {
    Implement::Entity* const owner = GetEntity();
    // Read before any change, since both fades and the restore at the end depend on it.
    m_OriginalScale = owner ? owner->Scale() : Vector3::One();
    if (!EnableFadeEffect) {
        SetOwnerScale(Scale);
        return;
    }
    m_FadeInTick = FadeInTime;
    m_FadeOutTick = FadeOutTime;
    const float lifeTime = EntityAct ? EntityAct->LifeTime : 0;
    // An act of 5 seconds, a trigger at 1 and two fades of 0.5 leave a hold of 3. A negative
    // result skips the hold.
    m_KeepTick = KeepStatus ? 0 : lifeTime - TriggerTime - FadeInTime - FadeOutTime;
}

void ZoEActActorScale::UpdateAct() {
    if (!EnableFadeEffect)
        return;
    const float dt = Time::DeltaTime();
    // One phase advances per frame, and time left over is not carried into the next. With
    // KeepStatus the chain stops after the fade in, so this method never ends the life.
    if (m_FadeInTick > 0) {
        m_FadeInTick -= dt;
        // From 1 to 2 with a quarter of the fade left gives 2 + (1 - 2) * 0.25 = 1.75. The share
        // is clamped, so the last step lands exactly on Scale.
        SetOwnerScale(Scale + (m_OriginalScale - Scale) * Remaining(m_FadeInTick, FadeInTime));
    } else if (KeepStatus) {
    } else if (m_KeepTick > 0) {
        m_KeepTick -= dt;
    } else if (m_FadeOutTick > 0) {
        m_FadeOutTick -= dt;
        // The same blend the other way: from 2 back to 1 with a quarter left gives 1.25.
        SetOwnerScale(m_OriginalScale + (Scale - m_OriginalScale) * Remaining(m_FadeOutTick, FadeOutTime));
    } else {
        LifeOver = true;
    }
}

void ZoEActActorScale::OnDestroyAct(bool isForce) {
    // One that never fired in this play remembers nothing of this play's owner.
    if (hasTriggered && !KeepStatusAfterDeath)
        SetOwnerScale(m_OriginalScale);
    ZoEActComponent::OnDestroyAct(isForce);
}

void ZoEActActorScale::SetOwnerScale(Vector3 scale) {
    // The owner is looked up on each call, and without one the change is dropped.
    if (Implement::Entity* const owner = GetEntity())
        owner->SetScale(scale);
}

void ZoEActActorScale::WriteTo(CodedOutputStream& output) {
    FIELDS.Write(*this, output);
}

void ZoEActActorScale::MergeFrom(CodedInputStream& input) {
    FIELDS.Merge(*this, input);
}

int ZoEActActorScale::CalcSerializedSize() {
    return memoizedSerializedSize = FIELDS.Size(*this);
}

}  // namespace velk::ZoEngine::Implement
