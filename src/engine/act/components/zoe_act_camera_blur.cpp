/*
 * Runs a screen blur through three countdowns used up in turn: fade in, hold, fade out.
 * `OnTrigger` loads them, and `UpdateAct` turns the current one into a share of `MaxStrength`.
 * `ApplySetting` then passes that strength and the centre to the `PPSCameraBlur` hook. It also
 * records the strength, which `OnDestroyAct` reads to decide whether a final zero is still due.
 */
#include "engine/act/components/zoe_act_camera_blur.h"

#include "engine/act/act_fields.h"
#include "engine/act/components/act_screen_targets.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/core/engine_delegate.h"
#include "engine/entity/entity.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"

namespace velk::ZoEngine::Implement {
namespace {

using Self = ZoEActCameraBlur;

constexpr auto FIELDS =
    ActFields<Self>(WireField(4, "MaxStrength", &Self::MaxStrength), WireField(5, "FocusPoint", &Self::FocusPoint),
                    WireField(6, "FadeInTime", &Self::FadeInTime), WireField(7, "KeepTime", &Self::KeepTime),
                    WireField(8, "FadeOutTime", &Self::FadeOutTime), WireField(9, "IsOnlyHero", &Self::IsOnlyHero),
                    WireField(10, "TargetType", &Self::TargetType), WireField(11, "PosType", &Self::PosType),
                    WireField(12, "BindPointName", &Self::BindPointName));

[[maybe_unused]] const bool registered = [] {
    TypeBuilder<Self> type("ZoEngine.Implement.ZoEActCameraBlur");
    type.Base<ZoEActComponent>();
    DescribeActFields(type, FIELDS);
    return true;
}();

/// Into 0..1; not a number gives 0.
float ClampShare(float percentage) {
    return percentage > 0 ? (percentage < 1 ? percentage : 1) : 0;
}

}  // namespace

void ZoEActCameraBlur::Start() {
    ZoEActComponent::Start();
    m_FadeInTimeTick = m_KeepTimeTick = m_FadeOutTimeTick = 0;
    m_AppliedStrength = 0;
}

void ZoEActCameraBlur::OnTrigger() {
    m_FadeInTimeTick = FadeInTime;
    m_KeepTimeTick = KeepTime;
    m_FadeOutTimeTick = FadeOutTime;
    // Ends before anything is applied. With the recorded strength still 0 and `LifeOver` set,
    // `OnDestroyAct` leaves a blur started elsewhere alone.
    if (IsOnlyHero && (!GetEntity() || GetEntity() != ActHero())) {
        LifeOver = true;
        SetEnable(false);
        return;
    }
    // The hold phase applies nothing itself, so without a fade in the full strength has to be set
    // here.
    if (!(FadeInTime > 0))
        ApplySetting(1);
}

void ZoEActCameraBlur::FindCentre() {
    if (PosType != 1 || m_BindPoint || BindPointName.empty())
        return;
    Entity* entity = nullptr;
    if (TargetType != 0) {
        if (EntityAct && !EntityAct->TargetList().empty())
            entity = EntityAct->TargetList().front().get();
    } else {
        entity = ActHero();
    }
    // A missing entity or camera counts as a bind point not found: the next call looks again.
    const Ref<Camera> camera = ActMainCamera();
    if (!entity || !camera)
        return;
    if (const Ref<Transform> point = entity->GetBindPoint(BindPointName)) {
        // Once set, this stops further lookups, so the centre stays where the point was on screen
        // when first found and does not track it.
        m_BindPoint = point;
        const Vector3 onScreen = camera->WorldToViewportPoint(point->Position());
        FocusPoint = {onScreen.x, onScreen.y};
    }
}

void ZoEActCameraBlur::ApplySetting(float percentage) {
    percentage = ClampShare(percentage);
    FindCentre();
    m_AppliedStrength = percentage * MaxStrength;
    if (EngineDelegateCore::PPSCameraBlur)
        EngineDelegateCore::PPSCameraBlur(m_AppliedStrength, FocusPoint);
}

void ZoEActCameraBlur::UpdateAct() {
    ZoEActComponent::UpdateAct();
    const float dt = Time::DeltaTime();
    // One phase advances per update, and time left over is not carried into the next. With
    // `FadeInTime` 0.5 and frames of 0.2 the shares are 0.4, 0.8 and 1.2, the last clamped to 1.
    // The divisor is positive because the countdown started from it.
    if (m_FadeInTimeTick > 0) {
        m_FadeInTimeTick -= dt;
        ApplySetting(1 - m_FadeInTimeTick / FadeInTime);
    } else if (m_KeepTimeTick > 0) {
        m_KeepTimeTick -= dt;
    } else if (m_FadeOutTimeTick > 0) {
        m_FadeOutTimeTick -= dt;
        ApplySetting(m_FadeOutTimeTick / FadeOutTime);
    } else {
        // Reached on the update after the last countdown ran out, so the blur is set to zero
        // before the component ends.
        ApplySetting(0);
        LifeOver = true;
    }
}

void ZoEActCameraBlur::OnDestroyAct(bool isForce) {
    // A blur that its own life cut short mid-ramp would stay on for everyone.
    if (!LifeOver || m_AppliedStrength > 0)
        ApplySetting(0);
    // Lets the next play look its bind point up afresh.
    m_BindPoint = nullptr;
    ZoEActComponent::OnDestroyAct(isForce);
}

void ZoEActCameraBlur::WriteTo(CodedOutputStream& output) {
    FIELDS.Write(*this, output);
}

void ZoEActCameraBlur::MergeFrom(CodedInputStream& input) {
    FIELDS.Merge(*this, input);
}

int ZoEActCameraBlur::CalcSerializedSize() {
    return memoizedSerializedSize = FIELDS.Size(*this);
}

}  // namespace velk::ZoEngine::Implement
