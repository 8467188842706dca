// Runs one update, and is killed in the middle of its Nth change to the disk.
// Usage: patch_test_child DATA_FOLDER PACKAGE_FOLDER CDN_LIST VERSION N

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <thread>

#include "app/config/game_config.h"
#include "app/main/main.h"
#include "app/storage/folder_mod.h"
#include "net/patch/update/update_manager.h"
#include "platform/platform_sdk.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/scene_object.h"
#include "runtime/system/application.h"
#include "runtime/system/clock.h"
#include "tests/support/scripted_device.h"

namespace {

// It starts at zero, so a change made during setup takes it below zero and is not fatal. An N of 0
// works the same way and lets the run finish.
std::atomic<int> changesLeft = 0;

bool IsFatalChange() {
    // The decrement is atomic, so a single thread sees the count reach zero.
    return --changesLeft == 0;
}

/// Never waits, and lets a quarter of a second pass whenever it is read, so that timers run out at once.
struct HastyClock final : velk::Clock {
    double Elapsed() const override { return ++m_readings / 4.0; }
    velk::DateTime UtcNow() const override { return {}; }
    velk::TimeSpan ZoneOffsetAt(velk::DateTime) const override { return {}; }
    bool Sleep(double, const std::stop_token& stop) override { return !stop.stop_requested(); }

    mutable std::atomic<int> m_readings = 0;
    Scope m_scope{*this};
};

}  // namespace

extern "C" ssize_t write(int descriptor, const void* data, size_t size) {
    struct stat facts {};
    // The countdown comes last in the condition, so that sockets, pipes and the standard streams
    // use up no change.
    if (descriptor > STDERR_FILENO && fstat(descriptor, &facts) == 0 && S_ISREG(facts.st_mode) && IsFatalChange()) {
        // The raw system call avoids entering this function again, and writing half the data
        // leaves a torn file behind.
        syscall(SYS_write, descriptor, data, size / 2);
        // SIGKILL cannot be caught, so no destructor or buffer flush tidies up afterwards.
        raise(SIGKILL);
    }
    return syscall(SYS_write, descriptor, data, size);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    // The process dies before the move, so the file still has its old name.
    return IsFatalChange() ? raise(SIGKILL) : renameat(AT_FDCWD, from, AT_FDCWD, to);
}

extern "C" int unlink(const char* path) noexcept {
    return IsFatalChange() ? raise(SIGKILL) : unlinkat(AT_FDCWD, path, 0);
}

int main(int, char** arguments) {
    using namespace velk;
    HastyClock clock;
    test::ScriptedDevice device;
    Application::DataFolder = arguments[1];
    Application::PackageFolder = arguments[2];
    ZoEGame::PlatformSDK::Instance()->CDNList = arguments[3];
    GameConfig::VERSION_SHOW = arguments[4];
    FolderMod::Init();

    const auto root = SceneObject::Create("Main");
    Main::Inst = root->AddComponent<Main>();
    Main::Inst->NetworkType = 2;
    root->AddComponent<UpdateManager>()->StartUpdate([] { Application::Quit(); });
    // Set after StartUpdate has returned, so that changes made up to here are not counted.
    changesLeft = std::stoi(arguments[5]);
    while (!Application::IsQuitting()) {
        FrameLoop::RunFrame();
        // Gives the worker threads real time to run, since the clock above does not wait.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    FrameLoop::Shutdown();
}
