/*
 * Keeps one quality setting and derives from it, and from the live overhead, how coarse an object
 * must be. Setters clamp and store, then end in one update that marks the setting dirty, counts
 * the change and refreshes the cached factors. The per-object calculation reads those factors plus
 * the overhead of the moment, so its result can change although no setting did.
 */
#include "render/quality/lod/lod_obj_mgr_base.h"

#include <algorithm>
#include <cmath>

#include "base/math/scalar.h"

namespace velk::Quarv {
namespace {

float At(const Vector4& v, int index) {
    switch (index) {
        case 0: return v.x;
        case 1: return v.y;
        case 2: return v.z;
        default: return v.w;
    }
}

int ClampInt(int value, int lo, int hi) {
    return std::max(lo, std::min(value, hi));
}

}  // namespace

// The reset passes through the common update, so the counter ends at 1, and the flag is cleared
// last because that update sets it.
void LodObjMgrBase::InitQualitySetting() {
    m_QualitySetting.updateCounter = 0;
    ResetQualitySetting();
    m_QualitySetting.dirty = false;
}

void LodObjMgrBase::ResetQualitySetting() {
    m_QualitySetting.lod = 0;
    m_QualitySetting.priority = 0;
    m_QualitySetting.lodBias = _MaxLodBias();
    m_QualitySetting.limit = _DefaultLimit();
    OnUpdateQualitySetting();
}

void LodObjMgrBase::SetLodSetting(int lod, int priority, float lodBias) {
    m_QualitySetting.lod = ClampInt(lod, 0, _MaxLOD());
    m_QualitySetting.priority = ClampInt(priority, 0, _MaxQualityPriority());
    // Written as max-then-min so that inverted bounds stay defined.
    m_QualitySetting.lodBias = std::min(std::max(lodBias, _MinLodBias()), _MaxLodBias());
    OnUpdateQualitySetting();
}

void LodObjMgrBase::SetLimitCount(int limit) {
    m_QualitySetting.limit = ClampInt(limit, 0, _MaxLimit());
    OnUpdateQualitySetting();
}

void LodObjMgrBase::OnUpdateQualitySetting() {
    auto& q = m_QualitySetting;
    const float limit = static_cast<float>(std::max(0, q.limit));
    const float base = _DefaultLimitBase();
    const float defaultLimit = static_cast<float>(_DefaultLimit());
    q.dirty = true;
    ++q.updateCounter;
    // With base 100, default limit 100 and limit 300 this is 200 / 400 = 0.5 and the inverse bias
    // is 2, so a higher limit makes the same overhead cost less priority.
    _OverheadToPrioBias = (base + defaultLimit) / (base + limit);
    _OverheadToPriorityFinal = _OverheadToPriority() * _OverheadToPrioBias;
    _PrioToOverheadInitialBias = (base + limit) * (1 / (base + defaultLimit));
    _PrioToOverheadInitial = _PriorityToOverheadInitial() * _PrioToOverheadInitialBias;

    const float pressure = static_cast<float>(q.priority - _DefaultPriority());
    // Stays fractional so that the overhead can blend between levels: lod 1, pressure 5 and 2 per
    // level give 2.5, halfway between z and w.
    const float m = std::max(static_cast<float>(q.lod), pressure / static_cast<float>(_PriorityToMinLod()));
    const int i = std::clamp(Math::FloorToInt(m), 0, 3);
    const Vector4 overhead = _DefaultLodOverhead();
    float v = At(overhead, i);
    if (i <= 2 && m - static_cast<float>(i) > 0)
        v = Math::Lerp(v, At(overhead, i + 1), std::min(1.0f, m - static_cast<float>(i)));
    // The last term, once multiplied by `_OverheadToPriorityFinal`, is worth one
    // `_PriorityToMinLod()`, so pressure starts a full level before the other terms balance.
    _OverheadRefInitial = _PrioToOverheadInitial * pressure - v * static_cast<float>(q.limit) +
                          static_cast<float>(_PriorityToMinLod()) / _OverheadToPriorityFinal;
}

LodObjMgrBase::LodParams LodObjMgrBase::CalculateLodParams(int lodCount, Vector4 lodOverhead, int priority) const {
    const auto& q = m_QualitySetting;
    LodParams result{q.lod, q.lodBias};
    if (result.minLod >= lodCount)
        return result;
    const float a = _OverheadAcc() + At(lodOverhead, std::clamp(q.lod, 0, 3)) + _OverheadRefInitial -
                    _PrioToOverheadInitial * static_cast<float>(priority);
    long long p = static_cast<long long>(q.priority) - priority;
    if (a > 0)
        p += Math::ToInt<int>(static_cast<double>(a) * _OverheadToPriorityFinal);
    if (p <= 0)
        return result;
    const long long perLevel = _PriorityToMinLod();
    // Rounds up, so a started step costs a whole level: p 5 with 2 per level gives 3. A zero step
    // adds no level.
    const long long k = perLevel == 0 ? 0 : (p + perLevel - 1) / perLevel;
    if (k > result.minLod) {
        result.minLod = static_cast<int>(std::min<long long>(k, 1 << 30));
        // The bias shrinks only when priority raises the level: bias 1.5, factor 10 and p 5 give
        // 1.5 * 10 / 15 = 1.
        result.lodBias = q.lodBias * _PriorityToLodBias() / (_PriorityToLodBias() + static_cast<float>(p));
    }
    return result;
}

void LodObjMgrBase::CalculateLodParams(int lodCount, Vector4 lodOverhead, int priority, int& minLod,
                                       float& lodBias) const {
    const LodParams params = CalculateLodParams(lodCount, lodOverhead, priority);
    minLod = params.minLod;
    lodBias = params.lodBias;
}

}  // namespace velk::Quarv
