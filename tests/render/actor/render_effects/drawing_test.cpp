#include <cmath>

#include "render/actor/behaviours/out_line_light.h"
#include "render/actor/render_effects/makeup_effect.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/lighting.h"
#include "tests/render/actor/render_effects/character_model.h"
#include "tests/support/pixel_test.h"
#include "tests/support/render/sphere_mesh.h"

namespace velk::test {
namespace {

using MakeUp = ZoEngine::MakeupEffect;

constexpr Color RED{1, 0, 0, 1}, GREEN{0, 1, 0, 1}, BLUE{0, 0, 1, 1};

/// The camera shows x and y from 0 to 16, one unit a pixel: the face at the top left, the hair at the top right,
/// and a blue ball of a body below them.
class CharacterDrawing : public PixelTest {
protected:
    CharacterDrawing() : PixelTest(16) {
        // Lit evenly from all round, so that a surface shows its own colour.
        Lighting::ambientMode = AmbientMode::Flat;
        Lighting::ambientColor = Color::White();
        const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({8, 8, -10});
        camera->orthographic = true;
        camera->orthographicSize = 8;
        Place(model.face, {4, 12, 0}, {8, 8, 1});
        Place(model.hair, {12, 12, 0}, {8, 8, 1});
        Place(model.body, {8, 4, 0}, {4, 4, 4});
        // One mesh is drawn once with each material: the eye's would cover the face.
        model.face->SetMaterials({model.face->SharedMaterial()});
        model.body->mesh = Sphere();
        model.body->SharedMaterial()->SetColor("_Color", BLUE);
    }

    void TearDown() override {
        EXPECT_THAT(log.errors, testing::IsEmpty());
        PixelTest::TearDown();
    }

    static void Place(const Ref<MeshRenderer>& part, Vector3 position, Vector3 scale) {
        part->GetTransform()->SetPosition(position);
        part->GetTransform()->SetLocalScale(scale);
    }

    /// Row `row` from the top.
    std::string Row(const std::string& sketch, int row) const { return sketch.substr(row * 17, 16); }

    CharacterModel model;
};

TEST_F(CharacterDrawing, TheRimLightsTheSilhouetteOnly) {
    const std::string plain = Sketch(DrawFrame());
    EXPECT_EQ(Row(plain, 11), "....bbbbbbbb....");
    EXPECT_EQ(Row(plain, 2), "wwwwwwwwwwwwwwww");

    model.Start(ZoEngine::ERenderEffect::RimLightEffect, ZoEngine::EAvatarType::NONE, {RED, 4.0f, 10.0f, 0.0f, 0.0f});
    const std::string rim = Sketch(DrawFrame());
    EXPECT_EQ(Row(rim, 11), "....mbbbbbbm....");
    EXPECT_EQ(Row(rim, 13).substr(4, 8), "mbbbbbbm") << rim;
    // Flat parts face the camera: no rim on them.
    EXPECT_EQ(Row(rim, 2), "wwwwwwwwwwwwwwww");

    model.controller->StopEffect(ZoEngine::ERenderEffect::RimLightEffect, ZoEngine::EAvatarType::NONE);
    EXPECT_EQ(Sketch(DrawFrame()), plain);
}

TEST_F(CharacterDrawing, ADissolveBurnsAwayBehindAGlowingEdge) {
    // The noise is low on the left, middling in the middle and high on the right.
    const auto noise = MakeRef<Texture2D>(3, 1, TextureFormat::RGB24);
    noise->SetPixels(std::array{Color{0.1f, 0, 0, 1}, Color{0.45f, 0, 0, 1}, Color{0.9f, 0, 0, 1}});
    noise->filterMode = FilterMode::Point;
    noise->Apply();
    model.Start(ZoEngine::ERenderEffect::DissolveEffect, ZoEngine::EAvatarType::PART_FACE,
                {Value(Ref<Texture>(noise)), Vector4(4, 0, 0, 0), GREEN, Color::Black(), 2.0f, false, false});
    frames.RunFor(0.9);
    const std::string burning = Sketch(DrawFrame());
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(Row(burning, row), "...ggwwwwwwwwwww") << row;
    EXPECT_EQ(Row(burning, 11), "....bbbbbbbb....");
}

TEST_F(CharacterDrawing, AMakeUpLayerShowsOnTheFaceOnly) {
    const auto lips = MakeRef<Texture2D>(1, 1);
    lips->SetPixels(std::array{Color::White()});
    lips->Apply();
    auto layer = std::make_shared<MakeUp::MakeUpData>();
    layer->makeUpType = CharMakeUpCtrl::MakeUpType::LipGloss;
    layer->tex = lips;
    layer->color = RED;
    layer->texSize = {512, 512};
    model.Start(ZoEngine::ERenderEffect::MakeupEffect, ZoEngine::EAvatarType::NONE,
                {MakeUp::EMakeupPart::LipGloss, layer});
    const std::string madeUp = Sketch(DrawFrame());
    EXPECT_EQ(Row(madeUp, 1), "wwwwwwwwwwwwwwww");
    for (int row = 2; row < 6; ++row)
        EXPECT_EQ(Row(madeUp, row), "wwrrrrwwwwwwwwww") << row;
    EXPECT_EQ(Row(madeUp, 6), "wwwwwwwwwwwwwwww");
}

TEST_F(CharacterDrawing, RegionColoursTintAndAVerticalFadeCutsTheModelFromTheTop) {
    model.Start(ZoEngine::ERenderEffect::MaterialColorEffect, ZoEngine::EAvatarType::PART_FACE,
                {RED, 0.5f, RED, 0.5f, RED, 0.5f, RED, 0.5f, 1});
    EXPECT_EQ(Row(Sketch(DrawFrame()), 3), "rrrrrrrrwwwwwwww");

    // An effect material that shows nothing, so that only the model's cut is seen.
    const auto effect = MakeRef<Material>(Shader::Find("UI/Default"));
    effect->SetColor("_Color", {0, 0, 0, 0});
    model.Start(ZoEngine::ERenderEffect::MaterialsBlendEffect, ZoEngine::EAvatarType::NONE,
                {2.0f, Value(effect), 2.0f, -1.0f, true});
    frames.RunFor(1);
    const std::string cut = Sketch(DrawFrame());
    EXPECT_EQ(Row(cut, 9), "................") << cut;
    EXPECT_EQ(Row(cut, 13), "....bbbbbbbb....") << cut;
    // The quads span the bottom half of the model's height: their tops are cut too.
    EXPECT_EQ(Row(cut, 0).substr(0, 8), "........");
    EXPECT_EQ(Row(cut, 7).substr(0, 8), "rrrrrrrr");

    model.controller->StopEffect(ZoEngine::ERenderEffect::MaterialsBlendEffect, ZoEngine::EAvatarType::NONE);
    EXPECT_EQ(Row(Sketch(DrawFrame()), 9), ".....bbbbbb.....");
}

TEST_F(CharacterDrawing, TheEffectMaterialOfABlendTakesTheModelsPlaceBehindTheVerticalSweep) {
    const auto effect = MakeRef<Material>(Shader::Find("Effect/VerticalBlend"));
    effect->SetColor("_Color", GREEN);
    EXPECT_EQ(effect->GetFloat("_VertAD"), 0.1f) << "declared for the effect to read";
    model.Start(ZoEngine::ERenderEffect::MaterialsBlendEffect, ZoEngine::EAvatarType::NONE,
                {2.0f, Value(effect), 2.0f, -1.0f, true});
    const std::string start = Sketch(DrawFrame());
    EXPECT_EQ(std::ranges::count(start, 'g'), 0) << "nothing has been swept yet: " << start;

    frames.RunFor(1);
    const std::string swept = Sketch(DrawFrame());
    // The top of the face has gone to the effect material; its lower half is still the model.
    EXPECT_EQ(Row(swept, 0).substr(0, 8), "gggggggg") << swept;
    EXPECT_EQ(Row(swept, 7).substr(0, 8), "wwwwwwww") << swept;
    EXPECT_EQ(Row(swept, 13), "....bbbbbbbb....") << swept;

    // A later start of the fade leaves a band of the model where the effect has not yet come in.
    effect->SetFloat("_VertAS", 0.5f);
    effect->SetFloat("_VertAD", 0.02f);
    model.Start(ZoEngine::ERenderEffect::MaterialsBlendEffect, ZoEngine::EAvatarType::NONE,
                {2.0f, Value(effect), 2.0f, -1.0f, true});
    frames.RunFor(1);
    const std::string later = Sketch(DrawFrame());
    EXPECT_LT(std::ranges::count(later, 'g'), std::ranges::count(swept, 'g')) << later;
}

TEST_F(CharacterDrawing, TheOutlineLightEdgesTheSideThatItShinesFrom) {
    const std::string plain = Sketch(DrawFrame());
    const auto sun = SceneObject::Create("Outline");
    sun->AddComponent<Light>()->color = RED;
    // Shining towards -x: it comes from the right.
    sun->GetTransform()->SetEulerAngles({0, -90, 0});
    const auto outline = sun->AddComponent<Quarv::OutLineLight>();
    // It publishes its values when it is enabled.
    outline->SetEnabled(false);
    outline->Threshold = 0.2f;
    outline->Intensity = 4;
    outline->SetEnabled(true);
    const std::string lit = Sketch(DrawFrame());
    EXPECT_NE(lit, plain);
    EXPECT_EQ(Row(lit, 13).substr(4, 4), Row(plain, 13).substr(4, 4)) << "the far side stays: " << lit;
    EXPECT_EQ(Row(lit, 13).substr(11, 1), "m") << lit;
    EXPECT_EQ(Row(lit, 2), Row(plain, 2)) << "flat parts face the camera";

    outline->SetEnabled(false);
    EXPECT_EQ(Sketch(DrawFrame()), plain);
}

}  // namespace
}  // namespace velk::test
