/*
 * Draws a plane lit by two grid lights and checks single pixels, first with the lights in the grid
 * and then with the engine drawing them itself. The scene has no other light, so a pixel outside
 * both ranges must be exactly black. Each light's engine component is switched off while the grid
 * has it, which is why a lit pixel in the first picture proves the grid's work.
 */
#include "base/io/file.h"
#include "render/lighting/grid_lights/grid_light_indicator.h"
#include "render/lighting/grid_lights/grid_lights_mgr.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/lighting.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

/// A white lit plane seen from straight above, 16 units across, in no light but that of two grid lights.
class GridLightPixels : public PixelTest {
protected:
    GridLightPixels() : PixelTest(64) {
        Lighting::ambientMode = AmbientMode::Flat;
        Lighting::ambientColor = Color::Black();
        const Ref<Camera> camera = SceneObject::Create("Eye")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({0, 10, 0});
        // Pitched by 90 degrees the camera looks straight down with +z upwards in the picture, and
        // the same turn makes the quad lie flat and face it.
        camera->GetTransform()->SetRotation(Quaternion::Euler({90, 0, 0}));
        camera->orthographic = true;
        // Half the visible height, so 16 units fill 64 pixels, 4 to a unit.
        camera->orthographicSize = 8;
        const auto plane = SceneObject::Create("Ground")->AddComponent<MeshRenderer>();
        plane->GetTransform()->SetRotation(Quaternion::Euler({90, 0, 0}));
        plane->GetTransform()->SetLocalScale({16, 16, 1});
        plane->mesh = Mesh::Quad();
        const auto material = MakeRef<Material>(Shader::Find("Standard"));
        material->SetFloat("_Glossiness", 0);
        plane->SetMaterial(material);
        // At height 1 a range of 3 reaches a circle of radius √(9 - 1) ≈ 2.83 on the plane.
        red = AddLight({-4, 1, 0}, 3, {1, 0, 0, 1});
        blue = AddLight({4, 1, 2}, 3, {0, 0, 1, 1});
    }

    Ref<Light> AddLight(Vector3 at, float range, Color color) {
        const Ref<SceneObject> object = SceneObject::Create("Lamp");
        object->GetTransform()->SetPosition(at);
        const Ref<Light> light = object->AddComponent<Light>();
        light->range = range;
        light->color = color;
        light->intensity = 2;
        // Added after the light's settings, since the indicator takes the light over right away.
        object->AddComponent<GridLightIndicator>();
        return light;
    }

    /// The pixel above a point of the plane.
    static Color32 At(const Bitmap& picture, float x, float z) {
        // Maps -8..8 to 0..64: the point (-4, 2) is pixel (16, 40). An input of 8 would already be
        // past the last pixel.
        return picture.PixelAt(Math::ToInt((x + 8) / 16 * 64), Math::ToInt((z + 8) / 16 * 64));
    }

    Ref<Light> red, blue;
};

TEST_F(GridLightPixels, LightThePlaneNearTheirLightsAndNothingBeyondTheirRange) {
    DrawFrame();
    const Bitmap picture = DrawFrame();
    EXPECT_FALSE(red->Enabled());
    EXPECT_GT(At(picture, -4, 0).r, 60);
    EXPECT_EQ(At(picture, -4, 0).b, 0);
    EXPECT_GT(At(picture, 4, 2).b, 60);
    // Straight below the light the distance is 1, two units aside it is √5 ≈ 2.24: dimmer, but
    // still within the range of 3.
    EXPECT_GT(At(picture, -4, 0).r, At(picture, -4, 2).r);
    EXPECT_GT(At(picture, -4, 2).r, 0);
    // Beyond every light's range the plane is black.
    for (const auto& [x, z] : {std::pair{0.0f, 0.0f}, {-4.0f, 4.0f}, {4.0f, -2.0f}, {-7.5f, -7.5f}, {7.5f, 7.5f}})
        EXPECT_EQ(At(picture, x, z), (Color32{0, 0, 0, 255})) << x << " " << z;

    // Handed back, the engine's own lights light it.
    GridLightsMgr::Instance().SetEnable(false);
    EXPECT_TRUE(red->Enabled());
    const Bitmap engine = DrawFrame();
    // The same threshold as for the grid, so both ways must light this point clearly.
    EXPECT_GT(At(engine, -4, 0).r, 60);

    // The picture for the documentation: grid lights, then the same lights drawn by the pipeline.
    if (const char* folder = std::getenv("VELK_PICTURE_FOLDER"))
        File::Replace(std::string(folder) + "/grid-lights.png", SideBySide(picture, engine).EncodePng());
}

}  // namespace
}  // namespace velk::test
