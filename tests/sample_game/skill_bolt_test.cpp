#include "base/io/file.h"
#include "base/io/path.h"
#include "base/reflection/type_of.h"
#include "runtime/assets/content_library.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/graphics/components/trail_renderer.h"
#include "runtime/scene/instantiate.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/content_folder.h"
#include "tests/support/pixel_test.h"

namespace velk {
namespace {

const std::string FOLDER = Path::Combine(SAMPLE_GAME, "content/acts");

/// The skill's bolt as the game loads it, flown across a camera that looks along +z at the origin.
class SkillBolt : public test::PixelTest {
protected:
    SkillBolt() : PixelTest(96) {
        const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({0, 0, -10});
        camera->orthographic = true;
        camera->orthographicSize = 6;
        camera->clearMode = ClearMode::Color;
        camera->background = Color::Black();
        const auto bolt = folder.Load("SkillBolt.prefab", TypeOf<SceneObject>()).As<SceneObject>();
        EXPECT_TRUE(bolt);
        if (bolt)
            effect = Instantiate(bolt);
        frames.Step();
    }

    /// Pixels of the bolt's pale blue, in the columns from `left` to `right`.
    static int BluePixels(const Bitmap& picture, int left = 0, int right = 95) {
        int count = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = left; x <= right; ++x) {
                const Color32 pixel = picture.PixelAt(x, y);
                count += pixel.b > 100 && pixel.b > pixel.r + 20;
            }
        return count;
    }

    test::ContentFolder folder{FOLDER};
    Ref<SceneObject> effect;
};

TEST_F(SkillBolt, FliesWithATrailAndBurstsWhereItLands) {
    ASSERT_TRUE(effect);
    const auto trail = effect->GetComponent<TrailRenderer>();
    ASSERT_TRUE(trail);
    const auto impact = effect->GetTransform()->Find("Core/Impact")->GetSceneObject()->GetComponent<ParticleSystem>();
    // Across the view from x = -5 to 3.5 within its 0.6 s flight, one frame in 32 of a second at a time.
    for (int frame = 0; frame < 18; ++frame) {
        effect->GetTransform()->SetPosition({-5 + 0.5f * static_cast<float>(frame), 0, 0});
        frames.Step();
        EXPECT_EQ(impact->ParticleCount(), 0) << frame;
    }
    const Bitmap flying = GraphicsDevice::Current().ReadScreen();
    if (const char* folder = std::getenv("VELK_PICTURE_FOLDER"))
        File::Replace(std::string(folder) + "/skill-bolt-flying.png", flying.EncodePng());
    // The trail reaches back 0.35 s of its way, 5.6 units, behind the bolt, which is at x = 3.5.
    EXPECT_GT(trail->PositionCount(), 5);
    EXPECT_GT(BluePixels(flying, 36, 66), 60);
    EXPECT_EQ(BluePixels(flying, 0, 28), 0);

    // It lands and stays; its core dies there and bursts into sparks about where it landed.
    frames.StepFrames(2);
    ASSERT_GE(impact->ParticleCount(), 30);
    for (const ParticleSystem::Particle& spark : impact->Particles())
        EXPECT_LT((spark.position - effect->GetTransform()->Position()).Magnitude(), 1);
    frames.StepFrames(3);
    const Bitmap landed = GraphicsDevice::Current().ReadScreen();
    if (const char* folder = std::getenv("VELK_PICTURE_FOLDER"))
        File::Replace(std::string(folder) + "/skill-bolt-landed.png", landed.EncodePng());
    EXPECT_GT(BluePixels(landed, 70, 95), 40);
    // Once its time has passed, the trail has shrunk away.
    frames.RunFor(0.5);
    EXPECT_EQ(BluePixels(GraphicsDevice::Current().ReadScreen(), 0, 60), 0);
}

}  // namespace
}  // namespace velk
