/*
 * Tells whether the followed object stands in an axis-aligned area and writes that area's type to
 * the audio manager's CurFootAreaType. CalculateRange turns the centre and sizes into one range
 * per axis, and OnUpdate tests these when the object has moved. The decisions made there go
 * through SetPublished, which acts on changes only.
 */
#include "sound/area_audio_controller.h"

#include "runtime/physics/physics.h"
#include "runtime/scene/transform.h"
#include "sound/audio_mgr.h"

namespace velk {
namespace {

bool Within(float value, Vector2 range) {
    return value >= range.x && value <= range.y;
}

// A centre of 5 and a size of 2 give 4 to 6, and Within counts both ends as inside.
Vector2 Span(float centre, float size) {
    return {centre - size / 2, centre + size / 2};
}

}  // namespace

void AreaAudioController::CalculateRange() {
    const Vector3 centre = GetTransform()->Position() + m_AreaCenterOffset;
    m_RangeOutVecX = Span(centre.x, m_AreaOutSize.x);
    m_RangeOutVecY = Span(centre.y, m_AreaOutSize.y);
    m_RangeOutVecZ = Span(centre.z, m_AreaOutSize.z);
    m_RangeInVecX = Span(centre.x, m_AreaInSize.x);
    m_RangeInVecY = Span(centre.y, m_AreaInSize.y);
    m_RangeInVecZ = Span(centre.z, m_AreaInSize.z);
}

bool AreaAudioController::InsideOuter(Vector3 p) const {
    return Within(p.x, m_RangeOutVecX) && Within(p.y, m_RangeOutVecY) && Within(p.z, m_RangeOutVecZ);
}

bool AreaAudioController::InsideInner(Vector3 p) const {
    return Within(p.x, m_RangeInVecX) && Within(p.y, m_RangeInVecY) && Within(p.z, m_RangeInVecZ);
}

void AreaAudioController::OnUpdate() {
    if (!m_TargetTrans)
        return;
    const Vector3 position = m_TargetTrans->Position();
    if (position == m_LastPos)
        return;
    m_LastPos = position;
    if (!InsideOuter(position)) {
        if (m_RangeState != AreaState::OUT) {
            m_RangeState = AreaState::OUT;
            SetPublished(false);
        }
        return;
    }
    if (m_RangeState != AreaState::IN) {
        m_RangeState = AreaState::IN;
        if (!m_Collider)
            SetPublished(true);
    }
    // The ray is skipped in the inner box only while the area is already published; an unpublished
    // area still casts there.
    if (!m_Collider || (m_AudioPlayed && InsideInner(position)))
        return;
    RaycastHit hit;
    // The & 31 keeps the shift within 0 to 31, and the unsigned 1 lets layer 31 be shifted as
    // well; layer 15 gives 32768.
    const int mask = static_cast<int>(1u << (static_cast<unsigned>(m_ColliderLayerMask) & 31u));
    const bool onGround =
        Physics::Raycast(position, Vector3{0, -1, 0}, hit, m_RayCastDistnce, mask) && hit.collider == m_Collider;
    SetPublished(onGround);
}

// CurFootAreaType is shared by all controllers, so an area that has not published must not clear
// what another one wrote.
void AreaAudioController::SetPublished(bool published) {
    if (m_AudioPlayed == published)
        return;
    m_AudioPlayed = published;
    if (published)
        PlayAudio();
    else
        StopAudio();
}

void AreaAudioController::PlayAudio() {
    AudioMgr::Inst().CurFootAreaType = static_cast<float>(m_AreaType);
}

void AreaAudioController::StopAudio() {
    AudioMgr::Inst().CurFootAreaType = 0;
}

}  // namespace velk
