/*
 * Puts frames on an SDL window or on an offscreen surface, and turns SDL's events into calls on
 * `Input`, `Screen`, `FrameLoop` and `Application`. A window first passes the program's changes of
 * size and mode to SDL, then drains the event queue. After the frame, it copies the picture to the
 * window, lets a `Pacer` sleep until the frame is due and swaps. The offscreen display takes no
 * events, so its present is only the wait. Both own their OpenGL device and make it current for as
 * long as they live.
 */
#include "runtime/display/display.h"

#include <SDL.h>

#include <map>
#include <optional>

#include "base/math/vector.h"
#include "base/text/format.h"
#include "runtime/graphics/device/gl_device.h"
#include "runtime/graphics/quality_settings.h"
#include "runtime/graphics/rendering.h"
#include "runtime/input/input.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/system/application.h"
#include "runtime/system/clock.h"
#include "runtime/system/screen.h"

namespace velk {
namespace {

// Looked up by key code, so letters follow the user's keyboard layout. Keys missing here never
// reach `Input` as key changes.
const std::map<SDL_Keycode, Key> KEYS = {{SDLK_ESCAPE, Key::Escape},
                                         {SDLK_AC_BACK, Key::Escape},
                                         {SDLK_RETURN, Key::Return},
                                         {SDLK_KP_ENTER, Key::Return},
                                         {SDLK_BACKSPACE, Key::Backspace},
                                         {SDLK_DELETE, Key::Delete},
                                         {SDLK_TAB, Key::Tab},
                                         {SDLK_SPACE, Key::Space},
                                         {SDLK_LEFT, Key::Left},
                                         {SDLK_RIGHT, Key::Right},
                                         {SDLK_UP, Key::Up},
                                         {SDLK_DOWN, Key::Down},
                                         {SDLK_HOME, Key::Home},
                                         {SDLK_END, Key::End},
                                         {SDLK_w, Key::W},
                                         {SDLK_a, Key::A},
                                         {SDLK_s, Key::S},
                                         {SDLK_d, Key::D},
                                         {SDLK_z, Key::Z},
                                         {SDLK_x, Key::X}};

// A button missing here still moves the pointer, but its press and release are dropped.
const std::map<int, MouseButton> BUTTONS = {{SDL_BUTTON_LEFT, MouseButton::Left},
                                            {SDL_BUTTON_RIGHT, MouseButton::Right},
                                            {SDL_BUTTON_MIDDLE, MouseButton::Middle}};

// Takes SDL's success flags and pointers alike and hands the result back, so that it can wrap a
// call inside a member's initialiser.
template <class T>
T Checked(T result) {
    if (!result)
        throw NotSupportedException(Format("No window can be opened: {0}", SDL_GetError()));
    return result;
}

// The hints must precede `SDL_Init`, which reads them; the context attributes need the video
// system running and must precede the creation of the window.
struct VideoSystem {
    VideoSystem() {
        // SDL would otherwise catch interrupt and terminate signals and turn them into quit
        // events.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Fingers arrive as touches already; without this each would also act as a mouse.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        // Only drivers that show something: the others would "succeed" on a machine without a display.
        // Wayland's library prints a complaint of its own where there is no session to try.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("XDG_RUNTIME_DIR") ? "x11,wayland" : "x11");
        Checked(SDL_Init(SDL_INIT_VIDEO) == 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    }

    ~VideoSystem() { SDL_Quit(); }
};

// SDL gives finger positions as fractions of the window with y downwards; touches are in pixels
// with y upwards. On a screen of 800 by 600, (0.25, 0.25) becomes (200, 450). The mask keeps the
// 64-bit finger id from turning negative as an int.
void PushTouch(const SDL_TouchFingerEvent& finger, TouchPhase phase) {
    Input::Push(Touch{static_cast<int>(finger.fingerId & INT32_MAX),
                      phase,
                      {finger.x * Screen::Width, (1 - finger.y) * Screen::Height},
                      SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT});
}

// Flips y by pixel rows: with a height of 600, the top row 0 becomes 599 and the bottom row 599
// becomes 0.
void PushMousePosition(int x, int y) {
    Input::Push(Input::MouseMove{{static_cast<float>(x), static_cast<float>(Screen::Height - 1 - y)}});
}

void PushKey(const SDL_KeyboardEvent& event) {
    const auto key = KEYS.find(event.keysym.sym);
    // Editing keys repeat while they are held, but one press of the back key must go back once.
    if (key != KEYS.end() && !(event.repeat && key->second == Key::Escape))
        Input::Push(Input::KeyChange{key->second, event.type == SDL_KEYDOWN});
}

/// Shows a frame once every `QualitySettings::vSyncCount` refreshes of the display, by the clock, when the display
/// can't do it: not at all for 0.
class Pacer {
public:
    // The first call only notes the time, as do calls that need no pacing, so that a later change
    // of the count measures from the latest frame. With a count of 2 at 60 refreshes a second and
    // a last wait at 10.000, the frame is due at 10.033: at 10.020 it sleeps 13 ms, while at
    // 10.050 it goes on at once and the next is measured from 10.050.
    void Wait(double refreshesASecond, bool displayWaitsForOne) {
        Clock& clock = Clock::Current();
        const int count = std::max(QualitySettings::vSyncCount, 0);
        const double now = clock.Elapsed();
        if (count == 0 || (count == 1 && displayWaitsForOne) || !m_last) {
            m_last = now;
            return;
        }
        // Measured from the last wait, before its present: a display that waits for the next refresh itself then
        // shows the frame on the refresh after the count has passed.
        const double due = *m_last + count / refreshesASecond;
        if (due > now)
            clock.Sleep(due - now, {});
        // A late frame is not made up for by hurrying the next ones.
        m_last = std::max(due, now);
    }

private:
    std::optional<double> m_last;
};

/// The refreshes a second of a display that has no vertical blanks to wait for.
constexpr double NOMINAL_REFRESH_RATE = 60;

// `m_size` and `m_fullScreen` hold what the window was last told or last reported. Comparing them
// with `Screen` tells a change made by the program from one made by the user.
class Window final : public Display {
public:
    void PollEvents() override {
        // Goes before the events, since a size event still in the queue would overwrite the size
        // that the program has just set.
        FollowScreen();
        for (SDL_Event event; SDL_PollEvent(&event);)
            Handle(event);
    }

    void Present() override {
        const bool waits = QualitySettings::vSyncCount > 0;
        // `m_verticalSync` starts empty, which equals neither value, so the first present always
        // sets the interval.
        if (std::exchange(m_verticalSync, waits) != waits)
            SDL_GL_SetSwapInterval(waits ? 1 : 0);
        // The two flags are opposites when all is well; being equal means that the screen saver's
        // state must be switched.
        if (Application::NeverSleep == static_cast<bool>(SDL_IsScreenSaverEnabled()))
            Application::NeverSleep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
        m_device.CopyToWindow();
        SDL_DisplayMode mode{};
        // SDL reports a rate of 0 when it doesn't know it, and dividing by that would give no
        // usable due time.
        const bool known = SDL_GetWindowDisplayMode(m_window.get(), &mode) == 0 && mode.refresh_rate > 0;
        m_pacer.Wait(known ? mode.refresh_rate : NOMINAL_REFRESH_RATE, true);
        SDL_GL_SwapWindow(m_window.get());
    }

    bool IsMinimised() const override { return m_minimised; }

private:
    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT: return Application::Quit();
            case SDL_WINDOWEVENT: return Handle(event.window);
            case SDL_FINGERDOWN: return PushTouch(event.tfinger, TouchPhase::Began);
            case SDL_FINGERMOTION: return PushTouch(event.tfinger, TouchPhase::Moved);
            case SDL_FINGERUP: return PushTouch(event.tfinger, TouchPhase::Ended);
            case SDL_MOUSEMOTION: return PushMousePosition(event.motion.x, event.motion.y);
            case SDL_MOUSEWHEEL: return Input::Push(Input::Wheel{{event.wheel.preciseX, event.wheel.preciseY}});
            case SDL_TEXTINPUT: return Input::Push(Input::Typed{event.text.text});
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // The position goes first, so that the press or release lands where it happened
                // even if no motion event came before it.
                PushMousePosition(event.button.x, event.button.y);
                if (const auto button = BUTTONS.find(event.button.button); button != BUTTONS.end())
                    Input::Push(Input::MouseChange{button->second, event.type == SDL_MOUSEBUTTONDOWN});
                return;
            case SDL_KEYDOWN:
            case SDL_KEYUP: return PushKey(event.key);
        }
    }

    /// A size or mode that the program set since the last frame goes to the window; the window says what it
    /// became.
    void FollowScreen() {
        const Vector2Int size(Screen::Width, Screen::Height);
        if (std::exchange(m_fullScreen, Screen::FullScreen) != Screen::FullScreen) {
            // The mode is set before entering full screen, which takes its resolution from it.
            const SDL_DisplayMode mode{.w = size.x, .h = size.y};
            SDL_SetWindowDisplayMode(m_window.get(), &mode);
            SDL_SetWindowFullscreen(m_window.get(), Screen::FullScreen ? SDL_WINDOW_FULLSCREEN : 0);
        }
        if (std::exchange(m_size, size) != size && !Screen::FullScreen)
            SDL_SetWindowSize(m_window.get(), size.x, size.y);
    }

    void Handle(const SDL_WindowEvent& event) {
        switch (event.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // A window reported as 0 pixels wide or high still counts as 1.
                Screen::Width = std::max(event.data1, 1);
                Screen::Height = std::max(event.data2, 1);
                // Noted as already known, or the next `FollowScreen` would send the window's own
                // size back to it.
                m_size = {Screen::Width, Screen::Height};
                return;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // Set before the notification, so that whoever it reaches already reads the new
                // state.
                Screen::HasFocus = event.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                return FrameLoop::NotifyFocus(Screen::HasFocus);
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_RESTORED:
                // Maximising and restoring both mean "not minimised". Only a real change is passed
                // on, so maximising a visible window resumes nothing.
                if (const bool now = event.event == SDL_WINDOWEVENT_MINIMIZED; std::exchange(m_minimised, now) != now)
                    FrameLoop::NotifyPause(now);
                return;
        }
    }

    // The order of these members matters: the context needs the window, the device needs a current
    // context, and destruction runs backwards, with `SDL_Quit` last.
    VideoSystem m_video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> m_window{
        Checked(SDL_CreateWindow(Application::ProductName.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 Screen::Width, Screen::Height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE)),
        SDL_DestroyWindow};
    std::unique_ptr<void, void (*)(void*)> m_context{Checked(SDL_GL_CreateContext(m_window.get())),
                                                     SDL_GL_DeleteContext};
    GlDevice m_device;
    GraphicsDevice::Scope m_current{m_device};
    std::optional<bool> m_verticalSync;
    bool m_minimised = false;
    Vector2Int m_size{Screen::Width, Screen::Height};
    // Starts false as the window opens windowed; a full screen asked for earlier takes effect at
    // the first `PollEvents`.
    bool m_fullScreen = false;
    Pacer m_pacer;
};

/// Its picture follows the screen's size; it has no vertical blanks, so its presents are paced by the clock.
class Offscreen final : public Display {
public:
    // Nothing here blocks until a refresh, so even a count of 1 is slept out, up to about 16.7 ms
    // a frame. A count of 0 runs unpaced.
    void Present() override { m_pacer.Wait(NOMINAL_REFRESH_RATE, false); }

private:
    Pacer m_pacer;
    // Declared before the device so that it outlives it.
    OffscreenContext m_context;
    GlDevice m_device;
    GraphicsDevice::Scope m_current{m_device};
};

}  // namespace

// A failure to open leaves as the exception from `Checked`, by which time `Rendering::Start` has
// already run.
std::unique_ptr<Display> Display::OpenWindow() {
    Rendering::Start();
    return std::make_unique<Window>();
}

std::unique_ptr<Display> Display::OpenOffscreen() {
    Rendering::Start();
    return std::make_unique<Offscreen>();
}

}  // namespace velk
