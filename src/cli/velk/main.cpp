/*
 * Starts the game client: it parses the options, prepares the folders and screen, opens a display
 * if one is needed, and runs frames until a quit or the frame limit. Configure fills the static
 * state of Screen and Application, which has to happen before the display opens and the first
 * scene loads. The last picture is read back before shutdown and saved after it. Exceptions end in
 * main, which prints them and returns 1.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <filesystem>

#include "base/io/file.h"
#include "base/text/parse.h"
#include "base/text/strings.h"
#include "runtime/assets/built_in.h"
#include "runtime/display/display.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/system/application.h"
#include "runtime/system/clock.h"
#include "runtime/system/screen.h"
#include "runtime/system/settings.h"

namespace velk {
namespace {

constexpr double SECONDS_BETWEEN_POLLS_WHILE_PAUSED = 0.1;

std::string DefaultDataFolder() {
    // A variable that is set but empty counts as unset. With only HOME=/home/user the result is
    // /home/user/.local/share/velk; without HOME the path starts at the working directory.
    if (const char* folder = std::getenv("XDG_DATA_HOME"); folder && *folder)
        return std::string(folder) + "/velk";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share/velk";
}

struct Options {
    std::string package = ".";
    std::string data = DefaultDataFolder();
    std::string size = "1280x720";
    std::string screenshot;
    std::int64_t frames = 0;
    bool headless = false;
};

std::string FullPath(const std::string& folder) {
    // Resolves links and gives an absolute path, so a later change of working directory doesn't
    // matter. It throws for a path that doesn't exist.
    return std::filesystem::canonical(folder);
}

void Configure(const Options& options) {
    const std::vector<std::string> sides = Split(options.size, "x");
    // 0 stands for a side that can't be parsed and is refused below. "1280x720" gives both sides;
    // "1280" and "1x2x3" don't split into two pieces, so their height becomes 0.
    Screen::Width = TryParse<int>(sides.front()).value_or(0);
    Screen::Height = sides.size() == 2 ? TryParse<int>(sides.back()).value_or(0) : 0;
    if (Screen::Width <= 0 || Screen::Height <= 0)
        throw ArgumentException("--size takes a width and a height, as in 1280x720.");
    Bitmap::CheckSize(Screen::Width, Screen::Height);

    if (!Directory::Exists(options.package))
        throw FileNotFoundException("There is no package folder " + options.package + '.');
    // Refused before the first frame, not found out when the picture is due.
    if (const std::string folder = std::filesystem::path(options.screenshot).parent_path().string();
        !folder.empty() && !Directory::Exists(folder))
        throw FileNotFoundException("There is no folder " + folder + " for the screenshot.");
    // Created after the checks, so refused options leave no folder behind, and before FullPath,
    // which needs it to exist.
    Directory::Create(options.data);
    Application::PackageFolder = FullPath(options.package);
    Application::DataFolder = FullPath(options.data);
    Application::Headless = options.headless;
    Settings::Load();
}

/// None when nobody would see the pixels.
std::unique_ptr<Display> OpenDisplay(const Options& options) {
    if (!options.headless)
        return Display::OpenWindow();
    // Headless with a screenshot still needs something to draw on. Otherwise the result is null,
    // and RunFrames has to cope with that.
    return options.screenshot.empty() ? nullptr : Display::OpenOffscreen();
}

void RunFrames(Display* display, std::int64_t limit) {
    Clock& clock = Clock::Current();
    double due = clock.Elapsed();
    // A limit of 0 means no limit; a negative one runs no frame at all. The counter moves only
    // after a real frame, so polls during a pause don't use up the limit.
    for (std::int64_t frame = 0; !Application::IsQuitting() && (limit == 0 || frame < limit);) {
        if (display)
            display->PollEvents();
        // Events are still polled during the pause, since that is how the window's return is
        // noticed.
        if (display && display->IsMinimised() && !Application::RunInBackground) {
            clock.Sleep(SECONDS_BETWEEN_POLLS_WHILE_PAUSED, {});
            continue;
        }
        FrameLoop::RunFrame();
        ++frame;
        if (display)
            display->Present();

        // A late frame is not made up for by hurrying the next ones.
        const double now = clock.Elapsed();
        // At 60 frames a second a frame due at 10.000 s puts the next at 10.017 s; if it is 10.010
        // s now, the loop sleeps about 7 ms. If it is already 10.050 s, due becomes 10.050 and the
        // sleep is zero. A rate of 0 or less adds no delay.
        due = std::max(now, due + (Application::TargetFrameRate > 0 ? 1.0 / Application::TargetFrameRate : 0));
        clock.Sleep(due - now, {});
    }
}

void Run(const Options& options) {
    Configure(options);
    const std::unique_ptr<Display> display = OpenDisplay(options);
    // An interrupt asks for a quit instead of killing the process, so the steps after the loop can
    // still run.
    for (const int signal : {SIGINT, SIGTERM})
        std::signal(signal, [](int) { Application::Quit(); });

    if (!BuiltIn::LoadScene(BuiltIn::FIRST_SCENE))
        throw IOException("The first scene cannot be loaded.");
    RunFrames(display.get(), options.frames);

    // The pixels must be read while the graphics device is still up. Empty bytes mean that no
    // screenshot was asked for.
    const Bytes picture = options.screenshot.empty() ? Bytes() : GraphicsDevice::Current().ReadScreen().EncodePng();
    FrameLoop::Shutdown();
    if (!picture.empty())
        File::Replace(options.screenshot, picture);
}

}  // namespace
}  // namespace velk

int main(int argc, char** argv) {
    velk::Options options;
    CLI::App command("The Velk game client.", "velk");
    // Has to precede the options, because they take these defaults when they are added. A repeated
    // option uses its last value.
    command.option_defaults()->always_capture_default()->take_last();
    command.add_option("--package", options.package, "The installed package's folder")->type_name("DIR");
    command.add_option("--data", options.data, "The folder for patches, logs and preferences")->type_name("DIR");
    command.add_flag("--headless", options.headless, "Open no window");
    command.add_option("--size", options.size, "The picture's size in pixels")->type_name("WxH");
    command.add_option("--frames", options.frames, "Quit after N frames; 0 for never")->type_name("N");
    command.add_option("--screenshot", options.screenshot, "Save the last frame as a PNG")->type_name("FILE");
    // The macro returns from main on a parse error, and also after printing the help.
    CLI11_PARSE(command, argc, argv);

    try {
        velk::Run(options);
        return velk::Application::ExitCode();
    } catch (...) {
        fmt::print(stderr, "velk: {}\n", velk::CurrentException()->Message());
        return 1;
    }
}
