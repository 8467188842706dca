#pragma once

#include <span>
#include <vector>

#include "runtime/camera_rig/camera_state.h"
#include "runtime/scene/component.h"

namespace velk {

class RigStage;

/// A wanted camera: a lens, targets and the stages beside it (`RigStage`) that place and turn it. It is a candidate
/// for the brain while its object is active and it is enabled; the brain makes the one of highest priority live
/// (the most recently enabled of equals) and writes its pose to the real camera. Without a body the camera stays
/// where its transform is, and without an aim it keeps its transform's rotation; whoever moves or turns the transform
/// between updates (an animation, a script) moves or turns the camera. Each update writes the pose to its own
/// transform. Main thread only.
class VirtualCamera final : public Component {
public:
    /// The candidates, in the order they were enabled. A live list.
    static std::span<const Ref<VirtualCamera>> Candidates();

    Lens lens;
    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    /// Going live after another camera, it starts from that camera's pose, and its stages are told so.
    bool inheritPosition = false;

    /// The pose of its last update.
    const CameraState& State() const { return m_state; }
    /// A brain shows it, alone or in a blend.
    bool IsLive() const { return m_liveCount > 0; }

    /// Puts it at this pose at once, telling its stages, so that nothing is damped from the old pose.
    void ForceCameraPosition(Vector3 position, Quaternion rotation);
    /// `target` jumped by `delta`; the stages follow it without damping.
    void OnTargetObjectWarped(const Ref<Transform>& target, Vector3 delta);

    /// Runs its stages for a frame of `deltaTime` seconds against `worldUp`; a negative time updates it without
    /// damping. The brain calls this; anyone may.
    void UpdateCameraState(Vector3 worldUp, float deltaTime);
    /// It goes live after `from` (which may be empty); with `inheritPosition` it starts from that camera's pose, and
    /// its stages may take over that camera's state.
    void OnTransitionFromCamera(const VirtualCamera* from, Vector3 worldUp, float deltaTime);

    /// The enabled stages beside it, as of its last update.
    std::span<const Ref<RigStage>> Stages() const { return m_stages; }

    static void Describe(TypeBuilder<VirtualCamera>& type);

private:
    friend class CameraBrain;
    friend class RigStage;

    void OnEnable() override;
    void OnDisable() override;

    void CollectStages();
    void RunStages(CameraState& state, float deltaTime);

    CameraState m_state;
    std::vector<Ref<RigStage>> m_stages;
    bool m_stagesStale = true;
    /// Set while the state is a pose to damp from.
    bool m_previousStateValid = false;
    int m_liveCount = 0;
};

}  // namespace velk
