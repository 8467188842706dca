/*
 * Builds a joystick window on a 400 by 400 screen, hands it to the input module and plays the
 * input as a script of actions. Each action takes one byte to choose it and more for its
 * arguments, and is followed by one frame, one module update and a check of the steering
 * direction. The frame loop is shut down at the end of every run, so that the next one starts
 * afresh.
 */
#include <cmath>

#include "fuzz/support/target.h"
#include "input/input_manager.h"
#include "input/input_mod.h"
#include "input/joystick.h"
#include "input/vorn_joystick.h"
#include "runtime/input/input.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/scene_object.h"
#include "runtime/system/screen.h"
#include "runtime/ui/canvas/canvas.h"
#include "runtime/ui/canvas/ui_rect.h"
#include "runtime/ui/events/event_system.h"
#include "runtime/ui/graphics/image.h"
#include "tests/support/frame_driver.h"
#include "ui/controls/lazy_load_image.h"
#include "ui/root/standalone_input_module_ex.h"

namespace velk::ZoEGame {
namespace {

/// The joystick's window: a canvas with the control, its thumb and ride icon, and its touch area.
Ref<SceneObject> JoystickWindow() {
    const Ref<SceneObject> root = SceneObject::Create("JoystickUI");
    const Ref<SceneObject> canvas = SceneObject::Create("Canvas", root->GetTransform());
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    const Ref<UiRect> control = UiRect::Create("Joystick", canvas->GetTransform());
    control->GetSceneObject()->AddComponent<ZoGUI::LazyLoadImage>();
    const Ref<VornJoystick> joystick = control->GetSceneObject()->AddComponent<VornJoystick>();
    joystick->isDynamic = true;
    const Ref<UiRect> thumb = UiRect::Create("Thumb", control);
    thumb->SetSizeDelta({40, 40});
    thumb->GetSceneObject()->AddComponent<ZoGUI::LazyLoadImage>();
    UiRect::Create("Ride", thumb)->GetSceneObject()->AddComponent<ZoGUI::LazyLoadImage>();
    const Ref<UiRect> area = UiRect::Create("JoystickArea", canvas->GetTransform());
    // Anchors from 0 to 0.5 across and 0 to 1 upwards, with zero offsets, make the touch area the
    // left half of the canvas.
    area->SetAnchors({0, 0}, {0.5f, 1});
    area->SetOffsets({0, 0}, {0, 0});
    area->GetSceneObject()->AddComponent<Image>();
    return root;
}

/// Plays the input as touches of up to four fingers in any phase, lost ups included, with the joystick hidden,
/// disabled or reset, and the module disposed and set up again, in mid-drag. The steering direction must stay a
/// unit vector or zero.
class TouchScript {
public:
    explicit TouchScript(ByteView script) : m_script(script) {
        Screen::Width = Screen::Height = 400;
        const Ref<SceneObject> ui = SceneObject::Create("UI");
        ui->AddComponent<EventSystem>();
        ui->AddComponent<StandaloneInputModuleEx>();
        // The window must exist before the module is set up with it, and it is kept because action
        // 10 sets the module up again with the same one.
        m_window = JoystickWindow();
        InputMod::Inst().InitInputMod(m_window);
    }

    void Play() {
        InputMod& module = InputMod::Inst();
        while (!m_script.empty()) {
            const std::size_t action = Draw(12);
            if (action < 7) {
                // Draws 0 to 40 in steps of ten pixels, so touches reach both edges of the screen,
                // 0 and 400. Braces fix the order: x is drawn before y.
                const Vector2 at{static_cast<float>(Draw(41)) * 10, static_cast<float>(Draw(41)) * 10};
                Input::Push(Touch{static_cast<int>(Draw(4)), static_cast<TouchPhase>(Draw(5)), at});
            } else if (action == 7) {
                module.SetJoyStickEffect(Draw(2) == 0 ? "a" : "b", Draw(2) == 0);
            } else if (action == 8) {
                // The first draw chooses between enabling and visibility, the second gives the
                // value. Without a main joystick neither byte is taken.
                if (const auto main = Utils::InputManager::Inst().GetMainJoyStick())
                    Draw(2) == 0 ? main->SetEnable(Draw(2) == 0) : main->SetVisible(Draw(2) == 0);
            } else if (action == 9) {
                Utils::InputManager::Inst().ForceResetJoyStick();
            } else if (action == 10) {
                module.Dispose();
                module.InitInputMod(m_window);
            } else {
                // Lock and unlock draw their names separately, so an unlock may name a lock that
                // was not taken.
                module.LockMultiTouch(Draw(2) == 0 ? "x" : "y");
                module.UnlockMultiTouch(Draw(2) == 0 ? "x" : "y");
            }
            // The frame runs before the module's update, so that the update sees what the pushed
            // touch did to the joystick.
            m_frames.Step();
            module.Update();
            const float length = module.mDirection.Magnitude();
            fuzz::Expect(std::isfinite(length) && (length == 0 || std::abs(length - 1) < 1e-3f));
        }
        module.Dispose();
    }

private:
    // Uses up one byte and reduces it to 0 to count - 1; a byte of 20 with a count of 12 gives 8.
    // Once the script is empty it gives 0, so an action cut short still completes.
    std::size_t Draw(std::size_t count) {
        if (m_script.empty())
            return 0;
        const std::size_t value = m_script[0] % count;
        m_script = m_script.subspan(1);
        return value;
    }

    ByteView m_script;
    test::FrameDriver m_frames;
    Ref<SceneObject> m_window;
};

}  // namespace

VELK_FUZZ_TARGET(input) {
    // Declared before the script so that its destructor runs after the script and its references
    // are gone, even when an exception leaves Play.
    const struct Teardown {
        ~Teardown() { FrameLoop::Shutdown(); }
    } teardown;
    TouchScript(input).Play();
}

}  // namespace velk::ZoEGame
