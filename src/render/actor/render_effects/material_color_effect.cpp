/*
 * Sets region colours and smoothness on one of two controllers, then applies both controllers and
 * reports the finish within the same call. The number of data items alone tells a single region
 * from all four, and whether a transmission colour follows.
 */
#include "render/actor/render_effects/material_color_effect.h"

namespace velk::ZoEngine {

void MaterialColorEffect::SetParams(Action<> finished, const MaterialSet* materials, std::span<const Value> data) {
    const std::size_t count = data.size();
    if (!materials || materials->empty() || (count != 4 && count != 5 && count != 9 && count != 10))
        return Reject(finished);
    RenderBaseEffect::SetParams(finished, materials, {});

    const bool all = count >= 9;
    // The part comes after the region values: at index 3 for one region, at 8 after four pairs. A
    // value other than 1 selects the second controller.
    const int part = data[all ? 8 : 3].As<int>();
    CharRegionMaterialCtrl& target =
        part == static_cast<int>(MaterialPart::Skin) ? m_CharRegionMaterialCtrlSkin : m_CharRegionMaterialCtrlOther;
    if (all) {
        // Region 3 takes its colour from index 4 and its smoothness from index 5.
        for (int region = 1; region <= 4; ++region)
            target.SetData(static_cast<CharRegionMaterialCtrl::Index>(region), data[2 * region - 2].As<Color>(),
                           data[2 * region - 1].As<float>());
    } else {
        target.SetData(static_cast<CharRegionMaterialCtrl::Index>(data[0].As<int>()), data[1].As<Color>(),
                       data[2].As<float>());
    }
    // The optional transmission colour is the last item in both layouts.
    if (count == 5 || count == 10)
        target.SetTransmissionColor(data[count - 1].As<Color>());

    ApplyMaterialParams();
    CallFinished();
}

void MaterialColorEffect::ApplyMaterialParams() {
    ForEachMaterial([&](Material& material) {
        // Face and body count as skin. Materials of the group not addressed by this start get
        // their controller's held values again.
        const CharMaterialType type = CharMaterialUtil::DetectMaterialType(material);
        const bool skin = type == CharMaterialType::Face || type == CharMaterialType::Body;
        (skin ? m_CharRegionMaterialCtrlSkin : m_CharRegionMaterialCtrlOther).ApplyParams(material);
    });
}

}  // namespace velk::ZoEngine
