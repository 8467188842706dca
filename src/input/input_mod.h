#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "app/modules/module.h"
#include "base/containers/ordered_set.h"
#include "base/math/color.h"
#include "base/math/quaternion.h"
#include "base/math/vector.h"
#include "runtime/scene/ref.h"
#include "runtime/ui/events/event_data.h"

namespace velk {

class Camera;
class Canvas;
class EventTrigger;
class SceneObject;
class Sprite;
class UiRect;
struct Gesture;
enum class EventTriggerType;

namespace Utils {
class Joystick;
}

namespace ZoGUI {
class LazyLoadImage;
}

namespace ZoEGame {

/// How the hero is steered: by the stick, or in a ride race by two direction buttons.
enum class InputMoveType { Normal = 1, RideRace = 2 };

/// Turns the touch facade's gestures into the input slots of `Events::Input`, decides what a touch picks, keeps the
/// multi-touch locks and the global click callbacks, and steers the hero by the on-screen joystick, the tilt of the
/// device or the direction buttons, relative to the main camera. Main thread only.
class InputMod final : public ZoEModule {
public:
    /// One direction button of a ride race.
    struct Dir {
        /// The button is held.
        bool enable = false;
        int dirValue = 0;
    };

    using ClickCallback = Action<const Ref<SceneObject>&>;

    static constexpr const char* JOYSTICK_NAME = "JoystickMain";

    static InputMod& Inst();

    /// The whole set-up, from the root of the joystick's UI tree; gives the main joystick. It may run again after
    /// `Dispose`, and no handler is then attached twice.
    std::shared_ptr<Utils::Joystick> InitInputMod(const Ref<SceneObject>& root);
    /// The facade, its pick mask (layers 8, 26 and 27), multi-touch and the event wiring.
    void InitInput();
    /// The layer counts modulo 32.
    void SetPickableLayers(int layer, bool able);
    /// Registers the main camera as the facade's pick camera.
    void ResetMainCamera(const Ref<Camera>& camera);
    /// An actor first, then a home piece while home building takes clicks, then a mount's owner; else none.
    Ref<SceneObject> OnCustomGetPickedObj(std::span<const Ref<SceneObject>> objects);
    void LockMultiTouch(const std::string& key);
    void UnlockMultiTouch(const std::string& key);
    /// Called with the UI event system's selected object when a touch begins; a callback is added once.
    void AddGlobalClickCallback(const ClickCallback& callback, bool EndCallBack = false);
    /// The same when a touch ends.
    void AddGlobalClickCallbackEnd(const ClickCallback& callback, bool EndCallBack = false);
    void RemoveGlobalClickCallback(const ClickCallback& callback);
    void RemoveGlobalClickCallbackEnd(const ClickCallback& callback);
    /// Both forget every global click callback.
    void InitInputUI() { ForgetGlobalClickCallbacks(); }
    void DisposeInputUI() { ForgetGlobalClickCallbacks(); }
    /// A touch is on the screen.
    bool IsClickScene() const;
    /// The first touch began in this frame inside the rectangle, seen by the joystick canvas's camera.
    bool TouchInRect(const Ref<UiRect>& rect) const;
    /// Whether a UI element lies under the screen point; false without a UI event system.
    static bool IsScreenPositionOverUI(float x, float y);

    void Start() override;
    void Update() override;
    void Dispose() override;
    void Clear() override;

    // Steering --------------------------------------------------------------------------------------------------

    /// Builds the main joystick once; later calls only clear the state flags.
    void InitJoystick(const Ref<SceneObject>& root);
    static void AddJoyAreaListtener(const Ref<EventTrigger>& trigger, EventTriggerType type,
                                    const Action<PointerEventData&>& callback);
    void JoyAreaPointerDown(PointerEventData& data);
    void JoyAreaOnDrag(PointerEventData& data);
    void JoyAreaOnEndDrag(PointerEventData& data);
    /// Screen pixels to the units of the canvas; zero before the joystick has a canvas.
    Vector2 GetCurScreenPos(const Ref<Canvas>& on, float x, float y) const;
    void JoyStickRegEvent();
    void JoyStickUnRegEvent();
    void RegisteDirBtnEvent();
    void UnRegisteDirBtnEvent();
    void OnDirectionBtnEvent(int index, bool pressed);
    void ChangeDir(Dir& dir);
    void DirEnd(Dir& dir);
    void OnJoystickMoveStart();
    void OnJoystickMove(Vector2 axis);
    void OnJoystickMoveEnd();
    void OnJoystickTouchDown();
    void OnJoystickTouchUp(bool inThumb, bool isHandUp);
    void CheckIfNeedJoystickMove();
    void CheckIfNeedGyroMove();
    /// The tilt curve: 0 at 0 degrees, 1 from 45 to 135, -1 from 225 to 315.
    static float AxisValue(float angle);
    Vector3 GetJoystickWorldDirection() const { return {mDirection.x, 0, mDirection.y}; }
    /// Shows the joystick's images as a created hero does, or hides them; it works either way.
    void ShowJoystic(bool shown);
    void SetJoyStickEffect(const std::string& name, bool shown);
    /// From the built-in resources; none, with an error, when missing.
    Ref<Sprite> LoadThumbSprite(const std::string& name);
    void CheckThumbSprite() {}
    bool EnableGyro() const { return m_enableGyro; }
    /// Only on a device with a gyroscope, which is switched to match.
    void SetEnableGyro(bool enable);

    InputMoveType InputType = InputMoveType::Normal;
    bool EnableJoyStick = true;
    /// While set, the developer keyboard steering reads no keys.
    bool IsInputing = false;
    bool needCheckGlobalClick = false;
    OrderedSet<std::string> mMultiTouchLocks;
    bool mDebugInputEnabled = false;

    std::shared_ptr<Utils::Joystick> stick;
    Ref<Canvas> canvas;
    Ref<UiRect> joystick;
    Ref<ZoGUI::LazyLoadImage> imgJoystick, imgThumb, imgRide;
    Color mJoystickColor = Color::White();
    bool mJoystickInited = false;
    Vector2 mDirection;
    bool IsJoystickMove = false;
    bool IsPressDown = false;
    bool isFixJoy = false;
    bool IsRideFuncOpen = false;
    bool IsCanRideLand = false;
    bool IsLandMount = false;
    bool IsCantDismount = false;
    Quaternion _base = Quaternion::Euler({90, 0, 90});
    Quaternion _rotate{0, 0, 1, 0};
    std::array<Dir, 2> _dirs{Dir{false, -1}, Dir{false, 1}};
    Dir* _cur = nullptr;
    Dir* _last = nullptr;
    Vector2 mDJoystickDir;
    bool mDJoystickPressed = false;

private:
    InputMod() = default;

    void AttachFacade(bool attach);
    void ForgetGlobalClickCallbacks();
    void CheckGlobalClick();
    void CheckDebugInput();

    void OnTouchStart(const Gesture& gesture);
    void OnTouchDown(const Gesture& gesture);
    void OnTouchUp(const Gesture& gesture);
    void OnSimpleTap(const Gesture& gesture);
    void OnPinchIn(const Gesture& gesture);
    void OnPinchOut(const Gesture& gesture);
    void OnTwistEnd(const Gesture& gesture);
    void OnTouchUI(const Gesture& gesture);
    void OnIgnoredGesture(const Gesture& /*gesture*/) {}

    void OnHeroCreated();
    void OnHeroDisposed(std::int64_t id);
    void OnLeaveScene();
    void OnHeroMountStateChange(bool value) { IsLandMount = value; }
    void OnHeroRideFuncOpen(bool value) { IsRideFuncOpen = value; }
    void OnHeroCanRideLand(bool value) { IsCanRideLand = value; }
    void OnHeroCantDismount(bool value) { IsCantDismount = value; }
    void OnApplicationPause(bool paused);
    void OnApplicationFocus(bool focused);
    void OnPreloadEnd();

    /// The main camera's rotation; throws `NullReferenceException` before there is a main camera.
    static Quaternion CameraRotation();

    ClickCallback mGlobalClickCallback;
    ClickCallback mGlobalClickCallbackEnd;
    bool m_enableGyro = false;
    bool m_debugHeld = false;
};

}  // namespace ZoEGame
}  // namespace velk
