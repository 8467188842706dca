/*
 * Keeps the list of enabled virtual cameras and builds each one's pose. An update starts from the
 * last raw pose, or from the transform if something else moved it, passes that state through the
 * sorted stages and writes the final pose back to the transform. The stage list is gathered again
 * only when it is marked stale, so methods that loop over the stages call CollectStages first.
 * `m_previousStateValid` decides whether the stages may damp from the last state.
 */
#include "runtime/camera_rig/virtual_camera.h"

#include <algorithm>

#include "base/immortal.h"
#include "base/reflection/describe.h"
#include "runtime/camera_rig/rig_stage.h"
#include "runtime/scene/scene_object.h"

namespace velk {
namespace {

/// Beyond the rounding of a transform that was written and read back.
constexpr float MOVED_DISTANCE = 1e-4f;
constexpr float TURNED_DEGREES = 0.01f;

std::vector<Ref<VirtualCamera>>& CandidateList() {
    static Immortal<std::vector<Ref<VirtualCamera>>> cameras;
    return *cameras;
}

}  // namespace

VELK_REGISTER_TYPE(Lens, "Lens")
    .Field("fieldOfView", &Lens::fieldOfView)
    .Field("nearClip", &Lens::nearClip)
    .Field("farClip", &Lens::farClip)
    .Field("dutch", &Lens::dutch)
    .Field("orthographic", &Lens::orthographic)
    .Field("orthographicSize", &Lens::orthographicSize);
VELK_REGISTER_TYPE(VirtualCamera, "VirtualCamera");

void VirtualCamera::Describe(TypeBuilder<VirtualCamera>& type) {
    type.Base<Component>()
        .Field("lens", &VirtualCamera::lens)
        .Field("priority", &VirtualCamera::priority)
        .Field("follow", &VirtualCamera::follow)
        .Field("lookAt", &VirtualCamera::lookAt)
        .Field("inheritPosition", &VirtualCamera::inheritPosition);
}

// Enabling or disabling a camera changes the vector behind this span, so a loop that may cause
// either needs a copy.
std::span<const Ref<VirtualCamera>> VirtualCamera::Candidates() {
    return CandidateList();
}

void VirtualCamera::ForceCameraPosition(Vector3 position, Quaternion rotation) {
    GetTransform()->SetPosition(position);
    GetTransform()->SetRotation(rotation);
    m_state.rawPosition = position;
    m_state.rawOrientation = rotation;
    m_state.positionCorrection = {};
    CollectStages();
    for (const Ref<RigStage>& stage : m_stages)
        stage->OnForcePosition(position, rotation);
    // The next update then starts from the transform set above and gives the stages a negative
    // time, which turns their damping off.
    m_previousStateValid = false;
}

void VirtualCamera::OnTargetObjectWarped(const Ref<Transform>& target, Vector3 delta) {
    CollectStages();
    for (const Ref<RigStage>& stage : m_stages)
        stage->OnTargetObjectWarped(target, delta);
}

void VirtualCamera::UpdateCameraState(Vector3 worldUp, float deltaTime) {
    CameraState state;
    state.lens = lens;
    state.referenceUp = worldUp;
    // Whoever moved the transform since the last update (an animation, a script) moved the camera; otherwise the last
    // pose goes on, without the corrections that were written over it.
    const Ref<Transform> transform = GetTransform();
    // The comparison is with the final position, because that is what the last update wrote to the
    // transform.
    const bool moved =
        !m_previousStateValid || Vector3::Distance(transform->Position(), m_state.FinalPosition()) > MOVED_DISTANCE;
    const bool turned =
        !m_previousStateValid || Quaternion::Angle(transform->Rotation(), m_state.FinalOrientation()) > TURNED_DEGREES;
    // If a stage had corrected the camera by 2, the transform holds the corrected place. Going on
    // from the raw position keeps that 2 from being added again at each update.
    state.rawPosition = moved ? transform->Position() : m_state.rawPosition;
    state.rawOrientation = turned ? transform->Rotation() : m_state.rawOrientation;
    CollectStages();
    RunStages(state, m_previousStateValid ? deltaTime : -1);
    m_state = state;
    m_previousStateValid = true;
    GetTransform()->SetPosition(state.FinalPosition());
    GetTransform()->SetRotation(state.FinalOrientation());
}

void VirtualCamera::OnTransitionFromCamera(const VirtualCamera* from, Vector3 worldUp, float deltaTime) {
    CollectStages();
    const bool inherit = inheritPosition && from;
    if (inherit) {
        m_state.rawPosition = from->State().FinalPosition();
        m_state.rawOrientation = from->State().FinalOrientation();
        m_state.positionCorrection = {};
    }
    bool tookOver = false;
    // `|=` doesn't short-circuit, so each stage is told even after an earlier one has taken over.
    for (const Ref<RigStage>& stage : m_stages)
        tookOver |= stage->OnTransitionFromCamera(inherit ? from : nullptr, worldUp, deltaTime);
    // A camera that waited in standby has no pose worth damping from, unless it took over the other's.
    m_previousStateValid = inherit || tookOver;
    UpdateCameraState(worldUp, deltaTime);
}

void VirtualCamera::OnEnable() {
    CandidateList().push_back(this);
    m_stagesStale = true;
    m_previousStateValid = false;
}

void VirtualCamera::OnDisable() {
    std::erase(CandidateList(), Ref<VirtualCamera>(this));
}

void VirtualCamera::CollectStages() {
    if (!m_stagesStale)
        return;
    m_stagesStale = false;
    m_stages.clear();
    GetSceneObject()->CollectComponents(m_stages);
    // Disabled stages are dropped here, which is why a stage has to mark the list stale when it is
    // switched on or off.
    std::erase_if(m_stages, [](const Ref<RigStage>& stage) { return !stage->IsActiveAndEnabled(); });
    // Bodies that lead the aim, aims, bodies that follow it, then extensions, each in the order they were added.
    const auto place = [](const Ref<RigStage>& stage) {
        switch (stage->StageKind()) {
            case RigStage::Kind::Body: return stage->BodyAppliesAfterAim() ? 2 : 0;
            case RigStage::Kind::Aim: return 1;
            default: return 3;
        }
    };
    // The sort must be stable: stages of equal place, such as two extensions, would otherwise be
    // free to change order.
    std::ranges::stable_sort(m_stages, {}, place);
}

void VirtualCamera::RunStages(CameraState& state, float deltaTime) {
    // The stages share one state, so each sees what those before it did. Switching a stage off
    // during the loop only marks the list, so it may still run this time.
    for (const Ref<RigStage>& stage : m_stages)
        stage.Get()->MutateCameraState(state, deltaTime);
}

}  // namespace velk
