#pragma once

#include "render/actor/character/char_material_util.h"

namespace velk {

/// A burn-away driven by a noise texture, with a glowing edge.
class CharDissolveCtrl : public CharMaterialUtil {
public:
    struct DissolveData {
        /// 0 whole, 1 gone.
        float process = 0;
        Ref<Texture> tex;
        Color colorBase = Color::Black();
        Color colorEmission = Color::Black();
        Vector2 posUvTilling{1, 1};
        float fadeRange = 0.03f;
        float burnOffset = 0.1f;
        float burnRange = 0.03f;

        float SafeFadeRange() const { return std::max(fadeRange, 0.01f); }
        float SafeBurnOffset() const { return std::max(burnOffset, 0.01f); }
        float SafeBurnRange() const { return std::max(burnRange, 0.01f); }
        bool IsCompletelyVisible() const { return !tex || process <= 0; }
        bool IsCompletelyInvisible() const { return tex && process >= 1; }
    };

    void ResetData();
    void GetData(float& process, Ref<Texture>& tex, Color& colorBase, Color& colorEmission, Vector2& posUvTilling,
                 float& fadeRange, float& burnOffset, float& burnRange) const;
    float GetProcess() const { return m_DissolveData.process; }
    void SetData(Ref<Texture> tex, float process, Color colorBase, Color colorEmission, Vector2 posUvTilling,
                 float fadeRange, float burnOffset, float burnRange);
    void SetProcess(float process);

    /// The shader's fade ramp is noise x m0 + a0 and its burn-edge ramp noise x m1 + a1: (m0, m1, a0, a1).
    Vector4 CalculateDissolveMulAdd() const;

    /// Nothing for a missing material; a particle material only has its base colour's alpha faded.
    void ApplyParams(const Ref<Material>& material) const;
    void ApplyParams(Material& material) const;
    /// The values without the keyword.
    void ApplyParams(PropertyBlock& block) const;

private:
    DissolveData m_DissolveData;
    /// `CalculateDissolveMulAdd` of the data, kept as it is written to every material each frame.
    Vector4 m_MulAdd = CalculateDissolveMulAdd();
};

}  // namespace velk
