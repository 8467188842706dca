/*
 * Renders entities to a tiny offscreen screen and compares the picture, written as letters, with
 * what their position, layer, visibility and loading state should give. Tests set an entity up
 * before its load, wait for it, give its renderers flat colours and then read frames. The glass
 * blur tests swap in a perspective camera and a pane that arrives asynchronously, and the building
 * test looks at colliders and layers without reading pixels.
 */
#include "engine/entity/scene/zoe_glass_blur.h"
#include "engine/entity/zoe_build_entity.h"
#include "runtime/display/display.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/scene_object.h"
#include "runtime/system/screen.h"
#include "tests/engine/entity/entity_world.h"

namespace velk::ZoEngine::Implement {
namespace {

constexpr Color RED{1, 0, 0, 1};
constexpr Color GREEN{0, 1, 0, 1};

/// Real pixels of the entity layer's objects, on a small square screen.
class Visuals : public test::EntityWorld {
protected:
    Visuals() {
        StartWorld();
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->GetSceneObject()->KeepAcrossScenes();
        camera->GetTransform()->SetPosition({0, 0, -10});
        // An orthographic size of 2 shows four world units on four pixels, so one pixel is one
        // unit and the view runs from -2 to 2 both ways.
        camera->orthographic = true;
        camera->orthographicSize = 2;
    }

    static void Paint(const Ref<MeshRenderer>& renderer, Color color) {
        renderer->mesh = Mesh::Quad();
        renderer->SetMaterial(MakeRef<Material>(Shader::Find("Unlit")));
        renderer->SharedMaterial()->SetColor("_Color", color);
        // Both faces are drawn, so a quad shows up whichever way it is turned.
        renderer->SharedMaterial()->state.cullBack = false;
    }

    /// A frame, as the colour letter of each pixel, top row first.
    std::string Frame() {
        frames.Step();
        const Bitmap picture = GraphicsDevice::Current().ReadScreen();
        std::string sketch;
        // Bitmap rows count from the bottom, so the loop runs downwards to put the top row first.
        for (int y = picture.height - 1; y >= 0; --y) {
            for (int x = 0; x < picture.width; ++x) {
                const Color32 pixel = picture.PixelAt(x, y);
                // Red counts 1, green 2 and blue 4 in the index: pure red gives 'r', red with
                // green gives 3, 'y', and all three give 'w'.
                sketch += ".rgybmcw"[(pixel.r > 127) | (pixel.g > 127) << 1 | (pixel.b > 127) << 2];
            }
            sketch += y > 0 ? " " : "";
        }
        return sketch;
    }

    // Members initialize in the order declared, so the screen has its size before the display
    // below opens with it.
    int side = (Screen::Width = Screen::Height = 4);
    std::unique_ptr<Display> display = Display::OpenOffscreen();
    Ref<Camera> camera;
};

TEST_F(Visuals, AFrameShowsTheEntityWhereAndOnTheLayerKeptBeforeItsLoad) {
    camera->cullingMask = 1u << 17;
    const auto entity = NewEntity("quad.prefab");
    // Centred on (1, 1) and two units wide, the quad covers 0 to 2 on both axes: the right two
    // columns of the top two rows.
    entity->SetPosition({1, 1, 0});
    entity->SetScale({2, 2, 1});
    entity->SetLayer(17);
    entity->SetCastShadows(CastShadows::No);
    entity->SetOnLoadResource([&] {
        for (const Ref<MeshRenderer>& renderer : entity->GameObject()->GetComponentsInChildren<MeshRenderer>())
            Paint(renderer, RED);
    });
    LoadAndWait(entity);
    EXPECT_EQ(Frame(), "..rr ..rr .... ....") << "a quad of 2 round (1, 1) on layer 17";
    for (const Ref<Renderer>& renderer : *entity->GetRenderers())
        EXPECT_EQ(renderer->shadowCastingMode, ShadowCastingMode::Off);

    const Ref<SceneObject> shadow = entity->GameObject()->GetTransform()->Find("Shadow")->GetSceneObject();
    EXPECT_EQ(shadow->Layer(), 17) << "the kept layer goes all the way down";
    // Layer 25 marks a fake shadow. The renderer list is cached, so it still has two entries until
    // SetRenderDirty makes the next call build it anew without this one.
    shadow->SetLayer(25);
    EXPECT_EQ(entity->GetRenderers()->size(), 2u) << "rebuilt only when marked";
    entity->SetRenderDirty();
    ASSERT_EQ(entity->GetRenderers()->size(), 1u) << "a fake shadow is not the entity's own";
    entity->SetRenderVisible(false);
    EXPECT_EQ(Frame(), ".... .... .... ....");
    // Visible again first, so that the next empty frame is due to layer 3 being outside the
    // camera's mask.
    entity->SetRenderVisible(true);
    entity->SetLayer(3);
    EXPECT_EQ(Frame(), ".... .... .... ....");
}

class GlassBlur : public Visuals {
protected:
    GlassBlur() {
        camera->orthographic = false;
        camera->GetTransform()->SetPosition({0, 0, 0});
        role = SceneObject::Create("Role")->GetTransform();
        role->GetSceneObject()->KeepAcrossScenes();
        blur = std::make_shared<ZoEGlassBlur>();
        scene->AddComponent(blur);
    }

    // The pane loads asynchronously, so it can only be painted once it is there. Its new size
    // fills the whole view, and painting swaps the material but not the renderer's own properties,
    // where the blur density is kept.
    void WaitForThePane() {
        ASSERT_TRUE(frames.RunUntil([this] { return bool(blur->Pane()); }));
        const auto renderer = blur->Pane()->GetSceneObject()->GetComponent<MeshRenderer>();
        Paint(renderer, GREEN);
        renderer->GetTransform()->SetLocalScale({20, 20, 1});
    }

    std::shared_ptr<ZoEGlassBlur> blur;
    Ref<Transform> role;
};

TEST_F(GlassBlur, ThePaneStandsInFrontOfTheCameraUntilItIsDisabled) {
    // Turned to look along positive x, so a distance of 5 shows up as the pane's x; the role adds
    // its height only.
    camera->GetTransform()->SetRotation(Quaternion::Euler({0, 90, 0}));
    role->SetPosition({3, 0.5f, 0});
    blur->EnableGlassBlur(camera, role, 5, "glass.prefab", 0.7f);
    blur->EnableGlassBlur(camera, role, 9, "glass.prefab", 0.1f);
    WaitForThePane();
    EXPECT_EQ(Frame(), "gggg gggg gggg gggg");
    EXPECT_NEAR(blur->Pane()->Position().x, 5, 1e-4f) << "the first enable holds";
    EXPECT_NEAR(blur->Pane()->Position().y, 0.5f, 1e-4f) << "at the character's height";
    EXPECT_NEAR(
        blur->Pane()->GetSceneObject()->GetComponent<Renderer>()->properties.GetFloat(ZoEGlassBlur::BLUR_DENSITY), 0.7f,
        1e-6f);

    blur->DisableGlassBlur();
    EXPECT_EQ(Frame(), ".... .... .... ....");
    // No wait and no new paint: green at once means the earlier pane was kept and shown again.
    blur->EnableGlassBlur(camera, role, 5, "glass.prefab", 0.7f);
    EXPECT_EQ(Frame(), "gggg gggg gggg gggg") << "the same pane again";
}

TEST_F(GlassBlur, ADisableWhileThePaneLoadsHolds) {
    blur->EnableGlassBlur(camera, role, 5, "glass.prefab", 0.7f);
    blur->DisableGlassBlur();
    EXPECT_FALSE(blur->IsBlurring());
    // The load still completes after the disable. The pane is painted and enlarged all the same,
    // so only its being inactive can explain the empty frame.
    WaitForThePane();
    EXPECT_EQ(Frame(), ".... .... .... ....");
    EXPECT_FALSE(blur->Pane()->GetSceneObject()->ActiveSelf());
}

TEST_F(Visuals, ABuildingPieceHasSolidBoxesAndItsChildKeepsTheColliderLayer) {
    const auto piece = std::make_shared<ZoEBuildEntity>();
    piece->SetName("box.prefab");
    scene->AddEntity(piece);
    piece->SetBuildColliderEnabled(true);
    piece->SetLayer(24);
    LoadAndWait(piece);
    ASSERT_TRUE(piece->RootCollider());
    ASSERT_TRUE(piece->ChildCollider());
    EXPECT_TRUE(piece->RootCollider()->Enabled()) << "the switch set before the load holds";
    EXPECT_FALSE(piece->ChildCollider()->IsTrigger());
    const Ref<SceneObject> child = piece->GameObject()->GetTransform()->GetChild(0)->GetSceneObject();
    EXPECT_EQ(child->Layer(), 13);
    EXPECT_EQ(piece->GameObject()->Layer(), 24);
    // Unlike the plain entity above, whose layer reaches its children, a building piece leaves its
    // child on collider layer 13.
    piece->SetLayer(26);
    EXPECT_EQ(child->Layer(), 13);
    piece->SetBuildColliderEnabled(false);
    EXPECT_FALSE(piece->ChildCollider()->Enabled());

    const auto lone = std::make_shared<ZoEBuildEntity>();
    lone->SetName("glass.prefab");
    scene->AddEntity(lone);
    LoadAndWait(lone);
    EXPECT_TRUE(lone->RootCollider());
    EXPECT_FALSE(lone->ChildCollider()) << "a piece without a child has the root's box only";
}

}  // namespace
}  // namespace velk::ZoEngine::Implement
