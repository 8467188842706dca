#pragma once

#include "runtime/system/clock.h"

namespace velk::fuzz {

/// Frames of 1/32 s, as the input asks for them; sleeps return at once.
class StepClock final : public Clock {
public:
    void Advance() { m_elapsed += 1.0 / 32; }
    double Elapsed() const override { return m_elapsed; }
    DateTime UtcNow() const override { return {}; }
    TimeSpan ZoneOffsetAt(DateTime /*utc*/) const override { return {}; }
    bool Sleep(double /*seconds*/, const std::stop_token& stop) override { return !stop.stop_requested(); }

private:
    double m_elapsed = 0;
};

}  // namespace velk::fuzz
