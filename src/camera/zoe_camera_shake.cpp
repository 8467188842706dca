/*
 * Runs a camera shake as a coroutine that writes a view override once a frame. DoShake packs its
 * arguments and a random seed into a Shake and starts ShakeRoutine, which stores the current
 * offset in a pooled record, averages the records in m_States and lays the result over the
 * camera's own view. The count, the flag, the records and the target camera are shared by the
 * routine and the stop methods. Whichever path ends the last shake has to go through ResetState,
 * which restores the view and returns the records.
 */
#include "camera/zoe_camera_shake.h"

#include <cmath>
#include <numbers>

#include "app/support/safe_slots.h"
#include "base/math/matrix4.h"
#include "base/math/scalar.h"
#include "base/reflection/describe.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"

namespace velk::ZoEngine {
namespace {

float Dot4(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float Length4(Quaternion q) {
    return std::sqrt(Dot4(q, q));
}

}  // namespace

VELK_REGISTER_TYPE(ZoECameraShake, "ZoECameraShake").Base<Component>();

ZoECameraShake& ZoECameraShake::Instance() {
    if (!m_Instance) {
        const Ref<SceneObject> holder = SceneObject::Create("ZoECameraShake");
        holder->KeepAcrossScenes();
        m_Instance = holder->AddComponent<ZoECameraShake>();
    }
    return *m_Instance;
}

void ZoECameraShake::OnDestroy() {
    ResetState();
    m_ShakeCount = 0;
    m_Shaking = false;
}

Vector3 ZoECameraShake::InsideUnitSphere() {
    // Draws points from the cube around the sphere until one falls inside; the sphere fills about
    // 52% of the cube, so two draws are usually enough.
    for (;;) {
        const Vector3 point(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
        if (point.SqrMagnitude() <= 1)
            return point;
    }
}

void ZoECameraShake::DoShake(const Ref<Camera>& cam, int numberOfShakes, Vector3 shakeAmount, Vector3 rotationAmount,
                             float distance, float speed, float decay, bool multiplyByTimeScale,
                             Action<> finishCallback) {
    if (!cam || m_Cancelling) {
        EventExtension::SafeInvoke(finishCallback);
        return;
    }
    if (m_Shaking)
        StopShakes();
    // Set after StopShakes, which clears it, and before the routine starts, because a shake of 0
    // cycles already reaches ResetState inside StartRoutine.
    m_TargetCam = cam;
    StartRoutine(ShakeRoutine({cam, InsideUnitSphere(), numberOfShakes, shakeAmount, rotationAmount, distance, speed,
                               decay, multiplyByTimeScale, std::move(finishCallback)}));
}

void ZoECameraShake::StopShakes() {
    m_Shaking = false;
    // The routines stop before the records are released; one that ran on would write to a record
    // already back in the pool.
    StopAllRoutines();
    m_ShakeCount = 0;
    ResetState();
}

void ZoECameraShake::DoCancelShake() {
    StopShakes();
}

void ZoECameraShake::ResetState() {
    if (m_TargetCam)
        m_TargetCam->ResetViewOverride();
    m_TargetCam = nullptr;
    for (ShakeState* state : m_States)
        ReferencePool::Release(state);
    m_States.clear();
}

Routine ZoECameraShake::ShakeRoutine(Shake shake) {
    if (m_Cancelling)
        co_await Wait::NextFrame();
    // A seed component only picks a direction: 0.7 gives 1, while 0.3 and -0.9 both give -1.
    const float mod1 = shake.seed.x > 0.5f ? 1.0f : -1.0f;
    const float mod2 = shake.seed.y > 0.5f ? 1.0f : -1.0f;
    const float mod3 = shake.seed.z > 0.5f ? 1.0f : -1.0f;
    m_Shaking = true;
    ++m_ShakeCount;
    int currentShakes = shake.numberOfShakes;
    float shakeDistance = shake.distance;
    float rotationStrength = 1;
    float startTime = Time::Now();
    // Read once, so a later change of the time scale doesn't alter the strength of a running
    // shake.
    const float scale = shake.multiplyByTimeScale ? Time::Scale : 1.0f;
    const Vector3 startPosition;
    const Quaternion startRotation = Quaternion::Identity();
    // The factor kept per cycle: a decay of 0.2 gives 0.8, so a distance of 1 falls to 0.8 and
    // then 0.64.
    const float fade = 1 - Math::Clamp01(shake.decay);
    ShakeState* state = ReferencePool::Acquire<ShakeState>();
    if (shake.camera)
        state->Init(shake.camera->GetTransform()->Position(), shake.camera->GetTransform()->Rotation());
    m_States.push_back(state);

    for (;;) {
        // Either strength running out ends the whole shake. With a decay of 0.5 the rotation
        // strength is 0.00098 after ten cycles, which ends a rotating shake even if more were
        // asked for. A distance of 0 is exempt, or a shake that only turns would stop at once when
        // given a shakeAmount.
        const bool faded =
            CHECK_FOR_MINIUM_VALUE &&
            ((shake.rotationAmount != Vector3::Zero() && rotationStrength <= MIN_ROTATION_VALUE) ||
             (shake.shakeAmount != Vector3::Zero() && shake.distance != 0 && shakeDistance <= MIN_SHAKE_VALUE));
        // A camera destroyed in mid-shake ends it like any other end.
        if (currentShakes <= 0 || faded || !shake.camera)
            break;
        const float phase = (Time::Now() - startTime) * shake.speed;
        const float amplitude = shakeDistance * scale;
        state->m_ShakePosition = startPosition + Vector3(std::sin(phase) * mod1 * shake.shakeAmount.x * amplitude,
                                                         std::cos(phase) * mod2 * shake.shakeAmount.y * amplitude,
                                                         std::sin(phase) * mod3 * shake.shakeAmount.z * amplitude);
        const float turn = rotationStrength * scale;
        state->m_ShakeRotation =
            startRotation * Quaternion::Euler({std::cos(phase) * mod1 * shake.rotationAmount.x * turn,
                                               std::sin(phase) * mod2 * shake.rotationAmount.y * turn,
                                               std::cos(phase) * mod3 * shake.rotationAmount.z * turn});
        const Vector3 p = GetGeometricAvg(m_States);
        Quaternion q = GetAvgRotation(m_States);
        NormalizeQuaternion(q);
        // The offsets act in the camera's own space.
        shake.camera->SetViewOverride(Matrix4::TRS(p, q, Vector3::One()) * shake.camera->TransformView());
        // A cycle ends on the first frame past a full turn, and the overshoot is dropped. At a
        // speed of 10 with frames of 0.1 s, the phase is 6 after 0.6 s and 7 after 0.7 s, so the
        // cycle takes 0.7 s.
        if (phase > 2 * std::numbers::pi_v<float>) {
            startTime = Time::Now();
            shakeDistance *= fade;
            rotationStrength *= fade;
            --currentShakes;
        }
        co_await Wait::NextFrame();
    }

    if (--m_ShakeCount <= 0) {
        m_ShakeCount = 0;
        m_Shaking = false;
        ResetState();
    } else {
        // The record leaves the list before it is pooled, so that no average reads a released one.
        std::erase(m_States, state);
        ReferencePool::Release(state);
        // The view stays overridden by the others; without them, the shaken camera may differ from this one.
        if (shake.camera && shake.camera != m_TargetCam)
            shake.camera->ResetViewOverride();
    }
    // The callback may start or cancel shakes; nothing of this routine is touched after it.
    EventExtension::SafeInvoke(std::exchange(shake.finishCallback, {}));
}

Vector3 ZoECameraShake::GetGeometricAvg(const std::vector<ShakeState*>& states) {
    if (states.empty())
        return {};
    Vector3 sum;
    for (const ShakeState* state : states)
        sum += state->m_ShakePosition;
    // Without rotation, shifting the view by minus the offset looks as if the camera had moved by
    // plus the offset.
    return -sum / static_cast<float>(states.size());
}

Quaternion ZoECameraShake::GetAvgRotation(const std::vector<ShakeState*>& states) {
    Quaternion a{0, 0, 0, 0};
    for (const ShakeState* state : states) {
        const Quaternion r = state->m_ShakeRotation;
        // q and -q are the same rotation, so a record pointing away from the sum is flipped rather
        // than allowed to cancel it. The first one meets a zero sum and is flipped too: (0, 0, 0,
        // 1) comes out as (0, 0, 0, -1), which still means no turn.
        const float sign = Dot4(r, a) > 0 ? 1.0f : -1.0f;
        a = {a.x + sign * r.x, a.y + sign * r.y, a.z + sign * r.z, a.w + sign * r.w};
    }
    const float n = Length4(a);
    if (n > 0.0001f)
        return {a.x / n, a.y / n, a.z / n, a.w / n};
    return states.empty() ? Quaternion::Identity() : states.front()->m_ShakeRotation;
}

void ZoECameraShake::NormalizeQuaternion(Quaternion& q) {
    const float n = Length4(q);
    if (n > 0)
        q = {q.x / n, q.y / n, q.z / n, q.w / n};
}

}  // namespace velk::ZoEngine
