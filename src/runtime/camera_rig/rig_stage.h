#pragma once

#include "base/math/quaternion.h"
#include "runtime/camera_rig/camera_state.h"
#include "runtime/camera_rig/position_predictor.h"
#include "runtime/scene/component.h"

namespace velk {

class VirtualCamera;

/// A step of a virtual camera's pipeline, as a component beside the `VirtualCamera`. The camera runs its enabled
/// stages each time it is updated: the body (unless it asks to come after the aim), the aim, the body that comes
/// after the aim, then the extensions in the order they were enabled. Main thread only.
class RigStage : public Component {
public:
    enum class Kind { Body, Aim, Extension };

    virtual Kind StageKind() const = 0;
    /// Changes the pose being built; `deltaTime` is negative when the previous frame's state may not be relied on
    /// (no damping then).
    virtual void MutateCameraState(CameraState& state, float deltaTime) = 0;

    /// A body may wait for the aim, to place the camera from the orientation of this frame.
    virtual bool BodyAppliesAfterAim() const { return false; }
    /// The camera was put at this pose from outside.
    virtual void OnForcePosition(Vector3 /*position*/, Quaternion /*rotation*/) {}
    /// The camera is going live after `from`, whose pose it inherits; `from` is null when it inherits nothing. True
    /// when the stage took over the other camera's state.
    virtual bool OnTransitionFromCamera(const VirtualCamera* /*from*/, Vector3 /*worldUp*/, float /*deltaTime*/) {
        return false;
    }
    /// A target jumped by `delta`, so the stage should not chase it with damping.
    virtual void OnTargetObjectWarped(const Ref<Transform>& /*target*/, Vector3 /*delta*/) {}

    /// The camera beside it; empty when there is none.
    Ref<VirtualCamera> GetVirtualCamera() const;
    /// Its camera's targets; empty without them.
    Ref<Transform> FollowTarget() const;
    Ref<Transform> LookAtTarget() const;
    /// The follow target's place, or the origin and no turn without one.
    Vector3 FollowTargetPosition() const;
    Quaternion FollowTargetRotation() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Found once; looked for again when it has gone.
    mutable Ref<VirtualCamera> m_camera;
};

/// Places the camera. It keeps a predictor of its follow target for the stages that lead it.
class RigBody : public RigStage {
public:
    Kind StageKind() const final { return Kind::Body; }
    void OnTargetObjectWarped(const Ref<Transform>& target, Vector3 delta) override;

    PositionPredictor predictor;
};

/// Turns the camera.
class RigAim : public RigStage {
public:
    Kind StageKind() const final { return Kind::Aim; }
};

/// Corrects the pose after the body and the aim.
class RigExtension : public RigStage {
public:
    Kind StageKind() const final { return Kind::Extension; }
};

/// The share of the way still to go that a damped move covers in `deltaTime`: 99% after `time`, slowing as it nears.
/// All of it when `time` is 0 or less, or when `deltaTime` is negative (a move that is not to be damped).
float DampedShare(float time, float deltaTime);

}  // namespace velk
