/*
 * Starts a timed fade on the property-fade controllers under the owner's object and remembers
 * them, so that later calls reach the same set. The controllers carry the fade out themselves;
 * this component works out the hold time, passes pausing on to them, and stops them when it is
 * destroyed.
 */
#include "engine/act/components/zoe_act_propert_fade_effect.h"

#include "engine/act/act_fields.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/entity/entity.h"
#include "render/actor/controllers/property_fade_controller.h"
#include "runtime/scene/scene_object.h"

namespace velk::ZoEngine::Implement {
namespace {

constexpr auto FIELDS =
    ActFields<ZoEActPropertFadeEffect>(WireField(4, "FadeInTime", &ZoEActPropertFadeEffect::FadeInTime),
                                       WireField(5, "FadeOutTime", &ZoEActPropertFadeEffect::FadeOutTime));

[[maybe_unused]] const bool registered = [] {
    TypeBuilder<ZoEActPropertFadeEffect> type("ZoEngine.Implement.ZoEActPropertFadeEffect");
    type.Base<ZoEActComponent>();
    DescribeActFields(type, FIELDS);
    return true;
}();

}  // namespace

void ZoEActPropertFadeEffect::OnTrigger() {
    const float end = LocalLifeTime > 0 ? LocalLifeTime : (EntityAct ? EntityAct->LifeTime : 0);
    // What is left between the fades. With an end of 3, a trigger at 0.5 and fades of 0.4 and 0.6
    // the hold is 1.5, and the fade-out finishes at 3.
    const float keep = end - TriggerTime - FadeInTime - FadeOutTime;
    if (keep > 0) {
        const Entity* const owner = GetEntity();
        const Ref<SceneObject> object = owner ? owner->GameObject() : Ref<SceneObject>();
        if (object) {
            m_ControllerArray = object->GetComponentsInChildren<PropertyFadeController>();
            if (!m_ControllerArray->empty()) {
                for (const Ref<PropertyFadeController>& controller : *m_ControllerArray)
                    if (controller)
                        controller->StartFade(FadeInTime, keep, FadeOutTime, {});
                return;
            }
        }
    }
    // Also reached when the owner, its object or the controllers are missing: nothing was started,
    // so nothing is left to wait for.
    LifeOver = true;
}

void ZoEActPropertFadeEffect::SetPaused(bool pause) {
    if (m_ControllerArray)
        for (const Ref<PropertyFadeController>& controller : *m_ControllerArray)
            if (controller)
                controller->PauseFade(pause);
}

void ZoEActPropertFadeEffect::Pause() {
    // Disabling the component alone would leave the controllers fading on.
    SetEnable(false);
    SetPaused(true);
}

void ZoEActPropertFadeEffect::Restart() {
    SetEnable(true);
    SetPaused(false);
}

void ZoEActPropertFadeEffect::OnDestroyAct(bool isForce) {
    // Emptied before the stops, so a later pause, restart or second destruction finds no
    // controllers.
    if (auto controllers = std::exchange(m_ControllerArray, std::nullopt))
        for (const Ref<PropertyFadeController>& controller : *controllers)
            if (controller)
                controller->StopFade();
    ZoEActComponent::OnDestroyAct(isForce);
}

void ZoEActPropertFadeEffect::WriteTo(CodedOutputStream& output) {
    FIELDS.Write(*this, output);
}

void ZoEActPropertFadeEffect::MergeFrom(CodedInputStream& input) {
    FIELDS.Merge(*this, input);
}

int ZoEActPropertFadeEffect::CalcSerializedSize() {
    return memoizedSerializedSize = FIELDS.Size(*this);
}

}  // namespace velk::ZoEngine::Implement
