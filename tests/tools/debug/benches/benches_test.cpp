/*
 * Runs the character effect benches on small models and checks what they leave in the material
 * slots. A test builds a renderer from named materials, puts a bench on an object of its own, sets
 * the bench's public data and takes a frame, after which the slots are read. Names show whether a
 * slot was added, dropped or kept, while keywords and properties show which slots an effect
 * reached. Where the expected vectors would be hard to write out, they are computed with the
 * effect's own controller class from numbers the test works out by hand.
 */
#include <gmock/gmock.h>

#include "app/time/timer_mod.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/runtime_test.h"
#include "tools/debug/benches/char_dissolve_test.h"
#include "tools/debug/benches/char_hair_test.h"
#include "tools/debug/benches/char_make_up_test.h"
#include "tools/debug/benches/char_region_material_test.h"
#include "tools/debug/benches/char_verticle_fade_test.h"

namespace velk::test {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

class Benches : public RuntimeTest {
protected:
    // The name and the shader both matter: the fade finds its slot by the two together, and the
    // hair and eye effects choose their materials by shader.
    static Ref<Material> Named(const char* name, const char* shader = "Standard") {
        const Ref<Material> material = MakeRef<Material>(Shader::Find(shader));
        material->SetName(name);
        return material;
    }

    /// A unit cube at `at` with the given slots.
    static Ref<MeshRenderer> AddRenderer(std::vector<Ref<Material>> materials, Vector3 at = {}) {
        const Ref<MeshRenderer> renderer = SceneObject::Create("Model")->AddComponent<MeshRenderer>();
        renderer->GetTransform()->SetPosition(at);
        renderer->mesh = Mesh::Quad();
        renderer->SetMaterials(std::move(materials));
        return renderer;
    }

    // The bench sits on an object of its own and reaches the model only through its renderer list.
    // The list is replaced right after the component is added, before the next frame runs, so the
    // bench works on exactly this one renderer.
    template <class Bench>
    Ref<Bench> AddBench(const Ref<Renderer>& renderer) {
        const Ref<Bench> bench = SceneObject::Create("Bench")->AddComponent<Bench>();
        bench->m_Renderers = {renderer};
        return bench;
    }

    // An empty slot is listed as "none" instead of being skipped, so that the position of every
    // other slot can still be checked.
    static std::vector<std::string> Names(const Renderer& renderer) {
        std::vector<std::string> names;
        for (const Ref<Material>& material : renderer.SharedMaterials())
            names.push_back(material ? material->Name() : "none");
        return names;
    }
};

TEST_F(Benches, TheVerticalFadeGainsAndLosesItsEffectSlotAsBlendingIsNeeded) {
    const Ref<MeshRenderer> renderer = AddRenderer({Named("Body"), Named("Cloth")});
    const Ref<Material> effect = Named("Fade", "Unlit");
    const auto bench = AddBench<CharVerticleFadeTest>(renderer);
    bench->m_Data.effectMaterial = effect;

    frames.Step();
    EXPECT_THAT(Names(*renderer), ElementsAre("Body", "Cloth")) << "no blending at progress 0";
    EXPECT_TRUE(renderer->SharedMaterials()[0]);

    bench->m_Data.process = 0.5f;
    // Three frames at the same progress show that the bench recognises the slot it has added. If
    // it did not, the list would grow to "Body", "Cloth", "Fade", "Fade", "Fade".
    frames.StepFrames(3);
    EXPECT_THAT(Names(*renderer), ElementsAre("Body", "Cloth", "Fade")) << "added once";
    EXPECT_TRUE(renderer->SharedMaterials()[0]->IsKeywordEnabled(CharVerticleFadeCtrl::KeyWord_VerticleFade));
    EXPECT_FALSE(renderer->SharedMaterials()[2]->IsKeywordEnabled(CharVerticleFadeCtrl::KeyWord_VerticleFade))
        << "the effect slot gets the effect parameters";

    // Going back to 0 has to undo both changes, the extra slot and the keyword on the model's own
    // materials. A keyword left on would keep the model fading with nothing to drive it.
    bench->m_Data.process = 0;
    frames.Step();
    EXPECT_THAT(Names(*renderer), ElementsAre("Body", "Cloth"));
    EXPECT_FALSE(renderer->SharedMaterials()[0]->IsKeywordEnabled(CharVerticleFadeCtrl::KeyWord_VerticleFade));

    // Blending is needed again here, so the slot stays away only because adding it is switched
    // off. The next step switches it on but takes the effect material away, which tests the other
    // condition alone.
    bench->m_Data.process = 0.5f;
    bench->m_Data.effectAddMaterial = false;
    frames.Step();
    EXPECT_THAT(Names(*renderer), ElementsAre("Body", "Cloth"));
    bench->m_Data.effectAddMaterial = true;
    bench->m_Data.effectMaterial = {};
    frames.Step();
    EXPECT_THAT(Names(*renderer), ElementsAre("Body", "Cloth")) << "without an effect material there is no slot";
}

// Progress 0 calls for no effect slot, so whatever the bench takes for one is removed. Of the four
// slots, the first has the right name with the wrong shader and stays, the second matches in both
// and goes, and the empty last slot must be passed over without being read or dropped.
TEST_F(Benches, AnEffectSlotIsKnownByShaderAndNameFromTheEnd) {
    // A material of the effect's name but another shader is no effect slot; one that contains the name is.
    const Ref<MeshRenderer> renderer =
        AddRenderer({Named("Fade"), Named("Fade (Instance)", "Unlit"), Named("Cloth"), nullptr});
    const auto bench = AddBench<CharVerticleFadeTest>(renderer);
    bench->m_Data.effectMaterial = Named("Fade", "Unlit");
    bench->m_Data.process = 0;
    frames.Step();
    EXPECT_THAT(Names(*renderer), ElementsAre("Fade", "Cloth", "none"));
}

// The width is the diagonal of the ground plane, sqrt(3 * 3 + 4 * 4) = 5, so it covers the model
// from whichever side it is seen. The height is 2 with a fifth added, 2 * 1.2 = 2.4.
TEST_F(Benches, TheFadeModelDataComesFromAReferenceRenderer) {
    // Bounds of 3 x 2 x 4 give a width of 5 and a height of 2.4.
    const Ref<MeshRenderer> reference = AddRenderer({Named("Ref")}, {10, 1, 0});
    reference->GetTransform()->SetLocalScale({3, 2, 4});
    reference->mesh = MakeRef<Mesh>();
    MeshData box;
    // The eight corners of a cube of side 1 make the scale of the object equal to the size of its
    // bounds, which the assertion below confirms before anything is built on it.
    for (const Vector3 corner : Bounds{{0, 0, 0}, {0.5f, 0.5f, 0.5f}}.Corners())
        box.vertices.push_back({.position = corner});
    box.AddTriangle(0, 1, 2);
    reference->mesh->SetData(box);
    ASSERT_EQ(reference->GetBounds().Size(), (Vector3{3, 2, 4}));

    // The model stays at the origin while the reference stands at {10, 1, 0}. Data taken from the
    // wrong renderer would therefore give different parameters.
    const Ref<MeshRenderer> model = AddRenderer({Named("Body")});
    const auto bench = AddBench<CharVerticleFadeTest>(model);
    bench->m_Data.modelReference = reference;
    bench->m_Data.process = 0.5f;
    frames.Step();

    CharVerticleFadeCtrl expected;
    // The offset is minus half of each size: -5 / 2 = -2.5 and -2.4 / 2 = -1.2, written as half
    // the plain height plus half the added fifth.
    expected.SetModelData({5, 2.4f}, {-2.5f, -1 - 0.2f}, 0.02f, {10, 1, 0}, true);
    expected.SetEffectData(0, 0.1f, 0, 0.3f);
    expected.SetProcess(0.5f);
    const Ref<Material> oracle = Named("Oracle");
    // The controller writes to a material that no renderer uses, and the vector found there is
    // what the bench must have written to the model.
    expected.ApplyParams(oracle, true);
    const PropertyId params = CharVerticleFadeCtrl::PropID_ModelVerticleFadeParams;
    EXPECT_EQ(model->SharedMaterials()[0]->GetVector(params), oracle->GetVector(params));
}

TEST_F(Benches, TheDissolveMaskPicksSlotsAndAnEmptyListWritesNothing) {
    const Ref<MeshRenderer> renderer = AddRenderer({Named("A"), Named("B"), Named("C"), Named("D")});
    const auto bench = AddBench<CharDissolveTest>(renderer);
    bench->m_Data.tex = Texture2D::Grey();
    bench->Process = 0.5f;
    // Bit n of the mask stands for slot n. 5 is binary 101, so slots 0 and 2 dissolve while 1 and
    // 3 are left alone.
    bench->m_Data.materialMask = 5;
    frames.Step();
    std::vector<bool> dissolving;
    for (const Ref<Material>& material : renderer->SharedMaterials())
        dissolving.push_back(material->IsKeywordEnabled(CharMaterialUtil::KeyWork_DISSOLVE_CHAR));
    EXPECT_THAT(dissolving, ElementsAre(true, false, true, false));

    const Ref<MeshRenderer> untouched = AddRenderer({Named("E")});
    const auto idle = AddBench<CharDissolveTest>(untouched);
    // With its list emptied the bench has nothing to write to, even though its texture and
    // progress are set. It must not fall back on some other renderer in the scene.
    idle->m_Renderers.clear();
    idle->Process = 0.5f;
    idle->m_Data.tex = Texture2D::Grey();
    frames.Step();
    EXPECT_FALSE(untouched->SharedMaterials()[0]->IsKeywordEnabled(CharMaterialUtil::KeyWork_DISSOLVE_CHAR));
}

// The progress is moved by a timer, and timers run only while TimerMod is updated by the frame
// loop. The subscription has to come first, or the progress would stay at 0.
TEST_F(Benches, TheDissolveProgressRunsToOneAndStopsAndDisablingResetsIt) {
    FrameLoop::Subscribe(FrameStage::Animation, {&TimerMod::Inst(), &TimerMod::Update});
    const Ref<MeshRenderer> renderer = AddRenderer({Named("A"), Named("B")});
    const auto bench = AddBench<CharDissolveTest>(renderer);
    bench->m_Data.tex = Texture2D::Grey();
    // This frame sets the frame time that the change per step is worked out from: 0.02 s out of 2
    // s gives 0.02 / 2 = 0.01.
    frames.Step(0.02);
    bench->SetStartChange(2);
    EXPECT_FLOAT_EQ(bench->changeValue, 0.01f);
    frames.Step(0.02);
    frames.Step(0.02);
    EXPECT_GT(bench->Process, 0);
    // At 0.01 a step the progress needs about 100 frames to reach 1, so 150 leave a margin. The
    // last step may overshoot a little through rounding, hence the range instead of an exact 1.
    for (int frame = 0; frame < 150; ++frame)
        frames.Step(0.02);
    EXPECT_GE(bench->Process, 1);
    EXPECT_LT(bench->Process, 1.02f);
    const float reached = bench->Process;
    frames.StepFrames(10);
    EXPECT_EQ(bench->Process, reached) << "the timer is gone";

    // Choosing a new mask also starts the progress over, so the next change runs from 0 and not
    // from where the last one stopped.
    bench->SetMaskAndColor(2, {0, 1, 0, 1});
    EXPECT_EQ(bench->m_Data.materialMask, 2);
    EXPECT_EQ(bench->Process, 0);
    bench->SetStartChange(2);
    // The bench is disabled while its timer is pending. Mask and progress are cleared at once, and
    // the ten frames that follow would reveal a timer that still counted.
    bench->SetEnabled(false);
    EXPECT_EQ(bench->m_Data.materialMask, 0);
    EXPECT_EQ(bench->Process, 0);
    frames.StepFrames(10);
    EXPECT_EQ(bench->Process, 0) << "disabling removed the timer";

    bench->SetEnabled(true);
    // A duration of 0 cannot give a finite step by division, yet the progress must come out as
    // exactly 1.
    bench->SetStartChange(0);
    frames.StepFrames(3);
    EXPECT_EQ(bench->Process, 1) << "no time at all ends at the first step";
}

// Both benches work on the same renderer in the same frame, so neither may overwrite the other's
// properties. The hair bench picks slots by shader, while the region bench writes to both.
TEST_F(Benches, HairAndRegionBenchesWriteTheirSlots) {
    const Ref<MeshRenderer> renderer = AddRenderer({Named("Hair", "Character/Hair"), Named("Body")});
    const auto hair = AddBench<CharHairTest>(renderer);
    hair->m_Data.color1 = {1, 0, 0, 1};
    const auto region = AddBench<CharRegionMaterialTest>(renderer);
    region->m_MtrData2.color = {0, 0, 1, 1};
    frames.Step();
    const auto& materials = renderer->SharedMaterials();
    EXPECT_EQ(materials[0]->GetColor(CharMaterialUtil::PropID_HairBaseColor1), (Color{1, 0, 0, 1}));
    EXPECT_FALSE(materials[1]->Find(CharMaterialUtil::PropID_HairBaseColor1)) << "not a hair material";
    for (const Ref<Material>& material : materials)
        EXPECT_EQ(material->GetColor(CharMaterialUtil::PropID_MtrColor2), (Color{0, 0, 1, 1}));
}

TEST_F(Benches, MakeUpGoesToFaceMaterialsAndTheEyeLayerInEyeSpaceToEyeMaterials) {
    const Ref<Material> face = Named("Face", "Character/Skin");
    // The keyword marks a skin material as one that takes make-up. "Body" has the same shader
    // without it and so serves as the counterexample.
    face->SetKeyword(CharMaterialUtil::ShaderKeyWord_MAKEUP_ON, true);
    const Ref<MeshRenderer> renderer =
        AddRenderer({face, Named("Eye", "Character/Eye"), Named("Body", "Character/Skin")});
    const auto bench = AddBench<CharMakeUpTest>(renderer);
    // Sizes of the bench's own, so that the eye layer is placed with them only if they are handed over first.
    bench->m_FaceTexSize = {2048, 2048};
    bench->m_EyeTexSize = {256, 256};
    bench->m_EyeData.color = {0, 1, 0, 1};
    bench->m_EyeData.texSize = {128, 128};
    bench->m_LipGlossData.color = {1, 0, 0, 1};
    frames.Step();

    const auto& materials = renderer->SharedMaterials();
    EXPECT_EQ(materials[0]->GetColor(CharMaterialUtil::PropID_LipGlossColor), (Color{1, 0, 0, 1}));
    EXPECT_EQ(materials[0]->GetColor(CharMaterialUtil::PropID_IrisColor), (Color{0, 1, 0, 1}));
    EXPECT_EQ(materials[0]->GetVector(CharMaterialUtil::PropID_IrisMap_ST),
              CharMakeUpCtrl::CalculateTextureScaleOffset({2048, 2048}, {128, 128}, {512, 512}));
    EXPECT_EQ(materials[1]->GetColor(CharMaterialUtil::PropID_IrisColor), (Color{0, 1, 0, 1}));
    // The same 128 x 128 layer is placed against 2048 x 2048 on the face and against the 256 x 256
    // eye texture here, so one result cannot serve both materials.
    EXPECT_EQ(materials[1]->GetVector(CharMaterialUtil::PropID_IrisMap_ST),
              CharMakeUpCtrl::CalculateTextureScaleOffset({256, 256}, {128, 128}, {256, 256}));
    EXPECT_NE(materials[1]->GetColor(CharMaterialUtil::PropID_LipGlossColor), (Color{1, 0, 0, 1}))
        << "an eye takes the eye layer only";
    EXPECT_NE(materials[2]->GetColor(CharMaterialUtil::PropID_IrisColor), (Color{0, 1, 0, 1}))
        << "skin without make-up takes none";
}

}  // namespace
}  // namespace velk::test
