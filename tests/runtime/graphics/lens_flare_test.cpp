#include "runtime/graphics/components/lens_flare.h"

#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/lit_scene.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

/// A camera with a flare layer looking into a dark sky, and a sun ahead, up and to the right, with a lens flare.
class LensFlarePicture : public PixelTest {
protected:
    LensFlarePicture() : PixelTest(64) {
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->clearMode = ClearMode::Color;
        camera->background = {0.02f, 0.02f, 0.05f, 1};
        camera->farClip = 500;
        sun = SceneObject::Create("Sun")->AddComponent<LensFlare>();
        sun->GetTransform()->SetRotation(Quaternion::LookRotation(-SUN_FROM));
    }

    float At(const Bitmap& picture, Vector2 viewport) const {
        return Brightness(picture.PixelAt(Math::ToInt(viewport.x * 63), Math::ToInt(viewport.y * 63)).ToColor());
    }

    static constexpr Vector3 SUN_FROM{0.25f, 0.15f, 1};

    Ref<Camera> camera;
    Ref<LensFlare> sun;
};

TEST_F(LensFlarePicture, AppearsFacingTheSunAlongTheLineThroughTheCentreAndGoesWhenAWallHidesIt) {
    const Vector3 light = camera->WorldToViewportPoint(SUN_FROM * 100);
    const Vector2 atLight(light.x, light.y);
    // The third ring, 1.3 of the way from the light to the centre, on the other side of it.
    const Vector2 ring = atLight + (Vector2(0.5f, 0.5f) - atLight) * 1.3f;

    const Bitmap without = DrawFrame();
    camera->GetSceneObject()->AddComponent<FlareLayer>();
    const Bitmap with = DrawFrame();
    EXPECT_GT(At(with, atLight), At(without, atLight) + 0.3f);
    EXPECT_GT(At(with, ring), At(without, ring) + 0.05f);
    EXPECT_NEAR(At(with, {atLight.x, 1 - atLight.y}), At(without, {atLight.x, 1 - atLight.y}), 0.02f)
        << "off the line, nothing";

    sun->SetEnabled(false);
    EXPECT_NEAR(At(DrawFrame(), atLight), At(without, atLight), 0.01f) << "switched off";
    sun->SetEnabled(true);

    // A wall between the camera and the sun: the light is hidden, and the whole flare goes.
    const auto wall = SceneObject::Create("Wall")->AddComponent<MeshRenderer>();
    wall->mesh = Mesh::Quad();
    wall->GetTransform()->SetPosition({0, 0, 20});
    wall->GetTransform()->SetLocalScale({60, 60, 1});
    wall->SetMaterial(MakeRef<Material>(Shader::Find("Unlit")));
    wall->SharedMaterial()->SetColor("_Color", {0.3f, 0.3f, 0.3f, 1});
    const Bitmap hidden = DrawFrame();
    sun->SetEnabled(false);
    const Bitmap plain = DrawFrame();
    EXPECT_NEAR(At(hidden, atLight), At(plain, atLight), 0.01f);
    EXPECT_NEAR(At(hidden, ring), At(plain, ring), 0.01f);
}

TEST_F(LensFlarePicture, AnElementWithoutAPictureIsASoftSpotWhateverTheElementBeforeIt) {
    camera->GetSceneObject()->AddComponent<FlareLayer>();
    const Vector3 light = camera->WorldToViewportPoint(SUN_FROM * 100);
    const Vector2 atLight(light.x, light.y), across(1 - light.x, 1 - light.y);
    const auto red = MakeRef<Texture2D>(1, 1);
    red->SetPixel(0, 0, Color(1, 0, 0, 1));
    red->Apply();
    // A red picture at the light, then a plain white spot as far beyond the centre.
    sun->elements = {{.position = 0, .size = 0.1f, .texture = red}, {.position = 2, .size = 0.15f}};
    const Bitmap picture = DrawFrame();
    const Color pictured = picture.PixelAt(Math::ToInt(atLight.x * 63), Math::ToInt(atLight.y * 63)).ToColor();
    const Color spot = picture.PixelAt(Math::ToInt(across.x * 63), Math::ToInt(across.y * 63)).ToColor();
    EXPECT_GT(pictured.r, 0.5f);
    EXPECT_LT(pictured.g, 0.1f);
    EXPECT_GT(spot.g, 0.5f) << "the spot is white, not the picture of the element before it";
    EXPECT_NEAR(spot.r, spot.g, 0.05f);
}

}  // namespace
}  // namespace velk::test
