#pragma once

#include "runtime/scene/component.h"

namespace velk {

class Camera;

/// A free-fly camera for test scenes: W, S, A and D move the main camera along its view and its right, Z and X up
/// and down, the wheel moves it along its view, and the right mouse button or one finger turns it without roll.
class CameraCtrlEditor final : public Component {
public:
    /// Degrees of turn for each pixel that the mouse moves.
    static constexpr float MOUSE_AXIS_PER_PIXEL = 0.1f;
    /// Pixels that a finger moves for a degree of turn.
    static constexpr float TOUCH_PIXELS_PER_DEGREE = 25;

    static void Describe(TypeBuilder<CameraCtrlEditor>& type);

    /// Moved each frame that a key is held.
    float Speed = 0.5f;
    /// Moved for each wheel step.
    float zoomSpeed = 1.5f;
    Ref<Camera> cacheCamera;
    /// A movement key was held in this frame.
    bool mDJoystickPressed = false;

protected:
    /// Takes the main camera.
    void OnStart() override;
    void OnUpdate() override;

private:
    void Move();
    void Zoom();
    void Rotate();
};

}  // namespace velk
