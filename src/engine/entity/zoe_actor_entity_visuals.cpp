// The actor's presentation front: acts, animator parameters, effects, render effects and extra materials.
#include <algorithm>

#include "base/value.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/entity/actor_avatar.h"
#include "engine/entity/character_element.h"
#include "engine/entity/components/zoe_entity_animator_recorder.h"
#include "engine/entity/components/zoe_entity_template_ac.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "engine/entity/zoe_actor_entity.h"
#include "render/actor/controllers/blend_shape_controller.h"
#include "render/actor/controllers/look_at_controller.h"
#include "render/actor/controllers/motion_shadow_controller.h"
#include "render/actor/render_effects/inst_materials_controller.h"
#include "render/actor/render_effects/render_effect_controller.h"
#include "runtime/animation/skinned_mesh_renderer.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/scene/scene_object.h"

namespace velk::ZoEngine::Implement {
namespace {

// Components that are not acts fail the cast and are skipped. The copy also holds a reference to
// each component, so an act that leaves the list while being visited stays alive until the walk
// ends. An act added during the walk is not visited.
template <class Visit>
void ForEachAct(const std::vector<std::shared_ptr<ZoEBaseComponent>>& list, Visit visit) {
    // Over a copy: stopping an act may take it off the list.
    for (const std::shared_ptr<ZoEBaseComponent>& component : std::vector(list))
        if (const auto act = std::dynamic_pointer_cast<ZoEEntityAct>(component))
            visit(*act);
}

/// The element of the part that `renderer` shows: on the renderer's object or the nearest above it. The render-effect
/// controller finds a renderer's part the same way.
Ref<CharacterElement> ElementOf(const Ref<Renderer>& renderer) {
    // Inactive objects count too, so a hidden part still resolves to its element. The result is
    // null when no element is found, and callers have to test for that.
    return renderer->GetSceneObject()->GetComponentInParent<CharacterElement>(Include::Inactive);
}

// Both the set and the act's name may be missing. Without a set nothing is excluded, and an act
// without a name cannot be listed, so it counts as not excluded.
bool Excluded(const OrderedSet<std::string>* exclude, const ZoEEntityAct& act) {
    return exclude && act.ActName && exclude->contains(*act.ActName);
}

/// An instance of the act `name`, added to `owner` and given the mask, the speed (when above 0) and the model size.
std::shared_ptr<ZoEEntityAct> TakeAct(ComponentObject& owner, const std::string& name,
                                      const std::optional<std::vector<ActType>>& mask, float speed,
                                      float autoModelSize) {
    // The instance may already carry this name in ActName. That field is left untouched here,
    // because the callers compare it with the requested name to decide whether the act still has
    // to be loaded.
    const std::shared_ptr<ZoEEntityAct> act = ZoEEntityAct::GetActInstance(name);
    owner.AddComponent(act);
    act->TypeFilters = mask;
    // With a speed of 0 or below the instance keeps the speed it has, so an act cannot be started
    // paused through this parameter.
    if (speed > 0)
        act->SetActSpeed(speed);
    act->AutoModelSize = autoModelSize;
    return act;
}

}  // namespace

// Acts ------------------------------------------------------------------------------------------------------------

std::shared_ptr<IZoEEntityAct> ZoEActorEntity::PlayAct(const std::string& name,
                                                       const std::optional<std::vector<ActType>>& mask,
                                                       bool isIgnoreBlock, std::uint32_t effectFlag, float speed,
                                                       float autoModelSize) {
    // The local reference keeps the actor alive until the call returns, even if starting the act
    // drops the last reference held elsewhere. The other play overloads do the same.
    const auto self = KeepAlive();
    return ZoEEntityAct::PlayOn(*this, name, mask, isIgnoreBlock, effectFlag, speed, autoModelSize);
}

// Plays an act aimed at an entity and a position. The settings and the target are put on the
// instance before it loads or plays, since LoadAndPlay and Play take none of them as arguments.
std::shared_ptr<IZoEEntityAct> ZoEActorEntity::PlayAct(const std::string& name, const std::shared_ptr<IEntity>& target,
                                                       Vector3 targetPos,
                                                       const std::optional<std::vector<ActType>>& mask,
                                                       bool isHeroSource, bool isHitperformance, float hitEfffectScale,
                                                       std::uint32_t effectFlag, float speed, float autoModelSize) {
    const auto self = KeepAlive();
    const std::shared_ptr<ZoEEntityAct> act = TakeAct(*this, name, mask, speed, autoModelSize);
    act->ForceLowQuality = false;
    act->EffectFlag = effectFlag;
    act->TargetPos = targetPos;
    act->IsHeroSource = isHeroSource;
    act->IsHitPerformance = isHitperformance;
    act->HitEffectScale = hitEfffectScale;
    act->AddTarget(target);
    // A differing or unset ActName is taken to mean that this act is not loaded yet. For the name
    // "hit", an instance with no ActName is named and goes through LoadAndPlay, while one already
    // named "hit" skips loading and just plays.
    if (act->ActName != name) {
        act->ActName = name;
        act->LoadAndPlay();
    } else {
        act->Play();
    }
    return act;
}

void ZoEActorEntity::PlayAct(const std::string& type, const std::string& name,
                             const std::optional<std::vector<ActType>>& mask, float speed, float autoModelSize,
                             float lifeTime, const std::vector<std::pair<std::string, Value>>& param) {
    const auto self = KeepAlive();
    const std::shared_ptr<ZoEEntityAct> act = TakeAct(*this, name, mask, speed, autoModelSize);
    act->LifeTime = lifeTime;
    // Loading and playing are separate steps here: LoadAct takes the type and the parameters, then
    // Play runs in both cases. An instance that already carries the name skips LoadAct, so type
    // and param are not passed to it.
    if (act->ActName != name) {
        act->ActName = name;
        act->LoadAct(type, param);
    }
    act->Play();
}

std::shared_ptr<IZoEEntityAct> ZoEActorEntity::PreLoadAct(const std::string& name) {
    // The instance is not added to this actor here, so this call does not put it within reach of
    // the stop and break methods, which walk the component list. Because it carries the name, a
    // play call that is handed this same instance goes straight to Play.
    const std::shared_ptr<ZoEEntityAct> act = ZoEEntityAct::GetActInstance(name);
    if (act->ActName != name) {
        act->ActName = name;
        act->LoadWithNotPlay();
    }
    return act;
}

void ZoEActorEntity::StopAct(const std::string& name) {
    ForEachAct(mListComponent, [&](ZoEEntityAct& act) {
        // ActName is optional, and an unset one compares unequal to any string, even an empty one.
        // The walk goes on after a match, so several acts of the same name are all stopped.
        if (act.ActName == name)
            act.Stop();
    });
}

void ZoEActorEntity::StopAct(const OrderedSet<std::string>* exclude) {
    // A null set stops every act on the list; otherwise the acts named in the set are left
    // running.
    ForEachAct(mListComponent, [&](ZoEEntityAct& act) {
        if (!Excluded(exclude, act))
            act.Stop();
    });
}

void ZoEActorEntity::StopActSound(const OrderedSet<std::string>* exclude) {
    ForEachAct(mListComponent, [&](ZoEEntityAct& act) {
        if (!Excluded(exclude, act))
            act.StopSound();
    });
}

void ZoEActorEntity::BreakAllAct() {
    ForEachAct(mListComponent, [](ZoEEntityAct& act) { act.Break(); });
}

void ZoEActorEntity::BreakAct(const std::string& name) {
    ForEachAct(mListComponent, [&](ZoEEntityAct& act) {
        if (act.ActName == name)
            act.Break();
    });
}

void ZoEActorEntity::BreakAct(const std::string& name, ActType type) {
    ForEachAct(mListComponent, [&](ZoEEntityAct& act) {
        // Acts whose LifeOver is set are passed over. The overload without a type makes no such
        // check.
        if (act.ActName == name && !act.LifeOver)
            act.Break(type);
    });
}

void ZoEActorEntity::SetActSpeed(float speed) {
    ZoEEntityAct::SetActSpeedOn(*this, speed);
}

void ZoEActorEntity::PauseAct() {
    // A pause is just a speed of 0; no separate paused flag or earlier speed is kept here.
    SetActSpeed(0);
}

void ZoEActorEntity::ResumeAct() {
    // The speed becomes 1, not what it was before the pause: setting 2, pausing and then resuming
    // ends at 1.
    SetActSpeed(1);
}

bool ZoEActorEntity::IsPlayingAct() {
    // An act counts while its component is enabled, so a disabled act that is still on the list
    // does not make this true.
    return std::ranges::any_of(mListComponent, [](const auto& component) {
        return component->Enable() && dynamic_cast<const ZoEEntityAct*>(component.get()) != nullptr;
    });
}

// Animator --------------------------------------------------------------------------------------------------------

void ZoEActorEntity::SetTrigger(const std::string& name) {
    // Without a usable animator component the trigger is dropped, not kept for later.
    if (!mEntityACComp || mEntityACComp->IsNull())
        return;
    // The remembered trigger is withdrawn first, the animator is then evaluated, and the new
    // trigger is set last. If the new one were set before the reset, asking for the same trigger
    // twice in a row would withdraw the one just set.
    ResetTrigger();
    mEntityACComp->EvaluateZero();
    mEntityACComp->SetTrigger(name);
    // A name containing additiveLayerFlag is not remembered, so the next call leaves that trigger
    // alone. After "Run" is set, an additive trigger first resets "Run" and leaves the memory
    // empty; the SetTrigger call after that has nothing to reset.
    if (name.find(additiveLayerFlag) == std::string::npos)
        m_LastAnimatorTrigger = name;
}

void ZoEActorEntity::ResetTrigger() {
    // Leaving early for want of an animator keeps the remembered name, so a later call can still
    // reset it. Once the reset is done the name is cleared, and a repeated call does nothing.
    if (!mEntityACComp || mEntityACComp->IsNull() || m_LastAnimatorTrigger.empty())
        return;
    mEntityACComp->ResetTrigger(m_LastAnimatorTrigger);
    m_LastAnimatorTrigger.clear();
}

void ZoEActorEntity::Reset2Motion() {
    // Going through SetTrigger withdraws the last remembered trigger before "Reset" is set.
    if (mEntityACComp && !mEntityACComp->IsNull())
        SetTrigger("Reset");
}

void ZoEActorEntity::SetBool(const std::string& name, bool val) {
    // A value given while there is no usable animator is dropped, so it has to be set again once
    // there is one. The float, integer and layer weight setters follow the same rule.
    if (mEntityACComp && !mEntityACComp->IsNull())
        mEntityACComp->SetBool(name, val);
}

void ZoEActorEntity::SetFloat(const std::string& name, float val) {
    if (mEntityACComp && !mEntityACComp->IsNull())
        mEntityACComp->SetFloat(name, val);
}

void ZoEActorEntity::SetInteger(const std::string& name, int val) {
    if (mEntityACComp && !mEntityACComp->IsNull())
        mEntityACComp->SetInteger(name, val);
}

void ZoEActorEntity::SetLayerWeight(int layerIndex, float weight) {
    if (mEntityACComp && !mEntityACComp->IsNull())
        mEntityACComp->SetLayerWeight(layerIndex, weight);
}

float ZoEActorEntity::GetLayerWeight(int layerIndex) {
    // 0 is also the answer without an animator, so a caller cannot tell that case from a layer
    // whose weight is 0.
    return mEntityACComp && !mEntityACComp->IsNull() ? mEntityACComp->GetLayerWeight(layerIndex) : 0;
}

void ZoEActorEntity::DoPlay(std::int32_t nameHase, float normalizedTransitionDuration, int layer) {
    // The remembered trigger is not touched by a direct play, so the next SetTrigger still resets
    // it.
    if (mEntityACComp && !mEntityACComp->IsNull())
        mEntityACComp->DoPlay(nameHase, normalizedTransitionDuration, layer);
}

void ZoEActorEntity::SetAnimatorSpeed(float speed) {
    // This exit also skips the attached entities: when this actor has no usable animator, they
    // keep their speed.
    if (!mEntityACComp || mEntityACComp->IsNull())
        return;
    mEntityACComp->SetSpeed(speed);
    // Attached actors receive the same speed and pass it on to their own attachments, so it
    // travels down the chain. Attached entities that are not actors are skipped. The loop runs
    // over a copy, so it stays valid if a call changes mAttaches.
    for (const std::shared_ptr<Entity>& attach : std::vector(mAttaches))
        if (const auto actor = std::dynamic_pointer_cast<ZoEActorEntity>(attach))
            actor->SetAnimatorSpeed(speed);
}

void ZoEActorEntity::DoRecordAnimator() {
    if (mEntityAnimatorRecorderComp)
        mEntityAnimatorRecorderComp->DoRecordAnimator();
}

void ZoEActorEntity::DoPlayRecord() {
    if (mEntityAnimatorRecorderComp)
        mEntityAnimatorRecorderComp->DoPlayRecord();
}

// Effects ---------------------------------------------------------------------------------------------------------

Quarv::EffectHandle ZoEActorEntity::AddEffect(const std::string& name, const std::string& BindPoint, float time,
                                              std::uint32_t flag) {
    // Places the effect at the bind point itself: no offset, the default rotation and a scale of
    // one.
    return AddEffect(name, BindPoint, Vector3::Zero(), Quaternion(), Vector3::One(), time, flag);
}

Quarv::EffectHandle ZoEActorEntity::AddEffect(const std::string& name, const std::string& BindPoint, Vector3 pos,
                                              Quaternion rot, Vector3 scale, float time, std::uint32_t flag) {
    // Entity::AddEffect takes the flag before the time, the reverse of this signature. Both are
    // plain numbers, so a mix-up would still compile: a time of 2.5 and a flag of 1 would arrive
    // as flag 2 and time 1.
    return Entity::AddEffect(name, BindPoint, pos, rot, scale, flag, time);
}

Quarv::EffectHandle ZoEActorEntity::AddEffect(const std::string& name, const Ref<Transform>& parent, float time,
                                              std::uint32_t flag) {
    // AddEffectUnder also takes the flag before the time.
    return AddEffectUnder(name, parent, Vector3::Zero(), Quaternion(), Vector3::One(), flag, time);
}

// Renderers, render effects and extra materials -------------------------------------------------------------------

void ZoEActorEntity::ForeachRenderers(const Delegate<bool(const Ref<Renderer>&)>& callBack) {
    // The callback returns true to end the walk and false to go on. Null renderers are skipped
    // before it is called, so it may use its argument without a test.
    if (!callBack)
        return;
    const std::vector<Ref<Renderer>>* renderers = GetRenderers();
    if (!renderers)
        return;
    // The copy keeps the loop valid if a callback causes the actor's renderer list to change.
    for (const Ref<Renderer>& renderer : std::vector(*renderers))
        if (renderer && callBack(renderer))
            return;
}

Ref<RenderEffectController> ZoEActorEntity::RenderEffectControllder() {
    // Created on first use and then cached, so the entity and the stop callback are handed over
    // once, right after the component is obtained.
    if (m_RenderEffectController)
        return m_RenderEffectController;
    // Nothing is cached in this case, so a call made after the game object exists can still create
    // the controller. Callers have to accept null until then.
    if (!HasGameObject())
        return nullptr;
    m_RenderEffectController = mGameObject->GetOrAddComponent<RenderEffectController>();
    m_RenderEffectController->SetEntity(SharedActor());
    m_RenderEffectController->SetEffectStopCallBack(m_OnRenderEffectStop);
    return m_RenderEffectController;
}

void ZoEActorEntity::StartEffect(EAvatarType avatarType, ERenderEffect effectType, Action<> callback, bool onlyMount,
                                 std::span<const Value> data) {
    const Ref<RenderEffectController> controller = RenderEffectControllder();
    // Without a controller the effect does not start and the callback is dropped without being
    // called.
    if (!controller)
        return;
    const std::vector<Ref<Renderer>>* renderers = GetRenderers();
    const std::vector<Ref<Renderer>> list = renderers ? *renderers : std::vector<Ref<Renderer>>();
    // Init runs before each start, so the controller works from the renderers the actor has now
    // and not from those of an earlier effect. A missing renderer list is passed as an empty one.
    // The array is read by position: renderers, avatar type, mount restriction.
    controller->Init(std::array{Value(list), Value(avatarType), Value(onlyMount)});
    controller->StartEffect(effectType, avatarType, std::move(callback), data);
}

void ZoEActorEntity::StopEffect(ERenderEffect effectType, EAvatarType avatarType) {
    // Stopping also goes through the getter, so it creates the controller if there is none yet;
    // CheckEffect does the same.
    if (const Ref<RenderEffectController> controller = RenderEffectControllder())
        controller->StopEffect(effectType, avatarType);
}

bool ZoEActorEntity::CheckEffect(ERenderEffect effect) {
    const Ref<RenderEffectController> controller = RenderEffectControllder();
    return controller && controller->CheckEffect(effect);
}

void ZoEActorEntity::SetMaterialColors(EAvatarType avatarType, Color color1, float smoothness1, Color color2,
                                       float smoothness2, Color color3, float smoothness3, Color color4,
                                       float smoothness4, int materialPartIndex, bool onlyMount, Action<> callback) {
    // The four SetMaterialColors overloads start the same effect and differ just in this array,
    // which carries no tag for the overload: 9, 10, 5 and 4 values in the order of these
    // definitions. The order, types and count are therefore a contract with the effect that reads
    // them.
    const std::array data{Value(color1),      Value(smoothness1), Value(color2),
                          Value(smoothness2), Value(color3),      Value(smoothness3),
                          Value(color4),      Value(smoothness4), Value(materialPartIndex)};
    StartEffect(avatarType, ERenderEffect::MaterialColorEffect, std::move(callback), onlyMount, data);
}

void ZoEActorEntity::SetMaterialColors(EAvatarType avatarType, Color color1, float smoothness1, Color color2,
                                       float smoothness2, Color color3, float smoothness3, Color color4,
                                       float smoothness4, int materialIndex, Color transmission, bool onlyMount,
                                       Action<> callback) {
    // With ten values, the material index sits at position 8 and the transmission colour at
    // position 9, counted from 0.
    const std::array data{Value(color1),        Value(smoothness1), Value(color2), Value(smoothness2),
                          Value(color3),        Value(smoothness3), Value(color4), Value(smoothness4),
                          Value(materialIndex), Value(transmission)};
    StartEffect(avatarType, ERenderEffect::MaterialColorEffect, std::move(callback), onlyMount, data);
}

void ZoEActorEntity::SetMaterialColors(EAvatarType avatarType, int materialIndex, Color color, float smoothness,
                                       int materialPartIndex, Color transmission, bool onlyMount, Action<> callback) {
    // In this form the material index comes first and there is a single colour; the transmission
    // colour is the fifth and last value.
    const std::array data{Value(materialIndex), Value(color), Value(smoothness), Value(materialPartIndex),
                          Value(transmission)};
    StartEffect(avatarType, ERenderEffect::MaterialColorEffect, std::move(callback), onlyMount, data);
}

void ZoEActorEntity::SetMaterialColors(EAvatarType avatarType, int materialIndex, Color color, float smoothness,
                                       int materialPartIndex, bool onlyMount, Action<> callback) {
    // The same layout as the five-value form without the transmission colour at the end. The array
    // is local and StartEffect gets a view of it, so the view is valid just until this call
    // returns.
    const std::array data{Value(materialIndex), Value(color), Value(smoothness), Value(materialPartIndex)};
    StartEffect(avatarType, ERenderEffect::MaterialColorEffect, std::move(callback), onlyMount, data);
}

namespace {

/// The renderers that extra materials go to: with part -1 every renderer (mount parts only when `onlyMount`), else
/// the first renderer of that part (a mount's, or any when not `onlyMount`).
std::vector<Ref<Renderer>> SelectRenderers(const std::vector<Ref<Renderer>>& renderers, int partType, bool onlyMount) {
    std::vector<Ref<Renderer>> selected;
    for (const Ref<Renderer>& renderer : renderers) {
        if (!renderer)
            continue;
        // May be null for a renderer that belongs to no part; the two branches below treat that
        // case differently.
        const Ref<CharacterElement> element = ElementOf(renderer);
        if (partType == static_cast<int>(EAvatarType::NONE)) {
            // Just a renderer with a known non-mount element is dropped, and then only under
            // onlyMount. With onlyMount set, a mount part is kept, a body part is dropped, and a
            // renderer without an element is kept as well.
            if (!(element && !element->m_IsMountPart && onlyMount))
                selected.push_back(renderer);
        } else if (element && static_cast<int>(element->m_AvatarType) == partType &&
                   (element->m_IsMountPart || !onlyMount)) {
            selected.push_back(renderer);
            // One renderer is enough for a named part. If the second and third of three renderers
            // both match, the result holds the second alone, so the order of the actor's list
            // decides which one is used.
            break;
        }
    }
    return selected;
}

}  // namespace

void ZoEActorEntity::AddSpecialMaterials(std::span<const Ref<Material>> specialList, int partType, bool onlyMount,
                                         bool replace) {
    const std::vector<Ref<Renderer>>* renderers = GetRenderers();
    // An empty material list leaves the renderers as they are, even with replace set;
    // RemoveSpecialMaterials is the way to take materials off.
    if (specialList.empty() || !renderers || renderers->empty())
        return;
    for (const Ref<Renderer>& renderer : SelectRenderers(*renderers, partType, onlyMount)) {
        Ref<InstMaterialsController> controller = renderer->GetSceneObject()->GetComponent<InstMaterialsController>();
        // Each renderer's object carries its own controller, added when materials first reach it.
        // Init ties it to the renderer and runs just for a newly added one, before any materials
        // are handed over; later calls reuse it.
        if (!controller) {
            controller = renderer->GetSceneObject()->AddComponent<InstMaterialsController>();
            controller->Init(std::array{Value(renderer)});
        }
        controller->AddSpecialMaterials(specialList, replace);
    }
}

void ZoEActorEntity::RemoveSpecialMaterials(int partType, bool onlyMount) {
    const std::vector<Ref<Renderer>>* renderers = GetRenderers();
    if (!renderers)
        return;
    // Selection follows the same rule as adding, so pass the same part and mount setting to reach
    // the same renderers. Objects without a controller are skipped and none is created for them.
    for (const Ref<Renderer>& renderer : SelectRenderers(*renderers, partType, onlyMount))
        if (const auto controller = renderer->GetSceneObject()->GetComponent<InstMaterialsController>())
            controller->RemoveSpecialMaterials();
}

// Avatar, blend shapes, look-at and after-images ------------------------------------------------------------------

ActorAvatar* ZoEActorEntity::ActorAvatarInst() {
    // The avatar is made on first use and wired to this actor at that moment. The other avatar
    // methods go through here, so even a query such as WeaponState creates it.
    if (!m_ActorAvatarInst) {
        m_ActorAvatarInst = std::make_shared<ActorAvatar>(*this);
        // The avatar lives no longer than this actor.
        m_ActorAvatarInst->SetCauseRenderDirtyCallBack([this] { SetRenderDirty(); });
        // Sends the avatar's bone binding events to OnBindBonesEvent until
        // ReleaseAllPartLoadEndCallBack clears the binding.
        m_ActorAvatarInst->SetBindBoneEvent([this](int type) { OnBindBonesEvent(type); });
    }
    return m_ActorAvatarInst.get();
}

void ZoEActorEntity::OnBindBonesEvent(int type) {
    // Type 0 records the animator and any other value plays the record back. Both do nothing when
    // the actor has no recorder component.
    if (type == 0)
        DoRecordAnimator();
    else
        DoPlayRecord();
}

void ZoEActorEntity::AddPart(const OrderedMap<EAvatarType, std::string>& partNameArray, Action<> allLoadedCallback,
                             bool realCombine) {
    ActorAvatar* avatar = ActorAvatarInst();
    // The callback is set before the parts are requested, so it is already in place if loading
    // finishes inside AddPart. It takes the place of the one set by an earlier call.
    avatar->SetPartAllLoadEndCallBack(std::move(allLoadedCallback));
    avatar->AddPart(partNameArray, realCombine);
}

void ZoEActorEntity::CombineAllParts() {
    ActorAvatarInst()->CombineAllParts();
    IsRenderDirty = true;
}

void ZoEActorEntity::BindPartEffect(EAvatarType avatarType, const std::string& partName, const std::string& effectName,
                                    const std::string& effectBindPoint) {
    ActorAvatarInst()->BindPartEffect(avatarType, partName, effectName, effectBindPoint);
}

void ZoEActorEntity::ReleaseAllPartLoadEndCallBack() {
    ActorAvatar* avatar = ActorAvatarInst();
    // Both callbacks are emptied. The bone binding event is otherwise set just when the avatar is
    // created, so after this call OnBindBonesEvent no longer hears from the avatar.
    avatar->SetPartAllLoadEndCallBack({});
    avatar->SetBindBoneEvent({});
}

EWeaponBindState ZoEActorEntity::WeaponState() {
    return ActorAvatarInst()->WeaponState();
}

void ZoEActorEntity::SetWeaponState(EWeaponBindState state) {
    ActorAvatarInst()->SetWeaponState(state);
}

void ZoEActorEntity::SetAvatarTypeVisible(EAvatarType avatarType, bool isVisible) {
    ActorAvatarInst()->SetAvatarTypeVisible(avatarType, isVisible);
}

namespace {

/// The renderer's blend-shape controller when it is a skinned part of that type that carries one.
Ref<BlendShapeController> BlendShapesOf(const Ref<Renderer>& renderer, EAvatarType avatarType) {
    // Blend shapes need a skinned mesh, so other renderers are ruled out before the part is looked
    // up. A null result can also mean that the part matches but has no controller.
    if (!renderer.As<SkinnedMeshRenderer>())
        return nullptr;
    const Ref<CharacterElement> element = ElementOf(renderer);
    if (!element || element->m_AvatarType != avatarType)
        return nullptr;
    return renderer->GetSceneObject()->GetComponent<BlendShapeController>();
}

}  // namespace

void ZoEActorEntity::SetBlendShapeWeight(int blendShapeIndex, float weight, EAvatarType avatarType) {
    // The first matching renderer that has a controller takes the weight and ends the walk. A
    // matching part without a controller does not end it, so a later renderer of the same type can
    // still be found.
    ForeachRenderers([&](const Ref<Renderer>& renderer) {
        const Ref<BlendShapeController> shapes = BlendShapesOf(renderer, avatarType);
        if (shapes)
            shapes->SetBlendShapeWeight(blendShapeIndex, weight);
        return bool(shapes);
    });
}

float ZoEActorEntity::GetBlendShapeWeight(int blendShapeIndex, EAvatarType avatarType) {
    // -1 stands for no value. It is returned for NONE, and also when no renderer of the type
    // carries a controller.
    if (avatarType == EAvatarType::NONE)
        return -1;
    float weight = -1;
    ForeachRenderers([&](const Ref<Renderer>& renderer) {
        const Ref<BlendShapeController> shapes = BlendShapesOf(renderer, avatarType);
        if (shapes)
            weight = shapes->GetBlendShapeWeight(blendShapeIndex);
        return bool(shapes);
    });
    return weight;
}

void ZoEActorEntity::ClearBlendShape(EAvatarType avatarType) {
    // Returning false keeps the walk going, so every matching renderer is cleared, unlike the
    // setter and getter, which end at the first. The cast below cannot give null, because
    // BlendShapesOf has already checked it.
    ForeachRenderers([&](const Ref<Renderer>& renderer) {
        if (const Ref<BlendShapeController> shapes = BlendShapesOf(renderer, avatarType))
            shapes->SetOptimizeMesh(BlendShapeController::ClearBlendShapeData(*renderer.As<SkinnedMeshRenderer>()));
        return false;
    });
}

void ZoEActorEntity::EnableLookAtTarget(const Ref<Transform>& lookAtTarget, bool enable) {
    // Just a change of the on/off state gets through. While looking at A, a call to enable B is
    // ignored; to switch targets, disable first and then enable with B.
    if (enable == enableLookatTarget)
        return;
    enableLookatTarget = enable;
    for (const Ref<LookAtController>& controller : m_LookAtControllerArray)
        if (controller)
            controller->EnableLookAtTarget(lookAtTarget, enable);
}

void ZoEActorEntity::StartMotionShadow(const Ref<Shader>& motionShader, float lifeTime, float fadeClearTime,
                                       float intervalTime, int shadowNum, Color shadowMainColor, Color shadowRimColor,
                                       float shadowRimRange, float shadowRimIntensity, float alpha, Action<> callback) {
    // The controller is obtained on the first start that finds a game object and then kept. If
    // there is still none, the method returns and the callback is not called.
    if (!m_MotionShadowController && HasGameObject())
        m_MotionShadowController = mGameObject->GetOrAddComponent<MotionShadowController>();
    if (!m_MotionShadowController)
        return;
    // Init runs before each start, also when the controller is reused.
    m_MotionShadowController->Init({});
    m_MotionShadowController->StartMotionShadow(motionShader, lifeTime, fadeClearTime, intervalTime, shadowNum,
                                                shadowMainColor, shadowRimColor, shadowRimRange, shadowRimIntensity,
                                                alpha, std::move(callback));
}

void ZoEActorEntity::BreakMotionShadow() {
    // Breaking and pausing act on an existing controller and do not create one, so they do nothing
    // before the first start.
    if (m_MotionShadowController)
        m_MotionShadowController->BreakMotionShadow();
}

void ZoEActorEntity::PauseMotionShadow(bool pause) {
    if (m_MotionShadowController)
        m_MotionShadowController->PauseMotionShadow(pause);
}

}  // namespace velk::ZoEngine::Implement
