/*
 * Opens real windows on a private X server, feeds them SDL events and checks what reaches the
 * input, the components, the screen size and the pixels. A VirtualDesktop has to exist before a
 * window opens, because it sets DISPLAY, and has to outlive that window. Deliver carries events
 * through one whole round: push, poll, step, present. The pacing tests measure how long presents
 * take instead, once on such a desktop and once offscreen.
 */
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "base/io/file.h"
#include "runtime/display/display.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/quality_settings.h"
#include "runtime/input/input.h"
#include "runtime/scene/scene_object.h"
#include "runtime/system/clock.h"
#include "runtime/system/screen.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

/// An X server of its own, which this process uses for as long as it exists.
class VirtualDesktop {
public:
    // Forks a child that becomes Xvfb. The server picks a free display number and writes it to its
    // standard output, which is the pipe; reading it here also waits until the server has got that
    // far.
    VirtualDesktop() {
        int ends[2];
        if (pipe(ends) != 0 || (m_server = fork()) < 0)
            throw IOException("No process can be started.");
        if (m_server == 0) {
            // If the test process dies without running the destructor, the server is ended too.
            // The setting survives the exec.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            dup2(ends[1], STDOUT_FILENO);
            // execlp returns only when it fails; _exit then ends the child without running the
            // test program's own cleanup a second time.
            _exit(execlp("Xvfb", "Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0",
                         "320x240x24", nullptr));
        }
        // While this process held the writing end, a server that ended early would never show as
        // end of file, and the read below would hang.
        close(ends[1]);
        FileStream said(ends[0], "the X server's output");
        std::string display = ":";
        for (std::uint8_t digit = 0; said.Read({&digit, 1}) == 1 && digit != '\n';)
            display += static_cast<char>(digit);
        // "7" and a line break become ":7". The 1 replaces a DISPLAY that is already set.
        setenv("DISPLAY", display.c_str(), 1);
    }

    ~VirtualDesktop() {
        kill(m_server, SIGTERM);
        // Collects the ended child, so no zombie process is left.
        waitpid(m_server, nullptr, 0);
    }

private:
    pid_t m_server = 0;
};

std::unique_ptr<Display> OpenWindow() {
#ifdef __SANITIZE_ADDRESS__
    // This keeps the graphics driver loaded for good: once SDL had unloaded it, what its statics hold would look
    // leaked.
    Display::OpenOffscreen();
    // D-Bus never frees some of what it allocates as it starts.
    const __lsan::ScopedDisabler whileLibrariesStart;
#endif
    return Display::OpenWindow();
}

struct AppEvents final : Component {
    // Each word ends in a space, so the order of calls can be checked as one string.
    void OnAppPause(bool paused) override { heard += paused ? "paused " : "resumed "; }
    void OnAppFocus(bool focused) override { heard += focused ? "focused " : "blurred "; }

    std::string heard;
};

class WindowTest : public RuntimeTest {
protected:
    WindowTest() {
        Screen::Width = 64;
        Screen::Height = 32;
        window = OpenWindow();
        // A round with no events of its own, so that what opening the window queued is dealt with
        // before a test sends anything.
        Deliver({});
    }

    void Deliver(std::initializer_list<SDL_Event> events) {
        for (SDL_Event event : events)
            SDL_PushEvent(&event);
        window->PollEvents();
        frames.Step();
        window->Present();
    }

    static SDL_Event Change(SDL_WindowEventID what, int width = 0, int height = 0) {
        return {
            .window = {.type = SDL_WINDOWEVENT, .event = static_cast<Uint8>(what), .data1 = width, .data2 = height}};
    }

    // Declared before the window, so it is destroyed after it: the window closes while its server
    // still runs.
    VirtualDesktop desktop;
    std::unique_ptr<Display> window;
};

TEST_F(WindowTest, PassesOnInputFromTheBottomLeft) {
    const SDL_KeyboardEvent back{.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_AC_BACK}};
    Deliver({{.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT, .x = 5, .y = 1}},
             {.tfinger = {.type = SDL_FINGERDOWN, .fingerId = 3, .x = 0.5f, .y = 0.25f}},
             {.key = back}});
    EXPECT_TRUE(Input::Of(MouseButton::Right).wentDown);
    // SDL counts rows from the top: row 1 of 32 is 32 - 1 - 1 = 30 from the bottom. Fingers come
    // as fractions: 0.5 * 64 = 32 across and (1 - 0.25) * 32 = 24 up.
    EXPECT_EQ(Input::MousePosition(), Vector2(5, 30));
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::Touches()[0].position, Vector2(32, 24));
    EXPECT_TRUE(Input::Of(Key::Escape).wentDown);

    SDL_Event stillHeld{.key = back};
    // A repeat of a held key must not count as a new press.
    stillHeld.key.repeat = 1;
    Deliver({stillHeld});
    EXPECT_FALSE(Input::Of(Key::Escape).wentDown);
}

TEST_F(WindowTest, DrawsAndFollowsWhatHappensToIt) {
    const auto object = SceneObject::Create();
    object->AddComponent<Camera>()->background = {0, 1, 0, 1};
    const auto events = object->AddComponent<AppEvents>();
    Deliver({Change(SDL_WINDOWEVENT_FOCUS_LOST),
             Change(SDL_WINDOWEVENT_MINIMIZED),
             Change(SDL_WINDOWEVENT_RESTORED),
             Change(SDL_WINDOWEVENT_MAXIMIZED),
             Change(SDL_WINDOWEVENT_SIZE_CHANGED, 100, 50),
             {.type = SDL_QUIT}});
    // Only the end is compared, since opening the window may already have reported focus.
    EXPECT_THAT(events->heard, testing::EndsWith("blurred paused resumed "));
    // The last pixel of a 100 by 50 screen lies outside the first size, so it is green only if
    // drawing followed the resize.
    EXPECT_EQ(GraphicsDevice::Current().ReadScreen().PixelAt(99, 49), (Color32{0, 255, 0, 255}));
    EXPECT_TRUE(Application::IsQuitting());
}

TEST_F(WindowTest, SettingTheResolutionResizesTheWindowAndTheUiLaysOutAnew) {
    const auto object = SceneObject::Create();
    object->AddComponent<Camera>()->background = {0, 1, 0, 1};
    Screen::SetResolution(120, 40, false);
    Deliver({});
    Deliver({});
    int width = 0, height = 0;
    // SDL itself is asked, so the check covers the real window and not just the value in Screen.
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &width, &height);
    EXPECT_EQ(width, 120);
    EXPECT_EQ(height, 40);
    EXPECT_EQ(Screen::Width, 120);
    const Bitmap screen = GraphicsDevice::Current().ReadScreen();
    EXPECT_EQ(screen.width, 120);
    EXPECT_EQ(screen.PixelAt(119, 39), (Color32{0, 255, 0, 255}));
}

/// How long so many presents take.
double SecondsForPresents(Display& display, int presents) {
    const double start = Clock::Current().Elapsed();
    for (int present = 0; present < presents; ++present)
        display.Present();
    return Clock::Current().Elapsed() - start;
}

TEST(Window, PacesPresentsToEveryNthRefresh) {
    // On the desktop's clock. The virtual desktop's swaps don't wait for a refresh, so what spaces them is the
    // window's own pacing.
    const VirtualDesktop desktop;
    const std::unique_ptr<Display> window = OpenWindow();
    SDL_DisplayMode mode{};
    const bool known = SDL_GetWindowDisplayMode(SDL_GL_GetCurrentWindow(), &mode) == 0 && mode.refresh_rate > 0;
    // The refresh rate can be unknown or reported as 0; 60 then stands in and avoids a division by
    // zero.
    const double refresh = 1.0 / (known ? mode.refresh_rate : 60);
    for (const int count : {2, 3}) {
        QualitySettings::vSyncCount = count;
        // One present outside the measurement lets the pacing settle on the new count.
        SecondsForPresents(*window, 1);
        // Ten presents have at least nine full intervals between them: at 60 refreshes and a count
        // of 3 that is 0.45 s.
        EXPECT_GE(SecondsForPresents(*window, 10), 9 * count * refresh) << count;
    }
    // The setting is static and would carry over into later tests.
    QualitySettings::vSyncCount = 1;
}

TEST(OffscreenDisplay, PacesPresentsToEveryNthRefreshByTheClock) {
    const std::unique_ptr<Display> display = Display::OpenOffscreen();
    // At 60 refreshes a second; a present that wakes late is made up for by the next, so one interval is spared.
    QualitySettings::vSyncCount = 0;
    // A count of 0 turns pacing off: 11 presents at 60 a second would need about 0.17 s.
    EXPECT_LT(SecondsForPresents(*display, 11), 0.1);
    for (const int count : {1, 2}) {
        QualitySettings::vSyncCount = count;
        SecondsForPresents(*display, 1);
        EXPECT_GE(SecondsForPresents(*display, 10), 9 * count / 60.0) << count;
    }
}

}  // namespace
}  // namespace velk::test
