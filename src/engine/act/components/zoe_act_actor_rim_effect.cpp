/*
 * Works out how long a rim light can hold within the available life and starts it as a render
 * effect on each chosen actor. Starting and stopping go through the same visitor, which selects
 * the owner or the act's targets, and the end asks for a stop even if no rim was started.
 */
#include "engine/act/components/zoe_act_actor_rim_effect.h"

#include <array>

#include "base/value.h"
#include "engine/act/act_fields.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/entity/zoe_actor_entity.h"

namespace velk::ZoEngine::Implement {
namespace {

constexpr auto FIELDS = ActFields<ZoEActActorRimEffect>(WireField(4, "TargetColor", &ZoEActActorRimEffect::TargetColor),
                                                        WireField(5, "Intensity", &ZoEActActorRimEffect::Intensity),
                                                        WireField(6, "FadeInTime", &ZoEActActorRimEffect::FadeInTime),
                                                        WireField(7, "IsTarget", &ZoEActActorRimEffect::IsTarget));

[[maybe_unused]] const bool registered = [] {
    TypeBuilder<ZoEActActorRimEffect> type("ZoEngine.Implement.ZoEActActorRimEffect");
    type.Base<ZoEActComponent>();
    DescribeActFields(type, FIELDS);
    // Described to the type but absent from FIELDS, so reading and writing records skip it.
    type.Field("FadeOutTime", &ZoEActActorRimEffect::FadeOutTime);
    return true;
}();

}  // namespace

template <class Visit>
void ZoEActActorRimEffect::ForEachLit(Visit visit) {
    if (!IsTarget) {
        if (ZoEActorEntity* const owner = GetActor())
            visit(*owner);
        return;
    }
    if (!EntityAct)
        return;
    // A copy: a render effect's callback may change the list.
    const std::vector<std::shared_ptr<Entity>> targets = EntityAct->TargetList();
    // The cast yields null for empty entries and for entities that are not actors, and both are
    // skipped.
    for (const std::shared_ptr<Entity>& target : targets)
        if (const auto actor = std::dynamic_pointer_cast<ZoEActorEntity>(target))
            visit(*actor);
}

void ZoEActActorRimEffect::OnTrigger() {
    // Written as a negation so that a NaN intensity is refused too. The component then simply runs
    // out its life.
    if (!(Intensity > 0))
        return;
    // Its own life wins over the act's. With no life of its own, an act of 3 seconds, a trigger at
    // 0.5 and a fade-in of 0.5, the hold is 2 seconds.
    const float end = LocalLifeTime > 0 ? LocalLifeTime : (EntityAct ? EntityAct->LifeTime : 0);
    const float keep = end - TriggerTime - FadeInTime - FadeOutTime;
    // Not a number counts as no hold.
    if (!(keep > 0)) {
        LifeOver = true;
        return;
    }
    // The values are passed by position, so their order matters: colour, intensity, hold, fade-in,
    // fade-out.
    const std::array<Value, 5> data{Value(TargetColor), Value(Intensity), Value(keep), Value(FadeInTime),
                                    Value(FadeOutTime)};
    ForEachLit([&](ZoEActorEntity& actor) {
        actor.StartEffect(EAvatarType::NONE, ERenderEffect::RimLightEffect, {}, false, data);
    });
}

void ZoEActActorRimEffect::OnDestroyAct(bool isForce) {
    ForEachLit([](ZoEActorEntity& actor) { actor.StopEffect(ERenderEffect::RimLightEffect, EAvatarType::NONE); });
    ZoEActComponent::OnDestroyAct(isForce);
}

void ZoEActActorRimEffect::WriteTo(CodedOutputStream& output) {
    FIELDS.Write(*this, output);
}

void ZoEActActorRimEffect::MergeFrom(CodedInputStream& input) {
    FIELDS.Merge(*this, input);
}

int ZoEActActorRimEffect::CalcSerializedSize() {
    return memoizedSerializedSize = FIELDS.Size(*this);
}

}  // namespace velk::ZoEngine::Implement
