/*
 * Small components that turn timers, camera distance or calls from gameplay into transforms,
 * particle lists and shader values. The mask and the two warning drivers are pushed by their
 * callers, while the dissolve and the particle filter work by themselves each frame. The warning
 * drivers write to their renderer's property block; the dissolve writes to the material it gets
 * from `OwnMaterial`. Inputs are mostly clamped on the way in, so the shaders get values within
 * fixed ranges.
 */
#include "render/lighting/scene/render_drivers.h"

#include <algorithm>

#include "base/math/scalar.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

float ClampHalf(float value) {
    return std::clamp(value, 0.0f, 0.5f);
}

}  // namespace

void SpriteMaskController::OnStart() {
    const Ref<Transform>& transform = GetTransform();
    m_ParentPos = transform->Parent() ? transform->Parent()->Position() : transform->Position();
    // The placed position and scale are the mask's full state and must be read before
    // `UpdateMask(0)` overwrites them. That call also matches the initial `m_LastPercentage` of 0,
    // so a first request for 0 can be skipped.
    m_EndLocalPos = transform->LocalPosition();
    m_OriginalScale = m_CurrentScale = transform->LocalScale();
    UpdateMask(0);
}

void SpriteMaskController::UpdateMask(float percentage) {
    if (m_FocusX)
        m_CurrentScale.x = m_OriginalScale.x * percentage;
    if (m_FocusY)
        m_CurrentScale.y = m_OriginalScale.y * percentage;
    const Ref<Transform>& transform = GetTransform();
    transform->SetLocalScale(m_CurrentScale);
    transform->SetLocalPosition(m_StartLocalPos + (m_EndLocalPos - m_StartLocalPos) * Math::Clamp01(percentage));
    // Set again after each move of the mask, in world space, so that particles parented to it do
    // not travel with it.
    for (const Ref<SceneObject>& particles : m_ParticleGOes)
        if (particles)
            particles->GetTransform()->SetPosition(m_ParentPos);
}

void SpriteMaskController::SetMaskPercentage(float percentage) {
    // NaN fails both tests and counts as 0.
    percentage = percentage > 1 ? 1 : percentage > 0 ? percentage : 0;
    if (percentage == m_LastPercentage)
        return;
    m_LastPercentage = percentage;
    UpdateMask(percentage);
}

void SpriteMaskController::SetParticleGO(const Ref<SceneObject>& object) {
    if (std::ranges::find(m_ParticleGOes, object) == m_ParticleGOes.end())
        m_ParticleGOes.push_back(object);
}

void DissolveControl::OnStart() {
    mTimeCount = 0;
    if (const Ref<Renderer> renderer = GetSceneObject()->GetComponent<Renderer>())
        mMat = renderer->OwnMaterial();
}

void DissolveControl::OnUpdate() {
    mTimeCount += Time::DeltaTime();
    if (mTimeCount < mDelayTime)
        return;
    // The default speed of 0.1 takes 10 seconds from 0 to 1; a negative speed runs down and stops
    // at 0.
    mDissolveAmount = Math::Clamp01(mDissolveAmount + mSpeed * Time::DeltaTime());
    if (!mMat) {
        Log::Error(GetSceneObject()->Name() + ": DissolveControl has no material");
        return;
    }
    mMat->SetFloat(_DissolveAmountID, mDissolveAmount);
}

void ParticleDestroy::OnStart() {
    _ps = GetSceneObject()->GetComponentInChildren<ParticleSystem>();
    if (!_ps)
        return;
    // Both buffers get the system's full capacity once, so the update allocates nothing. As the
    // survivors are a subset of the particles read, they fit the second buffer.
    _particles.resize(static_cast<std::size_t>(std::max(_ps->maxParticles, 0)));
    _newParticles.resize(_particles.size());
}

void ParticleDestroy::OnUpdate() {
    if (!_mainCamera)
        _mainCamera = Camera::Main();
    if (!_mainCamera || !_ps)
        return;
    const Vector3 eye = _mainCamera->GetTransform()->Position();
    const int count = _ps->GetParticles(_particles);
    const Matrix4& toWorld = _ps->GetTransform()->LocalToWorld();
    const float reach = distance * distance;
    int kept = 0;
    for (int index = 0; index < count; ++index) {
        const ParticleSystem::Particle& particle = _particles[static_cast<std::size_t>(index)];
        // The distance is measured in world space, but the particle is written back unchanged, in
        // the system's own space.
        const Vector3 at = toWorld.MultiplyPoint(particle.position);
        const float dx = eye.x - at.x, dz = eye.z - at.z;
        // Compares squares to spare a root and leaves height out. With a `distance` of 10, an
        // offset of 6 and 8 gives 100, which is not below 100, so a particle exactly at the limit
        // is removed.
        if (dx * dx + dz * dz < reach)
            _newParticles[static_cast<std::size_t>(kept++)] = particle;
    }
    _ps->SetParticles(_newParticles, kept);
}

// Called by every setter, so the renderer is looked up on first use, whether or not `OnStart` has
// run. The object must have a Renderer unless `mRenderer` was assigned, because the setters use it
// at once.
void WarningRectDriver::Prepare() {
    if (!mRenderer)
        mRenderer = GetSceneObject()->GetComponent<Renderer>();
}

void WarningRectDriver::SetRect(float uLength, float vLength, float edgeWidth, bool isFillCenter) {
    Prepare();
    PropertyBlock& block = mRenderer->properties;
    block.SetFloat("_ULength", ClampHalf(uLength));
    block.SetFloat("_VLength", ClampHalf(vLength));
    block.SetFloat("_EdgeWidth", ClampHalf(edgeWidth));
    block.SetFloat("_FillCenter", isFillCenter ? 1.0f : 0.0f);
}

void WarningRectDriver::SetFill(float fillAmount) {
    Prepare();
    mRenderer->properties.SetFloat("_FillRange", ClampHalf(fillAmount));
}

void WarningSectorDriver::Prepare() {
    if (!mRenderer)
        mRenderer = GetSceneObject()->GetComponent<Renderer>();
}

void WarningSectorDriver::SetSector(float outerEdgeWidth, float angle) {
    Prepare();
    PropertyBlock& block = mRenderer->properties;
    block.SetFloat("_OuterRadius", STANDARD_RADIUS);
    block.SetFloat("_OuterEdgeWidth", ClampHalf(outerEdgeWidth));
    block.SetFloat("_SectorAngle", std::clamp(angle, 0.0f, 360.0f));
}

void WarningSectorDriver::SetFill(float fillAmount) {
    Prepare();
    mRenderer->properties.SetFloat("_FillRange", ClampHalf(fillAmount));
}

}  // namespace velk
