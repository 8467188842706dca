#include "engine/act/zoe_entity_effect_move.h"

#include <cmath>
#include <cstring>

#include <xmmintrin.h>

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

// A flight's points are worked on three axes at a time, in the low lanes of one register, with the same operations
// in the same order as `Vector3`'s, so that each axis comes out as it would one by one.
static_assert(sizeof(Vector3) == 3 * sizeof(float), "the lanes are loaded from and stored to x, y, z in a row");

/// The point in the low three lanes, 0 in the fourth.
__m128 Lanes(const Vector3& point) {
    const __m128 xy = _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&point.x));
    return _mm_movelh_ps(xy, _mm_load_ss(&point.z));
}

void Keep(Vector3& kept, const __m128 lanes) {
    _mm_storel_pi(reinterpret_cast<__m64*>(&kept.x), lanes);
    _mm_store_ss(&kept.z, _mm_movehl_ps(lanes, lanes));
}

__m128 LerpUnclamped(const __m128 from, const __m128 to, const __m128 t) {
    return _mm_add_ps(from, _mm_mul_ps(_mm_sub_ps(to, from), t));
}

/// `Vector3`'s `==`: closer than 1e-5.
bool Same(const __m128 a, const __m128 b) {
    const __m128 difference = _mm_sub_ps(a, b);
    const __m128 squares = _mm_mul_ps(difference, difference);
    const __m128 xy = _mm_add_ss(squares, _mm_shuffle_ps(squares, squares, _MM_SHUFFLE(1, 1, 1, 1)));
    return _mm_cvtss_f32(_mm_add_ss(xy, _mm_movehl_ps(squares, squares))) < 1e-10f;
}

/// Each axis is 0 (or -0).
bool IsExactlyZero(const __m128 lanes) {
    return (_mm_movemask_ps(_mm_cmpneq_ps(lanes, _mm_setzero_ps())) & 0b111) == 0;
}

/// Some axis is no number.
bool IsNan(const __m128 lanes) {
    return (_mm_movemask_ps(_mm_cmpunord_ps(lanes, lanes)) & 0b111) != 0;
}

bool IsNan(Vector3 point) {
    return std::isnan(point.x) || std::isnan(point.y) || std::isnan(point.z);
}

/// The point of the low three lanes.
Vector3 Point(const __m128 lanes) {
    Vector3 point;
    std::memcpy(static_cast<void*>(&point), &lanes, sizeof point);
    return point;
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
[[gnu::always_inline]] inline void ZoEEntityEffectMove::PlaceEffect(const Quarv::EffectCtrlBase* const effect) {
    const __m128 start = Lanes(StartPos), end = Lanes(EndPos);
    if (Same(end, start) || !effect)
        return;
    // The controller is alive, so its level-of-detail object is moved straight, rather than through the controller's
    // checked forwarders; without that object it stands at zero and stays.
    Quarv::IEffectLodGroup* const lod = mLodObject ? mLod : nullptr;
    // Clamped once: the blends take it as it is.
    const float t = Duration > 0 ? Math::Clamp01(mCurTime / Duration) : 0;
    if (mIsHoming) {
        PlaceHoming(lod, t);
        return;
    }
    const __m128 along = _mm_set1_ps(t), mid = Lanes(MidPos);
    __m128 point;
    if (IsExactlyZero(mid)) {
        point = LerpUnclamped(start, end, along);
    } else {
        const __m128 a = LerpUnclamped(start, mid, along), b = LerpUnclamped(mid, end, along);
        point = LerpUnclamped(a, b, along);
        Keep(mTempPos1, a);
        Keep(mTempPos2, b);
        Keep(mTempPos3, point);
    }
    if (IsNan(point)) {
        LifeOver = true;
        point = _mm_setzero_ps();
    }
    // The object compares the point with where it stands, in the same call that moves it.
    if (lod)
        lod->UpdatePositionIfMoved(Point(point));
}

void ZoEEntityEffectMove::PlaceHoming(Quarv::IEffectLodGroup* const lod, const float t) {
    const Vector3 current = lod ? lod->GetPosition() : Vector3::Zero();
    if (TargetTrans)
        mLastTargetPos = TargetTrans->Position();
    Vector3 point = Math::LerpUnclamped(current, mLastTargetPos, t);
    if (IsNan(point)) {
        LifeOver = true;
        point = Vector3::Zero();
    }
    if (point == current || !lod)
        return;
    lod->UpdatePosition(point);
}

void ZoEEntityEffectMove::KeepLod(const Quarv::EffectCtrlBase& effect) {
    mLodOf = &effect;
    mLodGuid = mEffectHandle.guid;
    mLodObject = effect.EffectObject();
    mLod = effect.EffectInterface();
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
    // The controller is looked at before the points, which are then worked on without a call in between.
    const Quarv::EffectCtrlBase* const effect = Quarv::EffectCtrlBase::Reach(mEffectHandle);
    if (effect && (effect != mLodOf || mEffectHandle.guid != mLodGuid))
        KeepLod(*effect);
    PlaceEffect(effect);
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
