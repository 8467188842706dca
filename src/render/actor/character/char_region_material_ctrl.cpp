/*
 * Stores a colour and a smoothness for four regions plus one transmission colour, and copies them
 * to a material or a property block. Setters change only the stored values; a target sees them at
 * the next ApplyParams. Calls that take an index go through MaterialData::Find, which turns the
 * 1-based region into a member, while the property arrays are indexed by region - 1. A material
 * receives separate and packed values, a block only the packed ones.
 */
#include "render/actor/character/char_region_material_ctrl.h"

namespace velk {
namespace {

constexpr int REGIONS = 4;

// Cloth, Silk and Fur are the same value, 3, and Skin equals Mtr1, so setting one of these names
// overwrites what was set through its twin.
bool IsRegion(CharRegionMaterialCtrl::Index index) {
    return static_cast<int>(index) >= 1 && static_cast<int>(index) <= REGIONS;
}

CharRegionMaterialCtrl::Index Region(int number) {
    return static_cast<CharRegionMaterialCtrl::Index>(number);
}

}  // namespace

void CharRegionMaterialCtrl::MaterialData::Data::Set(Color newColor, float newSmooth) {
    color = newColor;
    smooth = newSmooth;
}

void CharRegionMaterialCtrl::MaterialData::Data::Get(Color& outColor, float& outSmooth) const {
    outColor = color;
    outSmooth = smooth;
}

CharRegionMaterialCtrl::MaterialData::Data* CharRegionMaterialCtrl::MaterialData::Find(Index index) {
    if (!IsRegion(index))
        return nullptr;
    // The array is a temporary, but it holds pointers to the members, so the pointer returned
    // outlives it. Cloth (3) takes slot 2, which is mtr3.
    return std::array{&mtr1, &mtr2, &mtr3, &mtr4}[static_cast<int>(index) - 1];
}

CharRegionMaterialCtrl::MaterialData::Data CharRegionMaterialCtrl::MaterialData::Get(Index index) const {
    // The cast lets the const getter share Find, which changes nothing itself; the result is only
    // read here.
    const Data* data = const_cast<MaterialData*>(this)->Find(index);
    // The zeros are spelled out because a default Data would be white instead.
    return data ? *data : Data{Color(), 0};
}

void CharRegionMaterialCtrl::MaterialData::Set(Index index, const Data& data) {
    if (Data* region = Find(index))
        *region = data;
}

// Writes one region without touching the transmission colour, which goes out only with the
// whole-set overloads of the controller.
void CharRegionMaterialCtrl::MaterialData::ApplyParams(const Ref<Material>& material, Index index) const {
    if (!material || !IsRegion(index))
        return;
    const int slot = static_cast<int>(index) - 1;
    const Data data = Get(index);
    material->SetColor(PropID_MtrColors[slot], data.color);
    material->SetFloat(PropID_MtrSmooths[slot], data.smooth);
    // The packed vector carries smoothness where the colour has its alpha: colour (0.2, 0.4, 0.6,
    // 0.5) with smoothness 0.3 becomes (0.2, 0.4, 0.6, 0.3). The alpha of 0.5 reaches the material
    // only through SetColor.
    material->SetVector(PropID_MtrColorSmooths[slot], data.GetVector());
}

// A block gets the packed vector alone, so the region's alpha does not reach it.
void CharRegionMaterialCtrl::MaterialData::ApplyParams(PropertyBlock& block, Index index) const {
    if (IsRegion(index))
        block.SetVector(PropID_MtrColorSmooths[static_cast<int>(index) - 1], Get(index).GetVector());
}

void CharRegionMaterialCtrl::GetData(Color& color1, float& smoothness1, Color& color2, float& smoothness2,
                                     Color& color3, float& smoothness3, Color& color4, float& smoothness4,
                                     Color& transmission) const {
    m_MaterialData.mtr1.Get(color1, smoothness1);
    m_MaterialData.mtr2.Get(color2, smoothness2);
    m_MaterialData.mtr3.Get(color3, smoothness3);
    m_MaterialData.mtr4.Get(color4, smoothness4);
    transmission = m_MaterialData.transmission;
}

// For an index outside 1..4 the outputs are overwritten with zeros, not left as they were.
void CharRegionMaterialCtrl::GetData(Index index, Color& color, float& smoothness) const {
    m_MaterialData.Get(index).Get(color, smoothness);
}

void CharRegionMaterialCtrl::SetData(Index index, Color color, float smoothness) {
    m_MaterialData.Set(index, {color, smoothness});
}

// Leaves the stored transmission colour as it is; the overload with a ninth argument replaces that
// too.
void CharRegionMaterialCtrl::SetData(Color color1, float smoothness1, Color color2, float smoothness2, Color color3,
                                     float smoothness3, Color color4, float smoothness4) {
    m_MaterialData.mtr1.Set(color1, smoothness1);
    m_MaterialData.mtr2.Set(color2, smoothness2);
    m_MaterialData.mtr3.Set(color3, smoothness3);
    m_MaterialData.mtr4.Set(color4, smoothness4);
}

void CharRegionMaterialCtrl::SetData(Color color1, float smoothness1, Color color2, float smoothness2, Color color3,
                                     float smoothness3, Color color4, float smoothness4, Color transmission) {
    SetData(color1, smoothness1, color2, smoothness2, color3, smoothness3, color4, smoothness4);
    m_MaterialData.transmission = transmission;
}

void CharRegionMaterialCtrl::ApplyParams(const Ref<Material>& material) const {
    if (material)
        ApplyParams(*material);
}

void CharRegionMaterialCtrl::ApplyParams(Material& material) const {
    for (int region = 1; region <= REGIONS; ++region) {
        const MaterialData::Data data = m_MaterialData.Get(Region(region));
        material.SetColor(PropID_MtrColors[region - 1], data.color);
        material.SetFloat(PropID_MtrSmooths[region - 1], data.smooth);
    }
    for (int region = 1; region <= REGIONS; ++region)
        material.SetVector(PropID_MtrColorSmooths[region - 1], m_MaterialData.Get(Region(region)).GetVector());
    // Tested first because not every shader has a transmission colour; the block overload writes
    // it without asking.
    if (material.HasProperty(PropID_TransmissionColor))
        material.SetColor(PropID_TransmissionColor, m_MaterialData.transmission);
}

void CharRegionMaterialCtrl::ApplyParams(PropertyBlock& block) const {
    for (int region = 1; region <= REGIONS; ++region)
        m_MaterialData.ApplyParams(block, Region(region));
    block.SetColor(PropID_TransmissionColor, m_MaterialData.transmission);
}

}  // namespace velk
