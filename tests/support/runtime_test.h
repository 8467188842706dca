#pragma once

#include <gmock/gmock.h>

#include "runtime/scene/frame_loop.h"
#include "runtime/scene/time.h"
#include "runtime/system/application.h"
#include "runtime/system/screen.h"
#include "tests/support/frame_driver.h"
#include "tests/support/kept_globals.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace velk::test {

/// A runtime with empty folders of its own, frames on a driven clock, and its log kept. It is shut down afterwards,
/// and the screen's and the clock's settings are put back.
class RuntimeTest : public testing::Test {
protected:
    RuntimeTest() {
        Application::DataFolder = data.Path();
        Application::PackageFolder = package.Path();
    }

    void TearDown() override { FrameLoop::Shutdown(); }

    const KeptGlobals keptRuntime{Screen::Width,
                                  Screen::Height,
                                  Screen::HasFocus,
                                  Screen::FullScreen,
                                  Time::Scale,
                                  Time::FixedDeltaTime,
                                  Application::Headless,
                                  Application::TargetFrameRate,
                                  Application::RunInBackground};
    TempFolder data;
    TempFolder package;
    LogCapture log;
    FrameDriver frames;
};

}  // namespace velk::test
