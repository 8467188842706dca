/*
 * Exercises actor controllers that change how a renderer looks: warning decals, colour fades and
 * blend shapes. Decal setters write clamped values to the renderer's property block, a fade
 * changes the renderer's own copy of its material, and the blend shape controller switches a
 * skinned renderer between its full mesh and a baked copy. Decals and fades have to leave the
 * shared material as it was, since other renderers may use it. Fades and blend shapes get their
 * fields first and then Init, while the decal setters work without it.
 */
#include <gmock/gmock.h>

#include "render/actor/controllers/blend_shape_controller.h"
#include "render/actor/controllers/property_fade_controller.h"
#include "render/actor/controllers/rect_warning_controller.h"
#include "render/actor/controllers/sector_warning_controller.h"
#include "runtime/animation/skinned_mesh_renderer.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/runtime_test.h"

namespace velk::ZoEngine {
namespace {

constexpr Color RED{1, 0, 0, 1}, GREEN{0, 1, 0, 1}, BLUE{0, 0, 1, 1};

class ActorControllers : public test::RuntimeTest {
protected:
    /// An object with a renderer of one material.
    Ref<MeshRenderer> NewRenderer(const char* shader = "Unlit") {
        const auto renderer = SceneObject::Create("Part")->AddComponent<MeshRenderer>();
        renderer->mesh = Mesh::Quad();
        renderer->SetMaterials({MakeRef<Material>(Shader::Find(shader))});
        return renderer;
    }
};

float FloatOf(const PropertyBlock& block, const char* name) {
    return block.GetFloat(name);
}

TEST_F(ActorControllers, DecalSettersClampIntoTheRenderersBlockAndKeepEachOthersValues) {
    const Ref<MeshRenderer> rect = NewRenderer();
    const auto rectDecal = rect->GetSceneObject()->AddComponent<RectWarningController>();
    // The fill is held between 0 and 0.5, so 0.8 is stored as 0.5 and the later -1 as 0.
    rectDecal->SetFill(0.8f);
    EXPECT_EQ(FloatOf(rect->properties, "_FillRange"), 0.5f) << "a setter finds the renderer itself";
    // The lengths have the same limits: 0.7 becomes 0.5 and -1 becomes 0. The flag is stored as
    // the number 1. Each setter adds to the block; one that replaced it would lose what the others
    // wrote.
    rectDecal->SetRect(0.7f, -1, 0.1f, true);
    rectDecal->SetColor(RED, GREEN, 0.25f);
    rectDecal->SetFill(-1);
    const PropertyBlock& written = rect->properties;
    EXPECT_EQ(FloatOf(written, "_ULength"), 0.5f);
    EXPECT_EQ(FloatOf(written, "_VLength"), 0);
    EXPECT_EQ(FloatOf(written, "_EdgeWidth"), 0.1f);
    EXPECT_EQ(FloatOf(written, "_FillCenter"), 1);
    EXPECT_EQ(written.GetVector("_FillEdgeColor"), Vector4(1, 0, 0, 1));
    EXPECT_EQ(written.GetVector("_OuterEdgeColor"), Vector4(0, 1, 0, 1));
    EXPECT_EQ(FloatOf(written, "_AlphaAdjust"), 0.25f);
    EXPECT_EQ(FloatOf(written, "_FillRange"), 0);
    EXPECT_TRUE(rect->SharedMaterial()->GetVector("_FillEdgeColor") == Vector4()) << "the material is shared";

    const Ref<MeshRenderer> fan = NewRenderer();
    const auto fanDecal = fan->GetSceneObject()->AddComponent<SectorWarningController>();
    fanDecal->SetFill(0.3f);
    // The angle is held between 0 and 360 degrees and the edge width is cut at 0.5: (0.1, 400)
    // gives 0.1 and 360, and the later (1, -5) gives 0.5 and 0.
    fanDecal->SetSector(0.1f, 400);
    // Here the outer edge takes the third colour, where the rectangle takes its second.
    fanDecal->SetColor(RED, GREEN, BLUE, 0.5f);
    EXPECT_EQ(FloatOf(fan->properties, "_OuterEdgeWidth"), 0.1f);
    EXPECT_EQ(FloatOf(fan->properties, "_SectorAngle"), 360);
    EXPECT_EQ(FloatOf(fan->properties, "_OuterRadius"), 0.5f);
    EXPECT_EQ(FloatOf(fan->properties, "_FillRange"), 0.3f) << "a colour change keeps the fill";
    EXPECT_EQ(fan->properties.GetVector("_OuterEdgeColor"), Vector4(0, 0, 1, 1));
    fanDecal->SetSector(1, -5);
    EXPECT_EQ(FloatOf(fan->properties, "_SectorAngle"), 0);
    EXPECT_EQ(FloatOf(fan->properties, "_OuterEdgeWidth"), 0.5f);
}

class PropertyFade : public ActorControllers {
protected:
    PropertyFade() {
        renderer = NewRenderer();
        fade = renderer->GetSceneObject()->AddComponent<PropertyFadeController>();
        // An entry is a property name, the colour to fade from and the colour to fade to. The
        // shader has no _Missing, so that entry must be passed over without adding the property.
        fade->m_ColorPropertyArray = {{"_Color", Color::Black(), Color::White()}, {"_Missing", RED, GREEN}};
        fade->Init({});
        shared = renderer->SharedMaterial();
    }

    // As the colour goes from black to white, its red part equals the progress of the fade, from 0
    // to 1.
    float Brightness() { return renderer->OwnMaterial()->GetColor("_Color").r; }

    Ref<MeshRenderer> renderer;
    Ref<PropertyFadeController> fade;
    Ref<Material> shared;
    int called = 0;
};

TEST_F(PropertyFade, FadesInHoldsFadesOutAndCallsBackOnce) {
    // Half a second in, one second held, half a second out. The steps end at 0.25, 0.5, 1.5, 1.75
    // and 2 seconds and show 0.5, 1, 1, 0.5 and 0. The callback does not come in the frame that
    // reaches 0 but in the next one.
    fade->StartFade(0.5f, 1, 0.5f, [this] { ++called; });
    frames.Step(0.25);
    EXPECT_NEAR(Brightness(), 0.5f, 1e-5f);
    frames.Step(0.25);
    EXPECT_NEAR(Brightness(), 1, 1e-5f);
    frames.Step(1);
    EXPECT_NEAR(Brightness(), 1, 1e-5f) << "held";
    frames.Step(0.25);
    EXPECT_NEAR(Brightness(), 0.5f, 1e-5f);
    frames.Step(0.25);
    EXPECT_NEAR(Brightness(), 0, 1e-5f);
    EXPECT_EQ(called, 0);
    frames.Step(0.25);
    EXPECT_EQ(called, 1);
    frames.StepFrames(3);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(shared->GetColor("_Color"), Color::White()) << "only the renderer's own copy changes";
    EXPECT_FALSE(renderer->OwnMaterial()->HasProperty("_Missing"));
}

TEST_F(PropertyFade, AStopPutsTheFromColoursBackAndCallsBackOnlyOnce) {
    fade->StartFade(1, 1, 1, [this] { ++called; });
    frames.Step(0.5);
    // The pause has to stop the clock: another half second would otherwise bring the brightness to
    // 1.
    fade->PauseFade(true);
    frames.Step(0.5);
    EXPECT_NEAR(Brightness(), 0.5f, 1e-5f) << "paused";
    // Stopping works on a paused fade too. It writes the from colours without waiting for a frame
    // and uses up the callback, so the second stop and Release have nothing left to report.
    fade->StopFade();
    EXPECT_EQ(Brightness(), 0);
    EXPECT_EQ(called, 1);
    fade->StopFade();
    fade->Release();
    EXPECT_EQ(called, 1);

    fade->StartFade(0, 1, 0, [this] { ++called; });
    EXPECT_EQ(Brightness(), 1) << "without a fade in the colours are set at once";
    // The first pass replaces the fade begun above while it still holds. That fade's callback is
    // dropped, so the count rises by one, from 1 to 2, for the new fade alone. A negative hold
    // acts like 0.
    for (const float keep : {0.0f, -1.0f}) {
        fade->StartFade(1, keep, 1, [this] { ++called; });
        EXPECT_EQ(called, keep == 0 ? 2 : 3) << "no hold: the callback comes at once";
    }
}

TEST_F(ActorControllers, BlendShapeWeightsAreClampedAndAnOptimisedCopyGivesWayToTheFullMesh) {
    MeshData data;
    data.AddQuad({{0, 0, 0}}, {{1, 0, 0}}, {{1, 1, 0}}, {{0, 1, 0}});
    // One shape with a single frame at weight 100 moves the four vertices by 1 along z, so weight
    // 50 puts them at z 0.5.
    data.skin.blendShapes.push_back({"smile", {{100, std::vector<Vector3>(4, Vector3(0, 0, 1)), {}}}});
    const auto full = MakeRef<Mesh>();
    full->SetData(data);
    const auto object = SceneObject::Create("Face");
    const auto skinned = object->AddComponent<SkinnedMeshRenderer>();
    skinned->SetSharedMesh(full);
    const auto shapes = object->AddComponent<BlendShapeController>();
    EXPECT_EQ(shapes->GetBlendShapeWeight(0), -1) << "not ready before its renderer is set";
    shapes->m_SMR = skinned;
    shapes->Init({});

    shapes->SetBlendShapeWeight(0, 150);
    EXPECT_EQ(shapes->GetBlendShapeWeight(0), 100);
    shapes->SetBlendShapeWeight(0, -3);
    EXPECT_EQ(shapes->GetBlendShapeWeight(0), 0);
    // An index outside the mesh's shapes reads as -1, a value no clamped weight can have, and
    // setting a weight for one does nothing.
    EXPECT_EQ(shapes->GetBlendShapeWeight(-1), -1);
    EXPECT_EQ(shapes->GetBlendShapeWeight(1), -1);
    shapes->SetBlendShapeWeight(1, 50);

    shapes->SetBlendShapeWeight(0, 50);
    const Ref<Mesh> flat = BlendShapeController::ClearBlendShapeData(*skinned);
    EXPECT_EQ(flat->Name(), "Face_nb");
    EXPECT_TRUE(flat->Data().skin.blendShapes.empty());
    EXPECT_EQ(flat->Data().vertices[2].position, Vector3(1, 1, 0.5f)) << "the present pose is baked in";
    // The copy has no shapes to weigh, so the next weight that is set first brings the full mesh
    // back and then applies to it. The controller takes over the copy it is given here and
    // destroys it at that switch.
    shapes->SetOptimizeMesh(flat);
    EXPECT_EQ(skinned->SharedMesh(), flat);
    EXPECT_EQ(shapes->GetBlendShapeWeight(0), -1) << "no weights while the copy is shown";
    shapes->SetBlendShapeWeight(0, 20);
    EXPECT_EQ(skinned->SharedMesh(), full) << "a weight brings the full mesh back";
    EXPECT_EQ(shapes->GetBlendShapeWeight(0), 20);
    // The destruction takes effect with the frame. After it the reference held here tests false,
    // although nothing has reset it.
    frames.Step();
    EXPECT_FALSE(flat) << "the copy was destroyed";
}

TEST_F(ActorControllers, AnOptimisedCopyOfAPosedSkinIsPosedByItsBonesOnce) {
    MeshData data;
    data.AddQuad({{0, 0, 0}}, {{1, 0, 0}}, {{1, 1, 0}}, {{0, 1, 0}});
    data.skin.boneWeights.assign(4, BoneWeight{{0, 0, 0, 0}, {1, 0, 0, 0}});
    data.skin.bindPoses = {Matrix4()};
    data.skin.blendShapes.push_back({"smile", {{100, std::vector<Vector3>(4, Vector3(0, 0, 1)), {}}}});
    const auto full = MakeRef<Mesh>();
    full->SetData(data);
    const auto object = SceneObject::Create("Face");
    const Ref<Transform> bone = SceneObject::Create("Jaw", object->GetTransform())->GetTransform();
    // The bind pose is the identity and the vertices hang fully on this bone, so posing adds 2 to
    // y.
    bone->SetLocalPosition({0, 2, 0});
    const auto skinned = object->AddComponent<SkinnedMeshRenderer>();
    skinned->SetSharedMesh(full);
    skinned->bones = {bone};
    skinned->SetBlendShapeWeight(0, 50);

    // The copy keeps its weights and bind poses because the renderer poses it again when drawing.
    // With the bone baked in as well, vertex 2 would go from y 1 to 3 and then to 5 instead of
    // stopping at 3.
    const Ref<Mesh> flat = BlendShapeController::ClearBlendShapeData(*skinned);
    EXPECT_EQ(flat->Data().vertices[2].position, Vector3(1, 1, 0.5f)) << "the shape is baked in, the bone is not";
    EXPECT_EQ(flat->Data().skin.bindPoses.size(), 1u);
    EXPECT_EQ(flat->Data().skin.boneWeights.size(), 4u);
    skinned->SetSharedMesh(flat);
    const Ref<Mesh> drawn = MakeRef<Mesh>();
    skinned->BakeMesh(drawn);
    EXPECT_EQ(drawn->Data().vertices[2].position, Vector3(1, 3, 0.5f)) << "the bone poses the copy as it did the mesh";
}

}  // namespace
}  // namespace velk::ZoEngine
