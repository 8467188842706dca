#pragma once

#include "render/actor/effects/effect_ctrl_base.h"

namespace velk::Quarv {

/// The game's effect controller: its level-of-detail object is an `EffectLodGroupMirv` on a scene object of its own.
class EffectCtrlMirv final : public EffectCtrlBase {
public:
    explicit EffectCtrlMirv(EffectMgrBase* mgr) : EffectCtrlBase(mgr) {}

protected:
    /// A new object "Effect Inst" with the effect's level-of-detail group.
    Ref<Object> CreateEffectLodGroup() override;
};

}  // namespace velk::Quarv
