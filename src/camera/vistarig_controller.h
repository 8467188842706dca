#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/math/vector.h"
#include "runtime/scene/component.h"

namespace velk {
class CameraBrain;
class FramingBody;
class PointOfViewAim;
class VirtualCamera;
namespace Vistarig {
class VistarigFreedomLookAt;
class VistarigFreedomMove;
}  // namespace Vistarig
namespace ZoEngine {
class IEntity;
}
}  // namespace velk

namespace velk::ZoEGame {

/// Steers the main camera through a fixed set of virtual cameras of the rig: two main cameras that take turns, so
/// that the brain blends from one program to the next; two cameras that frame an actor from a bind point; and a
/// free camera that starts from the main view. Rows of the camera tables say what each program does. It reports
/// roll, distance and collision changes through the camera events. Main thread only.
class VistarigController final : public Component {
public:
    void SetBrain(const Ref<CameraBrain>& brain);
    /// Applies a program to the main camera that is not current and makes it current. A row whose ranges are short
    /// is logged and changes nothing.
    void ChangeMainCameraSn(int sn, bool init, bool changeCamera, bool forceChange);
    void ChangeMainCamera(int sn, const Ref<Transform>& target);
    void ResetMainCamera();
    /// Makes `camera` live, carrying the roll over.
    void SwitchVirtualCamera(const Ref<VirtualCamera>& camera, bool forcePosition);
    void SwitchToMain(bool forcePosition);
    /// Frames `actor` from the bind point of an animation row.
    void SwitchToFreedom(int sn, ZoEngine::IEntity* actor, bool npc);
    void SwitchToFreedomMove();
    void ChangeFov(float fov);
    /// Gives the other main camera the current one's lens, framing and aim.
    void CopyMainValue();
    void SetMainTarget(const Ref<Transform>& target);
    void SetTmpTarget();
    Ref<Transform> MainLookAt() const;

    /// Of the live camera; 0 without one.
    float Dutch() const;
    void SetDutch(float dutch);
    void ResetDutch() { SetDutch(0); }
    /// Throws `NullReferenceException` without a live camera.
    void ChangeDutch(float delta);
    float Fov() const;
    void SetFov(float fov);
    void ResetFov();
    float MaxDistance() const;
    float MinDistance() const;
    void SetMaxDistancePercent(float percent);
    float Horizontal() const;
    void SetHorizontal(float value);
    float Vertical() const;
    void SetVertical(float value);
    float Distance() const;
    void SetDistance(float distance);
    void LockVert(bool lock);
    /// Empty without a program.
    std::optional<std::vector<float>> GetVertAngleRange() const;
    void EnableMainRecentering(bool enable);
    void SetRecentering(float wait, float time);
    void ForceRecenterHorizontalNow();
    void SetEnableCollider(bool enable);
    void SetEnableCamera(bool enable);
    void EnableRig();
    void DisableRig();
    void ResetTargetOffset();
    /// Pans the live camera; the pan stays within 30 either way on each axis.
    void ChangeTargetOffset(float dx, float dy);
    void ChangeHorizonTargetOffset(float dx, float dz);
    void SetNpcCamFollowTime(float time);
    Ref<FramingBody> GetFramingBody(const Ref<VirtualCamera>& camera);
    Ref<PointOfViewAim> GetPov(const Ref<VirtualCamera>& camera);
    void OnDistanceChange(float distance);
    void OnCameraCollision(float displacement);

    int ConfSn() const { return _confSn; }
    const Ref<VirtualCamera>& CurrentMain() const { return _currMainVirtualCamera; }
    const Ref<VirtualCamera>& Live() const { return _currVirtualCamera; }
    const Ref<SceneObject>& TmpTarget() const { return _tmpTarget; }

    // Scene data.
    Ref<VirtualCamera> _mainVirtualCamera, _main2VirtualCamera;
    Ref<VirtualCamera> _FreedomLookVirtualCamera, _FreedomMoveVirtualCamera, _FreedomLookVirtualCamera2;

private:
    void OnCreate() override;
    const Ref<VirtualCamera>& OtherMain() const;
    void SetBoth(const Ref<Transform>& target);

    int _confSn = 0;
    Ref<VirtualCamera> _currMainVirtualCamera;
    Ref<CameraBrain> _VistarigBrain;
    Ref<VirtualCamera> _currVirtualCamera;
    Ref<Vistarig::VistarigFreedomLookAt> _FreedomLook, _FreedomLook2;
    Ref<Vistarig::VistarigFreedomMove> _freedomMove;
    Vector3 _targetOffset;
    std::map<const VirtualCamera*, Ref<FramingBody>> _framingBodies;
    std::map<const VirtualCamera*, Ref<PointOfViewAim>> _povs;
    Ref<SceneObject> _tmpTarget;
    Vector2 _tmpOffset;
    bool _lockVert = false;
    float _maxDistancePercent = 1;
};

/// Shows one named virtual camera of a character view at a time.
class CharacterCamController final : public Component {
public:
    void SetActiveCam(const std::string& name);
    Ref<VirtualCamera> GetVirtualCamera(const std::string& name) const;

    std::vector<Ref<VirtualCamera>> characterCam;
    Ref<VirtualCamera> lastCam;

private:
    void OnCreate() override;
};

}  // namespace velk::ZoEGame
