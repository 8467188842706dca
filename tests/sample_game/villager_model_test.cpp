// The villagers' models as the publishing imported them from their glTF files: lit, with the cloth's weave and the
// face's picture.

#include <algorithm>

#include "base/io/file.h"
#include "base/io/path.h"
#include "base/reflection/type_of.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/lighting.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/scene/instantiate.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/content_folder.h"
#include "tests/support/pixel_test.h"

namespace velk {
namespace {

const std::string FOLDER = Path::Combine(SAMPLE_GAME, "content/npcs");

/// A villager at the origin, facing +z, seen from in front by a camera 3 m off at the height of his chest, with the
/// sun behind the camera.
class VillagerModel : public test::PixelTest {
protected:
    VillagerModel() : PixelTest(256) {
        Lighting::ambientMode = AmbientMode::Flat;
        Lighting::ambientColor = {0.2f, 0.2f, 0.2f, 1};
        const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({0, 1.2f, 3});
        camera->GetTransform()->SetEulerAngles({0, 180, 0});
        camera->orthographic = true;
        camera->orthographicSize = 1.1f;
        camera->clearMode = ClearMode::Color;
        camera->background = Color::Black();
        sun = SceneObject::Create("Sun")->AddComponent<Light>();
        sun->type = LightType::Directional;
        sun->GetTransform()->SetEulerAngles({20, 180, 0});
    }

    Ref<SceneObject> Place(const std::string& model) {
        const auto found = folder.Load(model, TypeOf<SceneObject>()).As<SceneObject>();
        EXPECT_TRUE(found) << model;
        return found ? Instantiate(found) : Ref<SceneObject>();
    }

    /// The pixel where a point of the model falls.
    static Color32 At(const Bitmap& frame, float x, float y) {
        const float scale = frame.height / 2.2f;
        return frame.PixelAt(static_cast<int>(frame.width / 2.0f - x * scale),
                             static_cast<int>(frame.height / 2.0f + (y - 1.2f) * scale));
    }

    test::ContentFolder folder{FOLDER};
    Ref<Light> sun;
};

TEST_F(VillagerModel, IsLitWithTheWeaveOfItsClothAndTheFaceOnItsHead) {
    const Ref<SceneObject> villager = Place("Villager.prefab");
    ASSERT_TRUE(villager);
    const auto body = villager->GetTransform()->Find("Upper/Body")->GetSceneObject()->GetComponent<Renderer>();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->SharedMaterial()->GetShader(), Shader::Find("Standard"));
    EXPECT_TRUE(body->SharedMaterial()->MainTexture());

    const Bitmap lit = DrawFrame();
    if (const char* pictures = std::getenv("VELK_PICTURE_FOLDER"))
        File::Replace(std::string(pictures) + "/villager.png", lit.EncodePng());
    // The chest is the clothes' green, and the twill's ribs make it lighter and darker across it.
    int darkest = 255, lightest = 0;
    for (float x = -0.15f; x <= 0.15f; x += 0.01f) {
        const Color32 chest = At(lit, x, 1.3f);
        EXPECT_GT(chest.g, chest.r + 10) << x;
        EXPECT_GT(chest.g, chest.b + 20) << x;
        darkest = std::min<int>(darkest, chest.g);
        lightest = std::max<int>(lightest, chest.g);
    }
    EXPECT_GT(lightest, darkest * 1.08f);
    // The head is skin, redder than it is blue, with two dark eyes above a mouth of a deeper red.
    const Color32 cheek = At(lit, 0.09f, 1.86f), mouth = At(lit, 0, 1.823f);
    EXPECT_GT(cheek.r, cheek.b + 30);
    for (const float side : {-0.049f, 0.049f})
        EXPECT_LT(At(lit, side, 1.907f).r * 2, cheek.r) << side;
    EXPECT_LT(mouth.g * 3, cheek.g * 2);
    EXPECT_GT(mouth.r, mouth.g + 40);

    // Without the sun it is darker: it is lit.
    sun->SetEnabled(false);
    const Bitmap unlit = DrawFrame();
    EXPECT_LT(At(unlit, 0, 1.3f).g * 1.5f, At(lit, 0, 1.3f).g);
}

}  // namespace
}  // namespace velk
