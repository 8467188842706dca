/*
 * Raises the engine's act event with the owner, the name and the parameter, at the trigger or,
 * with DestoryRun set, at the end of an act that never got that far. m_Initialized remembers the
 * trigger, so the end does not raise the event a second time.
 */
#include "engine/act/components/zoe_act_event.h"

#include "base/reflection/describe.h"
#include "engine/core/engine_delegate.h"
#include "engine/entity/entity.h"

namespace velk::ZoEngine::Implement {
namespace {

[[maybe_unused]] const bool registered = [] {
    TypeBuilder<ZoEActEvent> type("ZoEngine.Implement.ZoEActEvent");
    type.Base<ZoEActComponent>()
        .Field("EventName", &ZoEActEvent::EventName)
        .Field("EventParam", &ZoEActEvent::EventParam)
        .Field("DestoryRun", &ZoEActEvent::DestoryRun);
    return true;
}();

}  // namespace

void ZoEActEvent::OnTrigger() {
    Raise();
    SetEnable(false);
    m_Initialized = true;
}

void ZoEActEvent::OnDestroyAct(bool /*isForce*/) {
    OnDestroy();
    if (!m_Initialized && DestoryRun)
        Raise();
    // Cleared for the next play, which would otherwise count as already fired.
    m_Initialized = false;
}

void ZoEActEvent::Raise() {
    if (!EngineDelegate::OnActEvent)
        return;
    Implement::Entity* const owner = GetEntity();
    std::shared_ptr<IEntity> entity;
    if (owner)
        entity = std::dynamic_pointer_cast<IEntity>(owner->weak_from_this().lock());
    EngineDelegate::OnActEvent(entity, EventName, EventParam);
}

}  // namespace velk::ZoEngine::Implement
