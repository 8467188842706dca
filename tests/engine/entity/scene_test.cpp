/*
 * Takes the game scene through its switches and puts its navigation and ground queries to the test
 * level. The hooks and delegates write their names into `said`, which is compared as a whole, so
 * order and omissions both count. Query tests enter the town first, since that loads the
 * navigation mesh, while the last two work without entering it.
 */
#include "engine/entity/scene/zoe_game_scene.h"

#include "engine/core/engine_delegate.h"
#include "engine/core/resources/asset_record_manager.h"
#include "engine/entity/navigation/detour_mgr.h"
#include "engine/entity/navigation/i_detour_sender.h"
#include "engine/entity/scene/zoe_scene_entity_container.h"
#include "render/actor/controllers/link_effect_controller.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/scene/scene.h"
#include "tests/engine/entity/entity_world.h"
#include "tests/support/vector_matchers.h"

namespace velk::ZoEngine::Implement {
namespace {

using test::IsNear;
using testing::ElementsAre;

const DetourFlags WALKER(SamplePolyFlags::SAMPLE_POLYFLAGS_WALK);

class Scenes : public test::EntityWorld {
protected:
    Scenes() {
        // This sets `scene`, so it must come before the hooks are put on it.
        StartWorld();
        EngineDelegate::LeaveScene = [this] { said.push_back("LeaveScene"); };
        EngineDelegate::ReleaseUIAsset = [this] { said.push_back("ReleaseUIAsset"); };
        EngineDelegate::EnterScene = [this] { said.push_back("EnterScene"); };
        scene->SetOnLeaveScene([this] { said.push_back("OnLeaveScene"); });
        scene->SetOnRealLeaveScene([this] { said.push_back("OnRealLeaveScene"); });
        scene->SetOnEnterScene(
            [this] { said.push_back(scene->IsLoadingScene() ? "OnEnterScene while loading" : "OnEnterScene"); });
    }

    // The delegates are static and their lambdas hold `this`, so they must be emptied before the
    // fixture goes.
    ~Scenes() override {
        EngineDelegate::LeaveScene = {};
        EngineDelegate::ReleaseUIAsset = {};
        EngineDelegate::EnterScene = {};
    }

    void EnterTown() {
        scene->LoadSceneImmediately("town.scene", "town.nav", "", false);
        // Loading must be flagged as soon as the call returns, or the wait below would be over
        // before the switch had begun.
        EXPECT_TRUE(scene->IsLoadingScene());
        ASSERT_TRUE(frames.RunUntil([this] { return !scene->IsLoadingScene(); }));
    }

    std::vector<std::string> said;
};

TEST_F(Scenes, ASwitchPassesThroughTheEmptySceneAndRaisesItsHooksInOrder) {
    EnterTown();
    EXPECT_THAT(said, ElementsAre("OnLeaveScene", "LeaveScene", "OnRealLeaveScene", "ReleaseUIAsset", "OnEnterScene",
                                  "EnterScene"));
    EXPECT_TRUE(Scene::Find("town"));
    EXPECT_TRUE(scene->GetDetourMgr()->Detour()) << "the navigation data came with it";
    EXPECT_THAT(AssetRecordManager::GetCacheAsset(), testing::Contains(testing::Key("town.scene")));

    said.clear();
    scene->LoadSceneImmediately("EmptyScene", "", "", false);
    ASSERT_TRUE(frames.RunUntil([this] { return !scene->IsLoadingScene(); }));
    // For the empty scene OnEnterScene comes while loading is still flagged, whereas for the town
    // the flag was already down.
    EXPECT_THAT(said, ElementsAre("OnLeaveScene", "LeaveScene", "OnRealLeaveScene", "ReleaseUIAsset",
                                  "OnEnterScene while loading", "EnterScene"));
    EXPECT_TRUE(Scene::Find("EmptyScene"));
    EXPECT_FALSE(scene->GetDetourMgr()->Detour());
    EXPECT_TRUE(scene->SceneName().empty());
    frames.RunFor(5);
    EXPECT_THAT(AssetRecordManager::GetCacheAsset(), testing::Not(testing::Contains(testing::Key("town.scene"))))
        << "every scene loader was released";
}

TEST_F(Scenes, TheSameSceneIsOnlyEnteredAgain) {
    EnterTown();
    said.clear();
    // Taking a quad and giving it back leaves one in the cache; without it the zero count below
    // would prove nothing.
    const Ref<Mesh> beamQuad = LinkEffectController::GetLinkMesh();
    LinkEffectController::ReleaseLinkMesh(beamQuad);
    scene->LoadSceneImmediately("town.scene", "", "", false);
    EXPECT_FALSE(scene->IsLoadingScene());
    EXPECT_EQ(LinkEffectController::CachedMeshCount(), 0u) << "leaving frees the beams' quads";
    // OnRealLeaveScene and ReleaseUIAsset are missing, as no scene is really left.
    EXPECT_THAT(said, ElementsAre("OnLeaveScene", "LeaveScene", "OnEnterScene", "EnterScene"));
    EXPECT_TRUE(Scene::Find("town")) << "its asset is kept";
    // The empty navigation name counts even so: the mesh that came with the first entry is
    // unloaded.
    EXPECT_FALSE(scene->GetDetourMgr()->Detour());
}

TEST_F(Scenes, FindPathGoesRoundTheWallWithXMirroredBothWays) {
    EnterTown();
    // The stray point shows that FindPath replaces what the vector held: the first corner must be
    // the start.
    std::vector<Vector3> path{{1, 2, 3}};
    ASSERT_TRUE(scene->FindPath(&WALKER, {0, 0, -3}, {0, 0, 3}, path, false));
    ASSERT_GE(path.size(), 3u);
    EXPECT_THAT(path.front(), IsNear(Vector3(0, 0, -3), 0.5f));
    bool passedTheEnd = false;
    // The wall spans x -10 to 6, so from x 0 the shorter way leads round the end at 6. Without
    // mirroring the result back, the corners would lie at negative x.
    for (const Vector3& corner : path)
        passedTheEnd |= corner.x > 6;
    EXPECT_TRUE(passedTheEnd) << "the wall's open end is at game x 6";

    // The wall's mirror image lies at x -10 to 6 in the library: a straight walk through there is free.
    Vector3 hit, tangent;
    EXPECT_TRUE(scene->HorizontalRaycast(&WALKER, {-5, 0, -3}, {-5, 0, 3}, hit, tangent));
    // The wall is 0.5 thick, so its near face lies at z -0.25, and the radius of 0.4 used to build
    // the mesh moves the edge to -0.65.
    EXPECT_NEAR(hit.z, -0.65f, 0.5f);
    EXPECT_NEAR(std::abs(tangent.x), 1, 1e-3f) << "along the wall";
    EXPECT_FALSE(scene->HorizontalRaycast(&WALKER, {8, 0, -3}, {8, 0, 3}, hit, tangent));
}

TEST_F(Scenes, TheGroundUnderTheRoofIsTheFloorAndWaterIsWalkableOnlyBySwimmers) {
    EnterTown();
    Vector3 inside(-12, 1, -12);
    EXPECT_NEAR(scene->GetHeight(inside, 1 << 12 | 1 << 13), 0, 1e-3f);
    Vector3 castPoint, normal;
    int layer = 0;
    // The shelf's top is at 1.9 + 0.1 = 2 and the roof's underside at 3.25 - 0.25 = 3, a gap of
    // only 1. The call returns false but still fills in the point and the layer it hit.
    EXPECT_FALSE(scene->GetColliderPosHeight({-13.5f, 1, -13.5f}, castPoint, normal, layer, 1 << 12 | 1 << 13))
        << "the shelf lies within 1.5 under the roof";
    EXPECT_EQ(castPoint.y, 2);
    EXPECT_EQ(layer, 13);
    Vector3 onTop(-12, 0, -12);
    // From that height the first thing met is the roof's top, at 3.25 + 0.25 = 3.5.
    EXPECT_NEAR(scene->GetHeight(onTop, 1 << 12 | 1 << 13), 3.5f, 1e-3f) << "y 0 casts down from 300";

    EXPECT_FALSE(scene->IsPositionWalkable(&WALKER, {0, 0, 8}, true));
    EXPECT_TRUE(scene->IsPositionWalkable(SamplePolyFlags::SAMPLE_POLYFLAGS_SWIM, {0, 0, 8}, true));
    EXPECT_NEAR(scene->GetHeightByNavmesh(&WALKER, {5, 3, 5}), 0, 0.3f);
}

TEST_F(Scenes, TheNearestPointIsAWallCloseByOrTheWalkableTargetItself) {
    EnterTown();
    Vector3 pos;
    scene->GetNearestPoint({0, 0, -1.5f}, pos, &WALKER);
    // At 15 degrees the wall's edge is 2.7 away; at 30 it is under 2, which ends the search.
    EXPECT_NEAR(pos.z, -0.75f, 0.15f);
    // The search turns in steps and stops at the first hit nearer than 2, not at the closest point
    // straight ahead. With the edge about 0.75 away, 30 degrees gives 0.75 / sin 30 = 1.5.
    EXPECT_NEAR(std::atan2(pos.z + 1.5f, pos.x) * 180 / 3.14159265f, 30, 0.5f);
    EXPECT_LT(Vector3::Distance(pos, {0, pos.y, -1.5f}), 2);
    Vector3 walkable;
    scene->GetWalkablePositionOnStraightLine({0, 0, -5}, {3, 0, -5}, walkable, &WALKER);
    EXPECT_EQ(walkable, Vector3(3, 0, -5));
    Vector3 below(3, 5, -5);
    EXPECT_TRUE(scene->GetWalkablePos(&WALKER, below, ZoEGameScene::GROUND_LAYER_MASK));
    EXPECT_NEAR(below.y, 0, 1e-3f);
}

TEST_F(Scenes, ARingOfObstaclesIsTwentyNineCylindersThatAPathBendsRound) {
    EnterTown();
    const Vector3 centre(10, 0, -10);
    const std::vector<int> ids = scene->AddCircleObstacle(centre, 10, 8);
    ASSERT_EQ(ids.size(), 29u);
    for (const int id : ids)
        EXPECT_GT(id, 0);
    scene->UpdateObstacle();
    // The point is 9 from the centre, midway between the radii 8 and 10.
    EXPECT_TRUE(scene->IsPointInBlock({10, 0.5f, -1}));
    std::vector<Vector3> path;
    // The target lies 15 from the centre, outside the ring, yet the call succeeds with a path that
    // goes only part of the way.
    ASSERT_TRUE(scene->FindPath(&WALKER, {10, 0, -10}, {10, 0, 5}, path, false));
    for (const Vector3& corner : path)
        EXPECT_LT(Vector3::Distance({corner.x, 0, corner.z}, centre), 9) << "it stays inside the ring";
    EXPECT_GT(Vector3::Distance(path.back(), {10, 0, 5}), 5);
    for (const int id : ids)
        scene->RemoveObstacle(id);
    scene->UpdateObstacle();
    ASSERT_TRUE(scene->FindPath(&WALKER, {10, 0, -10}, {10, 0, 5}, path, false));
    EXPECT_THAT(path.back(), IsNear(Vector3(10, 0, 5), 0.5f)) << "without the ring it gets there";
}

TEST_F(Scenes, RingRadiiThatCantMakeARingAddNothing) {
    EnterTown();
    // Floats near a million lie 0.0625 apart, so 1e6f - 1e-2f rounds back to 1e6f and the last
    // pair has a width of 0.
    const std::pair<float, float> radii[] = {{5, 5}, {5, -2}, {3, 5}, {0, 0}, {1e6f, 1e6f - 1e-2f}};
    for (const auto& [outer, inner] : radii)
        EXPECT_TRUE(scene->AddCircleObstacle({}, outer, inner).empty()) << outer << ", " << inner;
}

TEST_F(Scenes, WithoutNavigationDataQueriesAnswerNothing) {
    std::vector<Vector3> path{{1, 1, 1}};
    EXPECT_FALSE(scene->FindPath(&WALKER, {}, {1, 0, 1}, path, false));
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(scene->IsPositionWalkable(&WALKER, {}, false));
    EXPECT_EQ(scene->GetHeightByNavmesh(&WALKER, {}), 0);
    EXPECT_EQ(scene->AddCylinderObstacle({}, 1, 1), 0);
    Vector3 pos;
    scene->GetNearestPoint({1, 0, 1}, pos, &WALKER);
    EXPECT_EQ(pos, Vector3::Zero());
    // Loading throws as long as RegisterErrorCallBack has not been called; the next test calls it
    // first and gets false for the same empty data.
    EXPECT_THROW(scene->GetDetourMgr()->LoadNavMesh({}), InvalidOperationException);
}

TEST_F(Scenes, NavigationDataShorterThanItsHeaderSaysIsRefusedBeforeTheLibrary) {
    const Bytes file = File::ReadBytes(data.PathOf("town.nav"));
    DetourMgr& detour = *scene->GetDetourMgr();
    detour.RegisterErrorCallBack();
    EXPECT_FALSE(detour.LoadNavMesh({}));
    EXPECT_FALSE(detour.LoadNavMesh(std::span(file).first(15)));
    // A single missing byte is enough to be refused, and the whole file still loads after the
    // refusals.
    EXPECT_FALSE(detour.LoadNavMesh(std::span(file).first(file.size() - 1)));
    EXPECT_TRUE(detour.LoadNavMesh(file));
    detour.UnLoad();
}

}  // namespace
}  // namespace velk::ZoEngine::Implement
