/*
 * Gathers material instances from an actor's renderers and runs timed effects on them. Init
 * collects the materials, StartEffect hands them to a cached or new effect and registers it under
 * its part, and OnUpdate then drives it each frame until Disable reports true. An effect that ends
 * is taken out of the part map first, then released, cached and announced through OnEffectStopAct.
 * Hooks and callbacks may call back into the controller at those points, so shared containers are
 * moved out or copied before they are walked. A successful start uses up the gathered materials,
 * so the next one needs another Init.
 */
#include "render/actor/render_effects/render_effect_controller.h"

#include "base/reflection/describe.h"
#include "engine/entity/character_element.h"
#include "engine/entity/i_zoe_actor_entity.h"
#include "render/actor/render_effects/albedo_fade_effect.h"
#include "render/actor/render_effects/cross_fade_effect.h"
#include "render/actor/render_effects/dissolve_effect.h"
#include "render/actor/render_effects/inst_materials_controller.h"
#include "render/actor/render_effects/makeup_effect.h"
#include "render/actor/render_effects/material_color_effect.h"
#include "render/actor/render_effects/materials_blend_effect.h"
#include "render/actor/render_effects/rim_light_effect.h"
#include "runtime/scene/scene_object.h"

namespace velk::ZoEngine {
namespace {

// A missing item and an empty one both give the fallback: a parameter array with just the renderer
// list yields part NONE and onlyMount false.
template <class T>
T ItemOr(std::span<const Value> items, std::size_t index, T fallback) {
    return index < items.size() && !items[index].IsEmpty() ? items[index].As<T>() : fallback;
}

}  // namespace

VELK_REGISTER_ENUM(ERenderEffect, "ZoEngine.ERenderEffect",
                   {{"DissolveEffect", ERenderEffect::DissolveEffect},
                    {"RimLightEffect", ERenderEffect::RimLightEffect},
                    {"CrossFadeEffect", ERenderEffect::CrossFadeEffect},
                    {"AlbedoFadeEffect", ERenderEffect::AlbedoFadeEffect},
                    {"MaterialColorEffect", ERenderEffect::MaterialColorEffect},
                    {"MakeupEffect", ERenderEffect::MakeupEffect},
                    {"MaterialsBlendEffect", ERenderEffect::MaterialsBlendEffect}});
VELK_REGISTER_TYPE(RenderEffectController, "ZoEngine.RenderEffectController").Base<Component>();

void RenderEffectController::Init(std::span<const Value> param) {
    if (param.empty())
        return;
    const auto renderers = ItemOr(param, 0, std::vector<Ref<Renderer>>());
    const auto part = ItemOr(param, 1, EAvatarType::NONE);
    const bool onlyMount = ItemOr(param, 2, false);
    // Each gather replaces the one before it, while the early return for an empty array leaves the
    // earlier materials in place.
    m_ApplyMats.clear();

    for (const Ref<Renderer>& renderer : renderers) {
        if (!renderer)
            continue;
        const auto element = renderer->GetSceneObject()->GetComponentInParent<CharacterElement>(Include::Inactive);
        // For the whole body, onlyMount still lets through renderers that have no CharacterElement
        // above them. For a single part an element is required, and with onlyMount the search
        // passes over matching elements that are not mount parts until one is.
        if (part == EAvatarType::NONE) {
            if (!onlyMount || !element || element->m_IsMountPart)
                GetInstMaterials(renderer);
        } else if (element && element->m_AvatarType == part && (!onlyMount || element->m_IsMountPart)) {
            // Only one renderer a part.
            GetInstMaterials(renderer);
            break;
        }
    }
}

// The component that owns a renderer's material instances is added on first use and found again on
// later calls. Materials go into a set, so one that several renderers share is handed to the
// effect once.
void RenderEffectController::GetInstMaterials(const Ref<Renderer>& renderer) {
    Ref<InstMaterialsController> controller = renderer->GetSceneObject()->GetComponent<InstMaterialsController>();
    if (!controller) {
        controller = renderer->GetSceneObject()->AddComponent<InstMaterialsController>();
        controller->Init(std::array{Value(renderer)});
    }
    if (const MaterialSet* own = controller->GetOriMaterials())
        for (const Ref<Material>& material : *own)
            m_ApplyMats.insert(material);
}

void RenderEffectController::StartEffect(ERenderEffect type, EAvatarType part, Action<> finished,
                                         std::span<const Value> data) {
    if (m_ApplyMats.empty()) {
        if (finished)
            finished();
        return;
    }
    // Taken out, as the stop hooks below may gather and start effects of their own.
    MaterialSet gathered = std::exchange(m_ApplyMats, {});
    // Part effects end before a whole-body one begins, so that their releases, which put material
    // properties back, can't overwrite what the new effect writes.
    if (part == EAvatarType::NONE)
        StopPartEffect();
    // This also puts the old instance into the cache, where the lookup below may pick it up again
    // for the new start.
    if (EffectIsRunning(type, part))
        StopEffect(type, part);

    std::shared_ptr<RenderBaseEffect> effect = GetEffectFromCache(type);
    if (!effect)
        effect = CreateNewEffect(type);
    if (!effect) {
        if (m_ApplyMats.empty())
            m_ApplyMats = std::move(gathered);
        return;
    }
    effect->m_AvatarType = part;
    effect->SetParams(std::move(finished), &gathered, data);
    // SetParams may have rejected the data, or every material was null. The effect goes to the
    // cache without ever being registered, and the materials are put back for another try, unless
    // a callback has gathered new ones meanwhile, which then take precedence.
    if (effect->Disable()) {
        AddEffectCache(effect);
        if (m_ApplyMats.empty())
            m_ApplyMats = std::move(gathered);
        return;
    }
    effect->GetBaseInfo();
    // A stop hook above may have started this type on this part meanwhile: the later start wins.
    if (const std::shared_ptr<RenderBaseEffect> other = EffectIsRunning(type, part)) {
        Unregister(other);
        AddEffectCache(other);
    }
    Register(effect);
}

// A part whose set is empty is removed from the map as well, because NoEffectUpdate tests the map
// alone and would otherwise let OnUpdate run for nothing.
void RenderEffectController::StopEffect(ERenderEffect type, EAvatarType part) {
    if (const std::shared_ptr<RenderBaseEffect> effect = EffectIsRunning(type, part)) {
        Unregister(effect);
        AddEffectCache(effect);
    } else if (const EffectSet* set = m_ApplyEffectsMapping.TryGet(part); set && set->empty()) {
        m_ApplyEffectsMapping.erase(part);
    }
}

bool RenderEffectController::CheckEffect(ERenderEffect type) const {
    for (const auto& [part, effects] : m_ApplyEffectsMapping)
        for (const std::shared_ptr<RenderBaseEffect>& effect : effects)
            if (effect->m_EffectType == type)
                return true;
    return false;
}

std::shared_ptr<RenderBaseEffect> RenderEffectController::EffectIsRunning(ERenderEffect type, EAvatarType part) const {
    if (const EffectSet* effects = const_cast<RenderEffectController*>(this)->m_ApplyEffectsMapping.TryGet(part))
        for (const std::shared_ptr<RenderBaseEffect>& effect : *effects)
            if (effect->m_EffectType == type)
                return effect;
    return nullptr;
}

// The flag mirrors membership in m_ApplyEffectsMapping and spares OnUpdate a lookup in it. Code
// that moves an effect in or out of the map must change both together.
bool RenderEffectController::IsRegistered(const std::shared_ptr<RenderBaseEffect>& effect) const {
    return effect->m_Registered;
}

void RenderEffectController::Register(const std::shared_ptr<RenderBaseEffect>& effect) {
    m_ApplyEffectsMapping[effect->m_AvatarType].insert(effect);
    effect->m_Registered = true;
}

// The effect is found by its m_AvatarType, so that field must not change between Register and
// Unregister.
void RenderEffectController::Unregister(const std::shared_ptr<RenderBaseEffect>& effect) {
    effect->m_Registered = false;
    if (EffectSet* effects = m_ApplyEffectsMapping.TryGet(effect->m_AvatarType)) {
        effects->erase(effect);
        if (effects->empty())
            m_ApplyEffectsMapping.erase(effect->m_AvatarType);
    }
}

// The whole map is swapped out and only the whole-body set is put back, so effects that a stop
// hook starts land in the live map and not in the one walked here.
void RenderEffectController::StopPartEffect() {
    OrderedMap<EAvatarType, EffectSet> running = std::exchange(m_ApplyEffectsMapping, {});
    if (EffectSet* whole = running.TryGet(EAvatarType::NONE)) {
        if (!whole->empty())
            m_ApplyEffectsMapping[EAvatarType::NONE] = std::move(*whole);
        running.erase(EAvatarType::NONE);
    }
    // Every flag is cleared before the first release, as a release runs the stop hook: by then no
    // detached effect may still count as registered.
    for (const auto& [part, effects] : running)
        for (const std::shared_ptr<RenderBaseEffect>& effect : effects)
            effect->m_Registered = false;
    for (const auto& [part, effects] : running)
        for (const std::shared_ptr<RenderBaseEffect>& effect : effects)
            AddEffectCache(effect);
}

// The instance leaves the cache before it is returned, so it is never cached and running at once.
// The one cached longest is taken first.
std::shared_ptr<RenderBaseEffect> RenderEffectController::GetEffectFromCache(ERenderEffect type) {
    const auto cached = std::ranges::find(m_EffectCaches, type, &RenderBaseEffect::m_EffectType);
    if (cached == m_EffectCaches.end())
        return nullptr;
    std::shared_ptr<RenderBaseEffect> effect = std::move(*cached);
    m_EffectCaches.erase(cached);
    return effect;
}

std::shared_ptr<RenderBaseEffect> RenderEffectController::CreateNewEffect(ERenderEffect type) {
    const Ref<RenderEffectController> self = this;
    switch (type) {
        case ERenderEffect::DissolveEffect: return std::make_shared<DissolveEffect>();
        case ERenderEffect::RimLightEffect: return std::make_shared<RimLightEffect>();
        case ERenderEffect::CrossFadeEffect: return std::make_shared<CrossFadeEffect>();
        case ERenderEffect::AlbedoFadeEffect: return std::make_shared<AlbedoFadeEffect>();
        case ERenderEffect::MaterialColorEffect: return std::make_shared<MaterialColorEffect>();
        case ERenderEffect::MakeupEffect: return std::make_shared<MakeupEffect>(self);
        case ERenderEffect::MaterialsBlendEffect: return std::make_shared<MaterialsBlendEffect>(self);
    }
    // Reached only for a value outside the enumerators above; StartEffect checks for the null.
    return nullptr;
}

// Callers unregister a running effect first. The hook comes last, so that a start made from it
// finds this instance already released and in the cache.
void RenderEffectController::AddEffectCache(const std::shared_ptr<RenderBaseEffect>& effect) {
    effect->Release();
    m_EffectCaches.push_back(effect);
    if (OnEffectStopAct)
        OnEffectStopAct(effect->m_EffectType);
}

// Effects run on a snapshot, and those that are done are removed after the walk. Disable is asked
// before UpdateEffect, so an effect that switches itself off during its update in one frame is
// unregistered and cached in the next.
void RenderEffectController::OnUpdate() {
    if (NoEffectUpdate())
        return;
    // The buffers are borrowed, so that a callback that releases the controller can't pull them from under the walk.
    std::vector<std::shared_ptr<RenderBaseEffect>> snapshot = std::move(m_UpdateSnapshot);
    std::vector<std::shared_ptr<RenderBaseEffect>> waiting = std::move(m_WaitingForDeleteEffects);
    snapshot.clear();
    waiting.clear();
    for (const auto& [part, effects] : m_ApplyEffectsMapping)
        snapshot.insert(snapshot.end(), effects.begin(), effects.end());

    for (const std::shared_ptr<RenderBaseEffect>& effect : snapshot) {
        // A callback of an earlier effect may have released this one.
        if (!IsRegistered(effect))
            continue;
        if (effect->Disable())
            waiting.push_back(effect);
        else
            effect->UpdateEffect();
    }
    for (const std::shared_ptr<RenderBaseEffect>& effect : waiting) {
        // A callback may have released a waiting effect and started it again from the cache: that start stays.
        if (IsRegistered(effect) && effect->Disable()) {
            Unregister(effect);
            AddEffectCache(effect);
        }
    }
    // Emptying the buffers drops their shared ownership of the effects but normally keeps the
    // capacity, so later frames need not allocate again.
    snapshot.clear();
    waiting.clear();
    m_UpdateSnapshot = std::move(snapshot);
    m_WaitingForDeleteEffects = std::move(waiting);
}

// Works like StopPartEffect, but spares nothing: the whole-body effects are released too.
void RenderEffectController::StopAllEffect() {
    const OrderedMap<EAvatarType, EffectSet> running = std::exchange(m_ApplyEffectsMapping, {});
    for (const auto& [part, effects] : running)
        for (const std::shared_ptr<RenderBaseEffect>& effect : effects)
            effect->m_Registered = false;
    for (const auto& [part, effects] : running)
        for (const std::shared_ptr<RenderBaseEffect>& effect : effects)
            AddEffectCache(effect);
}

void RenderEffectController::Release() {
    StopAllEffect();
    // Must follow StopAllEffect, which has just moved every running effect into this cache.
    m_EffectCaches.clear();
    m_ApplyMats.clear();
}

void RenderEffectController::AddSpecialMaterials(std::span<const Ref<Material>> list, int partType, bool onlyMount,
                                                 bool replace) {
    // The actor is held weakly; the lock keeps it alive for the length of the call.
    if (const std::shared_ptr<IZoEActorEntity> entity = m_Entity.lock())
        entity->AddSpecialMaterials(list, partType, onlyMount, replace);
}

void RenderEffectController::RemoveSpecialMaterials(int partType, bool onlyMount) {
    if (const std::shared_ptr<IZoEActorEntity> entity = m_Entity.lock())
        entity->RemoveSpecialMaterials(partType, onlyMount);
}

}  // namespace velk::ZoEngine
