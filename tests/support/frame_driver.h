#pragma once

#include "base/function_ref.h"
#include "tests/support/manual_clock.h"

namespace velk::test {

/// Runs frames on a clock that moves only when told to.
class FrameDriver {
public:
    /// Exact in binary, so that sums of it are too.
    static constexpr double FRAME = 1.0 / 32;

    /// One frame, `seconds` long.
    void Step(double seconds = FRAME);
    void StepFrames(int count);
    /// As many frames of `FRAME` as fill `seconds`.
    void RunFor(double seconds);
    /// For work on other threads: runs frames, each `seconds` long on the driven clock, until `done`. False when
    /// half a minute of real time passes first.
    [[nodiscard]] bool RunUntil(FunctionRef<bool()> done, double seconds = 0);

    ManualClock clock;
};

}  // namespace velk::test
