/*
 * Draws real frames of a small scene and judges the third-person camera by its pixels. The fixture
 * builds a yard with a red hero and a camera that follows it; each test then moves the hero, the
 * controller or the camera, draws, and looks for red in the middle or counts the pixels that
 * differ between two pictures. A change shows only after a further DrawFrame, so the order of
 * changing, drawing and comparing matters. The collected stages can be written out as one strip
 * for a person to look at.
 */
#include <cstdlib>
#include <fstream>

#include "camera/camera_custom_follow_ctrl.h"
#include "camera/camera_path_revert_ctrl.h"
#include "camera/zoe_camera_shake.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/pixel_test.h"
#include "tests/support/shaded_block.h"

namespace velk::ZoEngine::Implement {
namespace {

using test::Block;

/// A hero on a yard with a wall of box colliders to one side, followed by the third-person camera.
class CameraPicture : public test::PixelTest {
protected:
    static constexpr int W = 320, H = 180;

    // The screen takes the size of the pictures, so that W / 2, H / 2 is the middle of the view.
    // The pillars stand at x = -6, -3.5, -1, 1.5, 4 and 6.5, beyond the hero as seen from the
    // starting yaw, and give the background edges that shift when the camera moves.
    CameraPicture() {
        Screen::Width = W;
        Screen::Height = H;
        const Ref<SceneObject> object = SceneObject::Create("Main Camera");
        camera = object->AddComponent<Camera>();
        camera->background = {0.55f, 0.7f, 0.9f, 1};
        camera->fieldOfView = 50;
        follow = object->AddComponent<CameraCustomFollowCtrl>();
        Block("Ground", {0, -0.05f, 0}, {60, 0.1f, 60}, {0.45f, 0.6f, 0.35f, 1});
        for (int i = 0; i < 6; ++i)
            Block("Pillar", {-6.0f + i * 2.5f, 1, 6}, {1, 2, 1}, {0.85f, 0.8f, 0.7f, 1});
        hero = Block("Hero", {0, 0.9f, 0}, {1, 1.8f, 1}, {0.9f, 0.1f, 0.1f, 1})->GetTransform();
        follow->mVertAngle = 20;
        follow->Distance = 7;
        follow->MinWorldHeight = 0.2f;
        follow->SetTarget(hero, false);
    }

    /// A wall of box colliders at z, across the view.
    void Wall(float z) {
        const Ref<SceneObject> wall = Block("Wall", {0, 2, z}, {12, 4, 0.3f}, {0.3f, 0.3f, 0.35f, 1});
        // The collider is what the camera reacts to; the block alone is just something to see.
        wall->AddComponent<BoxCollider>();
    }

    // Among the colours of this scene only the hero's has strong red with weak green and blue. The
    // limits are loose because shading changes the exact values.
    static bool IsHero(Color32 pixel) { return pixel.r > 100 && pixel.g < 60 && pixel.b < 60; }
    bool HeroInTheMiddle(const Bitmap& picture) const { return IsHero(picture.PixelAt(W / 2, H / 2)); }
    static int HeroPixels(const Bitmap& picture) {
        int count = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                count += IsHero(picture.PixelAt(x, y));
        return count;
    }

    // Counts pixels that differ at all, with no tolerance, so a result of 0 means identical
    // pictures. Both must be at least W by H.
    static int Differences(const Bitmap& a, const Bitmap& b) {
        int count = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                count += a.PixelAt(x, y) != b.PixelAt(x, y);
        return count;
    }

    // Does nothing unless VELK_PICTURE_FOLDER is set, so ordinary runs leave no files. The stages
    // are put side by side, three of them giving a strip of 960 by 180. The folder must exist: the
    // stream doesn't create it, and a failed write goes unnoticed here.
    void Save(const std::vector<Bitmap>& stages, const std::string& name) {
        const char* folder = std::getenv("VELK_PICTURE_FOLDER");
        if (!folder)
            return;
        Bitmap strip = Bitmap::OfSize(static_cast<int>(stages.size()) * W, H);
        for (std::size_t stage = 0; stage < stages.size(); ++stage)
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    strip.PixelAt(static_cast<int>(stage) * W + x, y) = stages[stage].PixelAt(x, y);
        const Bytes png = strip.EncodePng();
        std::ofstream(std::string(folder) + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    Ref<Camera> camera;
    Ref<CameraCustomFollowCtrl> follow;
    Ref<Transform> hero;
};

TEST_F(CameraPicture, TheHeroStaysInTheMiddleThroughFollowDragPinchAndAWall) {
    std::vector<Bitmap> stages;
    stages.push_back(DrawFrame());
    EXPECT_TRUE(HeroInTheMiddle(stages.back()));

    hero->SetPosition({2, 0.9f, 1});
    EXPECT_TRUE(HeroInTheMiddle(DrawFrame())) << "after following";
    // Each drag gets a frame of its own, since the controller works off queued drags one per
    // frame. Six times 10 degrees make the 60 checked below.
    for (int i = 0; i < 6; ++i) {
        follow->TouchDirect(10, 2);
        DrawFrame();
    }
    EXPECT_FLOAT_EQ(follow->mhoriAngle, 60);
    stages.push_back(DrawFrame());
    EXPECT_TRUE(HeroInTheMiddle(stages.back())) << "after dragging";
    float real = 0;
    follow->TouchDistance(-8, real);
    EXPECT_TRUE(HeroInTheMiddle(DrawFrame())) << "after pinching";
    EXPECT_NEAR(Vector3::Distance(camera->GetTransform()->Position(), follow->TargetPos()), follow->Distance, 1e-3);

    // A wall behind the hero, between it and the camera: the camera comes in front of it.
    follow->SetHoriAngle(0, 0, ETransitionType::ELerp);
    Wall(-2);
    hero->SetPosition({0, 0.9f, 0});
    DrawFrame();
    stages.push_back(DrawFrame());
    EXPECT_TRUE(follow->mCollid);
    // The wall is 0.3 thick and centred on -2, so a greater z means the camera has passed to the
    // hero's side of its middle.
    EXPECT_GT(camera->GetTransform()->Position().z, -2);
    EXPECT_TRUE(HeroInTheMiddle(stages.back())) << "pulled in, not hidden";
    Save(stages, "follow-camera.png");
}

TEST_F(CameraPicture, AShakeMovesThePictureNotTheTransformAndItsLastFrameIsTheStillOne) {
    const Bitmap still = DrawFrame();
    const Vector3 position = camera->GetTransform()->Position();
    int done = 0;
    // The callback raises done, which ends the loop below and also shows that it is called once
    // and not on each frame.
    ZoECameraShake::Instance().DoShake(camera, 2, {0.3f, 0.3f, 0}, {1, 1, 1}, 1, 12, 0, false, [&] { ++done; });
    int moved = 0;
    std::vector<Bitmap> stages{still};
    // The limit of 60 frames keeps a shake that never reports its end from hanging the test; the
    // check of done then fails instead.
    for (int frame = 0; frame < 60 && done == 0; ++frame) {
        const Bitmap shaken = DrawFrame();
        // The largest difference is kept, because a shake also passes close to the rest position,
        // where a single frame could look almost still.
        moved = std::max(moved, Differences(still, shaken));
        if (frame == 3)
            stages.push_back(shaken);
        // The shake must not touch the transform, or the follow controller and others that read
        // the position would take the shaken pose for the real one.
        EXPECT_EQ(camera->GetTransform()->Position(), position);
    }
    // One fiftieth of the picture is 1152 pixels, enough to rule out a few flickering edges.
    EXPECT_GT(moved, W * H / 50);
    EXPECT_EQ(done, 1);
    const Bitmap after = DrawFrame();
    EXPECT_EQ(Differences(still, after), 0);
    stages.push_back(after);
    Save(stages, "camera-shake.png");
}

TEST_F(CameraPicture, AfterTheLockModeAndBackAPinchStillZooms) {
    DrawFrame();
    follow->setFollowType(CameraFollowType::Lock);
    // Switching the mode starts timed changes of distance and pitch. The frames let them run out,
    // so that the pinch is measured on a settled camera and not mixed with a zoom still under way.
    for (int i = 0; i < 40; ++i)
        DrawFrame();
    follow->setFollowType(CameraFollowType::Free);
    for (int i = 0; i < 40; ++i)
        DrawFrame();
    const Bitmap before = DrawFrame();
    const float distance = follow->Distance;
    float real = 0;
    follow->TouchDistance(-4, real);
    DrawFrame();
    const Bitmap after = DrawFrame();
    EXPECT_LT(follow->Distance, distance);
    EXPECT_TRUE(HeroInTheMiddle(after));
    // In whole numbers, the hero must cover over a tenth more pixels than before: from 1000 it has
    // to grow beyond 1100.
    EXPECT_GT(HeroPixels(after), HeroPixels(before) * 11 / 10) << "the hero comes closer";
}

TEST_F(CameraPicture, ARevertFromAScriptedPoseEndsAtTheOrbitPicture) {
    // The first frame brings the camera onto its orbit; the second is the reference that the end
    // of the revert must match pixel for pixel.
    DrawFrame();
    const Bitmap orbit = DrawFrame();
    const Ref<Transform> cameraTransform = camera->GetTransform();
    const auto revert = camera->GetSceneObject()->AddComponent<CameraPathRevertCtrl>();
    cameraTransform->SetPosition({9, 5, 4});
    cameraTransform->SetRotation(Quaternion::Euler({30, -110, 15}));
    // The order is fixed: controller, camera, target, field of view at the start and at the end,
    // angles, duration in seconds. The end value of 50 equals the fixture's field of view; with
    // another one the last picture couldn't match the first.
    revert->SetRevertParams({Value(Ref<ZoECameraCtrl>(follow)), Value(camera), Value(hero), Value(70.0f), Value(50.0f),
                             Value(Vector3()), Value(0.5f)});
    const Bitmap scripted = DrawFrame();
    EXPECT_GT(Differences(orbit, scripted), W * H / 10);
    // The reference turns false once the component has removed itself, which ends the loop; 120
    // frames are the upper limit.
    for (int i = 0; i < 120 && revert; ++i)
        DrawFrame();
    EXPECT_FALSE(revert) << "the revert ends and removes itself";
    EXPECT_TRUE(follow->Enabled());
    const Bitmap back = DrawFrame();
    EXPECT_EQ(Differences(orbit, back), 0);
    Save({orbit, scripted, back}, "camera-revert.png");
}

}  // namespace
}  // namespace velk::ZoEngine::Implement
