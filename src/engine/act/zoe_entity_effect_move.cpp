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
namespace {

void KeepAxes(Vector3& kept, Vector3 point) {
    kept.x = point.x;
    kept.y = point.y;
    kept.z = point.z;
}

/// Takes the axes apart, so that they reach the call in registers: put together where they were worked out, the
/// point would go through memory and wait there.
[[gnu::noinline]] void MoveTo(Quarv::IEffectLodGroup& lod, float x, float y, float z) {
    lod.UpdatePosition({x, y, z});
}

}  // namespace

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

// Made in place in the step, which calls it once a frame.
[[gnu::always_inline]] inline void ZoEEntityEffectMove::PlaceEffect(Quarv::IEffectLodGroup* const lod) {
    // The caller found the controller alive, so its level-of-detail object is read and moved straight, once each,
    // rather than through the controller's checked forwarders; without that object it stands at zero and stays.
    // Clamped once: the blends take it as it is.
    const float t = Duration > 0 ? Math::Clamp01(mCurTime / Duration) : 0;
    const Vector3 current = lod ? lod->GetPosition() : Vector3::Zero();
    Vector3 point;
    if (mIsHoming) {
        if (TargetTrans)
            mLastTargetPos = TargetTrans->Position();
        point = Math::LerpUnclamped(current, mLastTargetPos, t);
    } else if (ActSupport::IsExactlyZero(MidPos)) {
        point = Math::LerpUnclamped(StartPos, EndPos, t);
    } else {
        // Worked on in registers and kept after, axis by axis: a point read back whole from the axes just written
        // waits for them to reach the cache.
        const Vector3 a = Math::LerpUnclamped(StartPos, MidPos, t), b = Math::LerpUnclamped(MidPos, EndPos, t);
        point = Math::LerpUnclamped(a, b, t);
        KeepAxes(mTempPos1, a);
        KeepAxes(mTempPos2, b);
        KeepAxes(mTempPos3, point);
    }
    if (std::isnan(point.x) || std::isnan(point.y) || std::isnan(point.z)) {
        LifeOver = true;
        point = Vector3::Zero();
    }
    if (point == current || !lod)
        return;
    MoveTo(*lod, point.x, point.y, point.z);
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
    const Quarv::EffectCtrlBase* const effect = Quarv::EffectCtrlBase::Reach(mEffectHandle);
    if (!effect)
        return;
    if (effect != mLodOf || mEffectHandle.guid != mLodGuid) {
        mLodOf = effect;
        mLodGuid = mEffectHandle.guid;
        mLodObject = effect->EffectObject();
        mLod = effect->EffectInterface();
    }
    PlaceEffect(mLodObject ? mLod : nullptr);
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
    mLodOf = nullptr;
    mLodObject = {};
    mLod = nullptr;
}

}  // namespace velk::ZoEngine::Implement
