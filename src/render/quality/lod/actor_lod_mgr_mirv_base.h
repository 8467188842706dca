#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "render/quality/lod/actor_lod_ctrl_base.h"
#include "render/quality/lod/lod_obj_mgr_base.h"

namespace velk::Quarv {

/// One base model: its level count, switch distances and per-level cost, shared by every actor of that model.
struct ActorLODProtoBase {
    std::string pathBase;  ///< the level-0 asset, ending in ".prefab"
    int lodCount = 0;
    Vector4 lodDistance;
    Vector4 lodOverhead;
};

/// What the creator of an actor keeps: the guid and the controller, which is reused once the actor is gone.
struct ActorLODHandler {
    std::uint32_t guid = 0;
    std::shared_ptr<ActorLODCtrlBase> ctrlBase;

    static ActorLODHandler Empty() { return {}; }
};

class ActorLODMgrMirvBase;

/// The budget of one quality type of actors.
class ActorLODSubMgr final : public LodObjMgrBase {
public:
    explicit ActorLODSubMgr(ActorLODMgrMirvBase* mgr);

    bool QualitySettingDirty() const { return m_QualitySetting.dirty; }
    std::shared_ptr<ActorLODCtrlBase> CheckAndCreateActor(const struct CreateAcorLODParam& createParam,
                                                          const std::shared_ptr<ActorLODProtoBase>& proto);
    void UpdateLodParams(std::uint32_t flag, int priority, const ActorLODProtoBase& proto, int& minLod,
                         float& lodBias) const;
    void Update() { ClearDirty(); }
    int CalculateActorLimit(int limit) const { return limit; }

    int _MaxLOD() const override { return 4; }
    int _MaxNearLOD() const override { return 3; }
    int _MaxQualityPriority() const override { return 40; }
    float _MinLodBias() const override { return 0.5f; }
    float _MaxLodBias() const override { return 10.0f; }
    int _DefaultPriority() const override { return 15; }
    int _PriorityToMinLod() const override { return 10; }
    float _PriorityToLodBias() const override { return 15.0f; }
    Vector4 _DefaultLodOverhead() const override { return {10, 7, 5, 3.5f}; }
    int _MaxLimit() const override { return 500; }
    int _DefaultLimit() const override { return 50; }
    float _DefaultLimitBase() const override { return 12.5f; }
    float _PriorityToOverheadInitial() const override { return 3.0f; }
    float _OverheadToPriority() const override { return 0.25f; }
    float _OverheadAcc() const override;

private:
    ActorLODMgrMirvBase* m_Mgr;
};

/// What the creator of an actor passes.
struct CreateAcorLODParam {
    std::string pathBase;
    std::uint32_t flag = 0;
    ActorLODCtrlBase::DoActLodObjRefresh cbLodObjRefresh;
    IActorLODGroup::LodActorTransformParam transform;
};

/// Gives every actor drawn with level models a controller, picks its level by distance and by the quality budget,
/// and shares one prototype per base model. Made once by `ActorLODMgrMirv::CreateInstance` and kept for the run; the
/// streaming manager updates it each frame. Main thread only.
class ActorLODMgrMirvBase {
public:
    enum class QualityType { Player = 0, NPC = 1, Count = 2 };
    using SubMgr = ActorLODSubMgr;

    static constexpr int MaxLOD = 4;
    static constexpr float MinLodBias = 0.5f;
    static constexpr float MaxLodBias = 10.0f;
    static constexpr int PriorityStep = 5;
    static constexpr int PriorityUltraHigh = 20;
    static constexpr int PriorityHigh = 15;
    static constexpr int PriorityMid = 10;
    static constexpr int PriorityLow = 5;
    static constexpr int PriorityUltraLow = 0;
    static constexpr int DefaultPriority = 15;
    static constexpr int MinPriority = 0;
    static constexpr int MaxPriority = 20;
    static constexpr int MaxQualityPriority = 40;
    static constexpr float DefaultOverhead = 10.0f;
    static constexpr int DefaultLimit = 50;
    static constexpr int MaxLimit = 500;
    static constexpr int DefaultLodCount = 3;
    static constexpr Vector4 DefaultLodDistance{10, 20, 40, 100};
    static constexpr Vector4 DefaultLodNoDistance{1000000, 1000000, 1000000, 1000000};
    static constexpr Vector4 DefaultLodOverhead{10, 7, 5, 3.5f};

    virtual ~ActorLODMgrMirvBase();
    ActorLODMgrMirvBase(const ActorLODMgrMirvBase&) = delete;
    ActorLODMgrMirvBase& operator=(const ActorLODMgrMirvBase&) = delete;

    /// None until it is created.
    static ActorLODMgrMirvBase* Instance() { return s_Instance.get(); }

    /// Empty when no controller results; the outputs name the first level's model.
    ActorLODHandler CreateActorLODH(const CreateAcorLODParam& param, std::string& curLodSuffix,
                                    std::string& curLodAssetName);
    std::shared_ptr<ActorLODCtrlBase> CreateActorLODInst(const CreateAcorLODParam& param);
    /// Unknown guids are ignored.
    void DestoryActor(std::uint32_t guid);
    void Release();
    void SetQualityLodSettings(int type, int minLod, int lod0Priority, float lodBias);
    void SetQualityLimitCount(int type, int limit);
    void Update();

    /// None for a type outside 0..1.
    SubMgr* GetSubMgr(int type) const;
    /// Every actor uses the player budget.
    SubMgr* GetSubMgrOfFlag(std::uint32_t) const { return GetSubMgr(0); }
    std::shared_ptr<ActorLODProtoBase> FindProto(const std::string& name);
    std::uint32_t GetNextGuid() { return ++m_IdCounter; }
    std::shared_ptr<ActorLODCtrlBase> AllocActorCtrl();
    void FreeActorCtrl(const std::shared_ptr<ActorLODCtrlBase>& ctrl);
    void IncreaseRefCount(const std::shared_ptr<ActorLODProtoBase>& proto);
    void DecreaseRefCount(const std::shared_ptr<ActorLODProtoBase>& proto);
    void OnReleaseActor(const ActorLODCtrlBase& ctrl);

    float OverheadAcc() const { return m_OverheadAcc; }
    int LiveActorCount() const { return static_cast<int>(m_Actors.size()); }
    int FreeActorCount() const { return static_cast<int>(m_ActosFree.size()); }
    /// Live controllers per prototype; none once the last is gone.
    const std::map<const ActorLODProtoBase*, std::uint32_t>& RefCounts() const { return m_ActorRefCount; }

protected:
    ActorLODMgrMirvBase();

    virtual std::shared_ptr<ActorLODCtrlBase> CreateActorLODCtrl() = 0;

    static inline std::unique_ptr<ActorLODMgrMirvBase> s_Instance;

private:
    std::array<std::unique_ptr<SubMgr>, 2> m_SubMgrs;
    std::uint32_t m_IdCounter = 1;
    float m_OverheadAcc = 0;
    std::map<std::string, std::shared_ptr<ActorLODProtoBase>> m_Protos;
    std::map<const ActorLODProtoBase*, std::uint32_t> m_ActorRefCount;
    std::map<std::uint32_t, std::shared_ptr<ActorLODCtrlBase>> m_Actors;
    std::vector<std::shared_ptr<ActorLODCtrlBase>> m_ActosFree;
};

/// The game's actor manager.
class ActorLODMgrMirv final : public ActorLODMgrMirvBase {
public:
    /// Makes the manager unless there is one.
    static void CreateInstance();

protected:
    std::shared_ptr<ActorLODCtrlBase> CreateActorLODCtrl() override;

private:
    ActorLODMgrMirv() = default;
};

}  // namespace velk::Quarv
