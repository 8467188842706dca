#pragma once

#include "render/actor/character/char_dissolve_ctrl.h"
#include "render/actor/render_effects/render_base_effect.h"

namespace velk::ZoEngine {

/// Burns the actor away, or back, through a noise texture. Data: noise texture, tiling 4-vector (its x), edge
/// emission colour, base colour, duration (> 0), reverse, keep the end state.
class DissolveEffect final : public RenderBaseEffect {
public:
    DissolveEffect() : RenderBaseEffect(ERenderEffect::DissolveEffect) {}

    void SetParams(Action<> finished, const MaterialSet* materials, std::span<const Value> data) override;
    void UpdateEffect() override;
    /// Shows the materials whole again; the finished callback is not called.
    void Release() override;

private:
    void UpdateMaterialParams();
    void DissolveFinished();
    void ResetDissolveEffect();

    CharDissolveCtrl m_DissolveCtrl;
    /// Progress a second: positive forward, negative in reverse.
    float m_TimeToPercent = 0;
    float m_Percent = 0;
    bool m_KeepStatus = false;
};

}  // namespace velk::ZoEngine
