/*
 * Checks the values that the character controllers write for skin, eye, hair, dissolve and sweep
 * shaders. Data goes in through setters and comes out when an apply method copies it to a material
 * or a property block, which is then read back by property name. The setters take no material, so
 * a change shows after the next apply. `Find` tells a property that was never written from one
 * written as null or zero. Many expected numbers are ramps of the form x * mul + add or texture
 * scales and offsets.
 */
#include "render/actor/character/char_dissolve_ctrl.h"
#include "render/actor/character/char_hair_ctrl.h"
#include "render/actor/character/char_make_up_ctrl.h"
#include "render/actor/character/char_region_material_ctrl.h"
#include "render/actor/character/char_verticle_fade_ctrl.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using Layer = CharMakeUpCtrl::MakeUpType;
using CharMaterials = RuntimeTest;

// Compares the four parts within 0.001, enough for expected values written with few decimals, such
// as 33.333 for 1 / 0.03.
MATCHER_P4(IsVector, x, y, z, w, "") {
    return std::abs(arg.x - x) < 1e-3f && std::abs(arg.y - y) < 1e-3f && std::abs(arg.z - z) < 1e-3f &&
           std::abs(arg.w - w) < 1e-3f;
}

// Makes a material with a shader of its own, since the kind is told by the shader's name and some
// writes depend on what its text declares. The make-up keyword is set explicitly either way, on or
// off.
Ref<Material> MaterialOf(std::string name, const std::string& declarations = "", bool makeUp = false) {
    const auto material = MakeRef<Material>(MakeRef<Shader>(std::move(name), declarations));
    material->SetKeyword(CharMaterialUtil::ShaderKeyWord_MAKEUP_ON, makeUp);
    return material;
}

TEST_F(CharMaterials, TheShaderNameAndTheMakeUpKeywordTellTheKind) {
    // The name is searched for a known part, so the ending in "Skin Lit" and the prefix in
    // "X/Character/Eye" do no harm. The keyword splits skin into face and body but cannot turn
    // "Unlit" into a face. A null material is a valid question and gives Other.
    EXPECT_EQ(CharMaterialUtil::DetectMaterialType(MaterialOf("Character/Skin Lit", "", true)), CharMaterialType::Face);
    EXPECT_EQ(CharMaterialUtil::DetectMaterialType(MaterialOf("Character/Skin")), CharMaterialType::Body);
    EXPECT_EQ(CharMaterialUtil::DetectMaterialType(MaterialOf("X/Character/Eye")), CharMaterialType::Eye);
    EXPECT_EQ(CharMaterialUtil::DetectMaterialType(MaterialOf("Character/Hair")), CharMaterialType::Hair);
    EXPECT_EQ(CharMaterialUtil::DetectMaterialType(MaterialOf("Unlit", "", true)), CharMaterialType::Other);
    EXPECT_EQ(CharMaterialUtil::DetectMaterialType(nullptr), CharMaterialType::Other);
}

TEST_F(CharMaterials, ARampKeepsTheSignOfATooShortRange) {
    struct Case {
        float start, range, mul, add;
    };
    // mul is 1 / range and add is -start / range, so the ramp runs from 0 at start to 1 at start +
    // range: 0.45 and 0.1 give 10 and -4.5. A range closer to zero than 0.0001 is widened to that
    // size and keeps its sign, so -0.00001 gives -10000. Zero counts as positive, which avoids a
    // division by zero.
    for (const Case& c : {Case{0.45f, 0.1f, 10, -4.5f}, Case{0, 0, 10000, 0}, Case{1, -0.00001f, -10000, 10000},
                          Case{-0.13f, 0.03f, 33.333f, 4.3333f}}) {
        float mul = 0, add = 0;
        CharMaterialUtil::CalculateStartRangeToMulAdd(c.start, c.range, mul, add, 0.0001f);
        EXPECT_NEAR(mul, c.mul, 1e-2f) << c.start << " " << c.range;
        EXPECT_NEAR(add, c.add, 1e-3f) << c.start << " " << c.range;
    }
}

TEST_F(CharMaterials, ALayerCoversItsRectangleOfTheFace) {
    // The scale is face size / layer size, 1024 / 256 = 4. The position is the layer's centre, so
    // its near edge is 512 - 128 = 384 and the offset is -384 / 256 = -1.5. The layer's own
    // coordinates thus run from 0 at 384 to 1 at 640.
    EXPECT_THAT(CharMakeUpCtrl::CalculateTextureScaleOffset({1024, 1024}, {256, 256}, {512, 512}),
                IsVector(4, 4, -1.5f, -1.5f));
    // A size under a pixel divides as one.
    EXPECT_THAT(CharMakeUpCtrl::CalculateTextureScaleOffset({1024, 1024}, {0, 0}, {0, 0}), IsVector(1024, 1024, 0, 0));

    Vector4 scaleOffset, rotateScale;
    Vector2 translate;
    CharMakeUpCtrl::CalculateTextureUVTransform({1024, 1024}, {256, 256}, {512, 512}, 0, 1, scaleOffset, rotateScale,
                                                translate);
    EXPECT_THAT(rotateScale, IsVector(4, 0, 0, 4));
    // The matcher takes -0 for 0, so the sign bit is looked at separately: a negated sine of a
    // zero angle would leave -0 here.
    EXPECT_EQ(std::signbit(rotateScale.y), false);
    EXPECT_THAT(translate, testing::AllOf(testing::Field(&Vector2::x, testing::FloatNear(-1.5f, 1e-4f)),
                                          testing::Field(&Vector2::y, testing::FloatNear(-1.5f, 1e-4f))));
    EXPECT_THAT(scaleOffset, IsVector(4, 4, -1.5f, -1.5f));
}

TEST_F(CharMaterials, TheTattooTurnsOnlyWhenEnabledAndStrictlyBetweenTheEnds) {
    struct Case {
        bool enabled;
        float percent;
        Vector4 rotateScale;
    };
    // The matrix is the scale 4 times (cos, -sin, sin, cos). A percentage of 0.25 is a quarter
    // turn and gives (0, -4, 4, 0). Both 0 and 1 give the unturned matrix, and with the switch off
    // 0.25 is ignored.
    for (const Case& c : {Case{true, 0, {4, 0, 0, 4}}, Case{true, 1, {4, 0, 0, 4}}, Case{false, 0.25f, {4, 0, 0, 4}},
                          Case{true, 0.25f, {0, -4, 4, 0}}}) {
        Vector4 scaleOffset, rotateScale;
        Vector2 translate;
        CharMakeUpCtrl::CalculateTextureUVTransform(c.enabled, scaleOffset, rotateScale, translate, {1024, 1024},
                                                    {256, 256}, {0, 0, 1024, 1024}, 1, {0.5f, 0.5f}, c.percent, 1);
        EXPECT_THAT(rotateScale, IsVector(c.rotateScale.x, c.rotateScale.y, c.rotateScale.z, c.rotateScale.w))
            << c.enabled << " " << c.percent;
    }
    // Half the smallest scale doubles the coverage's divisor.
    Vector4 scaleOffset, rotateScale;
    Vector2 translate;
    // The drawn size is 256 x 0.5 = 128, and 1024 / 128 = 8. The position {2, -1} is clamped to
    // {1, 0}, which puts the centre at 1024 and 0: -(1024 - 64) / 128 = -7.5 and -(0 - 64) / 128 =
    // 0.5.
    CharMakeUpCtrl::CalculateTextureUVTransform(false, scaleOffset, rotateScale, translate, {1024, 1024}, {256, 256},
                                                {0, 0, 1024, 1024}, 0.5f, {2, -1}, 0, 0);
    EXPECT_THAT(scaleOffset, IsVector(8, 8, -7.5f, 0.5f));
}

TEST_F(CharMaterials, AFaceGetsEveryLayerAndAnUnsetOneIsWrittenReset) {
    CharMakeUpCtrl makeUp;
    const auto lips = MakeRef<Texture2D>(2, 2);
    makeUp.SetMakeUpData(Layer::LipGloss, lips, {1, 0, 0, 1}, 0.3f, {256, 128}, {512, 256});
    // The number 9 names no layer, so the call has to be ignored and leave the lip data as it is.
    makeUp.SetMakeUpData(static_cast<Layer>(9), lips, {1, 0, 0, 1}, 0.3f);
    const auto face = MaterialOf("Character/Skin", "", true);
    // A colour left from before, to show that a layer without data is overwritten: if it were
    // skipped, a face would keep make-up that is no longer worn.
    face->SetColor("_BlushColor", {0, 1, 0, 1});
    makeUp.ApplyFaceParams(face);

    EXPECT_EQ(face->GetTexture("_LipGlossMap"), lips);
    // Width and height are worked out apart: for y, 1024 / 128 = 8 and -(256 - 64) / 128 = -1.5.
    EXPECT_THAT(face->GetVector("_LipGlossMap_ST"), IsVector(4, 8, -1.5f, -1.5f));
    EXPECT_EQ(face->GetColor("_LipGlossColor"), (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(face->GetFloat("_LipGlossSmooth"), 0.3f);
    EXPECT_EQ(face->GetColor("_BlushColor"), (Color{1, 1, 1, 0}));
    // The property is there but holds null, which proves that the reset was written and not left
    // out.
    EXPECT_TRUE(face->Find("_BlushMap") && !face->GetTexture("_BlushMap"));
    EXPECT_THAT(face->GetVector("_FaceTattooTransformRS"), IsVector(1, 0, 0, 1));
    EXPECT_TRUE(face->Find("_IrisMap_ST"));
    // Layers without a smoothness or a transform leave those alone.
    EXPECT_FALSE(face->Find("_BlushSmooth") || face->Find("_IrisMap_ST") == nullptr);
}

TEST_F(CharMaterials, TheEyeLayerIsPlacedOnTheFaceAndOnTheEye) {
    CharMakeUpCtrl makeUp;
    const auto iris = MakeRef<Texture2D>(2, 2);
    makeUp.SetEyeData(iris, {0, 0, 1, 1}, 0, {128, 128}, {256, 768}, {256, 256});
    const auto face = MaterialOf("Character/Skin", "", true);
    const auto eye = MaterialOf("Character/Eye");
    makeUp.ApplyFaceParams(face);
    makeUp.ApplyEyeParams(eye);
    // On the face the iris is a layer of 128 centred at (256, 768): 1024 / 128 = 8, -(256 - 64) /
    // 128 = -1.5 and -(768 - 64) / 128 = -5.5. On the eye the last size, 256, counts, and the
    // layer sits in the middle: scale 4 and offset 0.5 - 4 / 2 = -1.5.
    EXPECT_THAT(face->GetVector("_IrisMap_ST"), IsVector(8, 8, -1.5f, -5.5f));
    EXPECT_THAT(eye->GetVector("_IrisMap_ST"), IsVector(4, 4, -1.5f, -1.5f));
    EXPECT_EQ(eye->GetTexture("_IrisMap"), iris);
    EXPECT_FALSE(eye->Find("_BlushColor"));
}

TEST_F(CharMaterials, SparkleNeedsAMaskOrTattooSparkleATextureAndAColour) {
    const auto texture = MakeRef<Texture2D>(2, 2);
    const auto mask = MakeRef<Texture2D>(2, 2);
    struct Case {
        Ref<Texture> mask;
        Vector4 channels;
        float tattoo;
        Color color;
        bool shown;
    };
    // A mask counts only together with a channel weight, as the second case shows. A tattoo value
    // above 0 does without a mask. A black colour hides the sparkle even when the mask and channel
    // are there.
    for (const Case& c : {Case{{}, {1, 0, 0, 0}, 0, {1, 1, 1, 1}, false}, Case{mask, {}, 0, {1, 1, 1, 1}, false},
                          Case{mask, {1, 0, 0, 0}, 0, {1, 1, 1, 1}, true}, Case{{}, {}, 0.5f, {2, 2, 2, 1}, true},
                          Case{mask, {1, 0, 0, 0}, 0, Color::Black(), false}}) {
        CharMakeUpCtrl makeUp;
        makeUp.SetSparkleData(c.mask, texture, 8, c.channels, c.color, 0.9f, c.tattoo);
        const auto face = MaterialOf("Character/Skin", "", true);
        makeUp.ApplyFaceParams(face);
        EXPECT_EQ(face->GetTexture("_SparkleMap") == texture, c.shown);
        // While hidden, the other values go back to fixed defaults (16, a colour of 4 and 0.5)
        // instead of showing the data just set.
        EXPECT_FLOAT_EQ(face->GetFloat("_SparkleTilling"), c.shown ? 8 : 16);
        EXPECT_EQ(face->GetColor("_SparkleColor"), c.shown ? c.color : (Color{4, 4, 4, 1}));
        EXPECT_FLOAT_EQ(face->GetFloat("_SparkleSmooth"), c.shown ? 0.9f : 0.5f);
    }
}

TEST_F(CharMaterials, RegionsAreWrittenInFullAndTransmissionOnlyWhereDeclared) {
    CharRegionMaterialCtrl regions;
    regions.SetData(CharRegionMaterialCtrl::Index::Cloth, {0, 0, 1, 1}, 0.5f);
    // Region numbers start at 1 and appear in the property names, where Cloth is 3. A write to
    // region 5 is dropped, and reading region 0 still sets both outputs: the 1 in `smooth` becomes
    // 0.
    regions.SetData(static_cast<CharRegionMaterialCtrl::Index>(5), {1, 0, 0, 1}, 1);
    Color color;
    float smooth = 1;
    regions.GetData(static_cast<CharRegionMaterialCtrl::Index>(0), color, smooth);
    EXPECT_EQ(color, Color());
    EXPECT_EQ(smooth, 0);

    const auto plain = MaterialOf("Character/Skin");
    const auto transmissive = MaterialOf("Character/Skin", "//! vector _TransmissionColor 1 1 1 1");
    regions.ApplyParams(plain);
    regions.ApplyParams(transmissive);
    EXPECT_EQ(plain->GetColor("_MtrColor1"), Color::White());
    EXPECT_EQ(plain->GetColor("_MtrColor3"), (Color{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(plain->GetFloat("_MtrSmooth3"), 0.5f);
    // The packed form holds the colour in xyz and the smoothness in w. A region that was never set
    // is white with smoothness 0.
    EXPECT_THAT(plain->GetVector("_MtrColorSmooth3"), IsVector(0, 0, 1, 0.5f));
    EXPECT_THAT(plain->GetVector("_MtrColorSmooth4"), IsVector(1, 1, 1, 0));
    // A material gets the transmission colour only if its shader declares it. Where declared, the
    // unset value is written as black and replaces the declared default of 1.
    EXPECT_FALSE(plain->Find("_TransmissionColor"));
    EXPECT_EQ(transmissive->GetColor("_TransmissionColor"), Color::Black());

    PropertyBlock block;
    // A block belongs to no shader that could be asked, so the transmission colour is written in
    // any case. Of the region data it gets the packed vectors but not the separate colours.
    regions.ApplyParams(block);
    EXPECT_FALSE(block.Find("_MtrColor3"));
    EXPECT_THAT(block.GetVector("_MtrColorSmooth3"), IsVector(0, 0, 1, 0.5f));
    EXPECT_EQ(block.GetColor("_TransmissionColor"), Color::Black());
}

TEST_F(CharMaterials, HairWritesOnlyWhatItsFlagsName) {
    // The flags decide what this controller writes. SetData below also takes smoothness and
    // gradient values, but they stay off the material.
    CharHairCtrl hair(CharHairCtrl::EProp::Color1 | CharHairCtrl::EProp::Color2);
    hair.SetData({1, 0, 0, 1}, {0, 1, 0, 1}, 0.7f, 0.5f, 0.05f);
    const auto material = MaterialOf("Character/Hair");
    hair.ApplyParams(material);
    EXPECT_EQ(material->GetColor("_HairColor"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(material->GetColor("_HairColor2"), (Color{0, 1, 0, 1}));
    EXPECT_FALSE(material->Find("_HairSmoothness") || material->Find("_HairGradientMul"));

    CharHairCtrl all(CharHairCtrl::EProp::All);
    all.ApplyParams(material);
    EXPECT_FLOAT_EQ(material->GetFloat("_HairGradientMul"), 2);
    EXPECT_FLOAT_EQ(material->GetFloat("_HairGradientAdd"), -2);
    all.SetData({1, 0, 0, 1}, {0, 1, 0, 1}, 0.7f, 0.5f, 0.05f);
    all.ApplyParams(material);
    // The ramp is centred on 0.5 and runs from 0.45 to 0.55: 1 / 0.1 = 10 and -0.45 / 0.1 = -4.5.
    // GetData below returns this width of 0.1, not the 0.05 passed in.
    EXPECT_FLOAT_EQ(material->GetFloat("_HairGradientMul"), 10);
    EXPECT_FLOAT_EQ(material->GetFloat("_HairGradientAdd"), -4.5f);
    Color first, second;
    float smooth = 0, center = 0, range = 0;
    all.GetData(first, second, smooth, center, range);
    EXPECT_FLOAT_EQ(range, 0.1f);
    EXPECT_FLOAT_EQ(smooth, 0.7f);
}

TEST_F(CharMaterials, DissolveRampsAndItsKeywordFollowTheProcess) {
    CharDissolveCtrl dissolve;
    const auto body = MaterialOf("Character/Skin");
    dissolve.ApplyParams(body);
    EXPECT_FALSE(body->IsKeywordEnabled("_DISSOLVE_CHAR"));
    // x and z are the mul and add of a rising ramp, y and w those of a falling one. At process 0
    // the rising ramp starts at -0.13, below any noise value, and 0.13 / 0.03 = 4.3333.
    EXPECT_THAT(body->GetVector("_DissolveParams"), IsVector(33.333f, -33.333f, 4.3333f, 0));
    EXPECT_EQ(body->GetTexture("_DissolveTex"), Texture2D::White());

    const auto noise = MakeRef<Texture2D>(2, 2);
    // The front travels as far as 1 + 0.1 + 0.03 = 1.13, so that at process 1 the rising ramp
    // starts at 1. At process 0.5 the front is at 0.565: the falling ramp reaches 0 there, 0.565 /
    // 0.03 = 18.833, and the rising one starts at 0.435, -0.435 / 0.03 = -14.5.
    dissolve.SetData(noise, 0.5f, Color::Black(), {1, 0.5f, 0, 1}, {0.5f, 2}, 0.03f, 0.1f, 0.03f);
    dissolve.ApplyParams(body);
    EXPECT_TRUE(body->IsKeywordEnabled("_DISSOLVE_CHAR"));
    // The front is at 1.13 x 0.5.
    EXPECT_THAT(body->GetVector("_DissolveParams"), IsVector(33.333f, -33.333f, -14.5f, 18.833f));
    EXPECT_THAT(body->GetVector("_DissolveTilling"), IsVector(0.5f, 2, 0, 0));
    EXPECT_EQ(body->GetColor("_DissolveEmissionColor"), (Color{1, 0.5f, 0, 1}));

    // Particles have no dissolve of their own and fade by alpha instead, twice as fast: 1 - 2 x
    // 0.25 = 0.5, and from process 0.5 on the alpha is held at 0. Each row takes a fresh material,
    // so no alpha carries over.
    for (const auto& [process, alpha] : {std::pair{0.25f, 0.5f}, {0.5f, 0.0f}, {0.9f, 0.0f}}) {
        const auto particles = MaterialOf("Particles/Common");
        particles->SetColor("_BaseColor", {0.2f, 0.4f, 0.6f, 1});
        dissolve.SetProcess(process);
        dissolve.ApplyParams(particles);
        EXPECT_EQ(particles->GetColor("_BaseColor"), (Color{0.2f, 0.4f, 0.6f, alpha}));
        EXPECT_FALSE(particles->Find("_DissolveParams") || particles->IsKeywordEnabled("_DISSOLVE_CHAR"));
    }
}

TEST_F(CharMaterials, TheVerticalSweepRunsFromTheTopDownOverTheModel) {
    CharVerticleFadeCtrl fade;
    const auto model = MaterialOf("Character/Skin");
    const auto effect = MaterialOf("Effect");
    // With no process set the sweep is off: keyword and parameters are cleared, yet the base
    // position is written, as a point with w 1. The flag of ApplyParams chooses between the
    // model's and the effect's properties.
    fade.SetModelData({2, 2}, {-1, -1}, 0.02f, {1, 2, 3}, true);
    fade.ApplyParams(model, true);
    fade.ApplyParams(effect, false);
    EXPECT_FALSE(model->IsKeywordEnabled("_VERTICLE_FADE_ON"));
    EXPECT_THAT(model->GetVector("_VerticleFadeParams"), IsVector(0, 0, 0, 0));
    EXPECT_THAT(effect->GetVector("_VerticleUVParam"), IsVector(0, 0, 0, 0));
    EXPECT_THAT(effect->GetVector("_VerticleUVBasePos"), IsVector(1, 2, 3, 1));

    fade.SetModelData({2, 2}, {-1, -1}, 0.02f, {}, false);
    // The box starts at -1 and is 2 high, so a height y is normalised as y x 0.5 + 0.5. For the
    // effect the sweep position is taken off the offset, 0.5 - 0.45 = 0.05, which puts its zero at
    // y = -0.1, the height of the sweep.
    fade.SetEffectData(0, 0.1f, 0, 0.1f);
    fade.SetProcess(0.5f);
    fade.ApplyParams(model, true);
    fade.ApplyParams(effect, false);
    EXPECT_TRUE(model->IsKeywordEnabled("_VERTICLE_FADE_ON"));
    // Reach 0.1: the sweep is at 1 - 0.5 x 1.1 = 0.45, and the model fades out over 0.02 from 0.08 above it.
    EXPECT_THAT(effect->GetVector("_VerticleUVParam"), IsVector(0.5f, 0.5f, 0.5f, 0.05f));
    // A width of 0.02 on a height of 2 is 0.04, and -1 / 0.04 = -25. The ramp is 1 at height 0.02
    // (normalised 0.51) and 0 at height 0.06 (normalised 0.53).
    EXPECT_THAT(model->GetVector("_VerticleFadeParams"), IsVector(-25, 1.5f, 0, 0));

    PropertyBlock block;
    // For a block one error is logged, but the vector is written all the same.
    fade.ApplyParams(block, true);
    EXPECT_THAT(log.errors, testing::SizeIs(1));
    EXPECT_THAT(block.GetVector("_VerticleFadeParams"), IsVector(-25, 1.5f, 0, 0));
}

}  // namespace
}  // namespace velk::test
