/*
 * Chooses which virtual camera is live and feeds it from the configuration tables. The two main
 * cameras take turns: a new program or field of view is prepared on the idle one, which then
 * becomes the current main and normally goes live through SwitchVirtualCamera. The current main
 * and the live camera are tracked apart, since a freedom camera may be live while the main waits
 * to be returned to. Getters and setters for angle and distance act on the live camera and pass
 * over kinds that do not support them. A second component keeps a separate set of cameras, picked
 * by name.
 */
#include "camera/vistarig_controller.h"

#include "app/events/scene.h"
#include "app/support/d.h"
#include "base/reflection/describe.h"
#include "camera/vistarig_bodies.h"
#include "config/tables/world/conf_camara_animation.h"
#include "config/tables/world/conf_camara_program.h"
#include "engine/entity/i_entity.h"
#include "runtime/camera_rig/camera_brain.h"
#include "runtime/camera_rig/framing_body.h"
#include "runtime/camera_rig/point_of_view_aim.h"
#include "runtime/camera_rig/rig_collider.h"
#include "runtime/camera_rig/virtual_camera.h"
#include "runtime/scene/instantiate.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk::ZoEGame {
namespace {

constexpr const char* LINK_CAMERA = "LINK_CAMERA";

// Adds or takes off one turn at most: 190 becomes -170, -190 becomes 170, and 180 and -180 stay as
// they are.
float Wrap(float angle) {
    return angle > 180 ? angle - 360 : angle < -180 ? angle + 360 : angle;
}

/// The rows come from the downloaded database: a short array is an error of the data, not a read past its end.
bool IsWhole(const ConfCamaraProgram& row, bool lockVert) {
    // The pitch range may be missing while the pitch is locked, because the row's single pitch is
    // used then. The third bind offset is optional and so is not demanded here.
    return row.radiusRange.size() >= 2 && row.targetBindOffset.size() >= 2 && row.rotateSpeed.size() >= 2 &&
           (lockVert || row.vertAngleRange.size() >= 2);
}

// A number of 0 or less means that no program is chosen; callers get null and must handle it.
ConfCamaraProgram::Ptr Program(int sn) {
    return sn > 0 ? ConfCamaraProgram::Get(sn) : nullptr;
}

}  // namespace

VELK_REGISTER_TYPE(VistarigController, "VistarigController")
    .Base<Component>()
    .Field("_mainVirtualCamera", &VistarigController::_mainVirtualCamera)
    .Field("_main2VirtualCamera", &VistarigController::_main2VirtualCamera)
    .Field("_FreedomLookVirtualCamera", &VistarigController::_FreedomLookVirtualCamera)
    .Field("_FreedomMoveVirtualCamera", &VistarigController::_FreedomMoveVirtualCamera)
    .Field("_FreedomLookVirtualCamera2", &VistarigController::_FreedomLookVirtualCamera2);
VELK_REGISTER_TYPE(CharacterCamController, "CharacterCamController").Base<Component>();

void VistarigController::OnCreate() {
    if (_FreedomLookVirtualCamera)
        _FreedomLook = _FreedomLookVirtualCamera->GetSceneObject()->GetComponent<Vistarig::VistarigFreedomLookAt>();
    if (_FreedomMoveVirtualCamera)
        _freedomMove = _FreedomMoveVirtualCamera->GetSceneObject()->GetComponent<Vistarig::VistarigFreedomMove>();
    if (_FreedomLookVirtualCamera2)
        _FreedomLook2 = _FreedomLookVirtualCamera2->GetSceneObject()->GetComponent<Vistarig::VistarigFreedomLookAt>();
    // Picks the current main without making it live. The first program change therefore prepares
    // the second main camera.
    _currMainVirtualCamera = _mainVirtualCamera;
    for (const Ref<VirtualCamera>& camera : {_main2VirtualCamera, _mainVirtualCamera, _FreedomMoveVirtualCamera})
        if (camera)
            if (const auto collider = camera->GetSceneObject()->GetComponent<RigCollider>())
                collider->displacementChanged += {this, &VistarigController::OnCameraCollision};
}

// Gives the first main camera whenever the current one is anything else, even none. The result may
// be null if that camera was not assigned.
const Ref<VirtualCamera>& VistarigController::OtherMain() const {
    return _currMainVirtualCamera == _mainVirtualCamera ? _main2VirtualCamera : _mainVirtualCamera;
}

void VistarigController::SetBrain(const Ref<CameraBrain>& brain) {
    _VistarigBrain = brain;
    // Forgetting the number lets the next ChangeMainCameraSn apply a program even if it is the one
    // used before.
    _confSn = 0;
    EnableMainRecentering(false);
}

void VistarigController::ChangeMainCameraSn(int sn, bool init, bool changeCamera, bool forceChange) {
    // Repeating the present program does nothing, which keeps the player's angles and distance;
    // ResetMainCamera passes forceChange to get past this.
    if (sn == _confSn && !forceChange)
        return;
    const ConfCamaraProgram::Ptr row = ConfCamaraProgram::Get(sn);
    if (!row)
        return;
    // Checked before anything is written, so a short row leaves the cameras and the current number
    // as they were, and the fixed indices below stay in range.
    if (!IsWhole(*row, _lockVert)) {
        D::error("ConfCamaraProgram error sn: {0} ", sn);
        return;
    }
    // The idle main is set up, so the live view does not change while its values are being
    // written.
    const Ref<VirtualCamera> next = OtherMain();
    if (!next)
        return;
    _confSn = sn;
    next->lens.fieldOfView = row->FOV;
    const Ref<FramingBody> body = GetFramingBody(next);
    const Ref<PointOfViewAim> pov = GetPov(next);
    if (body) {
        body->minCameraDistance = row->radiusRange[0];
        body->maxCameraDistance = row->radiusRange[1] * _maxDistancePercent;
        // Kept as well as applied, because ResetTargetOffset returns to it after the player has
        // panned.
        _targetOffset = Vector3(row->targetBindOffset[0], row->targetBindOffset[1],
                                row->targetBindOffset.size() > 2 ? row->targetBindOffset[2] : 0);
        body->trackedObjectOffset = _targetOffset;
        body->distanceSpeed = row->radiusSpeed;
    }
    if (pov) {
        // A fresh start takes the row's distance and angles, with the yaw counted from the
        // target's own: a row yaw of 0 and a target facing 90 give 90.
        if (init) {
            if (body)
                body->cameraDistance = row->radius;
            const float lookYaw = next->lookAt ? next->lookAt->EulerAngles().y : 0;
            pov->horizontal.value = row->horiAngle + lookYaw;
            pov->vertical.value = row->vertAngle;
        } else {
            // A change in mid-play carries over the present angles and distance, so that only the
            // limits, speeds, offset and lens come from the new row.
            if (const Ref<PointOfViewAim> current = GetPov(_currMainVirtualCamera)) {
                pov->horizontal.value = current->horizontal.value;
                pov->vertical.value = current->vertical.value;
            }
            // The upper bound is raised to the lower one because std::clamp needs them in order.
            // With a range of 4 to 10 and a percentage of 0.3 the maximum is 3, and the distance
            // becomes 4.
            if (const Ref<FramingBody> currentBody = GetFramingBody(_currMainVirtualCamera); currentBody && body)
                body->cameraDistance = std::clamp(currentBody->cameraDistance, body->minCameraDistance,
                                                  std::max(body->minCameraDistance, body->maxCameraDistance));
        }
        // The row lists the pitch speed first and the yaw speed second, in thousands: 0.25 becomes
        // 250.
        pov->vertical.maxSpeed = row->rotateSpeed[0] * 1000;
        pov->horizontal.maxSpeed = row->rotateSpeed[1] * 1000;
        if (_lockVert) {
            // Equal limits leave the pitch no room to move.
            pov->vertical.minValue = pov->vertical.maxValue = row->vertAngle;
        } else {
            pov->vertical.minValue = row->vertAngleRange[0];
            pov->vertical.maxValue = row->vertAngleRange[1];
        }
    }
    _currMainVirtualCamera = next;
    // Goes live only if a main camera is live now. While a freedom camera is showing, the prepared
    // main just becomes current and waits for SwitchToMain.
    if (changeCamera && _currVirtualCamera &&
        (_currVirtualCamera == _mainVirtualCamera || _currVirtualCamera == _main2VirtualCamera))
        SwitchVirtualCamera(next, !init);
}

void VistarigController::ChangeMainCamera(int sn, const Ref<Transform>& target) {
    // The target comes first, so it is changed even when the program number is the same and the
    // next call returns at once.
    SetMainTarget(target);
    ChangeMainCameraSn(sn, false, true, false);
}

void VistarigController::ResetMainCamera() {
    // Starts the present program afresh on the other main camera, with the row's own distance and
    // angles.
    ChangeMainCameraSn(_confSn, true, true, true);
}

// Makes one camera live and turns the former one off. A null camera leaves none live; the camera
// that is live already is left untouched, without an event.
void VistarigController::SwitchVirtualCamera(const Ref<VirtualCamera>& camera, bool forcePosition) {
    if (camera == _currVirtualCamera)
        return;
    // Read before ResetDutch runs on the outgoing camera, then given to the new one at the end, so
    // the roll survives the switch.
    const float dutch = Dutch();
    // The new camera is turned on before the old one goes off, so there is no moment with neither
    // active.
    if (camera)
        camera->GetSceneObject()->SetActive(true);
    if (_currVirtualCamera) {
        ResetDutch();
        // The new camera starts from the old one's position and rotation. With no live camera
        // before it, there is nothing to start from and the flag has no effect.
        if (forcePosition && camera) {
            const Ref<Transform>& from = _currVirtualCamera->GetTransform();
            camera->ForceCameraPosition(from->Position(), from->Rotation());
        }
        _currVirtualCamera->GetSceneObject()->SetActive(false);
    }
    _currVirtualCamera = camera;
    SetDutch(dutch);
}

void VistarigController::SwitchToMain(bool forcePosition) {
    SwitchVirtualCamera(_currMainVirtualCamera, forcePosition);
}

void VistarigController::SwitchToFreedom(int sn, ZoEngine::IEntity* actor, bool npc) {
    if (sn <= 0 || !actor)
        return;
    const ConfCamaraAnimation::Ptr row = ConfCamaraAnimation::Get(sn);
    if (!row) {
        D::error("ConfCamaraAnimation error sn: {0} ", sn);
        return;
    }
    // The row's bind point is tried first, then the common LINK_CAMERA point. If the actor has
    // neither, the live camera stays as it is.
    std::string name = row->targetBind && !row->targetBind->empty() ? *row->targetBind : LINK_CAMERA;
    Ref<Transform> bind = actor->GetBindPoint(name);
    if (!bind && name != LINK_CAMERA) {
        name = LINK_CAMERA;
        bind = actor->GetBindPoint(name);
    }
    if (!bind) {
        D::error("GetBindPoint is null " + name + " " + actor->Name());
        return;
    }
    // NPCs and other actors use different cameras, so going from one to the other is a real switch
    // and not an edit of the live camera.
    const Ref<VirtualCamera>& camera = npc ? _FreedomLookVirtualCamera : _FreedomLookVirtualCamera2;
    if (!camera)
        return;
    camera->lookAt = camera->follow = bind;
    // Written before the switch. If this camera is live already, the switch returns early, yet the
    // new target and values still take effect.
    if (const auto& look = npc ? _FreedomLook : _FreedomLook2) {
        look->m_CameraDistance = row->distance;
        look->m_LookOffset = row->targetOffset.size() >= 3
                                 ? Vector3(row->targetOffset[0], row->targetOffset[1], row->targetOffset[2])
                                 : Vector3();
        look->m_HorizontalVal = row->horiAngle;
        look->m_VerticalVal = row->vertAngle;
    }
    SetNpcCamFollowTime(row->followTime);
    SwitchVirtualCamera(camera, true);
}

void VistarigController::SwitchToFreedomMove() {
    if (!_FreedomMoveVirtualCamera || !_currMainVirtualCamera)
        return;
    // Target, lens, distance with its limits and both aim axes are copied from the current main
    // before the switch, so that the free camera begins with the same view. Only the pan starts
    // from zero.
    _FreedomMoveVirtualCamera->follow = _FreedomMoveVirtualCamera->lookAt = _currMainVirtualCamera->follow;
    _FreedomMoveVirtualCamera->lens = _currMainVirtualCamera->lens;
    if (_freedomMove) {
        _freedomMove->m_Offset = Vector3();
        if (const Ref<FramingBody> body = GetFramingBody(_currMainVirtualCamera)) {
            _freedomMove->m_CameraDistance = body->cameraDistance;
            _freedomMove->m_MinCameraDistance = body->minCameraDistance;
            _freedomMove->m_MaxCameraDistance = body->maxCameraDistance;
        }
    }
    const Ref<PointOfViewAim> to = GetPov(_FreedomMoveVirtualCamera), from = GetPov(_currMainVirtualCamera);
    if (to && from) {
        to->horizontal = from->horizontal;
        to->vertical = from->vertical;
    }
    SwitchVirtualCamera(_FreedomMoveVirtualCamera, true);
}

// Changes the field of view by going over to the other main camera instead of editing the live
// lens, as SetFov does. A live freedom camera is left for the main one.
void VistarigController::ChangeFov(float fov) {
    // Must come before the new value is set, since it overwrites the other camera's whole lens.
    CopyMainValue();
    const Ref<VirtualCamera> next = OtherMain();
    if (!next)
        return;
    next->lens.fieldOfView = fov;
    _currMainVirtualCamera = next;
    SwitchVirtualCamera(next, true);
}

void VistarigController::CopyMainValue() {
    if (!_currMainVirtualCamera)
        return;
    // Targets are not copied here: SetBoth gives them to both main cameras together. The current
    // main stays the same; the caller decides whether to change over.
    const Ref<VirtualCamera> other = OtherMain();
    if (!other)
        return;
    other->lens = _currMainVirtualCamera->lens;
    const Ref<FramingBody> from = GetFramingBody(_currMainVirtualCamera), to = GetFramingBody(other);
    if (from && to) {
        to->minCameraDistance = from->minCameraDistance;
        to->maxCameraDistance = from->maxCameraDistance;
        to->screenPosition = from->screenPosition;
        to->trackedObjectOffset = from->trackedObjectOffset;
        to->distanceSpeed = from->distanceSpeed;
        to->cameraDistance = from->cameraDistance;
    }
    const Ref<PointOfViewAim> fromPov = GetPov(_currMainVirtualCamera), toPov = GetPov(other);
    if (fromPov && toPov) {
        toPov->horizontal = fromPov->horizontal;
        toPov->vertical = fromPov->vertical;
    }
}

void VistarigController::SetBoth(const Ref<Transform>& target) {
    for (const Ref<VirtualCamera>& camera : {_mainVirtualCamera, _main2VirtualCamera})
        if (camera)
            camera->follow = camera->lookAt = target;
}

void VistarigController::SetMainTarget(const Ref<Transform>& target) {
    // The temporary copy from SetTmpTarget lives until here and is destroyed whatever the new
    // target is, even null.
    if (_tmpTarget)
        DestroyNow(std::exchange(_tmpTarget, {}));
    if (!_currMainVirtualCamera)
        return;
    const Ref<Transform> old = _currMainVirtualCamera->lookAt;
    if (old && old == target)
        return;
    // The local rotation moves to the new target and the old one returns to identity, so the
    // heading carries over and is not left behind on the former target.
    if (old && target) {
        target->SetLocalRotation(old->LocalRotation());
        old->SetLocalRotation(Quaternion::Identity());
    }
    SetBoth(target);
}

// Points both main cameras at a copy of their target's object, made at the same position and
// rotation, so they no longer depend on the original. A second call keeps the first copy;
// SetMainTarget ends this state.
void VistarigController::SetTmpTarget() {
    if (_tmpTarget || !_currMainVirtualCamera || !_currMainVirtualCamera->lookAt)
        return;
    const Ref<Transform> target = _currMainVirtualCamera->lookAt;
    _tmpTarget = Instantiate(target->GetSceneObject(), target->Position(), target->Rotation());
    SetBoth(_tmpTarget->GetTransform());
}

Ref<Transform> VistarigController::MainLookAt() const {
    return _currMainVirtualCamera ? _currMainVirtualCamera->lookAt : nullptr;
}

float VistarigController::Dutch() const {
    return _currVirtualCamera ? _currVirtualCamera->lens.dutch : 0;
}

// Written to the current main as well as the live camera, so a roll set on a freedom camera is
// still there on returning to the main. The event carries the live camera's roll, which is 0 when
// none is live.
void VistarigController::SetDutch(float dutch) {
    if (_currMainVirtualCamera)
        _currMainVirtualCamera->lens.dutch = dutch;
    if (_currVirtualCamera)
        _currVirtualCamera->lens.dutch = dutch;
    Events::Camera::OnDutchChange.SafeInvoke(Dutch());
}

void VistarigController::ChangeDutch(float delta) {
    Lens& lens = Require(_currVirtualCamera, "The live camera").lens;
    // Unlike SetDutch this needs a live camera and changes that one alone. A roll of 170 turned by
    // 20 becomes -170.
    lens.dutch = Wrap(lens.dutch + delta);
    Events::Camera::OnDutchChange.SafeInvoke(Dutch());
}

float VistarigController::Fov() const {
    return _currVirtualCamera ? _currVirtualCamera->lens.fieldOfView : 0;
}

void VistarigController::SetFov(float fov) {
    if (_currVirtualCamera)
        _currVirtualCamera->lens.fieldOfView = fov;
}

void VistarigController::ResetFov() {
    // Uses the main program's value whichever camera is live, and does nothing before a program is
    // chosen.
    if (const auto row = Program(_confSn); row && _currVirtualCamera)
        _currVirtualCamera->lens.fieldOfView = row->FOV;
}

// The row's own limit, without the percentage that SetMaxDistancePercent applies; 0 when there is
// no program or its range is short.
float VistarigController::MaxDistance() const {
    const auto row = Program(_confSn);
    return row && row->radiusRange.size() >= 2 ? row->radiusRange[1] : 0;
}

float VistarigController::MinDistance() const {
    const auto row = Program(_confSn);
    return row && row->radiusRange.size() >= 2 ? row->radiusRange[0] : 0;
}

void VistarigController::SetMaxDistancePercent(float percent) {
    const auto row = Program(_confSn);
    if (!row || row->radiusRange.size() < 2)
        return;
    // Remembered for later program changes, but only if there is a program now. With a row maximum
    // of 10, a percentage of 0.5 gives 5 and pulls a distance of 8 in to 5; raising it again does
    // not push the camera back out.
    _maxDistancePercent = percent;
    if (const Ref<FramingBody> body = GetFramingBody(_currMainVirtualCamera)) {
        body->maxCameraDistance = percent * row->radiusRange[1];
        body->cameraDistance = std::min(body->cameraDistance, body->maxCameraDistance);
    }
}

float VistarigController::Horizontal() const {
    if (!_currVirtualCamera ||
        (_currVirtualCamera != _FreedomMoveVirtualCamera && _currVirtualCamera != _currMainVirtualCamera))
        return 0;
    // Looked up directly because GetPov fills a cache and cannot be called from a const method.
    const auto pov = _currVirtualCamera->GetSceneObject()->GetComponent<PointOfViewAim>();
    return pov ? pov->horizontal.value : 0;
}

void VistarigController::SetHorizontal(float value) {
    if (_currVirtualCamera &&
        (_currVirtualCamera == _FreedomMoveVirtualCamera || _currVirtualCamera == _currMainVirtualCamera))
        if (const auto pov = GetPov(_currVirtualCamera))
            pov->horizontal.value = value;
}

float VistarigController::Vertical() const {
    if (!_currVirtualCamera ||
        (_currVirtualCamera != _FreedomMoveVirtualCamera && _currVirtualCamera != _currMainVirtualCamera))
        return 0;
    const auto pov = _currVirtualCamera->GetSceneObject()->GetComponent<PointOfViewAim>();
    return pov ? pov->vertical.value : 0;
}

void VistarigController::SetVertical(float value) {
    if (_currVirtualCamera &&
        (_currVirtualCamera == _FreedomMoveVirtualCamera || _currVirtualCamera == _currMainVirtualCamera))
        if (const auto pov = GetPov(_currVirtualCamera))
            pov->vertical.value = value;
}

// A result of 0 can also mean that nothing is followed or that a freedom-look camera is live, so
// it is not proof of a real distance.
float VistarigController::Distance() const {
    if (!_currVirtualCamera || !_currVirtualCamera->follow)
        return 0;
    if (_currVirtualCamera == _currMainVirtualCamera)
        if (const auto body = _currVirtualCamera->GetSceneObject()->GetComponent<FramingBody>())
            return body->cameraDistance;
    if (_currVirtualCamera == _FreedomMoveVirtualCamera && _freedomMove)
        return _freedomMove->m_CameraDistance;
    return 0;
}

void VistarigController::SetDistance(float distance) {
    if (!_currVirtualCamera || !_currVirtualCamera->follow)
        return;
    if (_currVirtualCamera == _currMainVirtualCamera) {
        // Stored as given; no limit is applied here.
        if (const auto body = GetFramingBody(_currVirtualCamera))
            body->cameraDistance = distance;
    } else if (_currVirtualCamera == _FreedomMoveVirtualCamera && _freedomMove) {
        _freedomMove->m_CameraDistance = distance;
    }
}

void VistarigController::LockVert(bool lock) {
    if (lock == _lockVert)
        return;
    const auto row = Program(_confSn);
    // Refused before the flag changes when there is no program, or when unlocking would need a
    // pitch range the row lacks. The flag also governs later program changes.
    if (!row || (!lock && row->vertAngleRange.size() < 2))
        return;
    _lockVert = lock;
    const Ref<PointOfViewAim> pov = GetPov(_currMainVirtualCamera);
    if (!pov)
        return;
    if (lock) {
        pov->vertical.value = pov->vertical.minValue = pov->vertical.maxValue = row->vertAngle;
    } else {
        // Unlocking only widens the limits; the pitch stays where the lock had put it.
        pov->vertical.minValue = row->vertAngleRange[0];
        pov->vertical.maxValue = row->vertAngleRange[1];
    }
}

std::optional<std::vector<float>> VistarigController::GetVertAngleRange() const {
    const auto row = Program(_confSn);
    // Null means no program. A range that is present comes straight from the row, and its length
    // is not checked here.
    return row ? std::optional(row->vertAngleRange) : std::nullopt;
}

void VistarigController::EnableMainRecentering(bool enable) {
    // Set on both main cameras, so that changing over between them keeps the setting.
    for (const Ref<VirtualCamera>& camera : {_mainVirtualCamera, _main2VirtualCamera})
        if (const auto pov = GetPov(camera))
            pov->horizontal.recentering.enabled = enable;
}

void VistarigController::SetRecentering(float wait, float time) {
    if (const auto pov = GetPov(_currMainVirtualCamera)) {
        // Reaches the current main only. CopyMainValue takes these times along with the whole
        // axis, while ChangeMainCameraSn copies just the axis value.
        pov->horizontal.recentering.waitTime = wait;
        pov->horizontal.recentering.recenteringTime = time;
    }
}

void VistarigController::ForceRecenterHorizontalNow() {
    if (const auto pov = GetPov(_currMainVirtualCamera))
        pov->ForceRecenterHorizontalNow();
}

void VistarigController::SetEnableCollider(bool enable) {
    // The freedom-look cameras are not in this list and keep their setting.
    for (const Ref<VirtualCamera>& camera : {_main2VirtualCamera, _mainVirtualCamera, _FreedomMoveVirtualCamera})
        if (camera)
            if (const auto collider = camera->GetSceneObject()->GetComponent<RigCollider>())
                collider->SetEnabled(enable);
}

void VistarigController::SetEnableCamera(bool enable) {
    for (const Ref<VirtualCamera>& camera : {_main2VirtualCamera, _mainVirtualCamera, _FreedomMoveVirtualCamera})
        if (camera)
            camera->SetEnabled(enable);
}

void VistarigController::EnableRig() {
    if (_currVirtualCamera)
        _currVirtualCamera->GetSceneObject()->SetActive(true);
}

void VistarigController::DisableRig() {
    if (_currVirtualCamera)
        _currVirtualCamera->GetSceneObject()->SetActive(false);
}

void VistarigController::ResetTargetOffset() {
    _tmpOffset = Vector2();
    if (_freedomMove)
        _freedomMove->m_Offset = Vector3();
    // Both main cameras return to the offset of the last applied program, which also undoes
    // ChangeHorizonTargetOffset.
    for (const Ref<VirtualCamera>& camera : {_mainVirtualCamera, _main2VirtualCamera})
        if (const auto body = GetFramingBody(camera))
            body->trackedObjectOffset = _targetOffset;
}

void VistarigController::ChangeTargetOffset(float dx, float dy) {
    // Read first, so a missing aim is met before the running total has changed.
    const float h = Require(GetPov(_currVirtualCamera), "The live camera's aim").horizontal.value;
    _tmpOffset.x += dx;
    _tmpOffset.y += dy;
    // The total pan stays within 30 on each axis. A step that would leave the range is dropped
    // whole, not shortened: at 29 a step of 3 leaves 29, while the other axis still moves.
    if (_tmpOffset.y < -30 || _tmpOffset.y > 30) {
        _tmpOffset.y -= dy;
        dy = 0;
    }
    if (_tmpOffset.x < -30 || _tmpOffset.x > 30) {
        _tmpOffset.x -= dx;
        dx = 0;
    }
    // Only the yaw turns the step, so dy stays vertical however far the camera is tilted.
    const Vector3 step = Quaternion::Euler({0, h, 0}) * Vector3(dx, dy, 0);
    if (_currVirtualCamera == _FreedomMoveVirtualCamera && _freedomMove)
        _freedomMove->m_Offset += step;
    else if (_currVirtualCamera == _currMainVirtualCamera)
        if (const auto body = GetFramingBody(_currVirtualCamera))
            body->trackedObjectOffset += step;
}

void VistarigController::ChangeHorizonTargetOffset(float dx, float dz) {
    if (!_currVirtualCamera || _currVirtualCamera != _currMainVirtualCamera)
        return;
    if (const auto body = GetFramingBody(_currVirtualCamera)) {
        // Subtracted along the world-independent offset axes as given, with no turn by the yaw and
        // no share in the limit of 30.
        body->trackedObjectOffset.x -= dx;
        body->trackedObjectOffset.z -= dz;
    }
}

void VistarigController::SetNpcCamFollowTime(float /*time*/) {
    // What the time should change is not settled: the entry between the two freedom-look cameras is only found.
    if (!_VistarigBrain || !_VistarigBrain->customBlends || !_FreedomLookVirtualCamera || !_FreedomLookVirtualCamera2)
        return;
    for (const CameraBlendEntry& entry : _VistarigBrain->customBlends->entries)
        if (entry.from == _FreedomLookVirtualCamera->Name() && entry.to == _FreedomLookVirtualCamera2->Name())
            break;
}

Ref<FramingBody> VistarigController::GetFramingBody(const Ref<VirtualCamera>& camera) {
    if (!camera)
        return nullptr;
    const auto found = _framingBodies.find(camera.Get());
    // Lookups are kept per camera. An empty entry is searched for again, so a camera that gains a
    // body later is still found.
    if (found == _framingBodies.end() || !found->second) {
        const auto body = camera->GetSceneObject()->GetComponent<FramingBody>();
        _framingBodies[camera.Get()] = body;
        return body;
    }
    found->second->distanceChanged = {this, &VistarigController::OnDistanceChange};
    return found->second;
}

Ref<PointOfViewAim> VistarigController::GetPov(const Ref<VirtualCamera>& camera) {
    if (!camera)
        return nullptr;
    // A reference into the map, so the assignment below fills the cache; an aim that was not found
    // is looked for again next time.
    Ref<PointOfViewAim>& pov = _povs[camera.Get()];
    if (!pov)
        pov = camera->GetSceneObject()->GetComponent<PointOfViewAim>();
    return pov;
}

void VistarigController::OnDistanceChange(float /*distance*/) {
    // The event carries no value; a listener that needs the distance has to ask for it.
    Events::Camera::OnDistanceChange.SafeInvoke();
}

void VistarigController::OnCameraCollision(float displacement) {
    Events::Camera::OnCameraCollision.SafeInvoke(displacement);
}

void CharacterCamController::OnCreate() {
    // Inactive cameras are included, then all are turned off, so none of them shows until
    // SetActiveCam picks one.
    characterCam = GetSceneObject()->GetComponentsInChildren<VirtualCamera>(Include::Inactive);
    for (const Ref<VirtualCamera>& camera : characterCam)
        camera->GetSceneObject()->SetActive(false);
}

Ref<VirtualCamera> CharacterCamController::GetVirtualCamera(const std::string& name) const {
    // With duplicate names the first one found wins; an unknown name gives null.
    for (const Ref<VirtualCamera>& camera : characterCam)
        if (camera && camera->GetTransform()->Name() == name)
            return camera;
    return nullptr;
}

void CharacterCamController::SetActiveCam(const std::string& name) {
    // The former camera goes off before the name is looked up, so an unknown name leaves none
    // active, and naming the same camera again turns it off and on.
    if (lastCam)
        lastCam->GetSceneObject()->SetActive(false);
    lastCam = GetVirtualCamera(name);
    if (lastCam)
        lastCam->GetSceneObject()->SetActive(true);
}

}  // namespace velk::ZoEGame
