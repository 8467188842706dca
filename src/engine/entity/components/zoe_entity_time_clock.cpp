/*
 * Multiplies an actor's local time scale by the global one and passes scale changes on to the
 * actor, staying registered with ZoETimeMgr until OnDestroy or the destructor, whichever comes
 * first.
 */
#include "engine/entity/components/zoe_entity_time_clock.h"

#include "engine/core/zoe_time_mgr.h"
#include "engine/entity/zoe_actor_entity.h"

namespace velk::ZoEngine::Implement {

ZoEEntityTimeClock::ZoEEntityTimeClock() : m_listener(this, &ZoEEntityTimeClock::GlobalTimeScaleChanged) {
    ZoETimeMgr::RegisterTimeScaleChangedAct(m_listener);
}

// Also here: a clock whose actor never reached `OnDestroy` must not be called once freed.
ZoEEntityTimeClock::~ZoEEntityTimeClock() {
    Unregister();
}

void ZoEEntityTimeClock::OnDestroy() {
    ZoEEntityComponent::OnDestroy();
    Unregister();
}

void ZoEEntityTimeClock::Unregister() {
    // Exchanging the listener for an empty one makes a second call do nothing.
    if (m_listener)
        ZoETimeMgr::UnRegisterTimeScaleChangeAct(std::exchange(m_listener, {}));
}

float ZoEEntityTimeClock::TimeScale() const {
    return m_LocalTimeScale * ZoETimeMgr::GlobaTimeScale;
}

// With local scale 0.5, global scale 0.5 and a frame of 0.04 s this gives 0.01 s.
float ZoEEntityTimeClock::DeltaTime() const {
    return TimeScale() * ZoETimeMgr::UnScaledDeltaTime();
}

float ZoEEntityTimeClock::UnScaledDeltaTime() const {
    return ZoETimeMgr::UnScaledDeltaTime();
}

void ZoEEntityTimeClock::SetTimeScale(float timeScale) {
    m_LocalTimeScale = timeScale;
    GlobalTimeScaleChanged();
}

void ZoEEntityTimeClock::GlobalTimeScaleChanged() {
    if (ZoEActorEntity* actor = Actor())
        actor->TimeScaleChanged();
}

}  // namespace velk::ZoEngine::Implement
