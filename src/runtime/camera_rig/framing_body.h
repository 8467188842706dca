#pragma once

#include "base/delegate.h"
#include "runtime/camera_rig/rig_stage.h"

namespace velk {

/// Keeps the follow target at a camera distance and a place on the screen, looking the way the aim turned the
/// camera this frame. While the shared input provider is pinching, the distance zooms by its touch distance and
/// stays within its limits.
class FramingBody final : public RigBody {
public:
    /// Added to the target's position, in the world.
    Vector3 trackedObjectOffset;
    /// Where the target appears, 0..1 across and up the screen.
    Vector2 screenPosition{0.5f, 0.5f};
    float cameraDistance = 10;
    float minCameraDistance = 1;
    float maxCameraDistance = 20;
    /// Metres of distance for each unit of touch distance and second.
    float distanceSpeed = 1;
    /// Seconds in which the camera catches up with the target along its own x, y and z; 0 keeps it in place.
    Vector3 damping{1, 1, 1};
    /// Called with the new distance after each pinch step.
    Action<float> distanceChanged;

    bool BodyAppliesAfterAim() const override { return true; }
    void MutateCameraState(CameraState& state, float deltaTime) override;
    void OnForcePosition(Vector3 position, Quaternion rotation) override;
    void OnTargetObjectWarped(const Ref<Transform>& target, Vector3 delta) override;

    /// The point the camera frames: the target's position and the offset.
    Vector3 TrackedPoint() const;

    static void Describe(TypeBuilder<FramingBody>& type);

private:
    void Zoom(float deltaTime);
    /// Where the camera would stand, undamped, for this orientation and lens.
    Vector3 WantedPosition(Vector3 tracked, Quaternion orientation, const Lens& lens) const;

    /// The tracked point as last placed, in world space, and whether it may be damped from.
    Vector3 m_previousTracked;
    bool m_hasPrevious = false;
};

}  // namespace velk
