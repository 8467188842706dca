#pragma once

namespace velk::ZoEngine {

/// A clock with a time scale of its own on top of the global one of `ZoETimeMgr`.
class ITimeClock {
public:
    virtual ~ITimeClock() = default;

    virtual float LocalTimeScale() const = 0;
    virtual void SetLocalTimeScale(float scale) = 0;
    /// The local scale times the global one.
    virtual float TimeScale() const = 0;
    /// The unscaled frame time times `TimeScale`.
    virtual float DeltaTime() const = 0;
    virtual float UnScaledDeltaTime() const = 0;
};

}  // namespace velk::ZoEngine
