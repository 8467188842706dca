/*
 * Hands the shake settings to the shared camera shake service, for acts of the hero only, and ends
 * when the service reports the end of the shake. OnTrigger checks the owner, the numbers and the
 * camera in turn, and a failed check ends the component's life without a shake. Pause, Restart and
 * the final cancel go to the service as a whole, since no handle to a single shake is kept.
 */
#include "engine/act/components/zoe_act_camera_shake.h"

#include <cmath>

#include "camera/zoe_camera_shake.h"
#include "engine/act/act_fields.h"
#include "engine/act/components/act_screen_targets.h"
#include "runtime/graphics/components/camera.h"

namespace velk::ZoEngine::Implement {
namespace {

using Self = ZoEActCameraShake;

constexpr auto FIELDS = ActFields<Self>(
    WireField(4, "MaxNumberOfShakes", &Self::MaxNumberOfShakes),
    WireField(5, "ShakePositionAmount", &Self::ShakePositionAmount),
    WireField(6, "ShakeRotationAmount", &Self::ShakeRotationAmount),
    WireField(7, "ShakeInitalDistance", &Self::ShakeInitalDistance), WireField(8, "ShakeSpeed", &Self::ShakeSpeed),
    WireField(9, "Decay", &Self::Decay), WireField(10, "MultiplyByTimeScale", &Self::MultiplyByTimeScale));

[[maybe_unused]] const bool registered = [] {
    TypeBuilder<Self> type("ZoEngine.Implement.ZoEActCameraShake");
    type.Base<ZoEActComponent>();
    DescribeActFields(type, FIELDS);
    return true;
}();

}  // namespace

void ZoEActCameraShake::OnTrigger() {
    // The owner is tested for null first: with no hero either, two nulls would compare equal and
    // pass.
    if (!GetEntity() || GetEntity() != ActHero()) {
        LifeOver = true;
        return;
    }
    // A wave of no number would leave the camera's view not a number for the act's whole life.
    if (!std::isfinite(ShakePositionAmount.x + ShakePositionAmount.y + ShakePositionAmount.z + ShakeRotationAmount.x +
                       ShakeRotationAmount.y + ShakeRotationAmount.z + ShakeInitalDistance + ShakeSpeed + Decay)) {
        // One infinite or NaN term spoils the whole sum, and opposite infinities add up to NaN, so
        // one test covers the nine settings. Finite values whose sum overflows are turned away as
        // well.
        LifeOver = true;
        return;
    }
    const Ref<Camera> camera = ActMainCamera();
    if (!camera) {
        SetErrorMsg("ActCamera 为空");
        LifeOver = true;
        return;
    }
    // The end callback writes to this component, which the service can outlast, hence the guard
    // around it.
    ZoECameraShake::Instance().DoShake(camera, MaxNumberOfShakes, ShakePositionAmount, ShakeRotationAmount,
                                       ShakeInitalDistance, ShakeSpeed, Decay, MultiplyByTimeScale,
                                       m_Alive.Guard([this] { LifeOver = true; }));
}

void ZoEActCameraShake::Pause() {
    if (ActMainCamera())
        ZoECameraShake::Instance().PauseShake(true);
}

void ZoEActCameraShake::Restart() {
    if (ActMainCamera())
        ZoECameraShake::Instance().PauseShake(false);
}

void ZoEActCameraShake::OnDestroyAct(bool isForce) {
    ZoECameraShake::Instance().DoCancelShake();
    ZoEActComponent::OnDestroyAct(isForce);
}

void ZoEActCameraShake::WriteTo(CodedOutputStream& output) {
    FIELDS.Write(*this, output);
}

void ZoEActCameraShake::MergeFrom(CodedInputStream& input) {
    FIELDS.Merge(*this, input);
}

int ZoEActCameraShake::CalcSerializedSize() {
    return memoizedSerializedSize = FIELDS.Size(*this);
}

}  // namespace velk::ZoEngine::Implement
