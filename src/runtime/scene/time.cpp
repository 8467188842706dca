/*
 * Steps the frame's clocks by the difference between successive clock readings, keeping the
 * running totals in double so that small steps still add up.
 */
#include "runtime/scene/time.h"

#include <algorithm>

#include "runtime/system/clock.h"

namespace velk {
namespace {

constexpr float SMOOTHING = 0.2f;

}  // namespace

float Time::RealTime() {
    return static_cast<float>(Clock::Current().Elapsed());
}

void Time::BeginFrame() {
    const double elapsed = Clock::Current().Elapsed();
    // A clock that has just been replaced may be behind the old one.
    const double delta = std::max(0.0, elapsed - s_unscaledNow);
    // A negative `Scale` counts as 0, so no frame takes game time backwards.
    const double scaledDelta = delta * std::max(0.0f, Scale);

    s_unscaledNow = elapsed;
    s_unscaledDelta = static_cast<float>(delta);
    s_now += scaledDelta;
    s_delta = static_cast<float>(scaledDelta);
    // The first frame seeds the average; after 0.02, a step of 0.03 gives 0.022.
    s_smoothDelta = s_frameCount == 0 ? s_delta : s_smoothDelta + (s_delta - s_smoothDelta) * SMOOTHING;
    ++s_frameCount;
}

void Time::Restart() {
    Scale = 1;
    FixedDeltaTime = 0.02f;
    s_delta = 0;
    s_unscaledDelta = 0;
    s_smoothDelta = 0;
    s_now = 0;
    // If the clock already stood at 90, the next unscaled step would be 90 seconds.
    s_unscaledNow = 0;
    s_levelLoadedAt = 0;
    s_frameCount = 0;
}

}  // namespace velk
