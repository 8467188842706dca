#pragma once

#include "base/math/quaternion.h"
#include "runtime/camera_rig/position_predictor.h"
#include "runtime/camera_rig/rig_stage.h"

namespace velk {
class InputAxisProvider;
}

namespace velk::Vistarig {

/// A body that holds its camera at a fixed place in the follow target's frame; the two angles only turn the view.
class VistarigFreedomLookAt final : public RigStage {
public:
    float m_HorizontalVal = 0;
    float m_VerticalVal = 0;
    float m_CameraDistance = 10;
    Vector3 m_LookOffset;
    Vector3 m_PreviousTargetPosition;

    Kind StageKind() const override { return Kind::Body; }
    void MutateCameraState(CameraState& state, float deltaTime) override;
};

/// A free camera that the player turns through the aim, zooms by pinching and pans by `m_Offset`. It stays where
/// it is and only turns until the distance or the pan changes; then it swings round the point it looked at.
class VistarigFreedomMove final : public RigStage {
public:
    static constexpr float kMinimumCameraDistance = 0.01f;

    Vector3 m_Offset;
    float m_CameraDistance = 10;
    float m_MinCameraDistance = 1;
    float m_MaxCameraDistance = 20;
    float m_CameraDistanceSpeed = 1;
    float m_MinimumDistance = 1;
    float m_MaximumDistance = 5000;
    Vector3 m_PreviousCameraPosition;
    PositionPredictor m_Predictor;
    bool InheritingPosition = false;
    Quaternion m_prevRotation;
    float m_preDistance = 0;
    Vector3 m_preOffset;
    /// The shared input-axis provider, taken when enabled; without one it does not zoom.
    velk::InputAxisProvider* m_InputAxisProvider = nullptr;

    /// The follow target's position.
    Vector3 TrackedPoint() const { return FollowTargetPosition(); }

    Kind StageKind() const override { return Kind::Body; }
    bool BodyAppliesAfterAim() const override { return true; }
    void MutateCameraState(CameraState& state, float deltaTime) override;
    void OnForcePosition(Vector3 position, Quaternion rotation) override;
    bool OnTransitionFromCamera(const VirtualCamera* from, Vector3 worldUp, float deltaTime) override;
    void OnTargetObjectWarped(const Ref<Transform>& target, Vector3 delta) override;

protected:
    void OnEnable() override;
};

}  // namespace velk::Vistarig
