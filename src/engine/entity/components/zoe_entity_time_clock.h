#pragma once

#include "base/delegate.h"
#include "engine/core/i_time_clock.h"
#include "engine/entity/components/zoe_entity_component.h"

namespace velk::ZoEngine::Implement {

/// An actor's own clock: a local time scale on top of the global one. It tells its actor of every change of either
/// scale made through `SetTimeScale`, `ResetTimeScale` or `ZoETimeMgr`; setting `LocalTimeScale` directly tells
/// nobody. Listens to the global scale from construction to `OnDestroy`.
class ZoEEntityTimeClock : public ZoEEntityComponent, public ITimeClock {
public:
    ZoEEntityTimeClock();
    ~ZoEEntityTimeClock() override;

    void OnDestroy() override;

    float LocalTimeScale() const override { return m_LocalTimeScale; }
    void SetLocalTimeScale(float scale) override { m_LocalTimeScale = scale; }
    float TimeScale() const override;
    float DeltaTime() const override;
    float UnScaledDeltaTime() const override;

    void SetTimeScale(float timeScale);
    void ResetTimeScale() { SetTimeScale(1); }
    void GlobalTimeScaleChanged();

private:
    void Unregister();

    float m_LocalTimeScale = 1;
    Action<> m_listener;
};

}  // namespace velk::ZoEngine::Implement
