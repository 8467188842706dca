/*
 * Counts updates and turns them into a whole-number frame rate each time a window closes.
 */
#include "tools/debug/drawing/debug_screen.h"

#include "base/reflection/describe.h"
#include "engine/core/util/sys_util.h"
#include "runtime/system/clock.h"

namespace velk {

VELK_REGISTER_TYPE(DebugScreen, "DebugScreen").Base<Component>();

void DebugScreen::OnUpdate() {
    ++mFrameCount;
    const std::int64_t now = ZoEngine::Implement::SysUtil::TickToMilliSec(Clock::Current().UtcNow().Ticks());
    // The first update only marks the start, as there is no earlier time to measure from.
    if (!std::exchange(mStarted, true)) {
        mLastFrameTime = now;
        return;
    }
    const std::int64_t elapsed = now - mLastFrameTime;
    if (elapsed < WINDOW_MILLISECONDS)
        return;
    // 90 frames in 1500 ms give 90 * 1000 / 1500 = 60.
    mLastFps = mFrameCount * 1000 / elapsed;
    mFrameCount = 0;
    mLastFrameTime = now;
}

}  // namespace velk
