#pragma once

#include "render/actor/effects/effect_mgr_base.h"

namespace velk::Quarv {

class StreamingLODManager;

/// The prototype kind of the game's manager; `FindProto` makes plain `EffectProtoBase` records.
class EffectProtoMirv final : public EffectProtoBase {};

/// The game's effect manager: it refuses templates that the resource manager does not know and runs its effects
/// on `EffectCtrlMirv` controllers. Made once by the game and kept for the run. Main thread only.
class EffectMgrMirv final : public EffectMgrBase {
public:
    /// Makes the manager when there is none yet.
    static void CreateInstance();

    /// The level-of-detail manager's component, or none.
    static StreamingLODManager* LodMgr();

    std::shared_ptr<EffectCtrlBase> CreateEffectCtrl() override;
    /// Null also for a template that the resource manager does not have.
    std::shared_ptr<EffectCtrlBase> CreateEffectInst(const CreateEffectParam& param) override;
};

}  // namespace velk::Quarv
