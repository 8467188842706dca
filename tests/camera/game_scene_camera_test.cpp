/*
 * Starts the engine root from packed content and checks that entering the game scene finds the
 * flagged camera, and that the view test uses it when no camera is passed. The same question is
 * asked in three states: before the root exists, after the start but before any camera, and after
 * the scene entry.
 */
#include "camera/main_camera_flag.h"
#include "camera/zoe_camera.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "runtime/system/screen.h"
#include "tests/support/engine/packed_world.h"
#include "tests/support/runtime_test.h"
#include "ui/util/camera_util.h"

namespace velk::ZoEngine {
namespace {

/// The game scene of a started engine root, with its camera component.
class GameSceneCamera : public test::RuntimeTest, protected test::PackedWorld {
protected:
    GameSceneCamera() {
        Screen::Width = Screen::Height = 100;
        ZoERoot::IsEditor = false;
        content.Write("units/box.prefab", R"({"name": "Box"})");
    }
};

TEST_F(GameSceneCamera, TheSceneEntryFindsTheFlaggedCameraAndTheViewTestFallsBackToIt) {
    const Ref<SceneObject> target = SceneObject::Create("Target");
    target->GetTransform()->SetPosition({0, 0, 5});
    // The empty second argument asks for the main camera. Without one the answer is false, not an
    // exception.
    EXPECT_FALSE(ZoEGame::CameraUtil::IsInCameraView(target, {})) << "no root, no camera";

    Pack();
    bool ready = false;
    // The start finishes over several frames and reports through the callback, so frames must be
    // run until the flag is set before the root's parts can be used.
    Start([&] { ready = true; });
    ASSERT_TRUE(frames.RunUntil([&] { return ready; }, test::FrameDriver::FRAME));
    const std::shared_ptr<ZoECamera> component = ZoERoot::ZoECameraImp();
    ASSERT_TRUE(component);
    EXPECT_FALSE(ZoEGame::CameraUtil::IsInCameraView(target, {})) << "no main camera yet";

    const Ref<Camera> camera = SceneObject::Create("Main Camera")->AddComponent<Camera>();
    camera->GetSceneObject()->AddComponent<MainCameraFlag>();
    // The camera was created after the start; it is the scene entry that looks for the flag and
    // hands the camera to the component.
    ZoERoot::SceneImp()->OnEnter();
    ASSERT_EQ(component->GetCamera(), camera);
    EXPECT_TRUE(ZoEGame::CameraUtil::IsInCameraView(target, {}));
    // The camera stands at the origin and looks along +z, so 5 ahead is in view and 5 behind is
    // not.
    target->GetTransform()->SetPosition({0, 0, -5});
    EXPECT_FALSE(ZoEGame::CameraUtil::IsInCameraView(target, {}));
}

}  // namespace
}  // namespace velk::ZoEngine
