/*
 * Holds the hair values together with flags that choose which of them reach a material. The
 * gradient is stored as a multiply-add pair derived from a centre and a range, and both `SetData`
 * and `GetData` derive it again. `ApplyParams` writes the stored pair as it is, and properties
 * without their flag keep what the target had.
 */
#include "render/actor/character/char_hair_ctrl.h"

namespace velk {

void CharHairCtrl::HairData::Reset() {
    // The assignment below replaces the whole struct, flags included, so they are saved first and
    // put back.
    const EProp flags = propFlags;
    *this = HairData();
    propFlags = flags;
    // From a start of 1, not from the centre: the pair stays (2, -2) until the gradient is worked out again.
    CalculateStartRangeToMulAdd(1, 0.5f, colorGradient.x, colorGradient.y, 0.0001f);
}

void CharHairCtrl::HairData::CalculateAndSetColorGradient(float newCenter, float newRange) {
    range = Math::Clamp(newRange, 0.1f, 1.0f);
    center = Math::Clamp01(newCenter);
    // The ramp starts half a range below the centre: centre 0.5 and range 0.5 start at 0.25 and
    // give (2, -0.5), which is 0 at 0.25 and 1 at 0.75. The lower limit on the range keeps the
    // slope at 10 or less.
    CalculateStartRangeToMulAdd(center - 0.5f * range, range, colorGradient.x, colorGradient.y, 0.0001f);
}

CharHairCtrl::CharHairCtrl(EProp propFlags) {
    m_HairData.Reset();
    m_HairData.propFlags = propFlags;
}

void CharHairCtrl::GetData(Color& color1, Color& color2, float& smoothness, float& center, float& range) {
    // Reading can change what is applied later: a new object holds (2, -2), and this call turns it
    // into (2, -1.5) for the default centre 1 and range 0.5.
    m_HairData.CalculateAndSetColorGradient(m_HairData.center, m_HairData.range);
    color1 = m_HairData.color1;
    color2 = m_HairData.color2;
    smoothness = m_HairData.smoothness;
    center = m_HairData.center;
    range = m_HairData.range;
}

void CharHairCtrl::SetData(Color color1, Color color2, float smoothness, float center, float range) {
    m_HairData.color1 = color1;
    m_HairData.color2 = color2;
    m_HairData.smoothness = smoothness;
    m_HairData.CalculateAndSetColorGradient(center, range);
}

void CharHairCtrl::ApplyParams(PropertyBlock& block) const {
    if (m_HairData.CheckFlag(EProp::Color1))
        block.SetColor(PropID_HairBaseColor1, m_HairData.color1);
    if (m_HairData.CheckFlag(EProp::Color2))
        block.SetColor(PropID_HairBaseColor2, m_HairData.color2);
    if (m_HairData.CheckFlag(EProp::Smooth))
        block.SetFloat(PropID_HairSmoothness, m_HairData.smoothness);
    if (m_HairData.CheckFlag(EProp::Gradient)) {
        block.SetFloat(PropID_HairGradientMul, m_HairData.colorGradient.x);
        block.SetFloat(PropID_HairGradientAdd, m_HairData.colorGradient.y);
    }
}

void CharHairCtrl::ApplyParams(const Ref<Material>& material) const {
    if (material)
        ApplyParams(static_cast<PropertyBlock&>(*material));
}

}  // namespace velk
