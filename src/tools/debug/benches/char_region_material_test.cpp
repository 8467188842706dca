/*
 * Registers the region bench with reflection and, at each update, gives the four regions' values
 * and the transmission colour to the controller, which then writes them into each slot the walk
 * visits. The material type isn't checked, so a listed renderer gets the write in all its slots
 * that have a shader.
 */
#include "tools/debug/benches/char_region_material_test.h"

#include "base/reflection/describe.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/resources/material.h"

namespace velk {

using RegionData = CharRegionMaterialTest::Data;

VELK_REGISTER_TYPE(RegionData, "CharRegionMaterialTest.Data")
    .Field("color", &RegionData::color)
    .Field("smoothness", &RegionData::smoothness);
VELK_REGISTER_TYPE(CharRegionMaterialTest, "CharRegionMaterialTest");

void CharRegionMaterialTest::Describe(TypeBuilder<CharRegionMaterialTest>& type) {
    type.Base<Component>()
        .Field("m_Renderers", &CharRegionMaterialTest::m_Renderers)
        .Field("m_MtrData1", &CharRegionMaterialTest::m_MtrData1)
        .Field("m_MtrData2", &CharRegionMaterialTest::m_MtrData2)
        .Field("m_MtrData3", &CharRegionMaterialTest::m_MtrData3)
        .Field("m_MtrData4", &CharRegionMaterialTest::m_MtrData4)
        .Field("m_Transmission", &CharRegionMaterialTest::m_Transmission);
}

void CharRegionMaterialTest::OnUpdate() {
    if (!HasRenderers())
        return;
    // The arguments go by position, colour then smoothness for regions 1 to 4; two swapped regions
    // would still compile.
    m_Ctrl.SetData(m_MtrData1.color, m_MtrData1.smoothness, m_MtrData2.color, m_MtrData2.smoothness, m_MtrData3.color,
                   m_MtrData3.smoothness, m_MtrData4.color, m_MtrData4.smoothness, m_Transmission);
    ForEachSlot([&](const Ref<Material>& material, std::size_t) { m_Ctrl.ApplyParams(material); });
}

}  // namespace velk
