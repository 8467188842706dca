/*
 * Assembles an actor from movement, time and animation components and forwards calls to them. The
 * constructor picks the components, by actor type or as a fixed set, and later calls test the
 * component pointer, so an actor lacking one answers with false, a default or nothing. When a
 * model has loaded, OnLoadPost wires the animator, avatar, effects and look-at controllers to the
 * new object; ReleaseVisualControllers undoes the visual part before that object goes. Position
 * changes made through SetPos pass through a ground probe, whose hit layer also drives the water
 * flags. Calls that may run foreign callbacks hold a reference to the actor until they return.
 */
#include "engine/entity/zoe_actor_entity.h"

#include <algorithm>
#include <cmath>

#include "base/errors.h"
#include "base/math/finite.h"
#include "base/reflection/type_of.h"
#include "base/text/format.h"
#include "engine/core/resources/project_resource_interface.h"
#include "engine/core/zoe_layer_def.h"
#include "engine/core/zoe_root.h"
#include "engine/core/zoe_time_mgr.h"
#include "engine/entity/actor_avatar.h"
#include "engine/entity/character_element.h"
#include "engine/entity/components/zoe_entity_animator_recorder.h"
#include "engine/entity/components/zoe_entity_character_controller.h"
#include "engine/entity/components/zoe_entity_idle.h"
#include "engine/entity/components/zoe_entity_template_ac.h"
#include "engine/entity/components/zoe_entity_time_clock.h"
#include "engine/entity/move/zoe_entity_jump_point.h"
#include "engine/entity/move/zoe_entity_move_to.h"
#include "engine/entity/move/zoe_entity_qing_gong.h"
#include "engine/entity/move/zoe_entity_qing_gong_sync.h"
#include "engine/entity/move/zoe_entity_rotate_to.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "engine/entity/upper_center_controller.h"
#include "render/actor/controllers/blend_shape_controller.h"
#include "render/actor/controllers/look_at_controller.h"
#include "render/actor/controllers/motion_shadow_controller.h"
#include "render/actor/controllers/property_fade_controller.h"
#include "render/actor/render_effects/inst_materials_controller.h"
#include "render/actor/render_effects/render_effect_controller.h"
#include "runtime/animation/animator.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk::ZoEngine::Implement {
namespace {

/// The components that an actor kind carries beyond the common ones, added in this order.
enum ActorParts : unsigned {
    // Each value is a bit of its own, so that a kind can combine them with | and AddActorComponent
    // can test them one by one.
    MOVE = 1,
    QING_GONG = 2,
    QING_GONG_SYNC = 4,
    CHARACTER_CONTROLLER = 8,
    ROTATE = 16,
};

struct ActorKind {
    EActorType type;
    unsigned parts;
};

// HERO's mask is 1 + 2 + 8 + 16 = 27, which has no bit 4 and so brings no QING_GONG_SYNC
// component. A row with 0 still gets the four common components. A type needs a row here before an
// actor of it can be constructed.
constexpr ActorKind ACTOR_KINDS[] = {
    {EActorType::HERO, MOVE | QING_GONG | CHARACTER_CONTROLLER | ROTATE},
    {EActorType::HUMAN, MOVE | QING_GONG_SYNC | CHARACTER_CONTROLLER},
    {EActorType::Mount, MOVE | CHARACTER_CONTROLLER},
    {EActorType::MONSTER, MOVE},
    {EActorType::NPC, MOVE},
    {EActorType::BULLET, MOVE},
    {EActorType::TRAP, MOVE},
    {EActorType::CHARM, MOVE},
    {EActorType::GATHER, MOVE},
    {EActorType::STATUE, MOVE},
    {EActorType::STATIC, MOVE},
    {EActorType::ELEMENT, MOVE},
    {EActorType::PET, MOVE},
    {EActorType::VEHICLE, MOVE},
    {EActorType::FAKE_ROLE, MOVE},
    {EActorType::ROLECHIEF_PET, MOVE},
    {EActorType::TRIGGER, 0},
    {EActorType::BOSS_TOMBSTONE, 0},
    {EActorType::VIRTUAL, 0},
    {EActorType::UNITEDCHIEFSTATUE, 0},
    {EActorType::VOODOO, 0},
    {EActorType::Parasite, 0},
    {EActorType::Drop, 0},
    {EActorType::StaticObject, 0},
};

}  // namespace

// Uses a fixed set and not the kind table: the common components plus movement, without qing gong,
// character controller or rotation. The actor type keeps its initial value.
ZoEActorEntity::ZoEActorEntity() : Entity() {
    mEntityMoveComp = AddComponent<ZoEEntityMoveTo>();
    mEntityJumpPointComp = AddComponent<ZoEEntityJumpPoint>();
    mEntityTimeClockComp = AddComponent<ZoEEntityTimeClock>();
    mEntityACComp = AddComponent<ZoEEntityTemplateAC>();
    mEntityAnimatorRecorderComp = AddComponent<ZoEEntityAnimatorRecorder>();
    FinishConstruction();
}

ZoEActorEntity::ZoEActorEntity(EActorType actorType) : Entity() {
    m_ActorType = actorType;
    AddActorComponent(actorType);
    FinishConstruction();
}

ZoEActorEntity::~ZoEActorEntity() = default;

void ZoEActorEntity::ThrowOutOfRange(const char* name, int value) {
    throw ArgumentOutOfRangeException(
        Format("Specified argument was out of the range of valid values. ({0} {1})", name, value), name);
}

void ZoEActorEntity::AddActorComponent(EActorType actorType) {
    // Looked up before anything is added, so an unlisted type throws out of the constructor with
    // no component created.
    const auto kind = std::ranges::find(ACTOR_KINDS, actorType, &ActorKind::type);
    if (kind == std::end(ACTOR_KINDS))
        ThrowOutOfRange("actorType", static_cast<int>(actorType));
    mEntityTimeClockComp = AddComponent<ZoEEntityTimeClock>();
    mEntityJumpPointComp = AddComponent<ZoEEntityJumpPoint>();
    mEntityACComp = AddComponent<ZoEEntityTemplateAC>();
    mEntityAnimatorRecorderComp = AddComponent<ZoEEntityAnimatorRecorder>();
    if (kind->parts & MOVE)
        mEntityMoveComp = AddComponent<ZoEEntityMoveTo>();
    if (kind->parts & QING_GONG)
        mEntityQingGongComp = AddComponent<ZoEEntityQingGong>();
    if (kind->parts & QING_GONG_SYNC)
        mEntityQingGongSyncComp = AddComponent<ZoEEntityQingGongSync>();
    if (kind->parts & CHARACTER_CONTROLLER)
        mEntityCCComp = AddComponent<ZoEEntityCharacterController>();
    if (kind->parts & ROTATE)
        mEntityRotateComp = AddComponent<ZoEEntityRotateTo>();
}

// Both constructors end here, so the current flags and their defaults start out equal, with the
// four lowest bits set.
void ZoEActorEntity::FinishConstruction() {
    mMotionAilityFlags = 15;
    mDefaultMontionAilityFlags = 15;
}

// Life cycle ------------------------------------------------------------------------------------------------------

void ZoEActorEntity::Update() {
    // The update callback may drop the last outside reference to this actor, and the avatar is
    // still to be updated after it.
    const auto self = KeepAliveForStep();
    Entity::Update();
    // Called through a local copy, so the handler may replace or clear m_OnUpdate while it runs.
    if (const Action<> onUpdate = m_OnUpdate)
        onUpdate();
    if (m_ActorAvatarInst)
        m_ActorAvatarInst->Update();
}

void ZoEActorEntity::OnDestroy() {
    Entity::OnDestroy();
    enableLookatTarget = false;
}

void ZoEActorEntity::Destroy() {
    const auto self = KeepAlive();
    // What points into the character's object is let go before the base class tears the entity
    // down.
    mAnimator = nullptr;
    m_LookAtControllerArray.clear();
    m_LastAnimatorTrigger.clear();
    Entity::Destroy();
}

// Needs a game object; both callers test for one. `hide` is true when the object is being given up
// and false when only its resource changes, which leaves the visibility alone.
void ZoEActorEntity::ReleaseVisualControllers(bool hide) {
    for (const Ref<InstMaterialsController>& controller :
         mGameObject->GetComponentsInChildren<InstMaterialsController>())
        controller->Release();
    for (const Ref<PropertyFadeController>& controller : mGameObject->GetComponentsInChildren<PropertyFadeController>())
        controller->Release();
    // The member is emptied before Release runs, so a call that comes back here meanwhile finds
    // nothing to release twice.
    if (const Ref<MotionShadowController> motionShadow = std::exchange(m_MotionShadowController, nullptr))
        motionShadow->Release();
    if (hide)
        SetVisible(false);
    // Forgotten as well: the old object goes back to the pool, and the next effect runs on the new one's.
    if (const Ref<RenderEffectController> renderEffects = std::exchange(m_RenderEffectController, nullptr))
        renderEffects->Release();
    // Only the avatar's data goes; the avatar instance stays with the actor.
    if (m_ActorAvatarInst)
        m_ActorAvatarInst->ReleaseData();
    DelFakeShadow();
}

void ZoEActorEntity::DestoryObject() {
    const auto self = KeepAlive();
    // The controllers are reached through the game object, so they must be released before the
    // base call gives it up.
    if (mGameObject)
        ReleaseVisualControllers(true);
    Entity::DestoryObject();
}

void ZoEActorEntity::OnChangeRes() {
    const auto self = KeepAlive();
    // The animator and the look-at controllers belong to the old model; OnLoadPost fetches them
    // again from the new one.
    mAnimator = nullptr;
    m_LookAtControllerArray.clear();
    m_LastAnimatorTrigger.clear();
    if (mGameObject)
        ReleaseVisualControllers(false);
    Entity::OnChangeRes();
}

void ZoEActorEntity::OnLoadPost() {
    // The new object has neither the fake shadow nor the layer of the old one. Starting from
    // E_None lets the next SetShadowType apply a kind even if it is the one used before; otherwise
    // it would return early as unchanged.
    _curShadowType = EShadowType::E_None;
    InitAnimator();
    InitAnimatorRecorder();
    if (const Ref<CharacterElement> element = mGameObject->GetComponent<CharacterElement>())
        ActorAvatarInst()->BindMainPart(element);
    // The controller sits on the loaded object, so the entity and the stop callback have to be
    // handed over again after each load.
    if (const Ref<RenderEffectController> renderEffects = mGameObject->GetComponent<RenderEffectController>()) {
        m_RenderEffectController = renderEffects;
        renderEffects->SetEntity(SharedActor());
        renderEffects->SetEffectStopCallBack(m_OnRenderEffectStop);
    }
    // Follows BindMainPart because Init asks the avatar for its bones.
    if (const Ref<UpperCenterController> upper = mGameObject->GetComponent<UpperCenterController>())
        upper->Init(ActorAvatarInst());
    m_LookAtControllerArray = mGameObject->GetComponentsInChildren<LookAtController>();
    for (const Ref<LookAtController>& lookAt : m_LookAtControllerArray)
        lookAt->Init(*this);
    if (m_ActorType == EActorType::HERO || m_ActorType == EActorType::HUMAN)
        for (const Ref<BlendShapeController>& blendShapes :
             mGameObject->GetComponentsInChildren<BlendShapeController>())
            blendShapes->Init({});
    // The base hook runs last, when the animator, avatar and controllers of the new object are in
    // place.
    Entity::OnLoadPost();
}

void ZoEActorEntity::OnColliderSet() {
    // By the kind table only HERO, HUMAN and Mount have this component; for the rest the call does
    // nothing.
    if (mEntityCCComp)
        mEntityCCComp->Init();
}

void ZoEActorEntity::InitAnimator() {
    mAnimator = mGameObject ? mGameObject->GetComponent<Animator>() : nullptr;
    // Init is also called with null when there is no object or no animator on it.
    if (mEntityACComp)
        mEntityACComp->Init(mAnimator);
    // A freshly loaded animator knows nothing of the actor's time scale, so the present one is
    // applied again; an actor slowed before the load stays slow after it.
    SetAnimatorSpeed(TimeScale());
    m_LastAnimatorTrigger.clear();
}

void ZoEActorEntity::InitAnimatorRecorder() {
    // Fetched again here, so this method does not depend on InitAnimator having run.
    mAnimator = mGameObject ? mGameObject->GetComponent<Animator>() : nullptr;
    if (mEntityAnimatorRecorderComp)
        mEntityAnimatorRecorderComp->Init(mAnimator);
}

void ZoEActorEntity::ClearAnimator() {
    mAnimator = nullptr;
    m_LastAnimatorTrigger.clear();
}

// Time ------------------------------------------------------------------------------------------------------------

float ZoEActorEntity::TimeScale() const {
    // With a clock component the scale is the actor's own; the game-wide scale stands in when
    // there is none.
    return mEntityTimeClockComp ? mEntityTimeClockComp->TimeScale() : ZoETimeMgr::GlobaTimeScale;
}

float ZoEActorEntity::DeltaTime() const {
    return mEntityTimeClockComp ? mEntityTimeClockComp->DeltaTime() : ZoETimeMgr::DeltaTime();
}

float ZoEActorEntity::UnScaledDeltaTime() const {
    // Bypasses the actor's clock on purpose of its meaning: SetTimeScale, and with it Pause, has
    // no effect on this value.
    return ZoETimeMgr::UnScaledDeltaTime();
}

void ZoEActorEntity::SetTimeScale(float localTimeScale) {
    if (mEntityTimeClockComp)
        mEntityTimeClockComp->SetTimeScale(localTimeScale);
}

void ZoEActorEntity::ResetTimeScale() {
    if (mEntityTimeClockComp)
        mEntityTimeClockComp->ResetTimeScale();
}

void ZoEActorEntity::Pause() {
    Entity::Pause();
    // Pausing stops the actor's own clock and leaves other actors running.
    SetTimeScale(0);
}

void ZoEActorEntity::Restart() {
    Entity::Restart();
    // Sets 1 whatever the scale was before Pause; a caller that wants 0.5 again has to set it
    // after Restart.
    SetTimeScale(1);
}

void ZoEActorEntity::TimeScaleChanged() {
    const auto self = KeepAlive();
    // Walked by index with the size read anew, and with a counted copy of the component: a handler
    // may add to the list, which would invalidate iterators, or drop the component being called.
    for (std::size_t i = 0; i < mListComponent.size(); ++i) {
        const std::shared_ptr<ZoEBaseComponent> component = mListComponent[i];
        component->OnTimeScaleChanged();
    }
}

// Position, ground and water --------------------------------------------------------------------------------------

int ZoEActorEntity::ProbeGround(Vector3& pos) {
    const std::shared_ptr<ZoEGameScene> scene = Scene();
    // Without height adjustment or a scene, `pos` is left as it is and 0 is returned, which
    // CheckInWater takes as "no layer known".
    if (!m_IsAdjustHeight || !scene)
        return 0;
    int hitLayer = 0;
    // `pos` is passed on by reference, so a height the scene writes into it reaches the caller.
    scene->GetHeight(this, pos, hitLayer);
    return hitLayer;
}

void ZoEActorEntity::SetPos(Vector3 pos) {
    // A position that is not a number would reach the transform and the collision world.
    if (!IsFinite(pos))
        return;
    // The order matters: the probe may alter `pos` before it is applied, and the water check comes
    // last because with layer 0 it reads the actor's new position.
    const int hitLayer = ProbeGround(pos);
    DirectSetPos(pos);
    CheckInWater(*this, hitLayer);
}

void ZoEActorEntity::DirectSetPos(Vector3 pos) {
    // Tested here too, since this is also called directly and the probe in SetPos may have changed
    // the value. This path skips ground and water, so the water flags keep their last state.
    if (!IsFinite(pos))
        return;
    Entity::SetPos(pos);
}

void ZoEActorEntity::CheckInWater(const Entity& entity, int hitLayer) {
    bool inWater = false;
    // A known layer saves a second probe. With 0 the probe runs on a local copy of the position,
    // so its height correction does not move the entity.
    if (hitLayer != 0) {
        inWater = hitLayer == ZoELayerDef::Water;
    } else {
        Vector3 pos = entity.Position();
        inWater = ProbeGround(pos) == ZoELayerDef::Water;
    }
    // Reports a change of the water state, and also the end of deep water: with both flags true
    // and water still below, the handler gets (true, false). It runs before the flags are stored,
    // so reading them inside the handler gives the old values.
    if (inWater != IsInWater || IsInDeepWater)
        if (const Action<bool, bool> onInWater = m_OnInWater)
            onInWater(inWater, false);
    IsInWater = inWater;
    IsInDeepWater = false;
}

void ZoEActorEntity::CheckInWater(Vector3 pos, bool& isInWater, bool& isInDeepWater, bool isSetStatus) {
    isInWater = isInDeepWater = false;
    // `pos` is a copy, so the caller's position is untouched by the probe.
    isInWater = ProbeGround(pos) == ZoELayerDef::Water;
    // Can only raise the stored water flag: a dry result leaves it as it was. The m_OnInWater
    // callback is not called.
    if (isInWater && isSetStatus) {
        IsInWater = true;
        IsInDeepWater = false;
    }
}

void ZoEActorEntity::CheckInWater(bool& isInWater, bool& isInDeepWater) {
    // Passes false because the result, wet or dry, is stored right below; this too happens without
    // calling m_OnInWater.
    CheckInWater(Position(), isInWater, isInDeepWater, false);
    IsInWater = isInWater;
    IsInDeepWater = false;
}

// Shadows ---------------------------------------------------------------------------------------------------------

void ZoEActorEntity::SetShadowType(EShadowType shadowType, Vector3 offset, Vector3 scale) {
    // The range test relies on E_PlanarShadow_UI being the highest enumerator; a kind added after
    // it would be refused until the bound is moved.
    const int value = static_cast<int>(shadowType);
    // Tested before the old kind is left, so that a bad value changes nothing.
    if (value < 0 || value > static_cast<int>(EShadowType::E_PlanarShadow_UI))
        ThrowOutOfRange("shadowType", value);
    // The same kind again is a no-op, so a new offset or scale for an existing fake shadow is not
    // taken over.
    if (shadowType == _curShadowType)
        return;
    // The old kind is undone first: a fake shadow is an object to remove, a real one is a layer to
    // give back. The other kinds leave nothing behind here.
    if (_curShadowType == EShadowType::E_FakeShadow)
        DelFakeShadow();
    else if (_curShadowType == EShadowType::E_RealShadow)
        SetLayer(ZoELayerDef::Default);
    if (shadowType == EShadowType::E_FakeShadow)
        AddFakeShadow(offset, scale);
    else if (shadowType == EShadowType::E_RealShadow)
        SetLayer(ZoELayerDef::Player);
    _curShadowType = shadowType;
}

void ZoEActorEntity::AddFakeShadow(Vector3 offset, Vector3 scale) {
    if (!HasGameObject())
        return;
    const std::vector<Ref<Renderer>>* renderers = GetRenderers();
    if (!renderers || renderers->empty())
        return;
    // One loader is held at a time, so an earlier request is released before its handle is
    // overwritten.
    if (shadowLoader)
        std::exchange(shadowLoader, nullptr)->Release(-1);
    // The load may finish after the actor is gone. A strong reference in the callback would keep
    // the actor alive for as long as the request is pending.
    const std::weak_ptr<ComponentObject> weak = KeepAlive();
    shadowLoader = ZoERoot::ResMgr().LoadAssetAsync(
        "SimpleShadow.prefab", TypeOf<SceneObject>(),
        [weak, offset, scale](const std::string& /*name*/, const Ref<Object>& asset) {
            const auto self = std::static_pointer_cast<ZoEActorEntity>(weak.lock());
            const Ref<SceneObject> shadow = asset.As<SceneObject>();
            // Covers an actor that has died, a failed load or an asset of another type, and a game
            // object given up during the load.
            if (!self || !shadow || !self->HasGameObject())
                return;
            self->mShadowGo = shadow;
            shadow->SetActive(true);
            shadow->SetLayer(ZoELayerDef::FakeShadow);
            // Parented before the local values are set, so offset and scale count in the actor's
            // space and replace whatever the change of parent left there.
            shadow->GetTransform()->SetParent(self->mTransform);
            shadow->GetTransform()->SetLocalPosition(offset);
            shadow->GetTransform()->SetLocalScale(scale);
        },
        LoadPriority::HighPrior);
}

void ZoEActorEntity::DelFakeShadow() {
    // The loader marks that a fake shadow was requested, so this also cancels one whose object has
    // not arrived yet.
    if (!shadowLoader)
        return;
    std::exchange(shadowLoader, nullptr)->Release(-1);
    mShadowGo = nullptr;
}

void ZoEActorEntity::ActorComponentShow() {
    Entity::ActorComponentShow();
    // The shadow is an object of its own and is switched along with the actor; it is null while
    // the load is still running.
    if (mShadowGo)
        mShadowGo->SetActive(true);
}

void ZoEActorEntity::ActorComponentHide() {
    Entity::ActorComponentHide();
    if (mShadowGo)
        mShadowGo->SetActive(false);
}

// Movement front --------------------------------------------------------------------------------------------------

bool ZoEActorEntity::MoveDir(Vector2 dir) {
    // The pattern of this whole section: without the component the call does nothing, or returns
    // false, so callers need not check the actor type first.
    return mEntityMoveComp && mEntityMoveComp->MoveDir(dir);
}

void ZoEActorEntity::RotateDir(Vector2 dir, float rotateSpeed) {
    if (mEntityRotateComp)
        mEntityRotateComp->RotateDir(dir, rotateSpeed);
}

bool ZoEActorEntity::MoveTo(Vector3 pos, float reachDistance, float targetActDistance, bool isOpenRoad) {
    // Starting a move can end an earlier one and so run foreign code; the reference keeps the
    // actor and its component alive until the result is back.
    const auto self = KeepAlive();
    return mEntityMoveComp && mEntityMoveComp->MoveTo(pos, reachDistance, targetActDistance, isOpenRoad);
}

bool ZoEActorEntity::MoveTo(const std::vector<Vector3>& path, const std::vector<Vector3>& faceDir, float heightOffset) {
    return mEntityMoveComp && mEntityMoveComp->MoveTo(path, faceDir, heightOffset);
}

bool ZoEActorEntity::MoveToDirection(Vector3 moveDir, Vector3 faceDir) {
    return mEntityMoveComp && mEntityMoveComp->MoveToDirection(moveDir, faceDir);
}

bool ZoEActorEntity::MoveStraight(Vector3 end, float speed) {
    return mEntityMoveComp && mEntityMoveComp->MoveStraight(end, speed);
}

bool ZoEActorEntity::MoveStraightByTime(Vector3 end, float time) {
    return mEntityMoveComp && mEntityMoveComp->MoveStraightByTime(end, time);
}

void ZoEActorEntity::StopMove() {
    const auto self = KeepAlive();
    if (mEntityMoveComp)
        mEntityMoveComp->StopMove(true);
}

void ZoEActorEntity::PauseMove() {
    if (mEntityMoveComp)
        mEntityMoveComp->PauseMove();
}

void ZoEActorEntity::RestartMove() {
    if (mEntityMoveComp)
        mEntityMoveComp->RestartMove();
}

void ZoEActorEntity::SetMoveSpeedRatio(float ratio, float time) {
    if (mEntityMoveComp)
        mEntityMoveComp->SetSpeedRatio(ratio, time);
}

const std::vector<Vector3>* ZoEActorEntity::GetPath() const {
    // Points at the component's own list and not at a copy, so it must not be kept beyond the
    // component's life. Null means there is no move component, which is different from an empty
    // path.
    return mEntityMoveComp ? &mEntityMoveComp->Path() : nullptr;
}

void ZoEActorEntity::StopUserRotate() {
    if (mEntityRotateComp)
        mEntityRotateComp->StopUserRotate();
}

bool ZoEActorEntity::QingGongTo(int index, float hmoveSpeed, float vmoveSpeed, QingGongWindow hMoveSpeedTime,
                                float simulateHMoveSpeed, float simulateHMoveSpeedLimit, float forbidenDirTime,
                                float gravity, QingGongWindow gravityTime, float defaultGravity, float duration,
                                float maxSpeed, float defaultHMoveSpeed, float playNextSFTime, Action<float> finishAct,
                                Action<int> OnQingGongAct, Action<> HMoveSpeedChanged) {
    const auto self = KeepAlive();
    // Without the component the answer is false and none of the three callbacks is ever called, so
    // a caller must not wait for finishAct after a false result.
    return mEntityQingGongComp &&
           mEntityQingGongComp->QingGongTo(
               index, hmoveSpeed, vmoveSpeed, hMoveSpeedTime, simulateHMoveSpeed, simulateHMoveSpeedLimit,
               forbidenDirTime, gravity, gravityTime, defaultGravity, duration, maxSpeed, defaultHMoveSpeed,
               playNextSFTime, std::move(finishAct), std::move(OnQingGongAct), std::move(HMoveSpeedChanged));
}

void ZoEActorEntity::QingGongForceStop(Vector3 pos, Vector3 dir) {
    const auto self = KeepAlive();
    if (mEntityQingGongComp)
        mEntityQingGongComp->QingGongForceStop(pos, dir);
}

void ZoEActorEntity::ClentQingGongForceStop() {
    const auto self = KeepAlive();
    if (mEntityQingGongComp)
        mEntityQingGongComp->ClentQinggongForceStop();
}

void ZoEActorEntity::QingGongMoveDir(Vector2 dir) {
    if (mEntityQingGongComp)
        mEntityQingGongComp->QingGongMoveDir(dir);
}

void ZoEActorEntity::QingGongFall(Action<int> OnFall, Action<float> OnLand) {
    const auto self = KeepAlive();
    if (mEntityQingGongComp)
        mEntityQingGongComp->QingGongFall(std::move(OnFall), std::move(OnLand));
}

bool ZoEActorEntity::QingGongSyncTo(int qinggongIndex, Vector3 pos, Vector3 dir, Action<float> finishAct,
                                    Action<int> OnQingGongAct) {
    const auto self = KeepAlive();
    // In the kind table only HUMAN has this component, while QING_GONG belongs to HERO; no kind
    // has both.
    return mEntityQingGongSyncComp && mEntityQingGongSyncComp->QingGongSyncTo(
                                          qinggongIndex, pos, dir, std::move(finishAct), std::move(OnQingGongAct));
}

void ZoEActorEntity::QingGongSyncMoveDir(int qinggongIndex, Vector3 pos, Vector3 dir, Action<int> OnQingGongAct) {
    const auto self = KeepAlive();
    if (mEntityQingGongSyncComp)
        mEntityQingGongSyncComp->QingGongSyncMoveDir(qinggongIndex, pos, dir, std::move(OnQingGongAct));
}

void ZoEActorEntity::QingGongSyncStop(float landSpeed, Vector3 pos, Vector3 dir) {
    const auto self = KeepAlive();
    if (mEntityQingGongSyncComp)
        mEntityQingGongSyncComp->QingGongSyncStop(landSpeed, pos, dir);
}

void ZoEActorEntity::StartJumpPointMontion(int jumpPointSN, const std::optional<std::vector<Vector3>>& points,
                                           const std::optional<std::vector<float>>& times, float toards,
                                           Action<> OnFinish, Action<int, int> OnJumpPoints,
                                           const std::optional<std::vector<Curve>>& curves) {
    const auto self = KeepAlive();
    if (mEntityJumpPointComp)
        mEntityJumpPointComp->StartJumpPointMontion(jumpPointSN, points, times, toards, std::move(OnFinish),
                                                    std::move(OnJumpPoints), curves);
}

void ZoEActorEntity::StopJumpPointMontion() {
    const auto self = KeepAlive();
    if (mEntityJumpPointComp)
        mEntityJumpPointComp->StopJumpPointMontion();
}

bool ZoEActorEntity::IsJumpPoint() const {
    // Only numbers above 0 count as a jump under way.
    return mEntityJumpPointComp && mEntityJumpPointComp->JumpPointSN() > 0;
}

Vector3 ZoEActorEntity::MoveDirection() const {
    // The first enabled component decides, in the order qing gong, move, synced qing gong, jump
    // point. A HERO with both qing gong and move enabled reports the qing gong direction. Keep
    // this order in step with FaceDirection, or the two may describe different movements.
    if (mEntityQingGongComp && mEntityQingGongComp->Enable())
        return mEntityQingGongComp->MoveDirection();
    if (mEntityMoveComp && mEntityMoveComp->Enable())
        return mEntityMoveComp->MoveDirection();
    if (mEntityQingGongSyncComp && mEntityQingGongSyncComp->Enable())
        return mEntityQingGongSyncComp->MoveDirection();
    if (mEntityJumpPointComp && mEntityJumpPointComp->Enable())
        return mEntityJumpPointComp->MoveDirection();
    return Vector3::Zero();
}

Vector3 ZoEActorEntity::FaceDirection() const {
    if (mEntityQingGongComp && mEntityQingGongComp->Enable())
        return mEntityQingGongComp->FaceDirection();
    if (mEntityMoveComp && mEntityMoveComp->Enable())
        return mEntityMoveComp->FaceDirection();
    if (mEntityQingGongSyncComp && mEntityQingGongSyncComp->Enable())
        return mEntityQingGongSyncComp->FaceDirection();
    if (mEntityJumpPointComp && mEntityJumpPointComp->Enable())
        return mEntityJumpPointComp->FaceDirection();
    // Rotation comes last, so it sets the facing only while no movement component is enabled; with
    // none at all the entity's present orientation counts.
    if (mEntityRotateComp && mEntityRotateComp->Enable())
        return mEntityRotateComp->FaceDirection();
    return Orientation();
}

// Move proxy ------------------------------------------------------------------------------------------------------

void ZoEActorEntity::SetMoveProxyActor(const std::shared_ptr<IZoEActorEntity>& actorEntity) {
    const auto self = KeepAlive();
    // An actor of another implementation of the interface becomes null here, which is the same as
    // clearing the proxy.
    const auto proxy = std::dynamic_pointer_cast<ZoEActorEntity>(actorEntity);
    mMoveProxyActor = proxy;
    // The proxy is stored for any actor type, but only HERO and HUMAN tell their components about
    // it.
    if (m_ActorType != EActorType::HERO && m_ActorType != EActorType::HUMAN)
        return;
    for (std::size_t i = 0; i < mListComponent.size(); ++i) {
        const std::shared_ptr<ZoEBaseComponent> component = mListComponent[i];
        // Disabled components are not told. The flag says only whether a proxy is set now, not
        // which one it replaced.
        if (component->Enable())
            component->OnMoveProxyActorChanged(proxy != nullptr);
    }
}

std::shared_ptr<ZoEActorEntity> ZoEActorEntity::GetMoveProxyActor() {
    // The proxy is held weakly: once it is destroyed, or if none was set, the actor stands in for
    // itself.
    if (auto proxy = mMoveProxyActor.lock())
        return proxy;
    return SharedActor();
}

// Bind points -----------------------------------------------------------------------------------------------------

Ref<Transform> ZoEActorEntity::GetBindPoint(const std::string& name) {
    // Tries the base class's bind points, then the avatar's bones, then settles for the actor's
    // own transform, so an unknown name gives null only when there is no game object.
    if (Ref<Transform> found = Entity::GetBindPoint(name))
        return found;
    if (Ref<Transform> bone = ActorAvatarInst()->CheckAndGenBone(name))
        return bone;
    return HasGameObject() ? mTransform : nullptr;
}

bool ZoEActorEntity::GetIsHaveBindPoint(const std::string& name) {
    // Leaves out the last fallback of GetBindPoint, which would make any name seem present. The
    // question is not free of side effects: CheckAndGenBone may create the bone it is asked for.
    return Entity::GetBindPoint(name) || ActorAvatarInst()->CheckAndGenBone(name);
}

}  // namespace velk::ZoEngine::Implement
