#pragma once

#include <vector>

#include "render/actor/character/char_verticle_fade_ctrl.h"
#include "render/actor/render_effects/render_base_effect.h"

namespace velk::ZoEngine {

class RenderEffectController;

/// Shows a copy of an effect material as an extra pass over the whole actor and sweeps a vertical transition between
/// the model and it: forward to 1, where it holds, or with a negative duration back to 0, where it ends. Data:
/// duration, effect material, model height, bottom offset, vertical fade [, absolute base, base position].
/// The actor's extras come through the controller's actor; without one nothing is added or removed.
class MaterialsBlendEffect final : public RenderBaseEffect {
public:
    static constexpr std::string_view KeyWord_VerticleFade = CharVerticleFadeCtrl::KeyWord_VerticleFade;

    explicit MaterialsBlendEffect(const Ref<RenderEffectController>& controller);

    void SetParams(Action<> finished, const MaterialSet* materials, std::span<const Value> data) override;
    void UpdateEffect() override;
    /// Shows the model whole, takes every extra material off the actor and destroys the copy. The finished callback
    /// runs if it has not yet. The material set stays.
    void Release() override;

    /// mul = 1 / (distance moved 0.001 away from 0), add = -mul x start.
    static void StartDistanceToMulAdd(float start, float distance, float& mul, float& add);

private:
    void PrepareMaterialParamsConst();
    void UpdateMaterialParams(float percent, bool verticleFade);

    Ref<RenderEffectController> m_Controller;
    CharVerticleFadeCtrl charVerticleFadeCtrl;
    float m_TimeToPercent = 0;
    float m_Percent = 0;
    bool m_IsVerticleFade = false;
    Vector2 m_ModelSize{2, 2};
    Vector2 m_ModelOffset{-1, -1};
    float m_ModelAlphaDistance = 0.02f;
    bool m_UseAbsoluteBasePosition = false;
    Vector4 m_BasePosition;
    Ref<Material> m_EffectMaterial;
    Ref<Material> m_EffectMaterialClone;
    std::vector<Ref<Material>> m_MtrListBuffer;
};

}  // namespace velk::ZoEngine
