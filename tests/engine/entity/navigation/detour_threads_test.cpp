/*
 * Checks that one navigation manager shared by several threads answers as it does for a single
 * one. The fixture builds the mesh from the test level and loads it; the test takes a path and a
 * height as its reference, then repeats both queries on four threads and counts the answers that
 * differ.
 */
#include <thread>

#include "engine/entity/navigation/detour_mgr.h"
#include "engine/entity/navigation/i_detour_sender.h"
#include "runtime/navigation/nav_mesh_builder.h"
#include "tests/support/physics_scene.h"
#include "tests/support/runtime_test.h"

namespace velk::ZoEngine::Implement {
namespace {

const DetourFlags WALKER(SamplePolyFlags::SAMPLE_POLYFLAGS_WALK);

class DetourThreads : public test::RuntimeTest {
protected:
    // The level is a member, so its colliders already stand when this body builds the mesh.
    DetourThreads() {
        NavMeshSettings settings;
        settings.layerMask = 1 << test::PhysicsScene::TERRAIN_LAYER | 1 << test::PhysicsScene::COLLIDER_LAYER;
        detour.RegisterErrorCallBack();
        EXPECT_TRUE(detour.LoadNavMesh(BuildNavMesh(settings)));
    }

    ~DetourThreads() override { detour.UnLoad(); }

    test::PhysicsScene level;
    DetourMgr detour;
};

// Every call that reaches the library shares the backend's buffers: the heights and obstacles too, so they are locked
// like the paths.
TEST_F(DetourThreads, QueriesFromSeveralThreadsGiveWhatOneThreadGets) {
    std::vector<Vector3> expectedPath;
    ASSERT_TRUE(detour.FindPath(&WALKER, {-15, 0, 5}, {15, 0, 5}, expectedPath, false));
    const float expectedHeight = detour.GetHeight(&WALKER, {8, 5, 8});
    // Atomic because all four threads add to it.
    std::atomic<int> wrong = 0;
    const auto paths = [&] {
        std::vector<Vector3> path;
        for (int i = 0; i < 200; ++i)
            if (!detour.FindPath(&WALKER, {-15, 0, 5}, {15, 0, 5}, path, false) || path != expectedPath)
                ++wrong;
    };
    const auto heights = [&] {
        for (int i = 0; i < 400; ++i) {
            if (detour.GetHeight(&WALKER, {8, 5, 8}) != expectedHeight)
                ++wrong;
            Vector3 hit, tangent;
            // This call and the next only add traffic; their answers are not compared.
            detour.HorizontalRaycast(&WALKER, {0, 0, 0}, {0, 0, -30}, hit, tangent);
            detour.IsPositionWalkable(&WALKER, {1, 0, 1}, false);
        }
    };
    std::thread first(paths), second(heights), third(heights);
    paths();
    first.join(), second.join(), third.join();
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace velk::ZoEngine::Implement
