/*
 * Renders one frame at full scale and one with the Resolution item at level 2, then checks the
 * size of the texture the camera drew into and the picture that reaches the screen. The fixture
 * builds the scene and hooks EndCamera, so the camera's target lands in drawn, where the test
 * reads it after stepping a frame. Screen size, pipeline asset and preferences are globals, set up
 * in the constructor before the first frame.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "base/io/file.h"

#include "render/quality/quality/mirv_quality_mgr.h"
#include "runtime/display/display.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/pipeline/render_pipeline.h"
#include "runtime/graphics/pipeline/render_pipeline_asset.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "runtime/system/preferences.h"
#include "runtime/system/screen.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using namespace Quarv::Quality;

Ref<MeshRenderer> AddQuad(Color color, float x) {
    const auto quad = SceneObject::Create("Quad")->AddComponent<MeshRenderer>();
    quad->GetTransform()->SetPosition({x, 0, 0});
    quad->GetTransform()->SetLocalScale({10, 10, 1});
    quad->mesh = Mesh::Quad();
    quad->SetMaterial(MakeRef<Material>(Shader::Find("Unlit")));
    quad->SharedMaterial()->SetColor("_Color", color);
    return quad;
}

/// A 2400 x 1080 phone screen, red on the left half and green on the right.
class RenderScale : public RuntimeTest {
protected:
    RenderScale() {
        Screen::Width = 2400;
        Screen::Height = 1080;
        display = Display::OpenOffscreen();
        RenderPipelineAsset::current = MakeRef<RenderPipelineAsset>();
        QualityMgr::preferences = &store;
        const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({0, 0, -10});
        camera->orthographic = true;
        // Half the view's height: 8 units high and, at 2400 by 1080, about 17.8 wide. The two
        // 10-unit quads at x -5 and 5 span -10 to 10, so they fill the view and meet at its
        // centre.
        camera->orthographicSize = 4;
        AddQuad({1, 0, 0, 1}, -5);
        AddQuad({0, 1, 0, 1}, 5);
        RenderPipeline::EndCamera +=
            [this](RenderContext& context, Camera&) { drawn = context.CameraTarget().Texture(); };
    }
    ~RenderScale() override {
        // The handler captures this, so it has to go before the fixture does. The preferences
        // pointer is cleared because it points at the member store.
        RenderPipeline::EndCamera = {};
        MirvQualityMgr::ResetInstance();
        QualityMgr::preferences = nullptr;
        RenderPipelineAsset::current = nullptr;
    }

    std::unique_ptr<Display> display;
    Preferences store{data.PathOf("prefs")};
    Ref<RenderTexture> drawn;
};

TEST_F(RenderScale, TheResolutionItemDrawsTheCameraSmallerAndStretchesItOverTheScreen) {
    frames.Step();
    EXPECT_FALSE(drawn) << "at scale 1 the camera draws straight to the screen";

    MirvQualityMgr& mgr = MirvQualityMgr::Instance();
    mgr.InitToDefault();
    mgr.SetItemTypeQuality(static_cast<int>(MirvQualityItemType::Resolution), 2);
    frames.Step();
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->Width(), 1707) << "0.711 of 2400";
    EXPECT_EQ(drawn->Height(), 768) << "0.711 of 1080";
    // Both samples lie ten pixels in from a side, at half height.
    const Bitmap picture = GraphicsDevice::Current().ReadPixels(drawn, {0, 0, 1707, 768});
    EXPECT_EQ(picture.PixelAt(10, 384).r, 255);
    EXPECT_EQ(picture.PixelAt(1697, 384).g, 255);

    const Bitmap screen = GraphicsDevice::Current().ReadScreen();
    // Written before the screen is checked, so a failing run still leaves its picture.
    if (const char* folder = std::getenv("VELK_PICTURE_FOLDER"))
        File::Replace(std::string(folder) + "/render_scale.png", screen.EncodePng());
    ASSERT_EQ(screen.width, 2400);
    // The colours meet at column 1200. The samples stay ten columns clear of it, since stretching
    // may blend the two there.
    for (const int x : {0, 1100, 1190})
        EXPECT_EQ(screen.PixelAt(x, 540).r, 255) << x;
    for (const int x : {1210, 1300, 2399})
        EXPECT_EQ(screen.PixelAt(x, 540).g, 255) << x;
}

}  // namespace
}  // namespace velk::test
