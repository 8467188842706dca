/*
 * Decides whether a requested effect may start and at which level of detail. A request is copied
 * into a parameter record, passed through the checks for its kind, and only then given a
 * controller from the manager and started. Limits and starting levels follow the group's quality
 * setting, while live counts and the overhead sum come from the manager.
 */
#include "render/actor/effects/effect_sub_mgr.h"

#include <algorithm>
#include <utility>

#include "render/actor/effects/effect_mgr_base.h"

namespace velk::Quarv {
namespace {

Vector4 ToVector(const std::array<float, 4>& values) {
    return {values[0], values[1], values[2], values[3]};
}

}  // namespace

EffectSubMgr::EffectSubMgr(EffectMgrBase* mgr) : m_Mgr(mgr) {
    InitQualitySetting();
}

Vector4 EffectSubMgr::_DefaultLodOverhead() const {
    return ToVector(EffectMgrBase::DefaultLodOverhead);
}

float EffectSubMgr::_OverheadAcc() const {
    return m_Mgr->OverheadAcc();
}

int EffectSubMgr::CalculateEffectLimit(int limit) const {
    if (limit <= 0)
        return limit;
    // Scales the limit by the quality setting and rounds to the nearest whole number: limit 5 with
    // a setting of 10 and a base of 20 gives (50 + 10) / 20 = 3. The product is taken in 64 bits
    // so that it cannot overflow.
    const long long cap =
        (static_cast<long long>(limit) * m_QualitySetting.limit + BaseEffectLimit / 2) / std::max(1, BaseEffectLimit);
    // At least 1, since a cap of 0 would refuse even the first instance.
    return static_cast<int>(std::clamp<long long>(cap, 1, 1 << 30));
}

void EffectSubMgr::AddOverhead(float overhead) {
    m_Mgr->OnAddOverhead(this, overhead);
}

bool EffectSubMgr::ImportantLodParams(IEffectLodGroup::Param& param) const {
    param.minLod = m_QualitySetting.lod;
    param.lodBias = _MaxLodBias();
    // Levels count from 0, so with 3 levels a setting of 3 becomes 2.
    if (param.minLod >= param.lodCount)
        param.minLod = param.lodCount - 1;
    return param.lodCount > 0;
}

std::shared_ptr<EffectCtrlBase> EffectSubMgr::CheckAndCreateEffect(const CreateEffectParam& param,
                                                                   const std::shared_ptr<EffectProtoBase>& proto) {
    // The scratch record keeps its text's room from one request to the next; a request made from inside a start
    // gets a record of its own.
    EffectCtrlBase::Param local;
    EffectCtrlBase::Param& start = m_ScratchBusy ? local : m_Scratch;
    const bool wasBusy = std::exchange(m_ScratchBusy, true);
    struct Done {
        EffectSubMgr& group;
        EffectCtrlBase::Param& start;
        bool wasBusy;
        // Runs on every return, refusals included. Putting back the earlier flag, rather than
        // false, keeps the scratch record reserved while an outer request is still using it.
        ~Done() {
            // What the record holds must not outlive the request: callbacks may hold their owners.
            start.proto.reset();
            start.cbLoadObjFinish = {};
            start.effParam.transform.parent = nullptr;
            group.m_ScratchBusy = wasBusy;
        }
    } done{*this, start, wasBusy};
    IEffectLodGroup::Param& lod = start.effParam;
    lod.pathBase = param.pathBase;
    lod.flag = param.flag;
    lod.layer = param.layer;
    lod.speed = param.speed;
    lod.transform = param.transform;
    lod.lodDistance = proto->lodDistance;
    lod.lodCount = proto->lodCount;
    if (proto->approximateTime < 0)
        lod.flag |= EffectCtrlBase::IsLoop;
    if (param.flag & (EffectCtrlBase::IgnoreDistance | EffectCtrlBase::Important))
        lod.lodDistance = EffectMgrBase::DefaultLodNoDistance;

    // Important requests skip both the instance cap and the manager's own check; only a prototype
    // without levels refuses them.
    if (param.flag & EffectCtrlBase::Important) {
        if (!ImportantLodParams(lod))
            return nullptr;
    } else {
        if (proto->limit > 0 && m_Mgr->RefCount(*proto) >= CalculateEffectLimit(proto->limit))
            return nullptr;
        CalculateLodParams(proto->lodCount, ToVector(proto->lodOverhead), param.priority, lod.minLod, lod.lodBias);
        if (!m_Mgr->CheckNeedCreateLodGroup(lod))
            return nullptr;
    }

    // Taken only after the last refusal, so a refused request uses up neither a controller nor a
    // guid.
    std::shared_ptr<EffectCtrlBase> effect = m_Mgr->AllocEffectCtrl();
    start.proto = proto;
    start.priority = param.priority;
    start.lifeTime = param.lifeTime;
    start.cbLoadObjFinish = param.cbLoadObjFinish;
    effect->Init(this, m_Mgr->GetNextGuid(), start);
    return effect;
}

void EffectSubMgr::UpdateLodParams(std::uint32_t flag, int priority, const EffectProtoBase& proto, int& minLod,
                                   float& lodBias) const {
    if (flag & EffectCtrlBase::Important) {
        minLod = m_QualitySetting.lod;
        lodBias = _MaxLodBias();
        return;
    }
    CalculateLodParams(proto.lodCount, ToVector(proto.lodOverhead), priority, minLod, lodBias);
}

}  // namespace velk::Quarv
