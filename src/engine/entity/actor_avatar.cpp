/*
 * Swaps an actor's parts without a gap. A request records the part names to load; arrivals move
 * from the loading map, keyed by name, to the part map, keyed by type. Once no record is still
 * waiting, one binding pass attaches the parts to the skeleton and clears the replaced ones. A
 * request that needs no load runs that pass at once, the others leave it to the per-frame update.
 * The skeleton has to be set before the pass, because elements refuse to bind to a null one.
 */
#include "engine/entity/actor_avatar.h"

#include "app/support/d.h"
#include "app/support/safe_slots.h"
#include "base/errors.h"
#include "base/reflection/type_of.h"
#include "engine/core/resources/project_resource_interface.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/character_element.h"
#include "engine/entity/swaybone.h"
#include "engine/entity/zoe_actor_entity.h"
#include "render/actor/controllers/blend_shape_controller.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk::ZoEngine::Implement {

namespace {

// Removes every occurrence, not only one at the end: "a.prefab_b.prefab" gives "a_b".
std::string WithoutSuffix(std::string name) {
    for (std::size_t at; (at = name.find(ActorAvatar::PREFABSUFFIX)) != std::string::npos;)
        name.erase(at, std::string_view(ActorAvatar::PREFABSUFFIX).size());
    return name;
}

}  // namespace

// --- records ---------------------------------------------------------------------------------------------------

void ActorAvatar::AvatarPartData::SetVisiable(bool visible) const {
    if (m_Element && m_Element->GetSceneObject()->ActiveSelf() != visible)
        m_Element->GetSceneObject()->SetActive(visible);
}

// Copies of a record share the plain loader pointer, so only one copy may be cleared. Code that
// moves a record between containers erases the other copy without clearing it.
void ActorAvatar::AvatarPartData::Clear() {
    if (m_Element)
        m_Element->RemoveBind();
    m_PartType = EAvatarType::NONE;
    m_Element = nullptr;
    m_PartName.clear();
    // The pointer is nulled as it is taken, so a second Clear does not release the load again.
    if (m_Loader)
        std::exchange(m_Loader, nullptr)->Release(-1);
    m_IsLoaded = false;
}

void ActorAvatar::PartEffectData::AddEffect() {
    Handle = m_Owner->AddEffect(EffectName, EffectBindPoint, -1.0f, std::uint32_t{0});
    IsBinded = true;
}

void ActorAvatar::PartEffectData::DelEffect() {
    // An effect that has already ended is not deleted again, but the flag still falls, so a later
    // binding pass can add it anew.
    if (Handle.IsAlive())
        m_Owner->DelEffect(Handle.guid);
    IsBinded = false;
}

void ActorAvatar::PartEffectData::SetVisiable(bool visible) const {
    if (!m_Owner->GetIsHaveBindPoint(EffectBindPoint))
        return;
    if (const Ref<Transform> point = m_Owner->GetBindPoint(EffectBindPoint))
        point->GetSceneObject()->SetActive(visible);
}

// --- the avatar ------------------------------------------------------------------------------------------------

ActorAvatar::~ActorAvatar() {
    ReleaseData();
}

std::string ActorAvatar::SkeletonName() const {
    return m_Skeleton ? m_Skeleton->GetSceneObject()->Name() : std::string();
}

// Types that are absent or have an empty name keep the part they have. With body "a" worn, asking
// for body "b" and hair "" starts one load and leaves the hair alone.
void ActorAvatar::AddPart(const OrderedMap<EAvatarType, std::string>& partElements, bool realCombine) {
    m_NeedCombineMesh = realCombine;
    for (auto& [name, record] : m_PartLoadingMap)
        record.Clear();
    m_PartLoadingMap.clear();

    bool needLoad = false;
    for (const auto& [type, name] : partElements) {
        if (name.empty())
            continue;
        if (const AvatarPartData* bound = m_PartMap.TryGet(type)) {
            if (bound->PartName() == name)
                continue;
            // The replaced part stays on show as this copy, which also keeps its load held until
            // the binding pass clears it.
            m_WaitToDelete.push_back(*bound);
            m_PartMap.erase(type);
        }
        needLoad = true;
        if (m_PartLoadingMap.contains(name))
            continue;
        // The record goes in before the load starts, because LoadAssetCallback finds it by name
        // and may run inside LoadAssetAsync.
        m_PartLoadingMap.insert_or_assign(name, AvatarPartData(name, type, nullptr));
        const std::weak_ptr<bool> alive = m_Alive;
        IResLoader* loader = ZoERoot::ResMgr().LoadAssetAsync(
            name, TypeOf<SceneObject>(),
            [this, alive](const std::string& part, const Ref<Object>& asset) {
                if (!alive.expired())
                    LoadAssetCallback(part, asset);
            },
            LoadPriority::Default);
        // The load may have come at once, and moved its record on.
        if (AvatarPartData* loading = m_PartLoadingMap.TryGet(name))
            loading->SetLoader(loader);
        else if (AvatarPartData* arrived = m_PartMap.TryGet(type); arrived && arrived->PartName() == name)
            arrived->SetLoader(loader);
        else if (loader)
            loader->Release(-1);
    }
    // With nothing to load, the pass runs here and now; the render-dirty callback is not raised on
    // this path.
    if (!needLoad) {
        for (const auto& [type, part] : m_PartMap)
            part.SetVisiable(GetAvatarTypeVisible(type));
        OnBindSkinAndBones();
        EventExtension::SafeInvoke(partAllLoadEndCallBack);
    }
    // Even when every load came at once, binding waits for the next Update.
    m_NeedWaittingForLoadParts = needLoad;
}

void ActorAvatar::LoadAssetCallback(const std::string& name, const Ref<Object>& asset) {
    AvatarPartData* record = m_PartLoadingMap.TryGet(name);
    if (!record) {
        D::error("{0}无效的角色部件 {1}", SkeletonName(), name);
        return;
    }
    // Set before the checks below, so a failed asset counts as arrived and does not hold up the
    // others. Its record stays in the loading map until CheckLoadFinish clears it.
    record->SetIsLoaded(true);
    const Ref<SceneObject> object = asset.As<SceneObject>();
    if (!object) {
        D::error("角色部件 {0} 资源为空", name);
        return;
    }
    const Ref<CharacterElement> element = object->GetComponent<CharacterElement>();
    if (!element) {
        D::error("{0} 角色部件 {1} 组件错误", SkeletonName(), name);
        return;
    }
    record->SetElement(element);
    // Hidden until the binding pass, or the new part would show unattached beside the one it
    // replaces.
    object->SetActive(false);
    AvatarPartData moved = *record;
    m_PartLoadingMap.erase(name);
    m_PartMap.insert_or_assign(moved.PartType(), std::move(moved));
}

void ActorAvatar::Update() {
    if (m_NeedWaittingForLoadParts)
        CheckLoadFinish();
}

void ActorAvatar::CheckLoadFinish() {
    // Good arrivals have left this map, so only waiting or failed records are seen; an empty map
    // means that all came.
    for (const auto& [name, record] : m_PartLoadingMap)
        if (!record.IsLoaded())
            return;
    m_NeedWaittingForLoadParts = false;
    OnBindSkinAndBones();
    // What is left never became a part: its loads are given back.
    for (auto& [name, record] : m_PartLoadingMap)
        record.Clear();
    m_PartLoadingMap.clear();
    // The flag and the loading map are settled by now, so an AddPart made from either callback is
    // not undone here.
    EventExtension::SafeInvoke(causeRenderDirtyCallBack);
    EventExtension::SafeInvoke(partAllLoadEndCallBack);
}

void ActorAvatar::OnBindSkinAndBones() {
    // Listeners get 0 before any part is touched and 1 after the weapon effect is settled.
    EventExtension::SafeInvoke(onBindBonesCallBack, 0);
    for (const auto& [type, part] : m_PartMap) {
        const Ref<CharacterElement>& element = part.Element();
        if (!element)
            continue;
        part.SetVisiable(GetAvatarTypeVisible(type));
        if (const Ref<BlendShapeController> shapes = element->GetSceneObject()->GetComponent<BlendShapeController>())
            shapes->Init({});
        if (type == EAvatarType::PART_WEAPON)
            element->BindWeapon(m_Skeleton, m_WeaponState);
        else
            element->BindSkinBones(m_Skeleton, true);
    }
    for (AvatarPartData& old : m_WaitToDelete)
        old.Clear();
    m_WaitToDelete.clear();

    if (PartEffectData* effect = m_PartEffectData.TryGet(EAvatarType::PART_WEAPON)) {
        effect->SetVisiable(GetAvatarTypeVisible(EAvatarType::PART_WEAPON));
        // Names match by containment without the suffix: an effect for "sword.prefab" also shows
        // on a worn "sword_02.prefab", but not the other way round.
        const std::string wanted = WithoutSuffix(effect->PartName);
        const AvatarPartData* weapon = m_PartMap.TryGet(EAvatarType::PART_WEAPON);
        if (weapon && weapon->Element() && WithoutSuffix(weapon->PartName()).find(wanted) != std::string::npos) {
            if (!effect->IsBinded)
                effect->AddEffect();
        } else {
            // The effect goes before its record, which holds the handle needed to delete it.
            // `effect` dangles after the clear.
            effect->DelEffect();
            m_PartEffectData.clear();
        }
    }
    EventExtension::SafeInvoke(onBindBonesCallBack, 1);
}

void ActorAvatar::BindMainPart(const Ref<CharacterElement>& mainElement) {
    if (!mainElement)
        throw ArgumentException("The skeleton needs a character element.", "mainElement");
    // Parts bound earlier are not moved here; a new skeleton reaches them at the next binding
    // pass.
    if (mainElement->m_AvatarType != EAvatarType::PART_MAINBONES) {
        m_Skeleton = nullptr;
        return;
    }
    m_Skeleton = mainElement;
    if (const Ref<Swaybone> sway = mainElement->GetSceneObject()->GetComponent<Swaybone>())
        sway->InitSwaybone(mainElement->GetTransform());
}

void ActorAvatar::SetWeaponState(EWeaponBindState state) {
    // Stored even with no weapon worn, so that one arriving later is bound in this state.
    m_WeaponState = state;
    if (const AvatarPartData* weapon = m_PartMap.TryGet(EAvatarType::PART_WEAPON); weapon && weapon->Element())
        weapon->Element()->BindWeapon(m_Skeleton, state);
}

Ref<Transform> ActorAvatar::CheckAndGenBone(const std::string& boneName) {
    return m_Skeleton ? m_Skeleton->GenBone(boneName, m_Skeleton->GetTransform()) : nullptr;
}

void ActorAvatar::SetAvatarTypeVisible(EAvatarType type, bool visible) {
    // Kept apart from the part, so the choice also holds for parts that arrive later. A type that
    // was never set counts as visible.
    m_PartVisiableMap.insert_or_assign(type, visible);
    if (const AvatarPartData* part = m_PartMap.TryGet(type))
        part->SetVisiable(visible);
    if (const PartEffectData* effect = m_PartEffectData.TryGet(type))
        effect->SetVisiable(visible);
}

bool ActorAvatar::GetAvatarTypeVisible(EAvatarType type) const {
    const bool* stored = m_PartVisiableMap.TryGet(type);
    return !stored || *stored;
}

void ActorAvatar::BindPartEffect(EAvatarType type, const std::string& partName, const std::string& effectName,
                                 const std::string& effectBindPoint) {
    PartEffectData fresh(*m_OwnerEntity, partName, effectName, effectBindPoint);
    PartEffectData* stored = m_PartEffectData.TryGet(type);
    if (!stored) {
        m_PartEffectData.insert_or_assign(type, fresh);
    } else if (stored->PartName != partName || stored->EffectName != effectName) {
        // The running effect is deleted before the record is overwritten, as its handle would be
        // lost. Repeating the same names keeps the effect running.
        stored->DelEffect();
        *stored = fresh;
    }
    m_PartEffectData.TryGet(type)->SetVisiable(GetAvatarTypeVisible(type));
}

// All three holders of part records are cleared, since each can hold loads. The callbacks and the
// weapon state stay.
void ActorAvatar::ReleaseData() {
    for (auto& [type, part] : m_PartMap)
        part.Clear();
    m_PartMap.clear();
    for (auto& [name, part] : m_PartLoadingMap)
        part.Clear();
    m_PartLoadingMap.clear();
    for (AvatarPartData& part : m_WaitToDelete)
        part.Clear();
    m_WaitToDelete.clear();
    m_PartEffectData.clear();
    m_PartVisiableMap.clear();
    m_Skeleton = nullptr;
    // Loads dropped here must not be reported as arrived.
    m_NeedWaittingForLoadParts = false;
}

}  // namespace velk::ZoEngine::Implement
