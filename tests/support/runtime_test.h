#pragma once

#include <gmock/gmock.h>

#include "runtime/scene/frame_loop.h"
#include "runtime/system/application.h"
#include "tests/support/frame_driver.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace velk::test {

/// A runtime with empty folders of its own, frames on a driven clock, and its log kept. It is shut down afterwards.
class RuntimeTest : public testing::Test {
protected:
    RuntimeTest() {
        Application::DataFolder = data.Path();
        Application::PackageFolder = package.Path();
    }

    void TearDown() override { FrameLoop::Shutdown(); }

    TempFolder data;
    TempFolder package;
    LogCapture log;
    FrameDriver frames;
};

}  // namespace velk::test
