/*
 * Tests effects that work on the finished camera picture. The capture tests draw a scene that is
 * red on the left and green on the right, request blurred or plain captures, and check the
 * callbacks, the pictures and the hiding of the guide layer, which arrives through a global UI
 * event. One of them looks at the low health effect on the same scene. The water transition tests
 * step time by hand and follow the noise factor and the material.
 */
#include "app/events/ui.h"
#include "render/lighting/capture/low_hp.h"
#include "render/lighting/capture/screen_blur_effect.h"
#include "render/lighting/capture/water_transition_effect.h"
#include "runtime/assets/built_in.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/pixel_test.h"
#include "ui/root/layer_type.h"

namespace velk::test {
namespace {

using ZoGUI::EHideLayer;
using ZoGUI::LayerType;

/// A camera that shows x and y from 0 to 32: the left half red, the right half green.
class Capture : public PixelTest {
protected:
    Capture() : PixelTest(32) {}

    void SetUp() override {
        PixelTest::SetUp();
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({16, 16, -10});
        camera->orthographic = true;
        camera->orthographicSize = 16;
        AddQuad({8, 16}, {16, 32}, {1, 0, 0, 1});
        AddQuad({24, 16}, {16, 32}, {0, 1, 0, 1});
        // Each change of the layer is noted in order, so tests can compare hides and shows as one
        // sequence. A different layer or reason fails at once.
        ZoEGame::Events::UI::SetLayerActive += [this](LayerType layer, EHideLayer reason, bool visible) {
            EXPECT_EQ(layer, LayerType::GuideLayer);
            EXPECT_EQ(reason, EHideLayer::ScreenCut);
            guideShown.push_back(visible);
        };
        effect = SceneObject::Create("Screen Blur")->AddComponent<ScreenBlurEffect>();
        effect->blurMat = MakeRef<Material>(Shader::Find("Hidden/ScreenBlur"));
    }

    void TearDown() override {
        // The event is global and its handler holds this fixture, so it must be dropped before the
        // fixture goes away.
        ZoEGame::Events::UI::SetLayerActive.Dispose();
        EXPECT_THAT(log.errors, testing::IsEmpty());
        PixelTest::TearDown();
    }

    static void AddQuad(Vector2 center, Vector2 size, Color color) {
        const auto quad = SceneObject::Create("Quad")->AddComponent<MeshRenderer>();
        quad->GetTransform()->SetPosition({center.x, center.y, 0});
        // The quad mesh is scaled straight to the wanted size, so centre and size are given in the
        // camera's units, which are pixels here.
        quad->GetTransform()->SetLocalScale({size.x, size.y, 1});
        quad->mesh = Mesh::Quad();
        const auto material = MakeRef<Material>(Shader::Find("Unlit"));
        material->SetColor("_Color", color);
        quad->SetMaterial(material);
    }

    /// The blurred capture as a picture.
    Bitmap Blurred() const {
        // Looked up anew on each call, because a capture after a size change may have replaced the
        // texture.
        const Ref<RenderTexture>& texture = effect->BlurTexture;
        return GraphicsDevice::Current().ReadPixels(
            texture, {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())});
    }

    Ref<Camera> camera;
    Ref<ScreenBlurEffect> effect;
    std::vector<bool> guideShown;
};

TEST_F(Capture, TwoOverlappingRequestsEachGetTheirOwnAnswerAndTheGuideLayerReturns) {
    std::vector<std::string> answers;
    // Builds a callback that joins its owner's name to the data received, so an answer delivered
    // to the wrong request would show up as "A:second".
    const auto answer = [&](const char* who) {
        return ScreenBlurEffect::Callback(
            [&answers, who](const Value& data) { answers.push_back(std::string(who) + ":" + data.As<std::string>()); });
    };
    effect->EnableBlurScreenshot(Value(std::string("first")), answer("A"));
    effect->EnableBlurScreenshot(Value(std::string("second")), answer("B"));
    // Both requests hide the layer at once, before any frame is drawn.
    EXPECT_EQ(guideShown, (std::vector<bool>{false, false}));
    DrawFrame();
    // The order of the answers is left open; only the pairing matters.
    EXPECT_THAT(answers, testing::UnorderedElementsAre("A:first", "B:second"));
    // One show for each hide, and only after the frame has been captured.
    EXPECT_EQ(guideShown, (std::vector<bool>{false, false, true, true}));

    // The backdrop is the frame, softened: red on the left, green on the right, and a mix only near the seam.
    const Bitmap blurred = Blurred();
    EXPECT_EQ(blurred.width, 32);
    EXPECT_GT(blurred.PixelAt(4, 16).r, 240);
    EXPECT_LT(blurred.PixelAt(4, 16).g, 15);
    EXPECT_GT(blurred.PixelAt(28, 16).g, 240);
    // The halves meet at x = 16, so a blurred picture must hold a fair share of both colours
    // there.
    const Color32 seam = blurred.PixelAt(16, 16);
    EXPECT_GT(seam.r, 40);
    EXPECT_GT(seam.g, 40);
}

TEST_F(Capture, ACaptureAfterAResolutionChangeHasTheNewSize) {
    int answered = 0;
    effect->EnableBlurScreenshot({}, [&](const Value&) { ++answered; });
    DrawFrame();
    Screen::Width = Screen::Height = 16;
    effect->EnableBlurScreenshot({}, [&](const Value&) { ++answered; });
    DrawFrame();
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(effect->BlurTexture->Width(), 16);
    EXPECT_EQ(effect->BlurTexture->Height(), 16);
    EXPECT_EQ(guideShown.back(), true);
    // Two requests, two returns of the layer: the change of size neither loses nor doubles one.
    EXPECT_EQ(std::ranges::count(guideShown, true), 2);

    // The plain capture follows the size too, and without a callback only the layer comes back.
    effect->CutMainImage();
    DrawFrame();
    EXPECT_EQ(effect->MainUIImage->Width(), 16);
    // x = 2 of 16 lies in the left half, so the pixel must be red.
    EXPECT_GT(effect->MainUIImage->GetPixel(2, 8).r, 0.9f);
    EXPECT_EQ(std::ranges::count(guideShown, true), 3);
}

TEST_F(Capture, ALowHealthLookGreysTheMiddleAndReddensTheEdges) {
    camera->GetSceneObject()->AddComponent<LowHp>();
    DrawFrame();
    const Bitmap picture = DrawFrame();
    // This point lies in the green half, where the plain scene has no red and full green. Greying
    // raises the one and lowers the other.
    const Color32 middle = picture.PixelAt(28, 16);
    EXPECT_GT(middle.r, 40);
    EXPECT_LT(middle.g, 240);
    // The corner is in the same green half, so its extra red can only come from the effect.
    EXPECT_GT(picture.PixelAt(31, 31).r, picture.PixelAt(28, 16).r);
}

class WaterTransition : public RuntimeTest {};

TEST_F(WaterTransition, TheNoiseRisesOverAThirdOfTheFadeAndFallsOverTheRest) {
    const auto effect = SceneObject::Create("Water")->AddComponent<WaterTransitionEffect>();
    frames.Step(0);  // starts it
    struct Sample {
        double until;
        float factor;
    };
    // Frames of 1/32 s: the factor follows the time reached after each.
    double at = 0;
    // The times are absolute, so each step covers just the difference from the last. The factor
    // climbs to 0.3 at 1/3 and falls to 0 at 1: at 1/6 half the rise gives 0.15, and 2/3 is
    // halfway down, 0.15 again. After 1 it stays at 0.
    for (const Sample sample : {Sample{1.0 / 6, 0.15f}, {1.0 / 3, 0.3f}, {2.0 / 3, 0.15f}, {1, 0}, {2, 0}}) {
        frames.Step(sample.until - at);
        at = sample.until;
        EXPECT_NEAR(effect->NoiseFactor, sample.factor, 1e-4f) << at;
    }
    // Replayed from 0 when asked.
    effect->FadeNow = true;
    frames.Step(1.0 / 6);
    EXPECT_NEAR(effect->NoiseFactor, 0.15f, 1e-4f);
}

TEST_F(WaterTransition, AMaterialMadeAfterADisableStillHasItsNoise) {
    const auto effect = SceneObject::Create("Water")->AddComponent<WaterTransitionEffect>();
    frames.Step();
    // The same built-in texture the effect should use, loaded here for comparison.
    const Ref<Texture2D> noise = BuiltIn::Load<Texture2D>("WaterTransition");
    ASSERT_TRUE(noise);
    ASSERT_TRUE(effect->CurMaterial());
    EXPECT_EQ(effect->CurMaterial()->GetTexture("_NoiseTex"), noise);
    effect->SetEnabled(false);
    // Enabling again must leave a material that is complete, noise included, and not just one with
    // the right shader.
    effect->SetEnabled(true);
    ASSERT_TRUE(effect->CurMaterial());
    EXPECT_EQ(effect->CurMaterial()->GetTexture("_NoiseTex"), noise);

    // Without its shader it makes no material, and copies.
    effect->SetEnabled(false);
    // Taken away while the effect is disabled, so the next enable has to cope without it.
    effect->_CurShader = nullptr;
    effect->SetEnabled(true);
    EXPECT_FALSE(effect->CurMaterial());
}

}  // namespace
}  // namespace velk::test
