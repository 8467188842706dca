/*
 * Draws a small scene and compares single pixels before and after one thing in it changes. The
 * fixture builds floor, ground collider, ball and camera afresh, and At projects a world point
 * through that camera to find its pixel. Expected values are blended by hand over the floor
 * brightness measured in the same test, so they don't depend on how brightly the floor is lit.
 */
#include "render/lighting/scene/planar_shadow.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/lighting.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/lit_scene.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

/// A white floor of the scene's ground layer, a character's ball above it, and a camera looking straight down.
class PlanarShadowPicture : public PixelTest {
protected:
    PlanarShadowPicture() : PixelTest(64) {
        // The shader globals are static state, so a plane left there by an earlier test could put
        // a shadow into the frame that is meant to have none.
        for (const char* name : {"_PlanarHeight", "_PlanarColor", "_PlanarDir", "_UIPlanarHeight"})
            Shader::Globals().Remove(name);
        Lighting::ambientMode = AmbientMode::Flat;
        Lighting::ambientColor = Color::White();
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({0, 8, 1});
        camera->GetTransform()->SetRotation(Quaternion::Euler({90, 0, 0}));
        camera->clearMode = ClearMode::Color;

        const auto floor = SceneObject::Create("Floor")->AddComponent<MeshRenderer>();
        floor->GetSceneObject()->SetLayer(24);
        floor->mesh = Mesh::Quad();
        floor->GetTransform()->SetRotation(Quaternion::Euler({90, 0, 0}));
        floor->GetTransform()->SetLocalScale({20, 20, 1});
        floor->SetMaterial(MakeRef<Material>(Shader::Find("Standard")));
        // The visible quad has no collider and this box has no mesh, so it is the box that a ray
        // can find. Its top is at -0.5 + 0.5 = 0, level with the quad.
        const auto ground = SceneObject::Create("Ground");
        ground->SetLayer(24);
        ground->GetTransform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});

        ball = SceneObject::Create("Hero")->AddComponent<MeshRenderer>();
        ball->mesh = SphereMesh();
        ball->GetTransform()->SetPosition(BALL);
        ball->SetMaterial(MakeRef<Material>(Shader::Find("Character/Skin")));
    }

    float At(const Bitmap& picture, Vector3 world) const {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return Brightness(picture.PixelAt(Math::ToInt(screen.x), Math::ToInt(screen.y)).ToColor());
    }

    static constexpr Vector3 BALL{0, 1.5f, 0};

    Ref<Camera> camera;
    Ref<MeshRenderer> ball;
};

TEST_F(PlanarShadowPicture, LiesOnItsPlaneAlongItsDirectionOnceThePlaneIsGiven) {
    const Bitmap before = DrawFrame();
    // The shadow falls forwards and down, at 35 degrees below the level.
    const auto shadow = SceneObject::Create("Shadow")->AddComponent<PlanarShadow>();
    shadow->GetTransform()->SetEulerAngles({35, 0, 0});
    shadow->mainPlayer = ball->GetTransform();
    const Vector3 direction = shadow->GetTransform()->Forward();
    // Follows the direction from the ball's centre down to the height 0.01, just above the ground.
    // At 35 degrees that is 1.49 / 0.574 = 2.6 units along, which gives about (0, 0.01, 2.13).
    const Vector3 onPlane = BALL + direction * ((0.01f - BALL.y) / direction.y);
    const Bitmap after = DrawFrame();

    const float floor = At(before, onPlane);
    EXPECT_NEAR(At(before, onPlane), At(before, onPlane * -1.0f), 0.01f) << "no shadow before the plane is given";
    // The floor under the shadow's colour (31, 41, 51) at 102 / 255.
    const float expected = floor + (41.0f / 255 - floor) * 0.4f;
    // The weight 0.4 is 102 / 255, and 41 is the mean of the three channels. A floor of 0.8, for
    // example, would darken to 0.8 + (0.161 - 0.8) * 0.4 = 0.54.
    EXPECT_NEAR(At(after, onPlane), expected, 0.04f);
    EXPECT_NEAR(At(after, onPlane * -1.0f), floor, 0.01f) << "nothing on the side away from its direction";

    // A plain lit ball has no such pass.
    ball->SetMaterial(MakeRef<Material>(Shader::Find("Standard")));
    EXPECT_NEAR(At(DrawFrame(), onPlane), floor, 0.01f);
}

TEST_F(PlanarShadowPicture, ASeeThroughMaterialFadesByItsAlpha) {
    ball->SetMaterial(MakeRef<Material>(Shader::Find("Standard/Transparent")));
    ball->SharedMaterial()->SetColor("_Color", Color::Black());
    ball->GetTransform()->SetLocalScale(Vector3::One() * 4);
    const float floor = At(DrawFrame(), {3.5f, 0, 0});
    const float solid = At(DrawFrame(), BALL);
    ball->properties.SetFloat("_Alpha", 0.25f);
    const float faded = At(DrawFrame(), BALL);
    EXPECT_LT(solid, 0.1f);
    // Black at alpha 0.25 hides a quarter of the floor behind it and adds no light of its own,
    // which leaves 0.75 of the floor's brightness.
    EXPECT_NEAR(faded, floor * 0.75f, 0.06f);
}

}  // namespace
}  // namespace velk::test
