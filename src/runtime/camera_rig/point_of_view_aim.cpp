/*
 * Turns input on two axes into a camera orientation. In a frame with time to pass, each axis eases
 * its speed towards the input and moves its value, an axis at rest is drawn back to its centre,
 * and pitch and heading are then joined into one rotation tilted to the world's up. The axis
 * methods write a value only through Limit. Update has to come before Recenter, because it
 * restarts or advances the idle time that Recenter tests.
 */
#include "runtime/camera_rig/point_of_view_aim.h"

#include <cmath>

#include "base/reflection/describe.h"
#include "runtime/camera_rig/input_axis_provider.h"
#include "runtime/scene/transform.h"

namespace velk {
namespace {

float MoveTowards(float current, float target, float step) {
    return std::abs(target - current) <= step ? target : current + (target > current ? step : -step);
}

/// Degrees in -180..180.
float Signed(float degrees) {
    // An angle of 350 becomes -10, which a range of -70 to 70 keeps; as 350 it would be clamped to
    // 70.
    return degrees > 180 ? degrees - 360 : degrees;
}

}  // namespace

VELK_REGISTER_TYPE(AxisRecentering, "AxisRecentering")
    .Field("enabled", &AxisRecentering::enabled)
    .Field("waitTime", &AxisRecentering::waitTime)
    .Field("recenteringTime", &AxisRecentering::recenteringTime);
VELK_REGISTER_TYPE(AxisState, "AxisState")
    .Field("value", &AxisState::value)
    .Field("minValue", &AxisState::minValue)
    .Field("maxValue", &AxisState::maxValue)
    .Field("wrap", &AxisState::wrap)
    .Field("maxSpeed", &AxisState::maxSpeed)
    .Field("accelTime", &AxisState::accelTime)
    .Field("decelTime", &AxisState::decelTime)
    .Field("inputAxis", &AxisState::inputAxis)
    .Field("invertInput", &AxisState::invertInput)
    .Field("recentering", &AxisState::recentering);
VELK_REGISTER_TYPE(PointOfViewAim, "PointOfViewAim");

void PointOfViewAim::Describe(TypeBuilder<PointOfViewAim>& type) {
    type.Base<Component>()
        .Field("horizontal", &PointOfViewAim::horizontal)
        .Field("vertical", &PointOfViewAim::vertical);
}

bool AxisState::Update(float input, float deltaTime) {
    if (invertInput)
        input = -input;
    const float wanted = input * maxSpeed;
    // From rest the product is 0, which counts as speeding up. Input against the present motion
    // does not, so the axis brakes by `decelTime`.
    const bool speedingUp = std::abs(wanted) > std::abs(speed) && wanted * speed >= 0;
    const float time = speedingUp ? accelTime : decelTime;
    // With a `maxSpeed` of 300 and a time of 0.1, the speed may change by 50 in a step of 1/60
    // second, so full speed takes six steps.
    speed = time > 0 ? MoveTowards(speed, wanted, maxSpeed / time * deltaTime) : wanted;
    const float moved = value + speed * deltaTime;
    value = Limit(moved);
    // An axis stopped at its end drops its speed, so that opposite input moves it without braking
    // first. On a wrapping axis a changed value only means that it went round.
    if (!wrap && value != moved)
        speed = 0;
    idleTime = input != 0 ? 0 : idleTime + deltaTime;
    return input != 0;
}

void AxisState::Recenter(float center, float deltaTime) {
    // A negative time must not get further: DampedShare answers 1 for it, and the axis would jump
    // to its centre.
    if (!recentering.enabled || idleTime < recentering.waitTime || deltaTime <= 0)
        return;
    if (recentering.recenteringTime <= 0)
        return RecenterNow(center);
    // A wrapping axis goes from 170 to a centre of -170 by 20 onwards, not by 340 back.
    const float delta = wrap ? Math::DeltaAngle(value, center) : center - value;
    value = Limit(value + delta * DampedShare(recentering.recenteringTime, deltaTime));
}

void AxisState::RecenterNow(float center) {
    value = Limit(center);
    speed = 0;
}

float AxisState::Limit(float unlimited) const {
    if (maxValue <= minValue)
        return minValue;
    // In -180..180, 190 lies 370 above the minimum; that repeats to 10 and gives -170.
    if (wrap)
        return minValue + Math::Repeat(unlimited - minValue, maxValue - minValue);
    return Math::Clamp(unlimited, minValue, maxValue);
}

PointOfViewAim::PointOfViewAim() {
    horizontal.wrap = true;
    horizontal.inputAxis = InputAxisProvider::HORIZONTAL;
    vertical.minValue = -70;
    vertical.maxValue = 70;
    vertical.inputAxis = InputAxisProvider::VERTICAL;
}

void PointOfViewAim::MutateCameraState(CameraState& state, float deltaTime) {
    m_worldUp = state.referenceUp;
    if (deltaTime > 0) {
        InputAxisProvider* provider = InputAxisProvider::Shared();
        for (AxisState* axis : {&horizontal, &vertical})
            axis->Update(
                axis->inputAxis >= 0 ? (provider ? provider->GetAxisValue(axis->inputAxis) : 0) : axis->inputAxisValue,
                deltaTime);
        if (horizontal.recentering.enabled)
            horizontal.Recenter(HorizontalCenter(), deltaTime);
        vertical.Recenter(0, deltaTime);
    }
    const Quaternion turn = Quaternion::Euler({vertical.value, horizontal.value, 0});
    // The tilt stands on the left, so it acts on the finished turn and the angles stay relative to
    // `m_worldUp`.
    state.rawOrientation = m_worldUp == Vector3::Up() ? turn : Quaternion::FromTo(Vector3::Up(), m_worldUp) * turn;
}

void PointOfViewAim::OnForcePosition(Vector3, Quaternion rotation) {
    SetAxesFrom(rotation, m_worldUp);
}

void PointOfViewAim::ForceRecenterHorizontalNow() {
    horizontal.RecenterNow(HorizontalCenter());
}

float PointOfViewAim::HorizontalCenter() const {
    const Ref<Transform> target = FollowTarget();
    if (!target)
        return 0;
    const Vector3 forward = Quaternion::FromTo(m_worldUp, Vector3::Up()) * target->Forward();
    return forward.x == 0 && forward.z == 0 ? 0 : std::atan2(forward.x, forward.z) * Math::RAD_TO_DEG;
}

void PointOfViewAim::SetAxesFrom(Quaternion rotation, Vector3 worldUp) {
    // The tilt of MutateCameraState is undone before the angles are read.
    const Vector3 angles = (Quaternion::FromTo(worldUp, Vector3::Up()) * rotation).EulerAngles();
    vertical.value = vertical.Limit(Signed(angles.x));
    horizontal.value = horizontal.Limit(Signed(angles.y));
}

}  // namespace velk
