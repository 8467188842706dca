#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "render/quality/lod/i_actor_lod_group.h"
#include "runtime/scene/ref.h"

namespace velk::Quarv {

class ActorLODGroup;
class ActorLODMgrMirvBase;
class ActorLODSubMgr;
struct ActorLODProtoBase;

/// The level-of-detail controller of one actor: owns the actor's group object and reports, through the refresh
/// callback, the model to show when the level changes. Controllers are kept for reuse by their manager. Main thread
/// only.
class ActorLODCtrlBase : public std::enable_shared_from_this<ActorLODCtrlBase> {
public:
    /// Bits of `flag`; the others are the caller's.
    struct Flag {
        static constexpr std::uint32_t IgnoreDistance = 0x4000;
        static constexpr std::uint32_t IsPlayer = 0x8000;
        static constexpr std::uint32_t IsNPC = 0x10000;
        static constexpr std::uint32_t IsMonster = 0x20000;
        static constexpr std::uint32_t Important = 0x100000;
    };

    /// (suffix, asset name) of the level to show.
    using DoActLodObjRefresh = std::function<void(const std::string& suffix, const std::string& assetName)>;

    struct Param {
        int priority = 15;
        std::shared_ptr<ActorLODProtoBase> proto;
        DoActLodObjRefresh cbOnLoadObj;
        IActorLODGroup::Param actLGParam;
    };

    virtual ~ActorLODCtrlBase();

    virtual bool Init(ActorLODSubMgr* subMgr, std::uint32_t guid, const Param& param);
    void Destory();

    std::uint32_t GetGuid() const { return m_Guid; }
    const std::shared_ptr<ActorLODProtoBase>& GetProto() const { return m_Proto; }
    bool IsPlayer() const { return (m_Flag & Flag::IsPlayer) != 0; }
    int CurLod() const;
    std::string CurLodSuffix() const;
    std::string CurLodAssetName() const;
    const Ref<ActorLODGroup>& Group() const { return m_LODGroup; }

    void OnLODRefresh(int curLod, int lastLod);
    void OnQualitySettingUpdate();
    static int FlagToQualityType(std::uint32_t) { return 0; }
    /// The part asset that matches the current level, finest known first; "" when none is known.
    std::string GetPartAssetName(const std::string& partName) const;

    /// Makes the group object unless it exists.
    void CheckAndCreateGroup();

protected:
    explicit ActorLODCtrlBase(ActorLODMgrMirvBase* mgr) : m_Mgr(mgr) {}

    virtual Ref<ActorLODGroup> CreateActorLODGroup() = 0;

    ActorLODMgrMirvBase* m_Mgr;
    ActorLODSubMgr* m_SubMgr = nullptr;
    std::shared_ptr<ActorLODProtoBase> m_Proto;
    std::uint32_t m_Guid = 0;
    std::uint32_t m_Flag = 0;
    int m_Priority = 15;
    Ref<ActorLODGroup> m_LODGroup;
    DoActLodObjRefresh mOnLodObjRefresh;
    /// What `OnLODRefresh` hands its callback: the controller outlives the call, its caller holding it.
    std::string m_RefreshName;
};

/// The game's controller: its group is a scene object "ActorLOD Inst".
class ActorLODCtrlMirv final : public ActorLODCtrlBase {
public:
    explicit ActorLODCtrlMirv(ActorLODMgrMirvBase* mgr) : ActorLODCtrlBase(mgr) {}

protected:
    Ref<ActorLODGroup> CreateActorLODGroup() override;
};

}  // namespace velk::Quarv
