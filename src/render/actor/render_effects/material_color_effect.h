#pragma once

#include "render/actor/character/char_region_material_ctrl.h"
#include "render/actor/render_effects/render_base_effect.h"

namespace velk::ZoEngine {

/// Recolours the four colour regions of character materials, and their transmission colour, at once; stays
/// registered until stopped and restores nothing. Data: (region 1..4, colour, smoothness, material part
/// [, transmission]) or (four colour and smoothness pairs, material part [, transmission]); part 1 is skin.
/// Skin and other materials have a controller each, which keeps its values from one use of the object to the next.
class MaterialColorEffect final : public RenderBaseEffect {
public:
    enum class MaterialPart { Skin = 1, Other = 2 };

    /// For callers; the effect reads its data array.
    struct MtrData {
        struct Data {
            int mtrIndex = -1;
            Color mtrColor1 = Color::White(), mtrColor2 = Color::White(), mtrColor3 = Color::White(),
                  mtrColor4 = Color::White();
            float mtrSmooth1 = 1, mtrSmooth2 = 1, mtrSmooth3 = 1, mtrSmooth4 = 1;
        };
    };

    MaterialColorEffect() : RenderBaseEffect(ERenderEffect::MaterialColorEffect) {}

    void SetParams(Action<> finished, const MaterialSet* materials, std::span<const Value> data) override;

private:
    void ApplyMaterialParams();

    CharRegionMaterialCtrl m_CharRegionMaterialCtrlSkin;
    CharRegionMaterialCtrl m_CharRegionMaterialCtrlOther;
};

}  // namespace velk::ZoEngine
