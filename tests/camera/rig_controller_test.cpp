/*
 * Drives a VistarigController in a scene built in code and checks what its calls do to the
 * cameras. The fixture writes program and animation rows to a config blob, loads it, and hands the
 * controller its main, free and look cameras. The tests then read the outcome from camera
 * components, the brain's blend state, drawn pixels or the error log. Checks on blending first run
 * frames, which carry the blend forward.
 */
#include "app/events/scene.h"
#include "camera/vistarig_bodies.h"
#include "camera/vistarig_controller.h"
#include "config/sqlite_load.h"
#include "config/tables/world/conf_camara_animation.h"
#include "config/tables/world/conf_camara_program.h"
#include "config/writer/config_writer.h"
#include "runtime/camera_rig/camera_brain.h"
#include "runtime/camera_rig/framing_body.h"
#include "runtime/camera_rig/point_of_view_aim.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "runtime/system/screen.h"
#include "tests/support/pixel_test.h"
#include "tests/support/shaded_block.h"

namespace velk::ZoEGame {
namespace {

using Vistarig::VistarigFreedomLookAt;
using Vistarig::VistarigFreedomMove;

// Rows differ in number, distance range and field of view alone, so a change seen after a switch
// comes from those. A usable range has two values, low and high; row 3 is given {2} so that the
// controller refuses it.
ConfCamaraProgram Row(int sn, std::vector<float> radiusRange, float fov) {
    ConfCamaraProgram row{};
    row.sn = sn;
    row.radius = 5;
    row.radiusRange = std::move(radiusRange);
    row.radiusSpeed = 1;
    row.horiAngle = 30;
    row.vertAngleRange = {0, 60};
    row.vertAngle = 20;
    row.rotateSpeed = {0.1f, 0.2f};
    row.FOV = fov;
    row.targetBindOffset = {0, 1.5f};
    return row;
}

class RigController : public test::PixelTest {
protected:
    RigController() : PixelTest(100) {
        ConfigWriter content;
        ConfCamaraProgram wide = Row(1, {2, 20}, 60), narrow = Row(2, {2, 8}, 40);
        content.Add<ConfCamaraProgram>({wide, narrow, Row(3, {2}, 50)});
        ConfCamaraAnimation look{};
        look.sn = 7;
        look.distance = 3;
        look.targetBind = "HEAD";
        look.targetOffset = {0, 0.5f, 0};
        content.Add<ConfCamaraAnimation>({look});
        SQLiteLoad::OnLoadFileFromStreamingAsset(content.ToBytes());
        // Drops what the setup has logged so far, so that a test can compare the whole list with
        // its own errors.
        log.errors.clear();

        const Ref<Camera> camera = SceneObject::Create("Main Camera")->AddComponent<Camera>();
        brain = camera->GetSceneObject()->AddComponent<CameraBrain>();
        brain->customBlends = MakeRef<CameraBlends>();
        // Leaving either main camera blends linearly over one second; the waits of 0.5, 0.6 and
        // 1.5 seconds in the tests are measured against this.
        for (const char* from : {"Main A", "Main B"})
            brain->customBlends->entries.push_back({from, "", {CameraBlend::Style::Linear, 1, {}}});
        hero = SceneObject::Create("Hero")->GetTransform();

        const Ref<SceneObject> holder = SceneObject::Create("Rig");
        // The controller is added while its object is inactive, so that activation finds the
        // camera fields already filled.
        holder->SetActive(false);
        rig = holder->AddComponent<VistarigController>();
        rig->_mainVirtualCamera = Main("Main A");
        rig->_main2VirtualCamera = Main("Main B");
        rig->_FreedomMoveVirtualCamera = Virtual("Free");
        rig->_FreedomMoveVirtualCamera->GetSceneObject()->AddComponent<PointOfViewAim>();
        rig->_FreedomMoveVirtualCamera->GetSceneObject()->AddComponent<VistarigFreedomMove>();
        rig->_FreedomLookVirtualCamera = Virtual("Look NPC");
        rig->_FreedomLookVirtualCamera->GetSceneObject()->AddComponent<VistarigFreedomLookAt>();
        rig->_FreedomLookVirtualCamera2 = Virtual("Look");
        rig->_FreedomLookVirtualCamera2->GetSceneObject()->AddComponent<VistarigFreedomLookAt>();
        holder->SetActive(true);
        rig->SetBrain(brain);
        rig->SetMainTarget(hero);
        rig->SwitchVirtualCamera(rig->_mainVirtualCamera, false);
        frames.Step();
    }

    Ref<VirtualCamera> Virtual(const std::string& name) {
        const Ref<VirtualCamera> camera = SceneObject::Create(name)->AddComponent<VirtualCamera>();
        camera->GetSceneObject()->SetActive(false);
        return camera;
    }

    Ref<VirtualCamera> Main(const std::string& name) {
        const Ref<VirtualCamera> camera = Virtual(name);
        camera->GetSceneObject()->AddComponent<FramingBody>();
        camera->GetSceneObject()->AddComponent<PointOfViewAim>();
        return camera;
    }

    Ref<FramingBody> Body(const Ref<VirtualCamera>& camera) {
        return camera->GetSceneObject()->GetComponent<FramingBody>();
    }

    Ref<CameraBrain> brain;
    Ref<Transform> hero;
    Ref<VistarigController> rig;
};

// The two main cameras take turns. The constructor leaves Main A live, so program 1 goes to Main B
// and program 2 back to Main A, and the old settings stay untouched while the brain blends towards
// the new ones.
TEST_F(RigController, ProgramsAlternateTheMainCamerasWithABlendAndAClampedDistance) {
    rig->ChangeMainCameraSn(1, true, true, false);
    const Ref<VirtualCamera> a = rig->CurrentMain();
    EXPECT_EQ(a, rig->_main2VirtualCamera);
    EXPECT_EQ(rig->Live(), a);
    EXPECT_FLOAT_EQ(a->lens.fieldOfView, 60);
    EXPECT_FLOAT_EQ(Body(a)->cameraDistance, 5);
    EXPECT_EQ(Body(a)->trackedObjectOffset, Vector3(0, 1.5f, 0));
    EXPECT_FLOAT_EQ(a->GetSceneObject()->GetComponent<PointOfViewAim>()->vertical.maxSpeed, 100);
    frames.RunFor(1.5);
    // 12 lies inside program 1's range of 2 to 20 but beyond program 2's upper end of 8. The next
    // change keeps the distance in use, so it arrives as 8 and not as the row's radius of 5.
    Body(a)->cameraDistance = 12;

    rig->ChangeMainCameraSn(2, false, true, false);
    const Ref<VirtualCamera> b = rig->CurrentMain();
    EXPECT_EQ(b, rig->_mainVirtualCamera);
    EXPECT_FLOAT_EQ(Body(b)->cameraDistance, 8) << "clamped into the new range";
    frames.Step();
    EXPECT_TRUE(brain->IsBlending());
    frames.RunFor(0.5);
    EXPECT_GT(brain->BlendWeight(), 0.2f);
    EXPECT_LT(brain->BlendWeight(), 0.8f);
    frames.RunFor(0.6);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(rig->Fov(), 40);
    EXPECT_FLOAT_EQ(rig->MaxDistance(), 8);
    EXPECT_FLOAT_EQ(rig->MinDistance(), 2);

    const Ref<VirtualCamera> before = rig->CurrentMain();
    rig->ChangeMainCameraSn(2, false, true, false);
    EXPECT_EQ(rig->CurrentMain(), before) << "the program in force, without force, does nothing";
}

TEST_F(RigController, TheBlendBetweenProgramsShowsInThePicture) {
    test::Block("Ground", {0, -0.05f, 0}, {60, 0.1f, 60}, {0.45f, 0.6f, 0.35f, 1});
    test::Block("Body", {0, 0.9f, 0}, {1, 1.8f, 1}, {0.9f, 0.1f, 0.1f, 1})->GetTransform()->SetParent(hero, false);
    const auto heroPixels = [](const Bitmap& picture) {
        int count = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const Color32 pixel = picture.PixelAt(x, y);
                // The ground's base colour has more green than red, so it cannot pass both limits,
                // while the red block still passes when shading darkens it somewhat.
                count += pixel.r > 100 && pixel.g < 60 && pixel.b < 60;
            }
        return count;
    };
    rig->ChangeMainCameraSn(1, true, true, false);
    frames.RunFor(1.5);
    Body(rig->CurrentMain())->cameraDistance = 12;
    frames.RunFor(1.5);
    const Bitmap far = DrawFrame();
    rig->ChangeMainCameraSn(2, false, true, false);
    std::vector<int> sizes;
    for (int frame = 0; frame < 90; ++frame)
        sizes.push_back(heroPixels(DrawFrame()));
    const int start = heroPixels(far), end = sizes.back();
    EXPECT_GT(start, 0);
    // Going from 12 to 8 alone gives the block about 2.25 times the area, and narrowing the view
    // from 60 to 40 degrees enlarges it further, so half as much again is a modest bound.
    EXPECT_GT(end, start * 3 / 2) << "the new program holds the distance to 8";
    EXPECT_TRUE(std::any_of(sizes.begin(), sizes.end(), [&](int size) { return size > start && size < end; }))
        << "blend frames between the two";
}

// Row 3 has a single value in its distance range. The log is compared before row 99 is asked for,
// so the test says nothing about what a missing row logs.
TEST_F(RigController, AShortRowIsLoggedAndChangesNothing) {
    rig->ChangeMainCameraSn(1, true, true, false);
    const Ref<VirtualCamera> current = rig->CurrentMain();
    rig->ChangeMainCameraSn(3, true, true, false);
    EXPECT_EQ(rig->ConfSn(), 1);
    EXPECT_EQ(rig->CurrentMain(), current);
    EXPECT_THAT(log.errors, testing::ElementsAre(testing::HasSubstr("ConfCamaraProgram error sn: 3 ")));
    rig->ChangeMainCameraSn(99, true, true, false);
    EXPECT_EQ(rig->ConfSn(), 1) << "a missing row changes nothing either";
}

TEST_F(RigController, RollCarriesOverAndWraps) {
    std::vector<float> heard;
    Events::Camera::OnDutchChange += [&](float dutch) { heard.push_back(dutch); };
    // 175 plus three steps of 10 is 205, which wraps by 360 to -155.
    rig->SetDutch(175);
    for (int i = 0; i < 3; ++i)
        rig->ChangeDutch(10);
    EXPECT_FLOAT_EQ(rig->Dutch(), -155);
    heard.clear();
    rig->SwitchToFreedomMove();
    EXPECT_EQ(heard, (std::vector<float>{0, -155}));
    EXPECT_FLOAT_EQ(rig->Dutch(), -155);
    heard.clear();
    rig->SwitchVirtualCamera(rig->Live(), true);
    EXPECT_TRUE(heard.empty());
    // The event is static and its handler refers to the local list, so the handler has to go
    // before the test returns.
    Events::Camera::OnDutchChange.Dispose();
}

TEST_F(RigController, PanStaysWithinItsLimitsPerAxis) {
    rig->ChangeMainCameraSn(1, true, true, false);
    const Ref<FramingBody> body = Body(rig->CurrentMain());
    const Vector3 start = body->trackedObjectOffset;
    rig->GetPov(rig->CurrentMain())->horizontal.value = 0;
    rig->ChangeTargetOffset(20, 20);
    // x would reach 40, past its limit of 30, and the whole step is refused, leaving 20 where a
    // clamp would give 30. y is judged by itself and goes from 20 to 25.
    rig->ChangeTargetOffset(20, 5);
    EXPECT_NEAR(body->trackedObjectOffset.x - start.x, 20, 1e-4) << "the x step beyond 30 is dropped";
    EXPECT_NEAR(body->trackedObjectOffset.y - start.y, 25, 1e-4);
    rig->ResetTargetOffset();
    EXPECT_EQ(body->trackedObjectOffset, start);
}

// The distance passes to the free camera on the switch: 5 is program 1's radius. From then on
// SetDistance writes to the free camera's own component, because that camera is the live one.
TEST_F(RigController, TheFreeCameraStartsFromTheMainViewAndBack) {
    rig->ChangeMainCameraSn(1, true, true, false);
    frames.RunFor(1.5);
    rig->SwitchToFreedomMove();
    EXPECT_EQ(rig->Live(), rig->_FreedomMoveVirtualCamera);
    EXPECT_EQ(rig->_FreedomMoveVirtualCamera->follow, hero);
    EXPECT_FLOAT_EQ(rig->Distance(), 5);
    rig->SetDistance(9);
    EXPECT_FLOAT_EQ(
        rig->_FreedomMoveVirtualCamera->GetSceneObject()->GetComponent<VistarigFreedomMove>()->m_CameraDistance, 9);
    rig->SwitchToMain(true);
    EXPECT_EQ(rig->Live(), rig->CurrentMain());
    EXPECT_FALSE(rig->_FreedomMoveVirtualCamera->GetSceneObject()->ActiveSelf());
}

TEST_F(RigController, ATemporaryTargetIsACopyUntilTheNextMainTarget) {
    hero->SetPosition(Vector3(1, 2, 3));
    rig->SetTmpTarget();
    ASSERT_TRUE(rig->TmpTarget());
    EXPECT_EQ(rig->MainLookAt(), rig->TmpTarget()->GetTransform());
    EXPECT_EQ(rig->MainLookAt()->Position(), Vector3(1, 2, 3));
    // Kept across the next call to show that the object itself is destroyed, and not just dropped
    // by the controller: a Ref to a destroyed object tests false.
    const Ref<SceneObject> copy = rig->TmpTarget();
    rig->SetMainTarget(hero);
    EXPECT_FALSE(copy);
    EXPECT_EQ(rig->MainLookAt(), hero);
}

}  // namespace
}  // namespace velk::ZoEGame
