/*
 * Registers the hair bench and its data with reflection and, at each update, passes the tuned
 * values to the hair controller once, then has it write them into the hair materials. The
 * hand-over comes first because `ApplyParams` takes only a material, so the controller must
 * already hold the values.
 */
#include "tools/debug/benches/char_hair_test.h"

#include "base/reflection/describe.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/resources/material.h"

namespace velk {

using HairData = CharHairTest::Data;

VELK_REGISTER_TYPE(HairData, "CharHairTest.Data")
    .Field("color1", &HairData::color1)
    .Field("color2", &HairData::color2)
    .Field("colorGradientCenter", &HairData::colorGradientCenter)
    .Field("colorGradientRange", &HairData::colorGradientRange)
    .Field("smoothness", &HairData::smoothness);
VELK_REGISTER_TYPE(CharHairTest, "CharHairTest");

void CharHairTest::Describe(TypeBuilder<CharHairTest>& type) {
    type.Base<Component>().Field("m_Renderers", &CharHairTest::m_Renderers).Field("m_Data", &CharHairTest::m_Data);
}

void CharHairTest::OnUpdate() {
    if (!HasRenderers())
        return;
    m_Ctrl.SetData(m_Data.color1, m_Data.color2, m_Data.smoothness, m_Data.colorGradientCenter,
                   m_Data.colorGradientRange);
    ForEachSlot([&](const Ref<Material>& material, std::size_t) {
        // Slots of any other material type are left as they are.
        if (CharMaterialUtil::DetectMaterialType(material) == CharMaterialType::Hair)
            m_Ctrl.ApplyParams(material);
    });
}

}  // namespace velk
