/*
 * Advances the driven clock before each frame, so that the frame sees the new time; the other
 * methods all build on `Step`.
 */
#include "tests/support/frame_driver.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "runtime/scene/frame_loop.h"

namespace velk::test {

void FrameDriver::Step(double seconds) {
    clock.Advance(seconds);
    FrameLoop::RunFrame();
}

void FrameDriver::StepFrames(int count) {
    for (int frame = 0; frame < count; ++frame)
        Step();
}

void FrameDriver::RunFor(double seconds) {
    // Rounds up: 0.1 seconds is 3.2 frames, so 4 run and the clock moves 0.125.
    StepFrames(static_cast<int>(std::ceil(seconds / FRAME)));
}

bool FrameDriver::RunUntil(FunctionRef<bool()> done, double seconds) {
    using namespace std::chrono_literals;
    // Real time, since the driven clock may stand still here.
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(500us);
        Step(seconds);
    }
    return true;
}

}  // namespace velk::test
