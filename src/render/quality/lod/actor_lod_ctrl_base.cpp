/*
 * Links one actor to its level-of-detail group and passes level changes on to the actor's owner.
 * `Init` stores the parameters, makes the group if there is none and sets it up; after that the
 * group calls `OnLODRefresh`, which hands the owner a suffix and an asset name. Quality changes
 * travel the other way, from the sub-manager's figures into the group. `Destory` ends one use, but
 * the group object stays for the next `Init`.
 */
#include "render/quality/lod/actor_lod_ctrl_base.h"

#include "engine/core/zoe_root.h"
#include "render/quality/lod/actor_lod_group.h"
#include "render/quality/lod/actor_lod_mgr_mirv_base.h"
#include "render/quality/lod/streaming_lod_mgr.h"
#include "runtime/scene/scene_object.h"

namespace velk::Quarv {
namespace {

std::string WithoutPrefabEnding(const std::string& name) {
    constexpr std::string_view ending = ".prefab";
    return name.ends_with(ending) ? name.substr(0, name.size() - ending.size()) : name;
}

}  // namespace

ActorLODCtrlBase::~ActorLODCtrlBase() = default;

void ActorLODCtrlBase::CheckAndCreateGroup() {
    if (!m_LODGroup)
        m_LODGroup = CreateActorLODGroup();
}

bool ActorLODCtrlBase::Init(ActorLODSubMgr* subMgr, std::uint32_t guid, const Param& param) {
    m_SubMgr = subMgr;
    m_Guid = guid;
    m_Proto = param.proto;
    m_Flag = param.actLGParam.flag;
    m_Priority = param.priority;
    mOnLodObjRefresh = param.cbOnLoadObj;
    // The fields above are set first, since a level change reported during the group's `Init`
    // would read the flag and the callback from them.
    CheckAndCreateGroup();
    m_LODGroup->Init(param.actLGParam);
    return true;
}

// Call it once for each `Init`: `m_Proto` stays set, so a second call would release the prototype
// again.
void ActorLODCtrlBase::Destory() {
    if (m_LODGroup)
        m_LODGroup->Destory();
    m_Mgr->OnReleaseActor(*this);
    mOnLodObjRefresh = {};
}

int ActorLODCtrlBase::CurLod() const {
    return m_LODGroup ? m_LODGroup->CurLodIndex() : -1;
}

std::string ActorLODCtrlBase::CurLodSuffix() const {
    return m_LODGroup ? m_LODGroup->GetAssetSuffix(CurLod()) : "";
}

std::string ActorLODCtrlBase::CurLodAssetName() const {
    return m_LODGroup ? m_LODGroup->GetAssetName(CurLod()) : "";
}

void ActorLODCtrlBase::OnLODRefresh(int curLod, int lastLod) {
    if (!m_LODGroup)
        return;
    const std::string& name = m_LODGroup->AssetNameOf(curLod);
    // Two levels share an asset name when the coarser one has no model of its own. The swap is
    // then skipped, except for a player, whose owner is told anyway.
    if (name == m_LODGroup->AssetNameOf(lastLod) && !IsPlayer())
        return;
    // Copies: the owner may destroy the actor, and so forget this callback and free the group's names, while it
    // runs. The name's copy keeps its room, so that a change of level allocates nothing once warm.
    m_RefreshName = name;
    if (const DoActLodObjRefresh refresh = mOnLodObjRefresh)
        refresh(m_LODGroup->GetAssetSuffix(curLod), m_RefreshName);
}

void ActorLODCtrlBase::OnQualitySettingUpdate() {
    if (!m_SubMgr || !m_Proto)
        return;
    int minLod = 0;
    float lodBias = 1;
    m_SubMgr->UpdateLodParams(m_Flag, m_Priority, *m_Proto, minLod, lodBias);
    if (m_LODGroup)
        m_LODGroup->UpdateLodParams(minLod, lodBias);
}

std::string ActorLODCtrlBase::GetPartAssetName(const std::string& partName) const {
    const int current = CurLod();
    if (!m_LODGroup || current < 0)
        return "";
    const std::string base = WithoutPrefabEnding(partName);
    // Walks from the current level towards level 0, never to a coarser one. For "arm.prefab" at
    // level 2 it tries "arm_lod02.prefab", "arm_lod01.prefab", then "arm.prefab" itself.
    for (int lod = current; lod >= 0; --lod) {
        const std::string candidate = lod == 0 ? partName : base + m_LODGroup->GetAssetSuffix(lod) + ".prefab";
        if (ZoEngine::ZoERoot::ResMgr().HasAsset(candidate))
            return candidate;
    }
    return "";
}

Ref<ActorLODGroup> ActorLODCtrlMirv::CreateActorLODGroup() {
    const auto group = SceneObject::Create("ActorLOD Inst")->AddComponent<ActorLODGroup>();
    group->InitManager(StreamingLODMgr::Instance(), shared_from_this());
    return group;
}

}  // namespace velk::Quarv
