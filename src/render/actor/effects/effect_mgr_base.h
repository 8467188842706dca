#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/containers/ordered_map.h"
#include "render/actor/effect_handle.h"
#include "render/actor/effects/create_effect_param.h"
#include "render/actor/effects/effect_ctrl_base.h"
#include "render/actor/effects/effect_live_map.h"
#include "render/actor/effects/effect_proto_base.h"
#include "render/actor/effects/effect_sub_mgr.h"

namespace velk::Quarv {

class EffectMgrBase;

/// Walks the live controllers that are alive, in the order of admission. Adding or ending effects meanwhile is
/// safe: an effect added later is reached, one ended is skipped.
class EffectEnumerator {
public:
    explicit EffectEnumerator(const EffectMgrBase* mgr) : m_Mgr(mgr) {}

    bool MoveNext();
    EffectCtrlBase* Current() const { return m_Current; }
    /// Not supported: logs "Not Implement".
    void Reset();
    operator EffectCtrlBase*() const { return m_Current; }

private:
    const EffectMgrBase* m_Mgr;
    std::uint32_t m_Guid = 0;
    EffectCtrlBase* m_Current = nullptr;
};

/// Owns every particle-effect instance. Callers ask for an instance of a template path, get an `EffectHandle`, and
/// stop it by guid; the manager keeps a prototype per path, the live controllers by guid, a free list of
/// controllers to reuse (last in, first out), the instance counts of limited prototypes and three quality groups
/// that admit effects and pick their starting level. The game's manager derives from it and makes the controllers.
/// Main thread only.
class EffectMgrBase {
public:
    using SubMgr = EffectSubMgr;
    using QualityType = Quarv::QualityType;
    using CreateEffectParam = Quarv::CreateEffectParam;
    using DOnEffectObjLoadFinish = EffectCtrlBase::DOnEffectObjLoadFinish;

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
    static constexpr std::array<float, 4> DefaultLodDistance{20, 40, 80, 80};
    static constexpr std::array<float, 4> DefaultLodNoDistance{1000000, 1000000, 1000000, 1000000};
    static constexpr std::array<float, 4> DefaultLodOverhead{10, 7, 5, 3.5f};

    EffectMgrBase(const EffectMgrBase&) = delete;
    EffectMgrBase& operator=(const EffectMgrBase&) = delete;
    virtual ~EffectMgrBase();

    /// The one manager; null until the game creates its own.
    static EffectMgrBase* Instance() { return s_Instance; }

    /// The prototype of `path`, made on first use; null for an empty path.
    virtual std::shared_ptr<EffectProtoBase> FindProto(std::string_view path);
    virtual std::shared_ptr<EffectCtrlBase> CreateEffectCtrl() = 0;
    /// A started controller, or null when refused (nothing is logged).
    virtual std::shared_ptr<EffectCtrlBase> CreateEffectInst(const CreateEffectParam& param);

    /// The empty handle when refused.
    EffectHandle CreateEffectInstH(const CreateEffectParam& param);
    /// False for a guid that is not in the live map. `immediately` destroys the effect, otherwise it only stops
    /// emitting; a controller that is no longer alive afterwards is freed for reuse at once.
    bool StopEffect(std::uint32_t guid, bool immediately);
    /// Null for an unknown guid, and with `checkAlive` for a dead one.
    std::shared_ptr<EffectCtrlBase> GetEffect(std::uint32_t guid, bool checkAlive) const;
    EffectEnumerator GetEffectEnumerator() const { return EffectEnumerator(this); }

    /// The frame's step: applies changed quality, updates every controller and frees the dead ones. An exception
    /// of a controller leaves it; the rest are handled on a later frame.
    void Update();
    /// Destroys every instance at once and frees its controller; prototypes are kept.
    void Release();

    /// Out-of-range types do nothing.
    void SetQualityLodSettings(QualityType type, int minLod, int lod0Priority, float lodBias);
    void SetQualityLimitCount(QualityType type, int limit);
    /// Null outside the three groups.
    EffectSubMgr* GetSubMgr(QualityType type) const;
    EffectSubMgr* GetSubMgr(std::uint32_t flag) const;

    std::uint32_t GetNextGuid() { return ++m_IdCounter; }
    /// The last freed controller, or a new one.
    std::shared_ptr<EffectCtrlBase> AllocEffectCtrl();
    /// Takes the controller out of the live map and puts it on the free list; nothing when it is not live.
    void FreeEffectCtrl(const std::shared_ptr<EffectCtrlBase>& effect);

    void IncreaseRefCount(const std::shared_ptr<EffectProtoBase>& proto);
    void DecreaseRefCount(const std::shared_ptr<EffectProtoBase>& proto);
    void OnReleaseEffect(const EffectCtrlBase& effect) { DecreaseRefCount(effect.GetProto()); }
    /// Only the `Self` and `Others` groups add to the sum; all three read it.
    void OnAddOverhead(const EffectSubMgr* group, float overhead);
    /// False when the minimum level leaves no level to show.
    virtual bool CheckNeedCreateLodGroup(const IEffectLodGroup::Param& param) const;

    /// The overhead that the live `Self` and `Others` effects have booked since the frame began.
    float OverheadAcc() const { return m_OverheadAcc; }
    /// Live instances of a limited prototype.
    int RefCount(const EffectProtoBase& proto) const;

protected:
    /// Becomes `Instance` when there is none yet.
    EffectMgrBase();

private:
    friend class EffectEnumerator;

    void Free(std::uint32_t guid, const EffectCtrlBase* effect);

    static inline EffectMgrBase* s_Instance = nullptr;

    std::uint32_t m_IdCounter = 1;
    float m_OverheadAcc = 0;
    std::array<std::unique_ptr<EffectSubMgr>, static_cast<std::size_t>(QualityType::Count)> m_SubMgrs;
    OrderedMap<std::string, std::shared_ptr<EffectProtoBase>> m_Protos;
    EffectLiveMap m_Effects;
    /// Keyed by identity and never walked.
    std::unordered_map<const EffectProtoBase*, int> m_EffRefCount;
    std::vector<std::shared_ptr<EffectCtrlBase>> m_EffectsFree;
    std::vector<std::pair<std::uint32_t, EffectCtrlBase*>> m_RemoveList;
};

}  // namespace velk::Quarv
