#pragma once

#include "runtime/camera_rig/rig_stage.h"

namespace velk {

/// Brings an axis back to its centre when its input has rested for a while.
struct AxisRecentering {
    bool enabled = false;
    /// Seconds without input before recentering begins.
    float waitTime = 1;
    /// About the seconds that recentering takes.
    float recenteringTime = 2;
};

/// One axis of a point-of-view aim, in degrees: a plain value, copied whole between cameras.
struct AxisState {
    float value = 0;
    float minValue = -180;
    float maxValue = 180;
    /// Wraps round the range instead of stopping at its ends.
    bool wrap = false;
    /// Degrees a second at full input.
    float maxSpeed = 300;
    /// Seconds to reach full speed, and to stop from it.
    float accelTime = 0.1f;
    float decelTime = 0.1f;
    /// The shared provider's axis that steers it; -1 reads `inputAxisValue` instead.
    int inputAxis = -1;
    bool invertInput = false;
    /// The steering when no provider axis is read, about -1 to 1.
    float inputAxisValue = 0;
    AxisRecentering recentering;

    /// Degrees a second now.
    float speed = 0;
    /// Seconds since the last input.
    float idleTime = 0;

    /// Moves the value by `input` over `deltaTime` seconds, with acceleration; true when there was input.
    bool Update(float input, float deltaTime);
    /// Moves an idle axis towards `center`, once its wait has passed.
    void Recenter(float center, float deltaTime);
    /// At `center` at once.
    void RecenterNow(float center);
    /// Into the range: wrapped or clamped.
    float Limit(float value) const;
};

/// Turns the camera by two axes: pitch (vertical) and heading (horizontal), level against the world's up. The
/// horizontal axis recenters on the heading of the follow target, or 0 without one.
class PointOfViewAim final : public RigAim {
public:
    PointOfViewAim();

    AxisState horizontal;
    AxisState vertical;

    void MutateCameraState(CameraState& state, float deltaTime) override;
    void OnForcePosition(Vector3 position, Quaternion rotation) override;

    /// Sets the horizontal axis to its centre now.
    void ForceRecenterHorizontalNow();
    /// The heading that the horizontal axis recenters on.
    float HorizontalCenter() const;

    static void Describe(TypeBuilder<PointOfViewAim>& type);

private:
    /// Takes the axes from a rotation.
    void SetAxesFrom(Quaternion rotation, Vector3 worldUp);

    Vector3 m_worldUp = Vector3::Up();
};

}  // namespace velk
