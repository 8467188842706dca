/*
 * Carries one effect instance from placement through streaming to parking. InitManager must run
 * before Init, since the set-up uses m_Lod without a check. Init stores the parameters, and
 * InitLODS names the level paths, places the object and enables the group; loaded levels then
 * arrive in OnPostLoadLodObjFinish, which collects their parts. Playback calls act on the parts
 * held at that moment and leave m_Paused, m_Stopped and m_Param.speed behind for levels that come
 * later. Destroy clears m_Alive, after which most updates return at once until the next Init.
 */
#include "render/actor/effects/effect_lod_group_mirv.h"

#include "app/support/d.h"
#include "base/errors.h"
#include "base/reflection/describe.h"
#include "engine/core/zoe_root.h"
#include "render/actor/effects/effect_ctrl_base.h"
#include "render/actor/effects/effect_delay.h"
#include "render/actor/effects/effect_mgr_base.h"
#include "render/actor/effects/effect_util.h"
#include "render/quality/lod/streaming_lod_manager.h"
#include "render/quality/lod/streaming_lod_mgr.h"
#include "runtime/animation/animator.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/scene/scene_object.h"

namespace velk::Quarv {
namespace {

constexpr std::uint32_t FIXED_LEVEL = EffectCtrlBase::IgnoreDistance | EffectCtrlBase::Important;

/// ".prefab" is dropped from a path of eight characters or more, whatever the last seven are.
std::size_t BaseNameLength(const std::string& path) {
    // "fx/a.prefab" has 11 characters, so 4 are kept and the variant becomes "fx/a_MID.prefab".
    return path.size() >= 8 ? path.size() - 7 : path.size();
}

}  // namespace

VELK_REGISTER_TYPE(EffectLodGroupMirv, "Quarv.EffectLodGroupMirv");

void EffectLodGroupMirv::Describe(TypeBuilder<EffectLodGroupMirv>& type) {
    type.Base<DynamicLODGroup>();
}

EffectLodGroupMirv::SLodGroupEffect::SLodGroupEffect(EffectLodGroupMirv& owner)
    : SLodGroupDyn(static_cast<std::uint8_t>(StreamingLodType::Effect)), m_Owner(owner) {}

void EffectLodGroupMirv::SLodGroupEffect::UpdateLod() {
    if (IsEnable() && m_Owner.IsLoop())
        SLodGroupDyn::UpdateLod();
}

void EffectLodGroupMirv::SLodGroupEffect::OnCurLodChanged(int lastLod) {
    SLodGroupDyn::OnCurLodChanged(lastLod);
    m_Owner.OnShownLevelChanged();
}

bool EffectLodGroupMirv::SLodGroupEffect::ReleaseLodLevelImpl(int lod) {
    // The lists are emptied before the base releases the level, so they hold no references to
    // parts of a released object. A level outside m_Levels still goes on to the base.
    if (lod >= 0 && lod < static_cast<int>(m_Owner.m_Levels.size()))
        m_Owner.m_Levels[static_cast<std::size_t>(lod)].Clear();
    return SLodGroupDyn::ReleaseLodLevelImpl(lod);
}

void EffectLodGroupMirv::InitManager(StreamingLODManager* manager, EffectCtrlBase* controller) {
    m_Mgr = manager;
    m_EffectCtrl = controller;
    m_Lod = std::make_unique<SLodGroupEffect>(*this);
}

bool EffectLodGroupMirv::CheckNeedCreateLodGroup(EffectMgrBase& /*manager*/, IEffectLodGroup::Param& param) {
    if (param.minLod >= param.lodCount)
        return false;
    if (param.flag & Flag::IsLoop)
        return true;
    const float last = At(param.lodDistance, param.lodCount - 1);
    if (last < 0)
        return true;
    // With a parent, its position stands in for the effect's and the local offset is ignored. For
    // a last distance of 80 and a bias of 0.5 the reach is 40: a viewer 30 away gives 900 < 1600
    // and the effect is made, one exactly 40 away gives 1600 and it is not.
    const Vector3 position = param.transform.parent ? param.transform.parent->Position() : param.transform.pos;
    const float reach = last * param.lodBias;
    return (position - StreamingLODManager::ViewerPos()).SqrMagnitude() < reach * reach;
}

bool EffectLodGroupMirv::IsLoop() const {
    return (m_Param.flag & Flag::IsLoop) != 0;
}

void EffectLodGroupMirv::ForEachLevel(auto&& action) {
    for (LevelParts& level : m_Levels)
        action(level);
}

const std::vector<Ref<ParticleSystem>>& EffectLodGroupMirv::LevelParticles(int lod) const {
    return At(m_Levels, lod).m_Particles;
}

void EffectLodGroupMirv::DropAllParts() {
    ForEachLevel([](LevelParts& level) { level.Clear(); });
}

bool EffectLodGroupMirv::Init(const Param& param) {
    m_Param = param;
    DropAllParts();
    // Cleared before the set-up, because a level that loads applies both flags to the parts it
    // finds.
    m_Paused = false;
    m_Stopped = false;
    // Leftover children go first. The loop runs over a copy of the list, which destroying a child
    // cannot change under it.
    if (GetTransform()->ChildCount() > 0)
        for (const Ref<Transform>& child : std::vector(GetTransform()->Children()))
            if (child)
                ::velk::Destroy(child->GetSceneObject());
    GetSceneObject()->SetActive(true);
    // The set-up places the object from `m_Param` over any neutral placement made before it, so the neutral one,
    // which costs the inverse of the parent's world matrix, is made only where the set-up did not place it.
    if (!InitLODS()) {
        const Ref<Transform>& transform = GetTransform();
        transform->SetPosition(Vector3::Zero());
        transform->SetRotation(Quaternion::Identity());
        transform->SetLocalScale(Vector3::One());
    }
    return true;
}

bool EffectLodGroupMirv::InitLODS() {
    if (m_Alive)
        return false;
    // Set before anything can load: OnPostLoadLodObjFinish destroys the object when it finds it
    // not alive.
    m_Alive = true;
    bool placed = false;
    try {
        if (m_Param.lodCount > LodGroupBase::MaxLodLevelSupport)
            throw ArgumentOutOfRangeException("An effect has at most four levels.", "lodCount");
        ZoEngine::IProjectResource& resources = ZoEngine::ZoERoot::ResMgr();
        // A negative count is raised to 0; cast as it is, it would become a huge size.
        steamingLods.resize(static_cast<std::size_t>(std::max(0, m_Param.lodCount)));
        const char* const variants[] = {nullptr, "_MID.prefab", "_LOW.prefab"};
        for (std::size_t lod = 0; lod < steamingLods.size(); ++lod) {
            StreamingLOD& level = steamingLods[lod];
            level.fadeDistance = 0;
            std::string& path = level.path;
            // Level 0 is the template itself, levels 1 and 2 are its variants or else repeat the
            // path of the level before. With "fx/a.prefab" and no MID asset, level 1 is
            // "fx/a.prefab" again; if LOW is missing too, level 2 repeats it as well.
            if (lod == 0) {
                path = m_Param.pathBase;
            } else if (lod >= std::size(variants)) {
                // There is no variant name for a fourth level. The path is emptied since
                // steamingLods may still hold one from an earlier instance.
                path.clear();
            } else {
                // Kept from one instance to the next, so that the name costs no allocation.
                m_VariantPath.assign(m_Param.pathBase, 0, BaseNameLength(m_Param.pathBase)).append(variants[lod]);
                path = resources.HasAsset(m_VariantPath) ? m_VariantPath : steamingLods[lod - 1].path;
            }
        }
        // Placement comes first and is recorded at once, so a fault in the later steps still
        // reports the object as placed and Init keeps its transform. The distances and limits are
        // set before the group is enabled.
        UpdateTransformParamsImpl();
        placed = true;
        InitLodImpl();
        UpdateLodParamsInfo();
        m_Lod->OnEnable();
    } catch (const Exception& error) {
        D::exception("InitLODS ", error);
    }
    return placed;
}

void EffectLodGroupMirv::UpdateLodParamsInfo() {
    // Levels below the minimum get 0, the others their distance times the bias: distances 20, 40,
    // 80 with a minimum of 1 and a bias of 1.5 give 0, 60, 120.
    for (std::size_t lod = 0; lod < steamingLods.size(); ++lod)
        steamingLods[lod].fadeDistance = static_cast<int>(lod) >= m_Param.minLod
                                             ? At(m_Param.lodDistance, static_cast<long long>(lod)) * m_Param.lodBias
                                             : 0;
    UpdateLodFadeDistancesImpl();
    // Either flag in FIXED_LEVEL makes both limits the minimum level, which leaves one level to
    // choose.
    if (m_Lod)
        m_Lod->SetLodLimit(m_Param.minLod,
                           m_Param.flag & FIXED_LEVEL ? m_Param.minLod : LodGroupBase::MaxLodLevelSupport);
}

void EffectLodGroupMirv::UpdateLodParams(int minLod, float lodBias) {
    // Ignored while parked: the next Init replaces m_Param as a whole.
    if (!m_Alive)
        return;
    m_Param.minLod = minLod;
    m_Param.lodBias = lodBias;
    UpdateLodParamsInfo();
}

void EffectLodGroupMirv::UpdateTransformParamsImpl() {
    const LodCommonTransformParam& placement = m_Param.transform;
    const Ref<Transform>& transform = GetTransform();
    // The parent is set first because the local values below are relative to it.
    if (transform->Parent() != placement.parent)
        transform->SetParent(placement.parent, false);
    transform->SetLocalPosition(placement.pos);
    // A fixed rotation is given in world space, so the parent's own turn does not add to it.
    if (m_Param.flag & Flag::FixedRotation)
        transform->SetRotation(placement.rotation);
    else
        transform->SetLocalRotation(placement.rotation);
    transform->SetLocalScale(placement.scale);
    if (m_Lod)
        m_Lod->SetPosition(CalculatePosition());
}

void EffectLodGroupMirv::UpdateTransformParams(const LodCommonTransformParam& transform) {
    if (!m_Alive)
        return;
    m_Param.transform = transform;
    UpdateTransformParamsImpl();
}

void EffectLodGroupMirv::UpdatePosition(Vector3 position) {
    if (!m_Alive)
        return;
    m_Param.transform.pos = position;
    UpdateTransformParamsImpl();
}

void EffectLodGroupMirv::UpdateEffect() {
    if (!m_Alive)
        return;
    // Culled by distance or by its limits, or never set up.
    if (!m_Lod || !m_Lod->IsEnable() || TargetLodShow() >= m_Lod->LodCount()) {
        Destroy();
        return;
    }
    // A parent that turns carries the object along, so the world rotation is put back on each
    // update.
    if ((m_Param.flag & Flag::FixedRotation) && m_Param.transform.parent)
        GetTransform()->SetRotation(m_Param.transform.rotation);
}

Ref<SceneObject> EffectLodGroupMirv::GetCurGameObject() const {
    return m_Lod ? m_Lod->GetCurLodObj(0) : nullptr;
}

void EffectLodGroupMirv::OnPostLoadLodObjFinish(int lod, const Ref<SceneObject>& object) {
    if (!m_Alive) {
        Destroy();
        return;
    }
    LevelParts& level = At(m_Levels, lod);
    level.Clear();
    // One walk and one look at each component but the transform (each is at most one of the three final classes),
    // into lists that keep their room from one instance to the next.
    object->SearchDown(Include::Inactive, [&](SceneObject& part) {
        const Transform* const transform = part.GetTransform().Get();
        for (const Ref<Component>& held : part.Components()) {
            Component* const component = held.Get();
            if (component == transform)
                continue;
            if (ParticleSystem* const particles = Component::Cast<ParticleSystem>(component))
                level.m_Particles.emplace_back(particles);
            else if (Animator* const animator = Component::Cast<Animator>(component))
                level.m_Animators.emplace_back(animator);
            else if (EffectDelay* const delay = Component::Cast<EffectDelay>(component))
                level.m_EffectDelay.emplace_back(delay);
        }
        return false;
    });
    EffectUtil::SetSpeed(level.m_Particles, level.m_Animators, m_Param.speed);
    for (const Ref<EffectDelay>& delay : level.m_EffectDelay)
        if (delay)
            delay->SetSpeed(m_Param.speed);
    // Stop and pause can both stand. Stop reaches the particles alone; animators and delayed parts
    // are halted just by the pause.
    if (m_Stopped)
        EffectUtil::Stop(level.m_Particles);
    if (m_Paused) {
        EffectUtil::Pause(level.m_Particles, level.m_Animators);
        for (const Ref<EffectDelay>& delay : level.m_EffectDelay)
            if (delay)
                delay->Pause();
    }
    EffectUtil::SetLayer(object, m_Param.layer);
    EffectUtil::EnableParticlesProbe(level.m_Particles, true);
    // Told last, when the level's parts already have their speed, playback state and layer.
    if (m_EffectCtrl)
        m_EffectCtrl->OnEffectObjLoadFinish();
}

void EffectLodGroupMirv::OnShownLevelChanged() {
    // A level's particles start over when its object is shown: the pause or stop must reach them again.
    const int lod = CurLod();
    if (!m_Alive || lod < 0 || lod >= static_cast<int>(m_Levels.size()) || (!m_Paused && !m_Stopped))
        return;
    LevelParts& level = m_Levels[static_cast<std::size_t>(lod)];
    if (m_Stopped)
        EffectUtil::Stop(level.m_Particles);
    if (m_Paused) {
        EffectUtil::Pause(level.m_Particles, level.m_Animators);
        for (const Ref<EffectDelay>& delay : level.m_EffectDelay)
            if (delay)
                delay->Pause();
    }
}

void EffectLodGroupMirv::Destroy() {
    // The check lets Destroy run again on a parked object without disabling the group twice.
    if (m_Lod && m_Lod->IsEnable())
        m_Lod->OnDisable();
    m_Alive = false;
    DropAllParts();
    GetSceneObject()->SetActive(false);
    if (!m_Mgr)
        m_Mgr = StreamingLODManager::instance();
    if (m_Mgr)
        GetTransform()->SetParent(m_Mgr->GetTransform(), false);
}

// Switches the scene object alone: m_Alive and the playback flags stay as they are.
void EffectLodGroupMirv::SetVisible(bool visible) {
    GetSceneObject()->SetActive(visible);
}

void EffectLodGroupMirv::Play() {
    m_Paused = false;
    m_Stopped = false;
    ForEachLevel(
        [&](LevelParts& level) { EffectUtil::Play(level.m_Particles, level.m_Animators, true, m_Param.speed); });
}

void EffectLodGroupMirv::Stop() {
    if (!m_Alive)
        return;
    // Kept for levels still to load; m_Paused is left as it stands, and Play or Init takes the
    // stop back.
    m_Stopped = true;
    ForEachLevel([](LevelParts& level) { EffectUtil::Stop(level.m_Particles); });
}

void EffectLodGroupMirv::Pause() {
    if (!m_Alive)
        return;
    m_Paused = true;
    ForEachLevel([](LevelParts& level) {
        EffectUtil::Pause(level.m_Particles, level.m_Animators);
        for (const Ref<EffectDelay>& delay : level.m_EffectDelay)
            if (delay)
                delay->Pause();
    });
}

void EffectLodGroupMirv::Resume() {
    if (!m_Alive)
        return;
    // Lifts the pause alone. An effect that was stopped keeps m_Stopped, so a level loaded after
    // this is stopped again.
    m_Paused = false;
    ForEachLevel([&](LevelParts& level) {
        EffectUtil::Play(level.m_Particles, level.m_Animators, false, m_Param.speed);
        for (const Ref<EffectDelay>& delay : level.m_EffectDelay)
            if (delay)
                delay->Resume();
    });
}

void EffectLodGroupMirv::SetSpeed(float speed) {
    if (speed == m_Param.speed)
        return;
    // Stored before the m_Alive check, and read again by levels that load later as well as by Play
    // and Resume.
    m_Param.speed = speed;
    if (!m_Alive)
        return;
    ForEachLevel([&](LevelParts& level) {
        EffectUtil::SetSpeed(level.m_Particles, level.m_Animators, speed);
        for (const Ref<EffectDelay>& delay : level.m_EffectDelay)
            if (delay)
                delay->SetSpeed(speed);
    });
}

void EffectLodGroupMirv::SetParticleScaleMode(ParticleScalingMode mode) {
    ForEachLevel([&](LevelParts& level) { EffectUtil::SetParticleScaleMode(level.m_Particles, mode); });
}

}  // namespace velk::Quarv
