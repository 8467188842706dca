/*
 * Chooses the live virtual camera on each late update and writes its pose, or a blend towards it,
 * to the real camera. `ManualUpdate` drives it all: `ChooseCamera` picks, `Activate` switches and
 * decides between blend and cut, and `Apply` adds the shake and writes the result. `m_active` and
 * `m_blend` say which cameras are shown, and `SetLive` has to bracket every change to them so that
 * the live counts stay right.
 */
#include "runtime/camera_rig/camera_brain.h"

#include <utility>

#include "base/reflection/describe.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"

namespace velk {

VELK_REGISTER_TYPE(CameraBrain, "CameraBrain")
    .Base<Component>()
    .Field("defaultBlend", &CameraBrain::defaultBlend)
    .Field("customBlends", &CameraBrain::customBlends)
    .Field("worldUpOverride", &CameraBrain::worldUpOverride);

float CameraBrain::BlendWeight() const {
    // The division is sound because `Activate` stores no blend with a time of 0 or less.
    return m_blend ? m_blend->blend.Weight(m_blend->elapsed / m_blend->blend.time) : 1;
}

Vector3 CameraBrain::WorldUp() const {
    return worldUpOverride ? worldUpOverride->Up() : Vector3::Up();
}

void CameraBrain::GenerateImpulse(const ImpulseDefinition& definition) {
    m_impulse.Generate(definition, m_clock);
}

void CameraBrain::OnLateUpdate() {
    ManualUpdate(Time::DeltaTime());
}

void CameraBrain::OnDisable() {
    // The counts are taken back first, while `m_active` and `m_blend` still name the cameras that
    // were counted.
    SetLive(false);
    m_active = {};
    m_blend.reset();
}

void CameraBrain::ManualUpdate(float deltaTime) {
    m_clock += deltaTime;
    const Vector3 worldUp = WorldUp();
    // A camera that has just gone live gets `OnTransitionFromCamera` from `Activate` this frame in
    // place of `UpdateCameraState`.
    if (Ref<VirtualCamera> incoming = ChooseCamera(); incoming != m_active)
        Activate(incoming, deltaTime);
    else if (m_active)
        m_active->UpdateCameraState(worldUp, deltaTime);
    if (!m_active) {
        // With no candidate the last pose is held and applied again, so a running shake still
        // shows.
        if (m_hasOutput)
            Apply(m_shown);
        return;
    }
    if (!m_blend)
        return Apply(m_active->State());

    Blend& blend = *m_blend;
    // When `from` is empty or no longer enabled, `fromState` stays as it was and the blend goes on
    // from a still pose.
    if (blend.from && blend.from->IsActiveAndEnabled()) {
        blend.from->UpdateCameraState(worldUp, deltaTime);
        blend.fromState = blend.from->State();
    }
    // The first update leaves `elapsed` at 0. A blend of 1 second in steps of 0.25 thus shows 0,
    // 0.25, 0.5 and 0.75, and ends on the fifth update.
    if (std::exchange(blend.started, true))
        blend.elapsed += deltaTime;
    if (blend.elapsed >= blend.blend.time) {
        // The outgoing camera is reachable only through `m_blend`, so it is counted out before the
        // reset; the second call counts the active one in again.
        SetLive(false);
        m_blend.reset();
        SetLive(true);
        return Apply(m_active->State());
    }
    Apply(CameraState::Lerp(blend.fromState, m_active->State(), BlendWeight()));
}

Ref<VirtualCamera> CameraBrain::ChooseCamera() const {
    const Ref<VirtualCamera>* best = nullptr;
    // With `>=`, the later of two candidates with equal priority wins.
    for (const Ref<VirtualCamera>& camera : VirtualCamera::Candidates())
        if (!best || camera.Get()->priority >= best->Get()->priority)
            best = &camera;
    return best ? *best : Ref<VirtualCamera>();
}

void CameraBrain::Activate(const Ref<VirtualCamera>& incoming, float deltaTime) {
    const Ref<VirtualCamera> outgoing = m_active;
    // Counts out the old pair before either member changes; the call with true below counts in the
    // new one.
    SetLive(false);
    m_active = incoming;
    const CameraBlend& blend = incoming && outgoing ? BlendBetween(outgoing.Get(), *incoming) : defaultBlend;
    // Without a pose already shown there is nothing to blend from, so the first camera cuts in
    // whatever the default says.
    if (incoming && m_hasOutput && (outgoing || m_blend) && !blend.IsCut())
        // During a blend the outgoing pose is a mix, which no camera goes on computing.
        m_blend = Blend{m_blend ? Ref<VirtualCamera>() : outgoing, m_shown, blend, 0, false};
    else
        m_blend.reset();
    SetLive(true);
    if (incoming)
        incoming->OnTransitionFromCamera(outgoing ? outgoing.Get() : nullptr, WorldUp(), deltaTime);
    // Taken before the calls: a handler may switch cameras again.
    const bool cut = !m_blend;
    if (cameraActivated)
        cameraActivated(incoming, outgoing);
    if (cut && cameraCut)
        cameraCut(incoming);
}

const CameraBlend& CameraBrain::BlendBetween(const VirtualCamera* from, const VirtualCamera& to) const {
    if (customBlends)
        if (const CameraBlend* found = customBlends->Find(from ? from->Name() : "", to.Name()))
            return *found;
    return defaultBlend;
}

// Uses a count and not a flag, so that one brain letting go of a camera doesn't clear it for
// another that shows it.
void CameraBrain::SetLive(bool live) {
    const int step = live ? 1 : -1;
    if (m_active)
        m_active->m_liveCount += step;
    if (m_blend && m_blend->from)
        m_blend->from->m_liveCount += step;
}

void CameraBrain::Apply(const CameraState& state) {
    // The pose is kept without the shake because a new blend starts from it; a shaken one would
    // get the shake twice.
    m_shown = state;
    m_hasOutput = true;
    m_output = state;
    const Quaternion orientation = state.FinalOrientation();
    Vector3 position = state.FinalPosition();
    Quaternion shaken = orientation;
    if (m_impulse.IsShaking()) {
        const CameraImpulse::Offset offset = m_impulse.Sample(m_clock);
        position += orientation * offset.position;
        shaken = orientation * offset.rotation;
        // The correction is taken off so that `FinalPosition()` of the output, which adds it
        // again, gives the shaken position.
        m_output.rawPosition = position - state.positionCorrection;
        m_output.rawOrientation = shaken;
        // The shaken orientation already holds the dutch, and `FinalOrientation()` would roll it a
        // second time.
        m_output.lens.dutch = 0;
    }
    GetTransform()->SetPosition(position);
    GetTransform()->SetRotation(shaken);
    if (!m_camera)
        m_camera = GetSceneObject()->GetComponent<Camera>();
    if (m_camera) {
        m_camera->fieldOfView = state.lens.fieldOfView;
        m_camera->nearClip = state.lens.nearClip;
        m_camera->farClip = state.lens.farClip;
        m_camera->orthographic = state.lens.orthographic;
        m_camera->orthographicSize = state.lens.orthographicSize;
    }
}

}  // namespace velk
