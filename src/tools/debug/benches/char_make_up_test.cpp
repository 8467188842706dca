/*
 * Registers the make-up bench's value types with reflection and feeds the tuned values to the
 * materials. At each update `HandOver` passes the whole tuned state to `m_Ctrl`, then the slot
 * walk lets the controller write it into the face and eye materials. Nothing is compared with the
 * previous frame, so an edit takes effect at the next update. The two steps must keep this order,
 * as the apply calls take only a material and rely on what the controller was given before.
 */
#include "tools/debug/benches/char_make_up_test.h"

#include "base/reflection/describe.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/texture.h"

namespace velk {

using MakeUpDataBase = CharMakeUpTest::MakeUpDataBase;
using MakeUpData = CharMakeUpTest::MakeUpData;
using EyeData = CharMakeUpTest::EyeData;
using MakeUpDataTransform = CharMakeUpTest::MakeUpDataTransform;
using SparkleData = CharMakeUpTest::SparkleData;

VELK_REGISTER_TYPE(MakeUpDataBase, "CharMakeUpTest.MakeUpDataBase")
    .Field("color", &MakeUpDataBase::color)
    .Field("smoothnessAdjust", &MakeUpDataBase::smoothnessAdjust)
    .Field("tex", &MakeUpDataBase::tex)
    .Field("texSize", &MakeUpDataBase::texSize);
// A derived data type lists only the fields it adds; the shared ones come in through `Base`.
VELK_REGISTER_TYPE(MakeUpData, "CharMakeUpTest.MakeUpData")
    .Base<MakeUpDataBase>()
    .Field("centerPos", &MakeUpData::centerPos);
VELK_REGISTER_TYPE(EyeData, "CharMakeUpTest.EyeData")
    .Base<MakeUpData>()
    .Field("centerPosInEye", &EyeData::centerPosInEye);
VELK_REGISTER_TYPE(MakeUpDataTransform, "CharMakeUpTest.MakeUpDataTransform")
    .Base<MakeUpDataBase>()
    .Field("centerPosLimit", &MakeUpDataTransform::centerPosLimit)
    .Field("scaleMin", &MakeUpDataTransform::scaleMin)
    .Field("posXPercent", &MakeUpDataTransform::posXPercent)
    .Field("posYPercent", &MakeUpDataTransform::posYPercent)
    .Field("rotatePercent", &MakeUpDataTransform::rotatePercent)
    .Field("scalePercent", &MakeUpDataTransform::scalePercent);
VELK_REGISTER_TYPE(SparkleData, "CharMakeUpTest.SparkleData")
    .Field("mask", &SparkleData::mask)
    .Field("channelR", &SparkleData::channelR)
    .Field("channelG", &SparkleData::channelG)
    .Field("channelB", &SparkleData::channelB)
    .Field("faceTattoo", &SparkleData::faceTattoo)
    .Field("tex", &SparkleData::tex)
    .Field("tilling", &SparkleData::tilling)
    .Field("color", &SparkleData::color)
    .Field("smoothness", &SparkleData::smoothness);
VELK_REGISTER_TYPE(CharMakeUpTest, "CharMakeUpTest");

// The parent is given as `Component`, not `MaterialBench`, so the inherited `m_Renderers` has to
// be listed here too.
void CharMakeUpTest::Describe(TypeBuilder<CharMakeUpTest>& type) {
    type.Base<Component>()
        .Field("m_Renderers", &CharMakeUpTest::m_Renderers)
        .Field("m_FaceTexSize", &CharMakeUpTest::m_FaceTexSize)
        .Field("m_EyeTexSize", &CharMakeUpTest::m_EyeTexSize)
        .Field("m_EyeData", &CharMakeUpTest::m_EyeData)
        .Field("m_EyebrowData", &CharMakeUpTest::m_EyebrowData)
        .Field("m_EyeLinerData", &CharMakeUpTest::m_EyeLinerData)
        .Field("m_EyeShadowData", &CharMakeUpTest::m_EyeShadowData)
        .Field("m_LipGlossData", &CharMakeUpTest::m_LipGlossData)
        .Field("m_BlushData", &CharMakeUpTest::m_BlushData)
        .Field("m_FaceTattooData", &CharMakeUpTest::m_FaceTattooData)
        .Field("m_SparkleData", &CharMakeUpTest::m_SparkleData);
}

// Passes the tuned values to the controller without touching a material. A new tunable field has
// no effect until it is added here as well as to the registration.
void CharMakeUpTest::HandOver() {
    using Type = CharMakeUpCtrl::MakeUpType;
    m_Ctrl.SetFaceTexSize(m_FaceTexSize);
    m_Ctrl.SetEyeTexSize(m_EyeTexSize);
    const EyeData& eye = m_EyeData;
    m_Ctrl.SetEyeData(eye.tex, eye.color, eye.smoothnessAdjust, eye.texSize, eye.centerPos, eye.centerPosInEye);
    // These layers share one data type and one call, so they can be looped over. The pointers
    // refer to members, which outlive the loop, and avoid copying the data.
    const std::pair<Type, const MakeUpData*> layers[] = {{Type::Eyebrow, &m_EyebrowData},
                                                         {Type::EyeLiner, &m_EyeLinerData},
                                                         {Type::EyeShadow, &m_EyeShadowData},
                                                         {Type::LipGloss, &m_LipGlossData},
                                                         {Type::Blush, &m_BlushData}};
    for (const auto& [type, layer] : layers)
        m_Ctrl.SetMakeUpData(type, layer->tex, layer->color, layer->smoothnessAdjust, layer->texSize, layer->centerPos);
    const MakeUpDataTransform& tattoo = m_FaceTattooData;
    // The tattoo takes two calls: one for texture, colour and smoothness, and one for its
    // placement, which is given as a limit rectangle and percent values instead of a fixed centre.
    m_Ctrl.SetMakeUpData(Type::FaceTattoo, tattoo.tex, tattoo.color, tattoo.smoothnessAdjust);
    m_Ctrl.SetMakeUpTextureUVTransform(Type::FaceTattoo, true, tattoo.texSize, tattoo.centerPosLimit, tattoo.scaleMin,
                                       {tattoo.posXPercent, tattoo.posYPercent}, tattoo.rotatePercent,
                                       tattoo.scalePercent);
    const SparkleData& sparkle = m_SparkleData;
    // The three channel numbers are packed into one four-part value whose last part is fixed at 0;
    // `faceTattoo` is passed separately at the end.
    m_Ctrl.SetSparkleData(sparkle.mask, sparkle.tex, sparkle.tilling,
                          {sparkle.channelR, sparkle.channelG, sparkle.channelB, 0}, sparkle.color, sparkle.smoothness,
                          sparkle.faceTattoo);
}

void CharMakeUpTest::OnUpdate() {
    if (!HasRenderers())
        return;
    HandOver();
    ForEachSlot([&](const Ref<Material>& material, std::size_t) {
        // The material's type decides which apply call is made. A renderer with a face, an eye and
        // a hair slot gets one face write, one eye write and nothing in the third.
        switch (CharMaterialUtil::DetectMaterialType(material)) {
            case CharMaterialType::Face: m_Ctrl.ApplyFaceParams(material); break;
            case CharMaterialType::Eye: m_Ctrl.ApplyEyeParams(material); break;
            default: break;
        }
    });
}

}  // namespace velk
