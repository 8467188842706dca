#pragma once

#include <memory>
#include <string>

#include "base/delegate.h"
#include "base/math/vector.h"
#include "runtime/scene/ref.h"

namespace velk {

class SceneObject;
class VornJoystick;

namespace Utils {

/// One on-screen joystick of the touch facade, around its control. Made by `InputManager::CreateJoystick`, it
/// lives until the facade is destroyed. Main thread only.
class Joystick {
public:
    /// Makes the control dynamic, finds its thumb and area when the template gave none, puts it in the left area at
    /// the bottom left, and listens to it. Throws `NullReferenceException` without a control.
    Joystick(std::string name, const Ref<VornJoystick>& control);
    Joystick(const Joystick&) = delete;
    Joystick& operator=(const Joystick&) = delete;
    ~Joystick();

    const std::string& Name() const { return m_name; }
    const Ref<VornJoystick>& Control() const { return m_control; }

    bool Enable() const;
    void SetEnable(bool enable);
    bool Visible() const;
    void SetVisible(bool visible);
    Vector2 AnchorOffset() const;
    void SetAnchorOffset(Vector2 offset);
    int Anchor() const;
    void SetAnchor(int anchor);
    int JoystickType() const;
    void SetJoystickType(int type);
    int DynamicArea() const;
    void SetDynamicArea(int area);
    bool DynamicKeepShow() const;
    void SetDynamicKeepShow(bool keep);
    bool EnableXAxis() const;
    void SetEnableXAxis(bool enable);
    bool EnableYAxis() const;
    void SetEnableYAxis(bool enable);
    /// The axis values.
    Vector2 Axis() const;
    bool IsOnDrag() const;
    int TouchIndex() const;

    /// Lets go of the finger, while the control lives.
    void ForceResetJoyStick();
    /// Stops listening to the control.
    void Destroy();

    Ref<SceneObject> RootGameObject;
    Action<> OnJoystickMoveStart;
    Action<Vector2> OnJoystickMove;
    Action<> OnJoystickMoveEnd;
    Action<> OnJoystickTouchStart;
    Action<bool, bool> OnJoystickTouchUp;

private:
    void MoveStart();
    void Move(Vector2 axis);
    void MoveEnd();
    void TouchStart();
    void TouchUp(bool inThumb, bool isHandUp);

    std::string m_name;
    Ref<VornJoystick> m_control;
    bool m_listening = false;
};

}  // namespace Utils
}  // namespace velk
