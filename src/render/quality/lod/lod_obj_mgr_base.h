#pragma once

#include "base/math/vector.h"

namespace velk::Quarv {

/// Turns a quality setting and the overhead of the live objects into the minimum level and distance bias of one
/// object. A derived manager supplies the constants. C++ cannot reach a derived class's overrides from the base
/// constructor, so the derived constructor must call `InitQualitySetting()` once its constants are ready; until then
/// the setting is all zero. Main thread only.
class LodObjMgrBase {
public:
    struct QualitySetting {
        int lod = 0;       ///< minimum level from quality
        int priority = 0;  ///< quality pressure
        float lodBias = 0;
        int limit = 0;          ///< object count limit
        bool dirty = false;     ///< set on every change; the owner clears it after applying
        int updateCounter = 0;  ///< number of changes
    };

    struct LodParams {
        int minLod = 0;
        float lodBias = 0;
    };

    virtual ~LodObjMgrBase() = default;

    QualitySetting Quality() const { return m_QualitySetting; }
    /// The owner clears the flag after re-applying parameters to its live objects.
    void ClearDirty() { m_QualitySetting.dirty = false; }

    /// lod 0, priority 0, the largest bias and the default limit.
    void ResetQualitySetting();
    void SetLodSetting(int lod, int priority, float lodBias);
    void SetLimitCount(int limit);

    /// The minimum level and bias of one object with `lodCount` levels, per-level overheads `lodOverhead` and its own
    /// `priority`. The minimum level may reach `lodCount` or more: the object's group then culls it.
    LodParams CalculateLodParams(int lodCount, Vector4 lodOverhead, int priority) const;
    void CalculateLodParams(int lodCount, Vector4 lodOverhead, int priority, int& minLod, float& lodBias) const;

    // The derived factors, readable for the owner and for checks.
    float OverheadToPrioBias() const { return _OverheadToPrioBias; }
    float OverheadToPriorityFinal() const { return _OverheadToPriorityFinal; }
    float PrioToOverheadInitialBias() const { return _PrioToOverheadInitialBias; }
    float PrioToOverheadInitial() const { return _PrioToOverheadInitial; }
    float OverheadRefInitial() const { return _OverheadRefInitial; }

    virtual int _MaxLOD() const = 0;
    virtual int _MaxNearLOD() const = 0;
    virtual int _MaxQualityPriority() const = 0;
    virtual float _MinLodBias() const = 0;
    virtual float _MaxLodBias() const = 0;
    virtual int _DefaultPriority() const = 0;
    virtual int _PriorityToMinLod() const = 0;
    virtual float _PriorityToLodBias() const = 0;
    virtual Vector4 _DefaultLodOverhead() const = 0;
    virtual int _MaxLimit() const = 0;
    virtual int _DefaultLimit() const = 0;
    virtual float _DefaultLimitBase() const = 0;
    virtual float _PriorityToOverheadInitial() const = 0;
    virtual float _OverheadToPriority() const = 0;
    /// The overhead that the owner's live objects add up to now.
    virtual float _OverheadAcc() const = 0;

protected:
    LodObjMgrBase() = default;
    /// The constructor's step: counter 0, reset, then not dirty. Call it from the derived constructor.
    void InitQualitySetting();
    void OnUpdateQualitySetting();

    QualitySetting m_QualitySetting;
    float _OverheadToPrioBias = 0;
    float _OverheadToPriorityFinal = 0;
    float _PrioToOverheadInitialBias = 0;
    float _PrioToOverheadInitial = 0;
    float _OverheadRefInitial = 0;
};

}  // namespace velk::Quarv
