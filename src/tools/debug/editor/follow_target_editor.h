#pragma once

#include "base/math/vector.h"
#include "runtime/scene/component.h"

namespace velk {

class Camera;
class SceneObject;

/// An orbit camera for test scenes: it keeps the main camera looking at a point above `target` from a smoothed
/// distance, pitch and heading. The wheel and two fingers zoom, the right mouse button and one finger turn.
class FollowTargetEditor final : public Component {
public:
    /// The longest frame time it steps by, 1/33 s.
    static constexpr float fMaxDT = 0.030303031f;
    /// Pixels that a finger moves for one unit of turn input.
    static constexpr float TOUCH_PIXELS_PER_UNIT = 25;
    static constexpr float MOUSE_AXIS_PER_PIXEL = 0.1f;
    static constexpr float MIN_PITCH = -150;
    static constexpr float MAX_PITCH = -1;

    /// Whether the distance between the new points exceeds that between the old ones.
    static bool IsEnlarge(Vector2 oP1, Vector2 oP2, Vector2 nP1, Vector2 nP2);

    static void Describe(TypeBuilder<FollowTargetEditor>& type);

    Ref<SceneObject> target;
    Ref<Camera> cacheCamera;
    /// Rotation input is taken.
    bool RotateMoreFree = true;
    float mDistance = 7;
    float mTargetDistance = 7;
    /// Heading in degrees.
    float mDegree = 0;
    float mTargetDegree = 0;
    float mPitch = -45;
    float mTargetPitch = -45;
    float MAXDISTANCE = 22;
    float MINDISTANCE = 1;
    float FOCUSHEIGHT = 2;
    float SmoothTime = 4;
    /// The frame time used, at most `fMaxDT`.
    float dt = 0;
    Vector2 oldPosition;
    Vector2 oldPosition1;
    Vector2 oldPosition2;
    /// The pinch limits are tested against it.
    float distance = 5;
    float zoomSpeed = 1;
    float rotateSpeedX = 200;
    float rotateSpeedY = 100;

protected:
    /// Takes the main camera.
    void OnStart() override;
    void OnUpdate() override;

private:
    Vector3 Focus() const;
    void Place();
    void Zoom();
    void Pinch();
    void Rotate();
};

}  // namespace velk
