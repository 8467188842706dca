#pragma once

#include "base/delegate.h"
#include "runtime/camera_rig/rig_stage.h"

namespace velk {

class FramingBody;

/// Pulls the camera in front of whatever stands between it and its target, by a sphere cast from the target
/// towards the camera against `collideAgainst` (triggers ignored). The pull-in is at once; moving back out takes
/// `damping` seconds. The target is the framing body's tracked point when there is one, else the look-at or the
/// follow target.
class RigCollider final : public RigExtension {
public:
    /// Layers that block the camera.
    int collideAgainst = 1;
    /// The camera comes no nearer to the target than this.
    float minimumDistanceFromTarget = 0.1f;
    /// Radius of the cast, which keeps the near plane off the obstacle.
    float cameraRadius = 0.1f;
    /// Seconds to move back out once the way is clear; 0 at once.
    float damping = 0;
    /// Called with the new displacement, in metres towards the target, whenever it changes.
    Action<float> displacementChanged;

    /// How far the camera is pulled in now.
    float Displacement() const { return m_displacement; }

    void MutateCameraState(CameraState& state, float deltaTime) override;
    void OnForcePosition(Vector3 position, Quaternion rotation) override;

    static void Describe(TypeBuilder<RigCollider>& type);

private:
    /// Where the cast starts; false without a target.
    bool Pivot(Vector3& pivot) const;

    mutable Ref<FramingBody> m_body;
    float m_displacement = 0;
    float m_reported = 0;
};

}  // namespace velk
