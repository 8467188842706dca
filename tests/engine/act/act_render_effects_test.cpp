/*
 * Plays rim, dissolve and blend acts on a rendered actor and compares text sketches of the frames
 * before, during and after them. SetUp writes the assets and act files, starts the world, and then
 * gives the three parts their meshes and materials. Acts load in the background, so the tests run
 * frames until the actor reports the effect before they look at the picture. The original
 * materials are kept in `shared`, so that a test can show they came through unchanged.
 */
#include "engine/act/components/zoe_act_actor_blend_effect.h"
#include "engine/act/components/zoe_act_actor_dissolve_effect.h"
#include "engine/act/components/zoe_act_actor_rim_effect.h"
#include "runtime/graphics/resources/bitmap.h"
#include "tests/engine/act/act_visuals_world.h"
#include "tests/support/render/sphere_mesh.h"

namespace velk::ZoEngine::Implement {
namespace {

constexpr Color RED{1, 0, 0, 1}, BLUE{0, 0, 1, 1};

/// An actor of three parts: a face at the top left, hair at the top right and a blue ball of a body below them.
class ActRenderEffects : public ActVisualsWorld {
protected:
    void SetUp() override {
        content.Write("units/trio.prefab", R"({"name": "Trio", "children": [
            {"name": "Face", "components": [{"$type": "MeshRenderer"}]},
            {"name": "Hair", "components": [{"$type": "MeshRenderer"}]},
            {"name": "Body", "components": [{"$type": "MeshRenderer"}]}]})");
        // The same red value, 115 of 255, in every pixel leaves the dissolve no pattern: the parts
        // vanish together instead of in patches.
        Bitmap noise = Bitmap::OfSize(2, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                noise.PixelAt(x, y) = Color32{115, 0, 0, 255};
        content.Write("art/noise.png", AsText(noise.EncodePng()));
        // A colour with zero alpha, so a part that has blended over to this material leaves the
        // background showing.
        content.Write("art/cut.mat", R"({"shader": "UI/Default", "colors": {"_Color": "#00000000"}})");

        ZoEActActorRimEffect rim;
        rim.TargetColor = RED;
        rim.Intensity = 4;
        AddAct("rim.bytes", ActFileWriter(0.5f, 0).Add(rim).Finish());
        ZoEActActorDissolveEffect dissolve;
        dissolve.DissolveTextureName = "noise.png";
        dissolve.FadeTime = 1;
        // The act's 1.5 s outlast the fade of 1 s, so the picture can be checked 0.8 s in while
        // the act still runs.
        AddAct("dissolve.bytes", ActFileWriter(1.5f, 0).Add(dissolve).Finish());
        ZoEActActorBlendEffect blend;
        blend.MaterialName = "cut.mat";
        blend.FadeTime = 0.5f;
        blend.Height = 2;
        blend.BottomOffset = -1;
        blend.IsVerticalFade = true;
        AddAct("blend.bytes", ActFileWriter(1, 0).Add(blend).Finish());
        ZoEActActorDissolveEffect appear;
        appear.DissolveTextureName = "noise.png";
        appear.InverseDissolve = true;
        // The delay of 5 s is far longer than the act's 0.5 s, so the act ends while the actor is
        // still waiting to appear.
        appear.InverseDelayTime = 5;
        AddAct("appear.bytes", ActFileWriter(0.5f, 0).Add(appear).Finish());
        StartWorld();

        actor = LoadActor("trio.prefab", [this](const Ref<SceneObject>& root) {
            const auto place = [&](const char* name, Ref<Mesh> mesh, const char* shader, Color colour, Vector3 position,
                                   Vector3 scale) {
                const auto renderer = root->GetTransform()->Find(name)->GetSceneObject()->GetComponent<MeshRenderer>();
                renderer->mesh = std::move(mesh);
                renderer->SetMaterial(Coloured(shader, colour));
                // Both sides are drawn, so the flat parts show whichever way they face.
                renderer->SharedMaterial()->state.cullBack = false;
                renderer->GetTransform()->SetPosition(position);
                renderer->GetTransform()->SetLocalScale(scale);
                // Recorded before any effect has run, in the order face, hair, body.
                shared.push_back(renderer->SharedMaterial());
            };
            // One unit is one cell of the 16 by 16 sketch. The quads, 8 units wide, fill rows 0 to
            // 7 side by side, and the ball takes rows 8 to 15 and columns 4 to 11.
            place("Face", Mesh::Quad(), "Character/Skin", Color::White(), {4, 12, 0}, {8, 8, 1});
            place("Hair", Mesh::Quad(), "Character/Hair", Color::White(), {12, 12, 0}, {8, 8, 1});
            place("Body", test::Sphere(), "Character/Skin", BLUE, {8, 4, 0}, {4, 4, 4});
        });
    }

    void TearDown() override {
        // Applies to every test of the fixture, and comes before the base teardown so that only
        // errors logged up to this point count.
        EXPECT_THAT(log.errors, testing::IsEmpty());
        ActVisualsWorld::TearDown();
    }

    /// What the renderers show now, slot by slot.
    std::vector<std::vector<Ref<Material>>> Arrays() {
        // Holds references to the materials, so two snapshots are equal only if the slots hold the
        // same materials, not merely similar ones.
        std::vector<std::vector<Ref<Material>>> now;
        for (const Ref<Renderer>& renderer : *actor->GetRenderers())
            now.push_back(renderer->SharedMaterials());
        return now;
    }

    std::shared_ptr<ZoEActorEntity> actor;
    std::vector<Ref<Material>> shared;
};

TEST_F(ActRenderEffects, RimDissolveAndBlendComeAndGoAndLeaveTheMaterialsAsTheyWere) {
    // Colours and keywords are copied by value now, because the materials themselves could be
    // altered by the effects.
    std::vector<std::pair<Color, Keywords>> before;
    for (const Ref<Material>& material : shared)
        before.emplace_back(material->GetColor("_Color"), material->keywords);
    const std::string plain = Sketch(DrawFrame());

    Play(*actor, "rim.bytes");
    ASSERT_TRUE(
        frames.RunUntil([&] { return actor->CheckEffect(ERenderEffect::RimLightEffect); }, test::FrameDriver::FRAME));
    const std::string rim = Sketch(DrawFrame());
    // The red rim over blue shows as "m". At the top of the ball the whole row is edge; three rows
    // further down only the outermost cells are, with plain blue between them.
    EXPECT_EQ(Row(rim, 8), "......mmmm......") << rim;
    EXPECT_EQ(Row(rim, 11), "....mbbbbbbm....") << rim;
    EXPECT_EQ(Row(rim, 2), Row(plain, 2)) << "flat parts face the camera: no rim on them";
    Keep("act-rim.png");
    ASSERT_TRUE(RunUntilNoActs(*actor));
    EXPECT_EQ(Sketch(DrawFrame()), plain);
    // The effects draw with the renderers' own instances from now on.
    const auto instances = Arrays();

    Play(*actor, "dissolve.bytes");
    ASSERT_TRUE(
        frames.RunUntil([&] { return actor->CheckEffect(ERenderEffect::DissolveEffect); }, test::FrameDriver::FRAME));
    EXPECT_EQ(Sketch(DrawFrame()), plain) << "it starts whole";
    // 0.8 s into a fade of 1 s is past the point where the single noise value gives way, so all
    // 256 cells are background.
    frames.RunFor(0.8);
    EXPECT_EQ(std::ranges::count(Sketch(DrawFrame()), '.'), 16 * 16) << "burnt away";
    Keep("act-dissolve.png");
    ASSERT_TRUE(RunUntilNoActs(*actor));
    EXPECT_EQ(Sketch(DrawFrame()), plain);

    Play(*actor, "blend.bytes");
    ASSERT_TRUE(frames.RunUntil([&] { return actor->CheckEffect(ERenderEffect::MaterialsBlendEffect); },
                                test::FrameDriver::FRAME));
    // Each renderer was given one material in SetUp, so a second slot means the blend material
    // lies beside the original.
    EXPECT_EQ(Arrays().front().size(), 2U) << "the blend adds its copy";
    // Longer than the FadeTime of 0.5 s, so the blend is complete.
    frames.RunFor(0.6);
    EXPECT_EQ(std::ranges::count(Sketch(DrawFrame()), '.'), 16 * 16) << "cut away from the top";
    ASSERT_TRUE(RunUntilNoActs(*actor));
    // The blend needs another 0.5 s to go back once its act has ended. At 0.2 s the picture is
    // neither the plain one nor empty, so waiting for the act alone would be too early to compare.
    frames.RunFor(0.2);
    const std::string returning = Sketch(DrawFrame());
    Keep("act-blend-out.png");
    EXPECT_NE(returning, plain) << "it blends out after the act";
    EXPECT_NE(std::ranges::count(returning, '.'), 16 * 16) << returning;
    frames.RunFor(0.5);
    EXPECT_EQ(Sketch(DrawFrame()), plain);

    // The snapshot was taken after the rim had ended. Equality shows that the extra blend slot is
    // gone and that the same instances are back in place.
    EXPECT_EQ(Arrays(), instances);
    for (std::size_t i = 0; i < shared.size(); ++i) {
        EXPECT_EQ(shared[i]->GetColor("_Color"), before[i].first) << i;
        EXPECT_EQ(shared[i]->keywords, before[i].second) << i;
    }
}

TEST_F(ActRenderEffects, AnActorWaitingToDissolveInIsShownWhenItsActEnds) {
    const std::string plain = Sketch(DrawFrame());
    const auto act = Play(*actor, "appear.bytes");
    // The actor is hidden as soon as the inverse dissolve starts its delay, before any fading.
    ASSERT_TRUE(frames.RunUntil([&] { return !actor->Visible(); }, test::FrameDriver::FRAME));
    EXPECT_EQ(std::ranges::count(Sketch(DrawFrame()), '.'), 16 * 16) << "hidden while it waits";
    ASSERT_TRUE(RunUntilNoActs(*actor));
    EXPECT_TRUE(actor->Visible()) << "the wait outlived the act";
    // Ending the act drops the pending dissolve as well as the hiding, so nothing starts later
    // when the 5 s would be up.
    EXPECT_FALSE(actor->CheckEffect(ERenderEffect::DissolveEffect));
    EXPECT_EQ(Sketch(DrawFrame()), plain);
}

}  // namespace
}  // namespace velk::ZoEngine::Implement
