/*
 * Renders a small scene and checks single pixels to see that a red block stays at the picture's
 * centre while the camera rig blends between two virtual cameras. The fixture builds the scene,
 * the blend table and both cameras. Run then advances the time, moves the runner and draws, in
 * that order, so the rig sees the runner's place for the same frame. Raising one camera's priority
 * starts the blend, which the test follows through the pixels and the brain's own transform.
 */
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "runtime/camera_rig/camera_brain.h"
#include "runtime/camera_rig/framing_body.h"
#include "runtime/camera_rig/point_of_view_aim.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/pixel_test.h"
#include "tests/support/shaded_block.h"

namespace velk::test {
namespace {

/// A runner goes round a yard of pillars; the rig follows it from behind, then blends to a view from above.
class RigPicture : public PixelTest {
protected:
    RigPicture() {
        Screen::Width = 480;
        Screen::Height = 270;
        const Ref<Camera> camera = SceneObject::Create("Main Camera")->AddComponent<Camera>();
        camera->background = {0.55f, 0.7f, 0.9f, 1};
        brain = camera->GetSceneObject()->AddComponent<CameraBrain>();
        const Ref<CameraBlends> blends = MakeRef<CameraBlends>();
        // The row is found by the cameras' names, so these must match the ones given to Framing
        // below.
        blends->entries.push_back({"Behind", "Above", {CameraBlend::Style::EaseInOut, 2, {}}});
        brain->customBlends = blends;

        Block("Ground", {0, -0.05f, 0}, {60, 0.1f, 60}, {0.45f, 0.6f, 0.35f, 1});
        for (int i = 0; i < 12; ++i) {
            const float angle = i * 30 * Math::DEG_TO_RAD;
            // Heights run 1.5, 2.5, 3.5 and start again; placing each centre at half the height
            // stands the pillar on y = 0, the top of the ground.
            const float height = 1.5f + (i % 3);
            Block("Pillar", {std::sin(angle) * 12, height / 2, std::cos(angle) * 12}, {1.2f, height, 1.2f},
                  {0.85f, 0.8f, 0.7f, 1});
        }
        runner = Block("Runner", {}, {1, 1.8f, 1}, {0.9f, 0.1f, 0.1f, 1})->GetTransform();
        // The cameras don't exist yet, which is why Place checks `behind` for null. The runner
        // must exist before Framing hands it to them.
        Place(0);
        behind = Framing("Behind", 7, 15, 0, 1);
        above = Framing("Above", 14, 55, 0, 0);
    }

    Ref<VirtualCamera> Framing(std::string name, float distance, float pitch, float heading, int priority) {
        const Ref<SceneObject> object = SceneObject::Create(std::move(name));
        const Ref<VirtualCamera> camera = object->AddComponent<VirtualCamera>();
        camera->follow = runner;
        camera->priority = priority;
        camera->lens.fieldOfView = 50;
        const Ref<FramingBody> body = object->AddComponent<FramingBody>();
        body->cameraDistance = distance;
        body->trackedObjectOffset = {0, 0.9f, 0};
        // Without damping the camera keeps up with the moving runner exactly, which the centre
        // pixel check relies on.
        body->damping = {};
        const Ref<PointOfViewAim> aim = object->AddComponent<PointOfViewAim>();
        aim->vertical.value = pitch;
        aim->horizontal.value = heading;
        return camera;
    }

    /// On a circle of radius 7 at `time` seconds, heading along it; the chasing camera keeps behind.
    void Place(float time) {
        const float angle = time * 0.6f;
        runner->SetPosition({std::sin(angle) * 7, 0.9f, std::cos(angle) * 7});
        // The direction of travel is a quarter turn ahead of the angle: at angle 0 the runner
        // stands at z = 7 and moves along +x, a heading of 90.
        runner->SetEulerAngles({0, angle * Math::RAD_TO_DEG + 90, 0});
        if (behind)
            behind->GetSceneObject()->GetComponent<PointOfViewAim>()->horizontal.value = runner->EulerAngles().y;
    }

    Bitmap Run() {
        elapsed += static_cast<float>(FrameDriver::FRAME);
        Place(elapsed);
        return DrawFrame();
    }

    // Shading may darken the red, so 100 is enough for it; ground, pillars and sky all have a
    // green part of 0.6 or more.
    static bool IsRunner(Color32 pixel) { return pixel.r > 100 && pixel.g < 60 && pixel.b < 60; }

    Ref<CameraBrain> brain;
    Ref<Transform> runner;
    Ref<VirtualCamera> behind, above;
    float elapsed = 0;
};

TEST_F(RigPicture, TheRunnerStaysInTheMiddleWhileTheRigBlendsBetweenViews) {
    for (int frame = 0; frame < 8; ++frame)
        EXPECT_TRUE(IsRunner(Run().PixelAt(240, 135))) << frame;
    const Vector3 chasing = brain->GetTransform()->Position();
    // 5 beats the other camera's 1, so the next Run starts the 2 second blend. The 70 frames below
    // outlast it.
    above->priority = 5;
    std::vector<Bitmap> stages;
    for (int frame = 0; frame < 70; ++frame) {
        const Bitmap picture = Run();
        EXPECT_TRUE(IsRunner(picture.PixelAt(240, 135))) << frame;
        if (frame == 0 || frame == 32 || frame == 69)
            stages.push_back(picture);
    }
    EXPECT_FALSE(brain->IsBlending());
    // By pitch and distance the first camera is 7 * sin(15) = 1.8 above the framed point and the
    // second 14 * sin(55) = 11.5, so a rise of 5 leaves ample room.
    EXPECT_GT(brain->GetTransform()->Position().y, chasing.y + 5);
    EXPECT_TRUE(IsRunner(Run().PixelAt(240, 135)));

    // The pictures for the documentation: the start, the middle and the end of the blend, side by side.
    if (const char* folder = std::getenv("VELK_PICTURE_FOLDER")) {
        Bitmap strip = Bitmap::OfSize(3 * 480, 270);
        for (int stage = 0; stage < 3; ++stage)
            for (int y = 0; y < 270; ++y)
                for (int x = 0; x < 480; ++x)
                    strip.PixelAt(stage * 480 + x, y) = stages[stage].PixelAt(x, y);
        const Bytes png = strip.EncodePng();
        std::ofstream(std::string(folder) + "/camera-rig.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
}

}  // namespace
}  // namespace velk::test
