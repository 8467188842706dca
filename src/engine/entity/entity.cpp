/*
 * Implements a scene entity that can be placed, hidden and configured before its model object has
 * loaded. Setters store their value and pass it on if the object is there; OnLoadRes applies the
 * stored values when it arrives. Renderers are collected lazily: changes to the set mark
 * IsRenderDirty, and GetRenderers rebuilds the list on its next call. Attachments and effects are
 * tracked in lists that OnChangeRes and Destroy empty before the base class does its part. The
 * life-cycle methods hold a reference to the entity, so that it outlives a callback that deletes
 * it.
 */
#include "engine/entity/entity.h"

#include <algorithm>
#include <cmath>

#include "app/support/d.h"
#include "base/math/scalar.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/act/zoe_entity_effect_move.h"
#include "engine/core/util/game_object_util.h"
#include "engine/core/zoe_layer_def.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/components/zoe_entity_idle.h"
#include "engine/entity/i_zoe_actor_entity.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "render/actor/behaviours/anim_event_receiver.h"
#include "render/actor/behaviours/auto_destroy.h"
#include "render/actor/effects/effect_ctrl_base.h"
#include "render/actor/effects/effect_mgr_base.h"
#include "runtime/animation/animator.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/physics/capsule_collider.h"
#include "runtime/physics/collider.h"
#include "runtime/scene/scene_object.h"

namespace velk::ZoEngine::Implement {
namespace {

// Turns a missing object into an exception with a readable name, for callers that cannot go on
// without it.
template <class T>
std::shared_ptr<T> Required(std::shared_ptr<T> object, const char* what) {
    if (!object)
        throw NullReferenceException(std::string(what) + " is missing");
    return object;
}

bool IsActor(const IEntity* entity) {
    return dynamic_cast<const IZoEActorEntity*>(entity) != nullptr;
}

/// The layer that hides an entity's shadow stand-ins from its renderer list.
constexpr int FAKE_SHADOW_LAYER = ZoELayerDef::FakeShadow;
/// The priority of the effects that entities add.
constexpr int ENTITY_EFFECT_PRIORITY = 15;

}  // namespace

// The idle component is made here, and the named constructor delegates to this one, so the idle
// methods use mEntityIdle without a null test.
Entity::Entity() : mAnimatorCullingMode(AnimatorCullingMode::CullUpdateTransforms) {
    id = ++mDebugCount;
    mEntityIdle = std::make_shared<ZoEEntityIdle>();
    AddComponent(mEntityIdle);
}

Entity::Entity(const std::string& name) : Entity() {
    SetName(name);
}

Entity::~Entity() = default;

// Stricter than testing mGameObject alone: an object whose load status is not OK does not count.
bool Entity::HasGameObject() const {
    return mResStatus == ResStatus::OK && mGameObject;
}

// Placement -------------------------------------------------------------------------------------------------------

void Entity::SetLayer(int layer) {
    // Layers are numbered 0 to 31; anything else is ignored and the old layer stays. A layer set
    // before the model is there is applied by OnLoadRes.
    if (layer < 0 || layer > 31)
        return;
    mLayer = layer;
    if (HasGameObject())
        GameObjectUtil::SetLayer(mGameObject, layer, true, true);
}

Vector3 Entity::Orientation() const {
    return mGameObject ? mTransform->Forward() : mOri;
}

void Entity::SetOrientation(Vector3 orientation) {
    // Height is dropped so that the entity turns about the vertical axis and does not tilt: (3, 5,
    // 4) faces along (3, 0, 4). A direction straight up or down becomes zero, which has no facing,
    // and leaves the old one in place.
    const Vector3 flat(orientation.x, 0, orientation.z);
    // A facing that is no number would reach the transform.
    if (!std::isfinite(flat.x) || !std::isfinite(flat.z) || flat == Vector3::Zero())
        return;
    mOri = flat;
    mRotation = Quaternion::LookRotation(flat);
    if (mGameObject)
        mTransform->SetForward(flat);
}

Ref<Transform> Entity::Parent() const {
    return mGameObject ? mTransform->Parent() : mParent;
}

// Stores the parent even without a model, so OnLoadRes can apply it later. The scale is written on
// request, since reparenting alone need not change it.
void Entity::SetParent(const Ref<Transform>& parent, bool isScale) {
    mParent = parent;
    if (!mGameObject)
        return;
    mTransform->SetParent(parent);
    // Under a parent the stored local pair is applied, without one the stored world pair. A
    // position given through SetPos therefore does not place an entity that is then put under a
    // parent; SetLocalPosition does.
    if (parent) {
        mTransform->SetLocalRotation(mLocalRotation);
        mTransform->SetLocalPosition(mLocalPos);
    } else {
        mTransform->SetRotation(mRotation);
        mTransform->SetPosition(mPos);
    }
    if (isScale)
        mTransform->SetLocalScale(mScale);
}

Vector3 Entity::Position() const {
    return mGameObject ? mTransform->Position() : mPos;
}

void Entity::SetPos(Vector3 pos) {
    mPos = pos;
    if (mGameObject)
        mTransform->SetPosition(pos);
}

Vector3 Entity::LocalPosition() const {
    return mGameObject ? mTransform->LocalPosition() : mLocalPos;
}

void Entity::SetLocalPosition(Vector3 position) {
    mLocalPos = position;
    if (mGameObject)
        mTransform->SetLocalPosition(position);
}

Quaternion Entity::Rotation() const {
    return mGameObject ? mTransform->Rotation() : mRotation;
}

void Entity::SetRotation(Quaternion rotation) {
    mRotation = rotation;
    // Keeps the stored facing in step, so Orientation agrees with Rotation before a model exists.
    mOri = rotation * Vector3::Forward();
    if (mGameObject)
        mTransform->SetRotation(rotation);
}

Quaternion Entity::LocalRotation() const {
    return mGameObject ? mTransform->LocalRotation() : mLocalRotation;
}

void Entity::SetLocalRotation(Quaternion rotation) {
    mLocalRotation = rotation;
    if (mGameObject)
        mTransform->SetLocalRotation(rotation);
}

Vector3 Entity::Scale() const {
    return mGameObject ? mTransform->LocalScale() : mScale;
}

void Entity::SetScale(Vector3 scale) {
    mScale = scale;
    if (mGameObject)
        mTransform->SetLocalScale(scale);
}

Vector3 Entity::GlobalScale() const {
    // Without a model there is no parent chain to multiply through, so the entity's own scale
    // stands in for the world scale.
    return mGameObject ? mTransform->WorldScale() : mScale;
}

// Visibility ------------------------------------------------------------------------------------------------------

bool Entity::Visible() const {
    // Reads the object's own active flag, so an entity under an inactive parent can still report
    // true.
    return mGameObject ? mGameObject->ActiveSelf() : mVisible;
}

// Works on the whole object by activating or deactivating it, while SetRenderVisible switches its
// renderers and leaves the object active. Components are told when the stored flag changes, but
// the object is set on every call, which brings it back in line if something else switched it.
void Entity::SetVisible(bool visible) {
    const bool old = mVisible;
    mVisible = visible;
    if (old != visible)
        OnActorVisibleChanged(visible);
    if (mGameObject)
        mGameObject->SetActive(visible);
}

void Entity::SetRenderVisible(bool visible) {
    const std::vector<Ref<Renderer>>* renderers = GetRenderers();
    // Without a renderer list, as after Destroy, the call has no effect and renderVisible keeps
    // its value.
    if (!renderers)
        return;
    const bool old = renderVisible;
    renderVisible = visible;
    if (old != visible)
        OnActorVisibleChanged(visible);
    ApplyRenderVisible();
}

void Entity::ApplyRenderVisible() {
    if (const std::vector<Ref<Renderer>>* renderers = GetRenderers())
        for (const Ref<Renderer>& renderer : std::vector<Ref<Renderer>>(*renderers))
            if (renderer)
                renderer->SetEnabled(renderVisible);
}

void Entity::OnActorVisibleChanged(bool visible) {
    if (visible)
        ActorComponentShow();
    else
        ActorComponentHide();
}

void Entity::SetComponentsVisible(bool visible) {
    for (const std::shared_ptr<ZoEEntityAct>& act : GetComponents<ZoEEntityAct>())
        visible ? act->ActorShow() : act->ActorHide();
    // Copied, like the handles below, because showing or hiding an effect may change the entity's
    // own list.
    for (const std::shared_ptr<IEntity>& effect : std::vector(mEffectsNoManagement))
        effect->SetVisible(visible);
    for (const Quarv::EffectHandle& handle : std::vector(mEffectHandles))
        if (Quarv::EffectCtrlBase* const effect = handle.EffectSafe())
            effect->SetVisible(visible, 1);
}

// The stored flag starts the work when it changes; ApplyColliders also runs at each load, because
// a new model brings its own colliders with their own settings.
void Entity::SetEnableCollid(bool enable) {
    if (enable == mEnableCollid)
        return;
    mEnableCollid = enable;
    ApplyColliders();
}

void Entity::ApplyColliders() {
    for (const Ref<Collider>& collider : GetEngineComponentsInChildren<Collider>(true))
        collider->SetEnabled(mEnableCollid);
}

void Entity::AddCollider() {
    if (!HasGameObject())
        return;
    const Ref<CapsuleCollider> capsule = mGameObject->GetOrAddComponent<CapsuleCollider>();
    capsule->SetCenter(m_ColliderCenter);
    capsule->SetRadius(m_ColliderRadius);
    capsule->SetHeight(m_ColliderHeight);
    // Called after centre, radius and height are in place, so an override sees the finished
    // capsule.
    OnColliderSet();
}

void Entity::SetCastShadows(ZoEngine::CastShadows castShadows) {
    mCastShadows = castShadows;
    ApplyCastShadows();
}

void Entity::ApplyCastShadows() {
    // Default means that the renderers keep the modes they have. Before the model is loaded the
    // choice is just stored, and OnLoadRes applies it.
    if (mCastShadows == ZoEngine::CastShadows::Default || mResStatus != ResStatus::OK)
        return;
    const ShadowCastingMode mode =
        mCastShadows == ZoEngine::CastShadows::Yes ? ShadowCastingMode::On : ShadowCastingMode::Off;
    if (const std::vector<Ref<Renderer>>* renderers = GetRenderers())
        for (const Ref<Renderer>& renderer : *renderers)
            if (renderer)
                renderer->shadowCastingMode = mode;
}

void Entity::SetAnimatorCullingMode(AnimatorCullingMode mode) {
    mAnimatorCullingMode = mode;
    ApplyAnimatorCullingMode();
}

void Entity::ApplyAnimatorCullingMode() {
    if (mResStatus != ResStatus::OK)
        return;
    for (const Ref<Animator>& animator : GetEngineComponentsInChildren<Animator>(true))
        animator->cullingMode = mAnimatorCullingMode;
}

// Renderers -------------------------------------------------------------------------------------------------------

const std::vector<Ref<Renderer>>* Entity::GetRenderers() {
    if (!Renderers)
        return nullptr;
    // Without a model the list is returned as it stands and stays dirty, so the rebuild happens
    // once an object is there.
    if (!IsRenderDirty || !mGameObject)
        return &*Renderers;
    std::vector<Ref<Renderer>>& list = *Renderers;
    list = mGameObject->GetComponentsInChildren<Renderer>(Include::ActiveOnly);
    // Particle renderers that are off when the list is built stay out of it, so ApplyRenderVisible
    // does not switch them on.
    std::erase_if(
        list, [](const Ref<Renderer>& renderer) { return renderer.As<ParticleRenderer>() && !renderer->Enabled(); });
    // Renderers of attached actors sit below this object in the hierarchy and would be found too.
    // They are taken out so that hiding this entity's renderers or changing their shadows leaves
    // those actors alone.
    const std::vector<Ref<Renderer>> actors = GetActorRender();
    std::erase_if(list, [&](const Ref<Renderer>& renderer) {
        return (renderer && renderer->GetSceneObject()->Layer() == FAKE_SHADOW_LAYER) ||
               std::ranges::find(actors, renderer) != actors.end();
    });
    IsRenderDirty = false;
    return &list;
}

std::vector<Ref<Renderer>> Entity::GetActorRender() {
    std::vector<Ref<Renderer>> found;
    // Asks each attached actor for its own list, which may rebuild that list in turn and leaves
    // out the actors attached to it.
    for (const std::shared_ptr<Entity>& attach : std::vector(mAttaches))
        if (IsActor(attach.get()))
            if (const std::vector<Ref<Renderer>>* renderers = attach->GetRenderers())
                found.insert(found.end(), renderers->begin(), renderers->end());
    return found;
}

// Pause and speed -------------------------------------------------------------------------------------------------

void Entity::Pause() {
    if (mPause)
        return;
    mPause = true;
    if (!mGameObject)
        return;
    // The search already returns the child systems, so each is paused by itself, without its
    // children; Restart plays them the same way.
    for (const Ref<ParticleSystem>& particles : mGameObject->GetComponentsInChildren<ParticleSystem>())
        particles->Pause(false);
    for (const Ref<Animator>& animator : mGameObject->GetComponentsInChildren<Animator>())
        animator->speed = 0;
    for (const auto& mover : GetComponents<ZoEEntityEffectMove>())
        mover->Pause();
}

void Entity::Restart() {
    if (!mPause)
        return;
    mPause = false;
    // A timer armed while paused would otherwise never run out.
    if (mAutoDestroyComp)
        mAutoDestroyComp->Paused = false;
    if (!mGameObject)
        return;
    for (const Ref<ParticleSystem>& particles : mGameObject->GetComponentsInChildren<ParticleSystem>())
        particles->Play(false);
    for (const Ref<Animator>& animator : mGameObject->GetComponentsInChildren<Animator>())
        animator->speed = 1;
    for (const auto& mover : GetComponents<ZoEEntityEffectMove>())
        mover->Restart();
}

void Entity::SetSpeed(float speed) {
    // Nearly equal speeds are treated as the same, so the components are not searched again for a
    // rounding difference.
    if (Math::Approximately(speed, mSpeed))
        return;
    mSpeed = speed;
    ApplySpeed();
}

void Entity::ApplySpeed() {
    if (!mGameObject)
        return;
    // The systems found are kept in members, because ResetSpeed goes back to exactly these without
    // searching again.
    mParticleSystems = mGameObject->GetComponentsInChildren<ParticleSystem>();
    for (const Ref<ParticleSystem>& particles : mParticleSystems)
        particles->simulationSpeed = mSpeed;
    mEffectMoves = GetComponents<ZoEEntityEffectMove>();
    for (const auto& mover : mEffectMoves)
        mover->Duration = mSpeed <= 0 ? 0 : mover->Duration / mSpeed;
    mAnimators = mGameObject->GetComponentsInChildren<Animator>();
    for (const Ref<Animator>& animator : mAnimators)
        animator->speed = mSpeed;
}

void Entity::ResetSpeed() {
    for (const auto& mover : mEffectMoves)
        mover->Duration *= mSpeed;
    mSpeed = 1;
    for (const Ref<ParticleSystem>& particles : mParticleSystems)
        if (particles)
            particles->simulationSpeed = 1;
    for (const Ref<Animator>& animator : mAnimators)
        if (animator)
            animator->speed = 1;
}

// Bind points -----------------------------------------------------------------------------------------------------

Ref<Transform> Entity::GetBindPoint(const std::string& name) {
    return FindBindPoint(name);
}

Ref<Transform> Entity::FindBindPoint(const std::string& name) {
    if (!HasGameObject())
        return nullptr;
    // Names in mNoCacheBindPointNames are searched afresh on every call and are not stored. For
    // the others a cached point is used while its reference still holds an object; a miss is not
    // cached, so a point that appears later can be found.
    const bool cached = std::ranges::find(mNoCacheBindPointNames, name) == mNoCacheBindPointNames.end();
    if (cached && cachedBindPoints)
        if (const auto found = cachedBindPoints->find(name); found != cachedBindPoints->end() && found->second)
            return found->second;
    // Bind points inside attached objects belong to them.
    const auto insideAttachment = [this](const std::string& node) {
        // Passed to the search to keep it out of attachments. A node counts as belonging to one
        // when the attached object's name contains the node's name: "Sword" matches an attachment
        // called "Sword_01".
        return std::ranges::any_of(mAttaches, [&](const std::shared_ptr<Entity>& attach) {
            const Ref<SceneObject> object = attach->GameObject();
            return object && object->Name().find(node) != std::string::npos;
        });
    };
    Ref<Transform> point = GameObjectUtil::GetBindPoint(mGameObject, name, insideAttachment);
    if (point && cached) {
        if (!cachedBindPoints)
            cachedBindPoints.emplace();
        (*cachedBindPoints)[name] = point;
    }
    return point;
}

// Attachments -----------------------------------------------------------------------------------------------------

std::shared_ptr<IEntity> Entity::AddAttach(const std::string& name, const std::string& bindPoint, bool isScale) {
    return AddAttach(name, GetBindPoint(bindPoint), isScale);
}

std::shared_ptr<IEntity> Entity::AddAttach(const std::string& name, const Ref<Transform>& tm, bool isScale) {
    const std::shared_ptr<ZoEGameScene> scene = Required(Scene(), "The entity's scene");
    const auto attach = std::dynamic_pointer_cast<Entity>(scene->AddEntity(name));
    attach->SetParent(tm, isScale);
    mAttaches.push_back(attach);
    // The attachment's renderers now belong to this entity's set, so the list must be rebuilt. The
    // two calls that follow give the newcomer the visibility its owner has now.
    IsRenderDirty = true;
    attach->SetVisible(Visible());
    attach->SetRenderVisible(renderVisible);
    return attach;
}

void Entity::AddAttach(const std::shared_ptr<IEntity>& attach, const std::string& bindPoint, bool isScale) {
    AddAttach(attach, GetBindPoint(bindPoint), isScale);
}

void Entity::AddAttach(const std::shared_ptr<IEntity>& attach, const Ref<Transform>& tm, bool isScale) {
    const auto entity = std::dynamic_pointer_cast<Entity>(attach);
    if (!entity)
        return;
    entity->SetParent(tm, isScale);
    // Attaching an entity again moves it to the new parent without listing it twice.
    if (std::ranges::find(mAttaches, entity) == mAttaches.end())
        mAttaches.push_back(entity);
    // An attached actor keeps its own visibility. Its renderers are not part of this entity's list
    // either, so the list need not be rebuilt.
    if (IsActor(entity.get()))
        return;
    IsRenderDirty = true;
    entity->SetVisible(Visible());
    entity->SetRenderVisible(renderVisible);
}

std::shared_ptr<IEntity> Entity::GetAttchById(int attachId) const {
    const auto found = std::ranges::find_if(mAttaches, [&](const auto& attach) { return attach->ID() == attachId; });
    return found == mAttaches.end() ? nullptr : *found;
}

std::shared_ptr<IEntity> Entity::GetAttchByName(const std::string& name) const {
    // Matches part of a name and returns the first hit: "Sword" finds "Big_Sword_01". Nothing
    // found gives null.
    const auto found = std::ranges::find_if(
        mAttaches, [&](const auto& attach) { return attach->Name().find(name) != std::string::npos; });
    return found == mAttaches.end() ? nullptr : *found;
}

void Entity::RemoveAttach(const std::shared_ptr<IEntity>& attach, bool noDelete) {
    const auto entity = std::dynamic_pointer_cast<Entity>(attach);
    if (!entity)
        return;
    const bool actor = IsActor(entity.get());
    if (!actor)
        IsRenderDirty = true;
    // With noDelete the entity lives on without a parent. It is hidden unless it is an actor, so a
    // detached prop does not stay visible in the scene.
    if (noDelete) {
        entity->SetParent(nullptr);
        if (!actor)
            entity->SetVisible(false);
    } else {
        DelEntityInScene(entity);
    }
    // Searched here rather than before the deletion, because deleting the entity may change
    // mAttaches and would invalidate an earlier iterator.
    if (const auto found = std::ranges::find(mAttaches, entity); found != mAttaches.end())
        mAttaches.erase(found);
}

void Entity::RemoveAllAttach() {
    // The list is emptied before the first Destroy, so code that runs during it finds no
    // half-destroyed attachments here.
    for (const std::shared_ptr<Entity>& attach : std::exchange(mAttaches, {}))
        attach->Destroy();
}

// Effects ---------------------------------------------------------------------------------------------------------

Quarv::EffectHandle Entity::AddEffect(const std::string& name, const std::string& BindPoint, std::uint32_t flag,
                                      float time) {
    return AddEffect(name, BindPoint, Vector3::Zero(), Quaternion(), Vector3::One(), flag, time);
}

Quarv::EffectHandle Entity::AddEffect(const std::string& name, const std::string& BindPoint, Vector3 pos,
                                      Quaternion rot, Vector3 scale, std::uint32_t flag, float time) {
    // An empty name and a bind point that is not found both pass a null parent on, and the effect
    // is still requested. AddEffectNoManagement refuses to create one in that case.
    return AddEffectUnder(name, BindPoint.empty() ? nullptr : GetBindPoint(BindPoint), pos, rot, scale, flag, time);
}

Quarv::EffectHandle Entity::AddEffectUnder(const std::string& name, const Ref<Transform>& parent, Vector3 pos,
                                           Quaternion rot, Vector3 scale, std::uint32_t flag, float time) {
    const std::shared_ptr<ZoEGameScene> scene = Required(Scene(), "The entity's scene");
    // Weak, because the effect may finish loading after the entity is gone; a strong reference
    // would keep the entity alive until then.
    const std::weak_ptr<Entity> weak = SharedThis();
    const Quarv::EffectMgrBase::DOnEffectObjLoadFinish onLoad = [weak](Quarv::EffectCtrlBase* effect) {
        const std::shared_ptr<Entity> self = weak.lock();
        if (!self)
            return;
        // Visibility is read when the effect arrives, so one requested while the entity was shown
        // comes up hidden if the entity has been hidden since.
        if (effect)
            effect->SetVisible(self->Visible() && self->renderVisible, 1);
        self->IsRenderDirty = true;
    };
    Quarv::EffectHandle handle = scene->AddEffect(SharedThis(), name, flag, ENTITY_EFFECT_PRIORITY, mLayer, pos, rot,
                                                  scale, parent, 1, time, onLoad);
    mEffectHandles.push_back(handle);
    return handle;
}

std::shared_ptr<IEntity> Entity::AddEffectNoManagement(const std::string& name, const std::string& bindPoint,
                                                       Action<> onLoadFinish, float time) {
    return AddEffectNoManagement(name, Vector3::Zero(), Quaternion(), Vector3::One(), bindPoint,
                                 std::move(onLoadFinish), time);
}

std::shared_ptr<IEntity> Entity::AddEffectNoManagement(const std::string& name, Vector3 pos, Quaternion rot,
                                                       Vector3 scale, const std::string& bindPoint,
                                                       Action<> onLoadFinish, float time) {
    const Ref<Transform> parent = GetBindPoint(bindPoint);
    if (!parent) {
        D::error("{0}:Create Effect Error : Can not find BindPoint Name :{1}", Name(), bindPoint);
        return nullptr;
    }
    const std::weak_ptr<Entity> weak = SharedThis();
    // The caller's callback runs even when the entity is gone by then; just the dirty mark depends
    // on it.
    const Action<> onLoad = [weak, onLoadFinish] {
        if (const std::shared_ptr<Entity> self = weak.lock())
            self->IsRenderDirty = true;
        if (onLoadFinish)
            onLoadFinish();
    };
    const std::shared_ptr<ZoEGameScene> scene = Required(ZoERoot::SceneImp(), "The game scene");
    std::shared_ptr<IEntity> effect = scene->AddEffectNoManagement(name, pos, rot, scale, mLayer, parent, onLoad, time);
    mEffectsNoManagement.push_back(effect);
    return effect;
}

void Entity::DelEffect(std::uint32_t guid) {
    const auto found = std::ranges::find_if(mEffectHandles, [&](const auto& handle) { return handle.guid == guid; });
    if (found == mEffectHandles.end() || !found->IsAlive())
        return;
    mEffectHandles.erase(found);
    if (Quarv::EffectMgrBase* const manager = Quarv::EffectMgrBase::Instance())
        manager->StopEffect(guid, true);
    IsRenderDirty = true;
}

void Entity::DelEffect(const std::shared_ptr<IEntity>& entity) {
    if (!entity)
        return;
    // Effects are compared by ID, so another pointer to the same entity works. One that this
    // entity did not add is left alone.
    const auto found =
        std::ranges::find_if(mEffectsNoManagement, [&](const auto& effect) { return effect->ID() == entity->ID(); });
    if (found == mEffectsNoManagement.end())
        return;
    // Erasing drops the list's reference, so this copy keeps the effect alive until the scene has
    // deleted it.
    const std::shared_ptr<IEntity> effect = *found;
    mEffectsNoManagement.erase(found);
    DelEntityInScene(effect);
    IsRenderDirty = true;
}

void Entity::RemoveAllEffects() {
    // Both lists are taken out before anything is deleted, so a call back into this entity finds
    // them empty. Without a scene the managed handles are just dropped.
    for (const std::shared_ptr<IEntity>& effect : std::exchange(mEffectsNoManagement, {}))
        DelEntityInScene(effect);
    const std::shared_ptr<ZoEGameScene> scene = ZoERoot::SceneImp();
    for (const Quarv::EffectHandle& handle : std::exchange(mEffectHandles, {}))
        if (scene)
            scene->DelEffect(handle.guid);
}

// Deletion goes through the scene where there is one. Without it, as can happen during shutdown,
// the entity is destroyed directly so that its object does not stay behind.
void Entity::DelEntityInScene(const std::shared_ptr<IEntity>& entity) {
    if (const std::shared_ptr<ZoEGameScene> scene = ZoERoot::SceneImp())
        scene->DelEntity(entity);
    else if (const auto plain = std::dynamic_pointer_cast<Entity>(entity))
        plain->Destroy();
}

// Idle ------------------------------------------------------------------------------------------------------------

void Entity::StartIdle(const std::string& idleStartSuffix,
                       const std::vector<std::int32_t>& stateMachineIdleIntervalTime, int idleMaxTime) {
    mEntityIdle->InitEntityIdle(idleStartSuffix, stateMachineIdleIntervalTime, idleMaxTime);
}

void Entity::SetIdleState(bool idleState) {
    mEntityIdle->CanIdle = idleState;
}

void Entity::SetIdleResetTrigger(const std::string& trigger) {
    mEntityIdle->SetIdleResetTrigger(trigger);
}

void Entity::EnableIdle(bool idlable) {
    mEntityIdle->SetEnable(idlable);
}

// Life cycle ------------------------------------------------------------------------------------------------------

void Entity::AutoDestory(float time) {
    // Kept so that OnLoadRes can arm the timer when the model arrives; the life time is then
    // counted from the load, not from this call.
    mAutoDestroyTime = time;
    SetupAutoDestroy();
}

void Entity::SetupAutoDestroy() {
    if (mAutoDestroyTime <= 0 || !HasGameObject())
        return;
    mAutoDestroyComp = EnsureEngineComponent<Quarv::AutoDestroy>();
    mAutoDestroyComp->AutoDestory = true;
    // An entity paused at this moment starts with its timer held, and Restart lets it run.
    mAutoDestroyComp->Paused = mPause;
    mAutoDestroyComp->LifeTime = mAutoDestroyTime;
    mAutoDestroyComp->SetEnabled(true);
    const std::weak_ptr<Entity> weak = SharedThis();
    mAutoDestroyComp->OnDestroyHandler = [weak] {
        if (const std::shared_ptr<Entity> self = weak.lock())
            self->Destroy();
    };
}

void Entity::OnLoadRes(const std::string& name) {
    const auto self = KeepAlive();
    GameObjectRes::OnLoadRes(name);
    // The cached points belong to the previous model's hierarchy.
    cachedBindPoints.reset();
    if (!mGameObject) {
        D::error("Load Res is nil Name {0}", Name());
        return;
    }
    // Besides the parent, this writes the stored rotation, position and scale to the new
    // transform, which has none of the values set before the load.
    SetParent(mParent, true);
    mGameObject->SetActive(mVisible);
    ApplyColliders();
    SetLayer(mLayer);
    for (const auto& component : GetComponents<ZoEEntityComponent>())
        component->OnLoadGameObject();
    ApplySpeed();
    OnLoadPost();
    // The load callback may have deleted this entity: then there is no object left to finish.
    if (!HasGameObject())
        return;
    // These follow OnLoadPost because it rebuilds the renderer list, and because its callback may
    // change the very settings that are applied here.
    ApplyRenderVisible();
    ApplyCastShadows();
    ApplyAnimatorCullingMode();
    if (const auto* actor = dynamic_cast<const IZoEActorEntity*>(this)) {
        const Ref<Quarv::AnimEventReceiver> receiver = EnsureEngineComponent<Quarv::AnimEventReceiver>();
        // An actor on the Hero layer is reported as HERO to the receiver, whatever its own type
        // says.
        receiver->mActorType = mLayer == ZoELayerDef::Hero ? EActorType::HERO : actor->ActorType();
    }
    SetupAutoDestroy();
}

void Entity::OnLoadPost() {
    IsRenderDirty = true;
    GetRenderers();
    // The callback is copied first, so it can replace or clear m_OnLoadResource without destroying
    // the function that is running.
    if (const Action<> onLoad = m_OnLoadResource)
        onLoad();
    // Tested again because the callback may have destroyed the entity and taken the object away.
    if (mGameObject)
        mEntityIdle->SetAnimator(mGameObject->GetComponent<Animator>());
}

// Attachments and effects hang on the old model and go with it; a caller that wants them on the
// new one must add them again. The list is cleared but kept, so it can be filled after the next
// load.
void Entity::OnChangeRes() {
    const auto self = KeepAlive();
    SetParent(nullptr, true);
    RemoveAllAttach();
    RemoveAllEffects();
    IsRenderDirty = true;
    if (Renderers)
        Renderers->clear();
    GameObjectRes::OnChangeRes();
}

// Children go before the base class gives up the object, as their own objects hang below it.
void Entity::Destroy() {
    const auto self = KeepAlive();
    SetParent(nullptr, true);
    RemoveAllAttach();
    RemoveAllEffects();
    IsRenderDirty = true;
    GameObjectRes::Destroy();
    // From here on GetRenderers returns null, and methods that use the list do nothing.
    Renderers.reset();
}

void Entity::DestoryObject() {
    const auto self = KeepAlive();
    // Renderers switched off by SetRenderVisible are switched on again before the base class takes
    // the object, so the hidden state does not stay on it. renderVisible itself is unchanged and
    // applies to the next model.
    if (!renderVisible)
        if (const std::vector<Ref<Renderer>>* renderers = GetRenderers())
            for (const Ref<Renderer>& renderer : *renderers)
                if (renderer)
                    renderer->SetEnabled(true);
    GameObjectRes::DestoryObject();
}

}  // namespace velk::ZoEngine::Implement
