#include "render/lighting/extra_lights/light_x.h"
#include "render/lighting/extra_lights/light_x_manager.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/lighting.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/lit_scene.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

/// A grey wall 5 units ahead of the camera, in dim flat light, and an extra light a unit before its left part.
class ExtraLightPicture : public PixelTest {
protected:
    ExtraLightPicture() : PixelTest(64) {
        Lighting::ambientMode = AmbientMode::Flat;
        Lighting::ambientColor = {0.1f, 0.1f, 0.1f, 1};
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->clearMode = ClearMode::Color;
        camera->isMain = true;
        wall = SceneObject::Create("Wall")->AddComponent<MeshRenderer>();
        wall->mesh = Mesh::Quad();
        wall->GetTransform()->SetPosition({0, 0, 5});
        wall->GetTransform()->SetLocalScale({12, 12, 1});
        SceneObject::Create("Lights")->AddComponent<LightXManager>();
        const Ref<SceneObject> object = SceneObject::Create("X");
        object->GetTransform()->SetPosition({-2, 0, 4});
        light = object->AddComponent<LightX>();
        light->color = {1, 0.8f, 0.6f, 1};
        light->range = 3;
    }

    float At(const Bitmap& picture, Vector3 world) const {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return Brightness(picture.PixelAt(Math::ToInt(screen.x), Math::ToInt(screen.y)).ToColor());
    }

    Ref<Camera> camera;
    Ref<MeshRenderer> wall;
    Ref<LightX> light;
};

TEST_F(ExtraLightPicture, BrightensAWallByItsFalloffAndNotBeyondItsRange) {
    const Vector3 facing(-2, 0, 5), twoAside(0, 0, 5), beyond(2, 0, 5);
    for (const char* shader : {"Standard", "Standard/Transparent", "Character/Skin"}) {
        wall->SetMaterial(MakeRef<Material>(Shader::Find(shader)));
        light->SetEnabled(false);
        const Bitmap dark = DrawFrame();
        light->SetEnabled(true);
        const Bitmap lit = DrawFrame();
        // Facing it, a unit away, it adds nearly its whole colour; at √5 units the window (1 - 5/9)² leaves a fifth;
        // past its range of 3, nothing.
        const float full = At(lit, facing) - At(dark, facing), part = At(lit, twoAside) - At(dark, twoAside);
        EXPECT_GT(full, 0.3f) << shader;
        EXPECT_GT(part, 0.02f) << shader;
        EXPECT_LT(part, 0.5f * full) << shader;
        EXPECT_NEAR(At(lit, beyond), At(dark, beyond), 0.01f) << shader;
    }
    // With the group off, the shaders leave it out.
    light->SetEnabled(false);
    const float dark = At(DrawFrame(), facing);
    light->SetEnabled(true);
    LightXManager::Instance()->EnableLightX(false);
    EXPECT_NEAR(At(DrawFrame(), facing), dark, 0.01f);
}

}  // namespace
}  // namespace velk::test
