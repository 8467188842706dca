/*
 * Creates, reuses and retires actor controllers, and feeds them the minimum level and distance
 * bias of the quality budget. A creation request finds the prototype of its base path, and
 * sub-manager 0 fills in the parameters and initialises a controller from the free list or a new
 * one. The live map then holds it by guid, and its prototype's count goes up. Destruction runs the
 * same path backwards: the controller's `Destory` lowers the count through `OnReleaseActor`, then
 * the controller joins the free list. `Update` pushes changed quality settings to the live actors
 * before it clears the dirty marks.
 */
#include "render/quality/lod/actor_lod_mgr_mirv_base.h"

#include "base/text/format.h"
#include "render/quality/lod/actor_lod_group.h"
#include "runtime/system/log.h"

namespace velk::Quarv {

ActorLODSubMgr::ActorLODSubMgr(ActorLODMgrMirvBase* mgr) : m_Mgr(mgr) {
    // Called here and not in the base constructor, where virtual calls would not yet reach this
    // class's limits and defaults.
    InitQualitySetting();
}

float ActorLODSubMgr::_OverheadAcc() const {
    return m_Mgr->OverheadAcc();
}

std::shared_ptr<ActorLODCtrlBase> ActorLODSubMgr::CheckAndCreateActor(const CreateAcorLODParam& createParam,
                                                                      const std::shared_ptr<ActorLODProtoBase>& proto) {
    ActorLODCtrlBase::Param param;
    param.priority = ActorLODMgrMirvBase::DefaultPriority;
    param.proto = proto;
    param.cbOnLoadObj = createParam.cbLodObjRefresh;
    param.actLGParam.pathBase = createParam.pathBase;
    param.actLGParam.flag = createParam.flag;
    param.actLGParam.lodDistance = proto->lodDistance;
    param.actLGParam.lodCount = proto->lodCount;
    param.actLGParam.transform = createParam.transform;
    // Distance is taken out of play by replacing the prototype's switch distances with 1000000 at
    // each level.
    if ((createParam.flag & (ActorLODCtrlBase::Flag::IgnoreDistance | ActorLODCtrlBase::Flag::Important)) != 0)
        param.actLGParam.lodDistance = ActorLODMgrMirvBase::DefaultLodNoDistance;
    // An important actor skips the priority calculation: it takes the quality setting's level as
    // its minimum and a bias of 10, the top of the bias range.
    if ((createParam.flag & ActorLODCtrlBase::Flag::Important) != 0) {
        param.actLGParam.minLod = m_QualitySetting.lod;
        param.actLGParam.lodBias = 10;
    } else {
        CalculateLodParams(proto->lodCount, proto->lodOverhead, ActorLODMgrMirvBase::DefaultPriority,
                           param.actLGParam.minLod, param.actLGParam.lodBias);
    }
    const std::shared_ptr<ActorLODCtrlBase> ctrl = m_Mgr->AllocActorCtrl();
    // A reused controller also gets a new guid, so a handle kept from its earlier actor no longer
    // finds anything in the live map. The counter is raised before use, which makes the first guid
    // 2 and leaves 0 to the empty handle.
    ctrl->Init(this, m_Mgr->GetNextGuid(), param);
    return ctrl;
}

void ActorLODSubMgr::UpdateLodParams(std::uint32_t flag, int priority, const ActorLODProtoBase& proto, int& minLod,
                                     float& lodBias) const {
    // A player's figures come straight from the quality setting; for others, priority and
    // per-level cost decide.
    if ((flag & ActorLODCtrlBase::Flag::IsPlayer) != 0) {
        minLod = m_QualitySetting.lod;
        lodBias = 10;
        return;
    }
    CalculateLodParams(proto.lodCount, proto.lodOverhead, priority, minLod, lodBias);
}

ActorLODMgrMirvBase::ActorLODMgrMirvBase() {
    // Both sub-managers exist from the start, which is why `CreateActorLODInst` can use number 0
    // without a null test.
    for (auto& sub : m_SubMgrs)
        sub = std::make_unique<SubMgr>(this);
}

ActorLODMgrMirvBase::~ActorLODMgrMirvBase() = default;

void ActorLODMgrMirv::CreateInstance() {
    // Uses `new` because the constructor is private and `std::make_unique` could not call it.
    if (!s_Instance)
        s_Instance.reset(new ActorLODMgrMirv());
}

std::shared_ptr<ActorLODCtrlBase> ActorLODMgrMirv::CreateActorLODCtrl() {
    auto ctrl = std::make_shared<ActorLODCtrlMirv>(this);
    // Made at once, as a second step: the group needs the controller's shared handle.
    ctrl->CheckAndCreateGroup();
    return ctrl;
}

ActorLODHandler ActorLODMgrMirvBase::CreateActorLODH(const CreateAcorLODParam& param, std::string& curLodSuffix,
                                                     std::string& curLodAssetName) {
    // Cleared first, so that the caller does not keep names from an earlier actor when no
    // controller results.
    curLodSuffix.clear();
    curLodAssetName.clear();
    const std::shared_ptr<ActorLODCtrlBase> ctrl = CreateActorLODInst(param);
    if (!ctrl)
        return ActorLODHandler::Empty();
    curLodSuffix = ctrl->CurLodSuffix();
    curLodAssetName = ctrl->CurLodAssetName();
    return {ctrl->GetGuid(), ctrl};
}

std::shared_ptr<ActorLODCtrlBase> ActorLODMgrMirvBase::CreateActorLODInst(const CreateAcorLODParam& param) {
    const std::shared_ptr<ActorLODProtoBase> proto = FindProto(param.pathBase);
    std::shared_ptr<ActorLODCtrlBase> ctrl = GetSubMgr(0)->CheckAndCreateActor(param, proto);
    if (!ctrl)
        return {};
    // Listed only after `Init`, which assigns the guid used as the key.
    m_Actors[ctrl->GetGuid()] = ctrl;
    IncreaseRefCount(proto);
    return ctrl;
}

void ActorLODMgrMirvBase::DestoryActor(std::uint32_t guid) {
    const auto found = m_Actors.find(guid);
    if (found == m_Actors.end())
        return;
    // A copy of the handle, not a reference into the map: `FreeActorCtrl` erases that entry and
    // still needs the controller afterwards.
    const std::shared_ptr<ActorLODCtrlBase> ctrl = found->second;
    ctrl->Destory();
    FreeActorCtrl(ctrl);
}

void ActorLODMgrMirvBase::Release() {
    // The live map is emptied before the loop, so a `DestoryActor` call made during it finds no
    // entry and cannot put a controller on the free list twice.
    const auto actors = std::exchange(m_Actors, {});
    for (const auto& [guid, ctrl] : actors) {
        ctrl->Destory();
        m_ActosFree.push_back(ctrl);
    }
}

void ActorLODMgrMirvBase::SetQualityLodSettings(int type, int minLod, int lod0Priority, float lodBias) {
    if (SubMgr* sub = GetSubMgr(type))
        sub->SetLodSetting(minLod, lod0Priority, lodBias);
}

void ActorLODMgrMirvBase::SetQualityLimitCount(int type, int limit) {
    if (SubMgr* sub = GetSubMgr(type))
        sub->SetLimitCount(limit);
}

void ActorLODMgrMirvBase::Update() {
    for (const auto& sub : m_SubMgrs) {
        if (!sub->QualitySettingDirty())
            continue;
        // Over a copy: a controller's refresh may destroy actors.
        const auto actors = m_Actors;
        for (const auto& [guid, ctrl] : actors)
            ctrl->OnQualitySettingUpdate();
        // One pass reaches all live actors, whichever sub-manager was dirty, so a second dirty one
        // needs no further pass.
        break;
    }
    // The dirty marks are cleared last, since the loop above depends on them.
    for (const auto& sub : m_SubMgrs)
        sub->Update();
}

ActorLODMgrMirvBase::SubMgr* ActorLODMgrMirvBase::GetSubMgr(int type) const {
    return type >= 0 && type < static_cast<int>(m_SubMgrs.size()) ? m_SubMgrs[static_cast<std::size_t>(type)].get()
                                                                  : nullptr;
}

std::shared_ptr<ActorLODProtoBase> ActorLODMgrMirvBase::FindProto(const std::string& name) {
    // The lookup inserts an empty entry for a new name, which is filled at once. Entries are not
    // removed later, so the raw prototype pointers that key the reference counts stay valid.
    std::shared_ptr<ActorLODProtoBase>& proto = m_Protos[name];
    if (!proto)
        proto = std::make_shared<ActorLODProtoBase>(
            ActorLODProtoBase{name, DefaultLodCount, DefaultLodDistance, Vector4{0, 0, 0, 0}});
    return proto;
}

std::shared_ptr<ActorLODCtrlBase> ActorLODMgrMirvBase::AllocActorCtrl() {
    if (m_ActosFree.empty())
        return CreateActorLODCtrl();
    // The controller still carries its last actor's values until `Init` overwrites them.
    std::shared_ptr<ActorLODCtrlBase> ctrl = std::move(m_ActosFree.back());
    m_ActosFree.pop_back();
    return ctrl;
}

void ActorLODMgrMirvBase::FreeActorCtrl(const std::shared_ptr<ActorLODCtrlBase>& ctrl) {
    m_Actors.erase(ctrl->GetGuid());
    m_ActosFree.push_back(ctrl);
}

void ActorLODMgrMirvBase::IncreaseRefCount(const std::shared_ptr<ActorLODProtoBase>& proto) {
    // A missing entry starts at 0, so the first actor of a model brings it to 1.
    ++m_ActorRefCount[proto.get()];
}

void ActorLODMgrMirvBase::DecreaseRefCount(const std::shared_ptr<ActorLODProtoBase>& proto) {
    if (!proto)
        return;
    const auto found = m_ActorRefCount.find(proto.get());
    if (found == m_ActorRefCount.end()) {
        Log::Error("proto not refrenced: " + proto->pathBase);
        return;
    }
    // With two actors of one model, the first release lowers the count from 2 to 1 and the second
    // removes the entry, so no entry is left at 0.
    if (found->second > 1) {
        --found->second;
        return;
    }
    if (found->second == 0)
        Log::Error(Format("Illegal reference count \"{0}\" of actorLOD.", found->second));
    m_ActorRefCount.erase(found);
}

void ActorLODMgrMirvBase::OnReleaseActor(const ActorLODCtrlBase& ctrl) {
    DecreaseRefCount(ctrl.GetProto());
}

}  // namespace velk::Quarv
