#pragma once

#include <optional>

#include "base/delegate.h"
#include "runtime/camera_rig/blend.h"
#include "runtime/camera_rig/camera_impulse.h"
#include "runtime/camera_rig/virtual_camera.h"

namespace velk {

class Camera;

/// Sits on a real camera and places it from the virtual cameras, late in each frame: it makes the candidate of
/// highest priority live, blends to a newly live camera as its blend table (or else its default) says, adds the
/// shakes of its impulse, and writes position, rotation and lens to the camera's transform and `Camera`. A camera
/// that goes live during a blend blends from the pose shown at that moment. Main thread only.
class CameraBrain final : public Component {
public:
    /// A cut by default.
    CameraBlend defaultBlend{CameraBlend::Style::Cut, 0, {}};
    /// Looked up by the two cameras' object names before the default; may be empty.
    Ref<CameraBlends> customBlends;
    /// When set, the up direction of every camera is this transform's.
    Ref<Transform> worldUpOverride;

    /// The live camera changed: (incoming, outgoing); either may be empty.
    Action<const Ref<VirtualCamera>&, const Ref<VirtualCamera>&> cameraActivated;
    /// The live camera changed without a blend.
    Action<const Ref<VirtualCamera>&> cameraCut;

    /// Empty when no camera is a candidate.
    const Ref<VirtualCamera>& ActiveVirtualCamera() const { return m_active; }
    bool IsBlending() const { return m_blend.has_value(); }
    /// Elapsed and total seconds of the blend running; zero without one.
    float BlendElapsed() const { return m_blend ? m_blend->elapsed : 0; }
    float BlendDuration() const { return m_blend ? m_blend->blend.time : 0; }
    /// The weight of the incoming camera, 1 without a blend.
    float BlendWeight() const;
    Vector3 WorldUp() const;
    /// What the camera was given last, shake included.
    const CameraState& CurrentState() const { return m_output; }

    CameraImpulse& Impulse() { return m_impulse; }
    /// Starts a shake on whatever is live.
    void GenerateImpulse(const ImpulseDefinition& definition);

    /// One update, as the frame does it late in each frame; for a brain that is driven by hand.
    void ManualUpdate(float deltaTime);

private:
    struct Blend {
        Ref<VirtualCamera> from;
        /// The outgoing pose; followed while `from` is still a candidate.
        CameraState fromState;
        CameraBlend blend;
        float elapsed = 0;
        /// The frame that starts it shows the outgoing pose, so that nothing jumps.
        bool started = false;
    };

    void OnLateUpdate() override;
    void OnDisable() override;

    Ref<VirtualCamera> ChooseCamera() const;
    void Activate(const Ref<VirtualCamera>& incoming, float deltaTime);
    const CameraBlend& BlendBetween(const VirtualCamera* from, const VirtualCamera& to) const;
    /// Counts the cameras shown in or out.
    void SetLive(bool live);
    void Apply(const CameraState& state);

    Ref<VirtualCamera> m_active;
    std::optional<Blend> m_blend;
    /// Before the shake, and after it.
    CameraState m_shown;
    CameraState m_output;
    bool m_hasOutput = false;
    CameraImpulse m_impulse;
    double m_clock = 0;
    Ref<Camera> m_camera;
};

}  // namespace velk
