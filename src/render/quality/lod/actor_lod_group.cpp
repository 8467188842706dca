/*
 * Builds the level list of one actor from its base asset path and keeps the distances, limits and
 * position behind the choice of level up to date. `InitManager` must come before `Init`, because
 * it makes the core that `InitLODS` enables. On each update the core moves the group object to the
 * entity, then checks the level; a change goes to the controller, which looks up the new level's
 * name here. `Destory` disables the core and parks the object, so a later `Init` can use it again.
 */
#include "render/quality/lod/actor_lod_group.h"

#include "app/support/d.h"
#include "base/reflection/describe.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/i_entity.h"
#include "render/quality/lod/actor_lod_ctrl_base.h"
#include "render/quality/lod/streaming_lod_manager.h"
#include "render/quality/lod/streaming_lod_mgr.h"
#include "runtime/scene/scene_object.h"

namespace velk::Quarv {

VELK_REGISTER_TYPE(ActorLODGroup, "Quarv.ActorLODGroup");

void ActorLODGroup::Describe(TypeBuilder<ActorLODGroup>& type) {
    type.Base<DynamicLODGroup>();
}

void ActorLODGroup::SLodGroupActor::UpdateLod() {
    if (!IsEnable())
        return;
    // The object must move first: the next step takes the core's position from it, and the level
    // check relies on that position.
    m_ActorGroup->FollowEntity();
    UpdatePositionByGroupObj();
    CheckAndUpdateLodImpl();
}

void ActorLODGroup::SLodGroupActor::OnCurLodChanged(int lastLod) {
    // The controller holds the group, so the group holds it only weakly to avoid a cycle. Once the
    // controller is gone, the change is dropped.
    if (const std::shared_ptr<ActorLODCtrlBase> ctrl = m_ActorGroup->m_ActorCtrl.lock())
        ctrl->OnLODRefresh(CurLod(), lastLod);
}

void ActorLODGroup::InitManager(StreamingLODMgr* mgr, const std::shared_ptr<ActorLODCtrlBase>& ctrl) {
    // The types must be declared and the frame driven before the first actor group is enabled.
    StreamingLODMgr::Instance()->CheckAndInit();
    m_Mgr = mgr;
    m_ActorCtrl = ctrl;
    m_Lod = std::make_unique<SLodGroupActor>(this);
}

void ActorLODGroup::FollowEntity() {
    if (const std::shared_ptr<ZoEngine::IEntity> entity = m_Param.transform.entity.lock()) {
        const Ref<Transform>& transform = GetTransform();
        transform->SetPosition(entity->Position());
        transform->SetRotation(entity->Rotation());
        transform->SetLocalScale(entity->Scale());
    }
}

bool ActorLODGroup::Init(const Param& param) {
    m_Param = param;
    const Ref<Transform>& transform = GetTransform();
    // Children still here belong to the previous use of this object. The loop runs over a copy of
    // the list because destroying a child changes the original.
    for (const Ref<Transform>& child : std::vector<Ref<Transform>>(transform->Children())) {
        D::error("Unreleased ActorLOD ：" + child->Name());
        DestroyNow(child->GetSceneObject());
    }
    GetSceneObject()->SetActive(true);
    FollowEntity();
    InitLODS();
    return true;
}

void ActorLODGroup::Destory() {
    if (m_Lod)
        m_Lod->OnDisable();
    GetSceneObject()->SetActive(false);
    // The object leaves its current parent, so that it does not share that parent's fate while it
    // waits for reuse. Without a manager it stays where it is.
    if (StreamingLODManager* manager = StreamingLODManager::instance())
        GetTransform()->SetParent(manager->GetTransform(), false);
}

void ActorLODGroup::UpdateLodParams(int minLod, float lodBias) {
    m_Param.minLod = minLod;
    m_Param.lodBias = lodBias;
    UpdateLodParamsInfo();
}

const std::string& ActorLODGroup::AssetNameOf(int lod) const {
    // Gives the returned reference something lasting to point to when the level is out of range,
    // such as -1 or, with three levels, 3.
    static const std::string none;
    if (lod < 0 || lod >= std::min(m_Param.lodCount, static_cast<int>(steamingLods.size())))
        return none;
    return steamingLods[static_cast<std::size_t>(lod)].path;
}

std::string ActorLODGroup::GetAssetSuffix(int lod) const {
    if (lod < 0 || lod >= std::min(m_Param.lodCount, static_cast<int>(steamingLods.size())))
        return "";
    // Level 2 gives "_lod02". Level 0 gives "_lod00", although its path is the plain base path, so
    // a name for level 0 cannot be built from its suffix.
    return ASSET_SUFFIX + std::to_string(lod);
}

void ActorLODGroup::InitLODS() {
    const int count = std::clamp(m_Param.lodCount, 0, LodGroupBase::MaxLodLevelSupport);
    constexpr std::string_view ending = ".prefab";
    const std::string& path = m_Param.pathBase;
    const std::string base = path.ends_with(ending) ? path.substr(0, path.size() - ending.size()) : path;
    const float distances[4] = {m_Param.lodDistance.x, m_Param.lodDistance.y, m_Param.lodDistance.z,
                                m_Param.lodDistance.w};
    steamingLods.assign(static_cast<std::size_t>(count), {});
    for (int i = 0; i < count; ++i) {
        StreamingLOD& level = steamingLods[static_cast<std::size_t>(i)];
        level.fadeDistance = distances[i];
        if (i == 0) {
            level.path = path;
            continue;
        }
        // A level without an asset takes over the path of the level before it. With three levels
        // of "hero.prefab" and only "hero_lod01.prefab" present, levels 1 and 2 both name
        // "hero_lod01.prefab".
        const std::string candidate = base + ASSET_SUFFIX + std::to_string(i) + std::string(ending);
        level.path = ZoEngine::ZoERoot::ResMgr().HasAsset(candidate)
                         ? candidate
                         : steamingLods[static_cast<std::size_t>(i - 1)].path;
    }
    InitLodImpl();
    // Bias and limits go in before the core is enabled, replacing the raw distances set in the
    // loop.
    UpdateLodParamsInfo();
    m_Lod->OnEnable();
}

void ActorLODGroup::UpdateLodParamsInfo() {
    const float distances[4] = {m_Param.lodDistance.x, m_Param.lodDistance.y, m_Param.lodDistance.z,
                                m_Param.lodDistance.w};
    // Computed from the unscaled distances in `m_Param`, so repeated updates do not multiply the
    // bias. With distances 10, 20, 40, a minimum level of 1 and a bias of 1.5, the results are 0,
    // 30 and 60.
    for (std::size_t i = 0; i < steamingLods.size() && i < 4; ++i)
        steamingLods[i].fadeDistance = static_cast<int>(i) >= m_Param.minLod ? distances[i] * m_Param.lodBias : 0.0f;
    UpdateLodFadeDistancesImpl();
    const bool fixed =
        (m_Param.flag & (ActorLODCtrlBase::Flag::IgnoreDistance | ActorLODCtrlBase::Flag::Important)) != 0;
    // Equal lower and upper limits pin the actor to its minimum level, whatever its distance.
    if (m_Lod)
        m_Lod->SetLodLimit(m_Param.minLod, fixed ? m_Param.minLod : LodGroupBase::MaxLodLevelSupport);
}

}  // namespace velk::Quarv
