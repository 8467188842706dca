#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/pipeline/render_pipeline.h"
#include "runtime/graphics/post_processing/post_effects.h"
#include "runtime/graphics/post_processing/volume.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

constexpr Color RED{1, 0, 0, 1}, GREEN{0, 1, 0, 1}, BLUE{0, 0, 1, 1};

/// The camera shows x and y from 0 to 8, one unit a pixel.
class Pipeline : public PixelTest {
protected:
    void TearDown() override {
        EXPECT_THAT(log.errors, testing::IsEmpty());
        PixelTest::TearDown();
    }

    static Ref<Camera> AddCamera() {
        const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({4, 4, -10});
        camera->orthographic = true;
        camera->orthographicSize = 4;
        return camera;
    }

    static Ref<MeshRenderer> AddQuad(Rect area, Color color, float z = 0, const char* shader = "Unlit") {
        const auto quad = SceneObject::Create("Quad")->AddComponent<MeshRenderer>();
        quad->GetTransform()->SetPosition({area.Center().x, area.Center().y, z});
        quad->GetTransform()->SetLocalScale({area.width, area.height, 1});
        quad->mesh = Mesh::Quad();
        quad->SetMaterial(MakeRef<Material>(Shader::Find(shader)));
        quad->SharedMaterial()->SetColor("_Color", color);
        return quad;
    }

    static constexpr Rect ALL{0, 0, 8, 8};
    Ref<Camera> camera = AddCamera();
};

TEST_F(Pipeline, AGlobalVignetteDarkensTheCornersAndNotTheCentre) {
    AddQuad(ALL, Color::White());
    camera->postProcessing = true;
    const auto profile = MakeRef<VolumeProfile>();
    auto& vignette = profile->Add<Vignette>(true);
    vignette.intensity.SetValue(0.6f);
    const auto volume = SceneObject::Create("Volume")->AddComponent<Volume>();
    volume->profile = profile;

    const Bitmap picture = DrawFrame();
    EXPECT_GT(picture.PixelAt(4, 4).r, 230);
    EXPECT_LT(picture.PixelAt(0, 0).r, 128);
    EXPECT_LT(picture.PixelAt(7, 7).r, 128);
}

}  // namespace
}  // namespace velk::test
