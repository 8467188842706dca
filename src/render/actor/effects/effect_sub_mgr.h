#pragma once

#include <cstdint>
#include <memory>

#include "render/actor/effects/effect_ctrl_base.h"
#include "render/quality/lod/lod_obj_mgr_base.h"

namespace velk::Quarv {

class EffectMgrBase;
class EffectProtoBase;
struct CreateEffectParam;

/// The effect manager's quality groups.
enum class QualityType { Self = 0, Scene = 1, Others = 2, Count = 3 };

/// One quality group of the effect manager: it admits or refuses new effects, and picks their starting level, from
/// its quality setting and the overhead that the live `Self` and `Others` effects add up to.
class EffectSubMgr final : public LodObjMgrBase {
public:
    /// The prototype limit that gives the group's limit as its cap.
    int BaseEffectLimit = 20;

    explicit EffectSubMgr(EffectMgrBase* mgr);

    /// A started controller, or null when refused.
    std::shared_ptr<EffectCtrlBase> CheckAndCreateEffect(const CreateEffectParam& param,
                                                         const std::shared_ptr<EffectProtoBase>& proto);
    /// The cap on live instances of a prototype with `limit`; a `limit` of 0 or less is returned as it is.
    int CalculateEffectLimit(int limit) const;
    /// Books `overhead` with the manager.
    void AddOverhead(float overhead);
    /// The minimum level and bias of an effect with `flag` and `priority` under the present quality.
    void UpdateLodParams(std::uint32_t flag, int priority, const EffectProtoBase& proto, int& minLod,
                         float& lodBias) const;
    /// Clears the dirty mark.
    void Update() { ClearDirty(); }
    bool QualitySettingDirty() const { return m_QualitySetting.dirty; }

    int _MaxLOD() const override { return 4; }
    int _MaxNearLOD() const override { return 3; }
    int _MaxQualityPriority() const override { return 40; }
    float _MinLodBias() const override { return 0.5f; }
    float _MaxLodBias() const override { return 10; }
    int _DefaultPriority() const override { return 15; }
    int _PriorityToMinLod() const override { return 10; }
    float _PriorityToLodBias() const override { return 15; }
    Vector4 _DefaultLodOverhead() const override;
    int _MaxLimit() const override { return 500; }
    int _DefaultLimit() const override { return 50; }
    float _DefaultLimitBase() const override { return 12.5f; }
    float _PriorityToOverheadInitial() const override { return 3; }
    float _OverheadToPriority() const override { return 0.25f; }
    /// The manager's sum, the same for all three groups.
    float _OverheadAcc() const override;

private:
    /// `Important` requests: the group's own minimum level and the largest bias.
    bool ImportantLodParams(IEffectLodGroup::Param& param) const;

    EffectMgrBase* m_Mgr;
    EffectCtrlBase::Param m_Scratch;
    bool m_ScratchBusy = false;
};

}  // namespace velk::Quarv
