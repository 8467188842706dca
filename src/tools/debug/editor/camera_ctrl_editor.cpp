/*
 * Flies the main camera by changing its transform from keyboard, mouse and touch input. OnStart
 * caches the camera, and each update moves, zooms and then turns it, so a turn affects the
 * direction of movement from the next frame on. Key and wheel steps are fixed amounts, not scaled
 * by the frame time.
 */
#include "tools/debug/editor/camera_ctrl_editor.h"

#include "app/support/d.h"
#include "base/reflection/describe.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/input/input.h"
#include "runtime/scene/transform.h"

namespace velk {

VELK_REGISTER_TYPE(CameraCtrlEditor, "CameraCtrlEditor");

void CameraCtrlEditor::Describe(TypeBuilder<CameraCtrlEditor>& type) {
    type.Base<Component>().Field("Speed", &CameraCtrlEditor::Speed).Field("zoomSpeed", &CameraCtrlEditor::zoomSpeed);
}

void CameraCtrlEditor::OnStart() {
    cacheCamera = Camera::Main();
}

void CameraCtrlEditor::OnUpdate() {
    if (!cacheCamera)
        return;
    Move();
    Zoom();
    Rotate();
}

void CameraCtrlEditor::Move() {
    const Ref<Transform>& camera = cacheCamera->GetTransform();
    const Vector3 forward = camera->Forward().Normalized();
    const Vector3 right = camera->Right().Normalized();
    // Z and X follow the world's vertical axis, not the camera's. The sign swaps them while the
    // camera is upside down, so that Z still moves towards the top of the picture.
    const Vector3 vertical{0, Math::Sign(camera->Up().y), 0};
    const std::pair<Key, Vector3> steps[] = {{Key::W, forward}, {Key::S, -forward}, {Key::A, -right},
                                             {Key::D, right},   {Key::Z, vertical}, {Key::X, -vertical}};
    Vector3 direction;
    bool held = false;
    for (const auto& [key, step] : steps) {
        if (Input::Of(key).held) {
            // The steps add up without being normalised: W and D together move about 0.71 at the
            // default Speed of 0.5, and W with S cancel out although held is true.
            direction += step;
            held = true;
        }
    }
    if (held)
        camera->SetPosition(camera->Position() + direction * Speed);
    mDJoystickPressed = held;
}

void CameraCtrlEditor::Zoom() {
    const float wheel = Input::WheelSteps().y;
    const Ref<Transform>& camera = cacheCamera->GetTransform();
    if (wheel > 0)
        camera->SetPosition(camera->Position() + camera->Forward() * zoomSpeed);
    else if (wheel < 0)
        camera->SetPosition(camera->Position() - camera->Forward() * zoomSpeed);
}

void CameraCtrlEditor::Rotate() {
    Vector2 axes;
    if (Input::Of(MouseButton::Right).held)
        axes = Input::MouseDelta() * MOUSE_AXIS_PER_PIXEL;
    const std::span<const Touch> touches = Input::Touches();
    if (touches.size() == 1 && touches[0].phase == TouchPhase::Moved) {
        const Vector2 moved = touches[0].deltaPosition;
        // One moving finger replaces the mouse's value and does not add to it; 50 pixels give 2
        // degrees.
        axes = {moved.x / TOUCH_PIXELS_PER_DEGREE, -moved.y / TOUCH_PIXELS_PER_DEGREE};
        D::log("x:{0}", moved.x);
        D::log("y:{0}", moved.y);
    }
    const Ref<Transform>& camera = cacheCamera->GetTransform();
    camera->Rotate({-axes.y, -axes.x, 0});
    // Turns about two axes can build up roll, so the angles are read back and written with z at 0.
    const Vector3 angles = camera->EulerAngles();
    camera->SetEulerAngles({angles.x, angles.y, 0});
}

}  // namespace velk
