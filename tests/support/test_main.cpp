/*
 * Runs the registered tests, then shuts the frame loop down before handing back their result.
 */
#include <gmock/gmock.h>

#include "runtime/scene/frame_loop.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const int result = RUN_ALL_TESTS();
    velk::FrameLoop::Shutdown();
    return result;
}
