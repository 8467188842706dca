#include "engine/act/zoe_entity_effect_move.h"

#include <cmath>

#include "base/math/quaternion.h"
#include "base/math/scalar.h"
#include "engine/act/act_support.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/core/zoe_time_mgr.h"
#include "engine/entity/entity.h"
#include "engine/entity/zoe_actor_entity.h"
#include "render/actor/effects/effect_ctrl_base.h"
#include "runtime/graphics/components/trail_renderer.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk::ZoEngine::Implement {

void ZoEEntityEffectMove::StartMove(ZoEEntityAct& entityAct, float timeScale, bool /*rtMode*/) {
    mCurTime = 0;
    mIsHoming = bool(TargetTrans);
    if (mIsHoming)
        mLastTargetPos = TargetTrans->Position();
    const Quaternion rotation = Quaternion::LookRotation((EndPos - StartPos).Normalized());
    mEffectHandle = entityAct.AddEffect(ActSupport::Shared(Entity()), EffectName, Quarv::EffectCtrlBase::Important, 15,
                                        Layer, StartPos, rotation, Vector3::One(), {}, 1, -1, {});
    if (Quarv::EffectCtrlBase* const effect = mEffectHandle.EffectSafe()) {
        effect->SetVisible(false, Quarv::EffectCtrlBase::Default);
        effect->SetVisible(true, Quarv::EffectCtrlBase::Default);
        if (timeScale > 0) {
            Duration /= timeScale;
            effect->SetSpeed(timeScale);
        }
    }
}

void ZoEEntityEffectMove::Pause() {
    SetEnable(false);
    if (Quarv::EffectCtrlBase* const effect = mEffectHandle.EffectSafe())
        effect->Pause();
}

void ZoEEntityEffectMove::Restart() {
    SetEnable(true);
    if (Quarv::EffectCtrlBase* const effect = mEffectHandle.EffectSafe())
        effect->Play();
}

void ZoEEntityEffectMove::Update() {
    // Only the holder steps it, so the holder is there; it never changes.
    if (!mOwnerKnown) {
        mActor = Actor();
        mOwnerKnown = true;
    }
    mCurTime += mActor ? mActor->DeltaTime() : ZoETimeMgr::DeltaTime();
    // Written so that a time that is no number ends the flight rather than keeping it for ever.
    if (!(mCurTime <= Duration + DestroyDelay))
        LifeOver = true;
    if (EndPos == StartPos)
        return;
    if (Quarv::EffectCtrlBase* const effect = mEffectHandle.EffectSafe())
        PlaceEffect(*effect);
}

void ZoEEntityEffectMove::PlaceEffect(Quarv::EffectCtrlBase& effect) {
    const float t = Duration > 0 ? Math::Clamp01(mCurTime / Duration) : 0;
    const Vector3 current = effect.GetPosition();
    Vector3 point;
    if (mIsHoming) {
        if (TargetTrans)
            mLastTargetPos = TargetTrans->Position();
        point = current + (mLastTargetPos - current) * t;
    } else if (ActSupport::IsExactlyZero(MidPos)) {
        point = StartPos + (EndPos - StartPos) * t;
    } else {
        mTempPos1 = Math::Lerp(StartPos, MidPos, t);
        mTempPos2 = Math::Lerp(MidPos, EndPos, t);
        mTempPos3 = Math::Lerp(mTempPos1, mTempPos2, t);
        point = mTempPos3;
    }
    if (std::isnan(point.x) || std::isnan(point.y) || std::isnan(point.z)) {
        LifeOver = true;
        point = Vector3::Zero();
    }
    if (point == current)
        return;
    effect.UpdatePosition(point);
}

void ZoEEntityEffectMove::ClearTrail(const Ref<SceneObject>& effectObject) {
    if (!effectObject)
        return;
    for (const Ref<TrailRenderer>& trail : effectObject->GetComponentsInChildren<TrailRenderer>(Include::Inactive))
        trail->Clear();
}

void ZoEEntityEffectMove::OnDestroy() {
    if (Quarv::EffectCtrlBase* const effect = mEffectHandle.EffectSafe()) {
        ClearTrail(effect->GetCurGameObject());
        effect->StopAndDestroy();
    }
    mEffectHandle = {};
    TargetTrans = {};
}

}  // namespace velk::ZoEngine::Implement
