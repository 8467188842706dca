#pragma once

#include <cstdint>
#include <string>

#include "base/math/vector.h"
#include "engine/entity/components/zoe_entity_component.h"
#include "render/actor/effect_handle.h"
#include "runtime/scene/ref.h"

namespace velk {
class SceneObject;
class Transform;
}  // namespace velk

namespace velk::Quarv {
class IEffectLodGroup;
}  // namespace velk::Quarv

namespace velk::ZoEngine::Implement {

class ZoEActorEntity;
class ZoEEntityAct;

/// Flies one spawned effect from `StartPos` to `EndPos` over `Duration` seconds of its entity's clock, straight or
/// on a quadratic curve through `MidPos`, or closing in on `TargetTrans`. Lives `DestroyDelay` seconds past the
/// flight, then its entity removes it and the effect goes with it. Set the fields, then `StartMove`.
class ZoEEntityEffectMove : public ZoEEntityComponent {
public:
    std::string EffectName;
    int Layer = 29;
    /// Seconds; `StartMove` and the entity's speed scale it.
    float Duration = 0;
    float DestroyDelay = 0;
    Vector3 StartPos;
    /// Exactly (0, 0, 0): a straight flight.
    Vector3 MidPos;
    Vector3 EndPos;
    /// When set, the flight homes on it; once it is gone, on where it was last seen.
    Ref<Transform> TargetTrans;

    const Quarv::EffectHandle& EffectHandle() const { return mEffectHandle; }

    /// Spawns the effect at `StartPos` facing `EndPos` and starts the flight; a `timeScale` above 0 shortens it and
    /// speeds the effect up by that much. `rtMode` changes nothing.
    void StartMove(ZoEEntityAct& entityAct, float timeScale, bool rtMode);
    /// Halts the flight and its effect.
    void Pause();
    void Restart();
    /// Empties every trail renderer under `effectObject`, inactive ones too, so that a reused effect starts
    /// without the band of its last flight.
    static void ClearTrail(const Ref<SceneObject>& effectObject);

    void Update() override;
    /// Clears the effect's trails, then stops and destroys it at once. Safe to call again.
    void OnDestroy() override;

private:
    /// Moves the effect along the flight, when the flight goes anywhere and `effect`, its controller, is alive.
    void PlaceEffect(const Quarv::EffectCtrlBase* effect);
    /// Closes in on the target from where the effect stands, `t` of the way.
    [[gnu::noinline]] void PlaceHoming(Quarv::IEffectLodGroup* lod, float t);
    /// Keeps the level-of-detail object of `effect`, which carries the handle's guid.
    [[gnu::noinline]] void KeepLod(const Quarv::EffectCtrlBase& effect);

    Quarv::EffectHandle mEffectHandle;
    float mCurTime = 0;
    Vector3 mTempPos1, mTempPos2, mTempPos3;
    /// The flight homes: on `TargetTrans` while it exists, then on `mLastTargetPos`.
    bool mIsHoming = false;
    Vector3 mLastTargetPos;
    /// The holder when it is an actor, found at the first step.
    bool mOwnerKnown = false;
    const ZoEActorEntity* mActor = nullptr;
    /// The effect's level-of-detail object, found once for the controller and guid that it was found under: a
    /// controller keeps one while it carries a guid. Each step then reaches it straight from here, and
    /// `mLodObject` says whether it was destroyed since.
    const Quarv::EffectCtrlBase* mLodOf = nullptr;
    std::uint32_t mLodGuid = 0;
    Ref<Object> mLodObject;
    Quarv::IEffectLodGroup* mLod = nullptr;
};

}  // namespace velk::ZoEngine::Implement
