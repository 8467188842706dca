/*
 * Runs home building in a loaded town with real entities, path finding and input. A piece is
 * created, waits for its model, is built into the cells and is then registered with the module,
 * which from then on tracks it for obstacles, triggers and look-up by id. The module is a
 * singleton shared by all the tests, so the fixture clears it at the end of each. Moving goes
 * through a package that lifts a piece together with what stands on it, and then either cancels or
 * builds again.
 */
#include "app/events/activities.h"
#include "engine/entity/navigation/i_detour_sender.h"
#include "engine/entity/zoe_build_entity.h"
#include "features/home/grid/build_utils.h"
#include "features/home/grid/grid_xz.h"
#include "features/home/grid_build_mgr.h"
#include "features/home/pieces/build_common.h"
#include "features/home/pieces/build_object_info.h"
#include "features/home/pieces/build_target_package.h"
#include "features/home/triggers/trigger_check_base.h"
#include "input/input_manager.h"
#include "input/input_mod.h"
#include "tests/engine/entity/entity_world.h"
#include "tests/features/home/home_cells.h"
#include "tests/features/home/home_rows.h"
#include "tests/support/vector_matchers.h"

namespace velk::ZoEGame {
namespace {

using namespace test;

// Kept as a named object because FindPath takes the flags by address.
const ZoEngine::DetourFlags WALKER(ZoEngine::SamplePolyFlags::SAMPLE_POLYFLAGS_WALK);

/// A home of 10 x 10 cells of 1 in the open part of the town, turned by 90 degrees: its cells run from world x 6
/// to 16 and z -4 to -14.
class Home : public EntityWorld {
protected:
    // The border materials and the rows are written before the scene and grid that use them are
    // set up. The subscription comes last, so events raised during set-up are not recorded.
    Home() {
        content.Write("art/testBorder.mat", R"({"shader": "Unlit", "colors": {"_Color": "#00FF00"}})");
        content.Write("art/testBorder2.mat", R"({"shader": "Unlit", "colors": {"_Color": "#FF0000"}})");
        StartWorld();
        WriteHomeRows();
        scene->LoadSceneImmediately("town.scene", "town.nav", "", false);
        EXPECT_TRUE(frames.RunUntil([this] { return !scene->IsLoadingScene(); }));
        module.InitSceneGridXZ(10, 10, 1, {6, 0, -4}, {0, 90, 0});
        grid = module.SceneGridXZ();
        hero = NewEntity("box.prefab");
        Events::Build::OnBuildSpecialFunInvoke += {this, &Home::Heard};
    }

    // Runs before the EntityWorld base is taken down, so the module lets go of its pieces while
    // their world still exists. Without unsubscribing, the event would keep a pointer to a dead
    // fixture.
    ~Home() override {
        Events::Build::OnBuildSpecialFunInvoke -= {this, &Home::Heard};
        module.ClearData();
    }

    void Heard(int function, const Value& value) {
        // Noted down before the handler runs, so the event is on record even when the handler
        // removes the piece that raised it. A bool reads as "1:True" and a number as "2:50".
        heard.push_back(value.Is<bool>() ? Format("{0}:{1}", function, value.As<bool>())
                                         : Format("{0}:{1}", function, value.As<int>()));
        if (onHeard)
            onHeard();
    }

    /// A new piece centred on the world point, loaded, placed and registered.
    std::shared_ptr<BuildCommon> Place(int sn, int id, Vector3 world, EBuildDir dir = EBuildDir::DOWN) {
        auto piece = std::dynamic_pointer_cast<BuildCommon>(module.CreateBuildingByClient(sn, world, dir));
        EXPECT_TRUE(piece) << sn;
        // The id must be set before registering, as RemoveBuilding and GetBuildByID find the piece
        // by it.
        piece->ID = id;
        // Loading takes frames, so building waits until the model is no longer pending.
        EXPECT_TRUE(frames.RunUntil([&] { return piece->Entity->GetResStatus() != ZoEngine::ResStatus::WAIT; }));
        EXPECT_TRUE(piece->TryBuild()) << sn;
        piece->SetHandleState(EBuildHandleState::FINISH);
        module.RegisterBuilding(piece);
        return piece;
    }

    /// Moves the hero along a straight line in small steps, updating the module after each.
    void Walk(Vector3 from, Vector3 to) {
        // Both ends are included, which makes 41 updates. A walk of 8 units moves 0.2 at a time,
        // so a crossing is met on the way and not jumped over.
        for (int step = 0; step <= 40; ++step) {
            hero->SetPosition(from + (to - from) * (static_cast<float>(step) / 40));
            module.Update();
        }
    }

    // Works only for routes along world x: a corner may stray at most 0.3 in z from the start,
    // whatever its height. An empty path or one that stops short of the goal counts as not
    // straight.
    bool PathIsStraight(Vector3 from, Vector3 to) {
        std::vector<Vector3> path;
        EXPECT_TRUE(scene->FindPath(&WALKER, from, to, path, false));
        for (const Vector3& corner : path)
            if (Vector3::Distance({corner.x, 0, corner.z}, {corner.x, 0, from.z}) > 0.3f)
                return false;
        return !path.empty() && Vector3::Distance(path.back(), to) < 0.5f;
    }

    // The manager outlives the test. The grid pointer beside it is a copy of the module's and has
    // to be fetched again after each InitSceneGridXZ.
    GridBuildMgr& module = GridBuildMgr::Inst();
    std::shared_ptr<GridXZ> grid;
    std::shared_ptr<ZoEngine::Implement::Entity> hero;
    std::vector<std::string> heard;
    std::function<void()> onHeard;
};

TEST_F(Home, AMovedTableCarriesItsVaseAndAClearedHomeLeavesTheWayFree) {
    // The 2 x 2 rug centred on offset (2, 2) takes cells 1 and 2 both ways. The 4 x 2 table
    // centred on (4, 5) takes x 2 to 5 and z 4 to 5, so the vase at (4.5, 5.5) stands on cell (4,
    // 5).
    Place(RUG, 1, grid->OffsetToWorld({2, 0, 2}));
    const auto table = Place(TABLE, 2, grid->OffsetToWorld({4, 0, 5}));
    const Vector3 tableCentre = table->GetShowOutWorldPos();
    const auto vase = Place(VASE, 3, grid->OffsetToWorld({4.5f, 0, 5.5f}));
    EXPECT_EQ(module.DynamicBlockCount(), 1) << "only the table finds paths";
    const std::string before = Cells(*grid);
    EXPECT_NE(before.find("4,5:f2d3^"), std::string::npos) << before;
    EXPECT_THAT(table->Entity->Position(), IsNear(tableCentre));
    EXPECT_EQ(table->Entity->GameObject()->GetComponent<BuildObjectInfo>()->ID, 2);

    BuildTargetPackage package;
    package.SetTarget(table);
    ASSERT_TRUE(package.decorations);
    ASSERT_EQ(package.decorations->size(), 1u);
    package.BeginBuild();
    EXPECT_EQ(Cells(*grid), "1,1:r1 1,2:r1 2,1:r1 2,2:r1 ") << "the table and its vase are lifted";
    package.RefreshPosAndDir(BuildUtils::TurnLeft(table->EOriginDir), true, grid->OffsetToWorld({7, 0, 7}));
    EXPECT_TRUE(package.CanBuild());
    EXPECT_EQ(table->EOriginDir, EBuildDir::LEFT);
    EXPECT_EQ(vase->EOriginDir, EBuildDir::LEFT) << "the vase turns with it";
    // It keeps its cell on the table: the third along the table's length, the second across it.
    ASSERT_TRUE(table->GetOccupyGridsIndex());
    ASSERT_TRUE(vase->GetOccupyGridsIndex());
    // The table's cells are listed along its length first, so the third along and second across is
    // entry 2 + 1 * 4 = 6. Looking the cell up through the table holds for any facing.
    const GridIndex& under = table->occupyGridsIndex->at(2 + 1 * 4);
    EXPECT_EQ(std::pair(vase->occupyGridsIndex->at(0).X, vase->occupyGridsIndex->at(0).Z), std::pair(under.X, under.Z));
    package.Cancel();
    EXPECT_EQ(Cells(*grid), before) << "every cell is as it was";
    EXPECT_EQ(table->HandleState(), EBuildHandleState::FINISH);

    package.SetTarget(table);
    package.BeginBuild();
    package.RefreshPosAndDir(EBuildDir::DOWN, true, grid->OffsetToWorld({7, 0, 8}));
    ASSERT_TRUE(package.CanBuild());
    // The table goes first because the vase stands on it. Both are registered again under their
    // old ids, and the obstacle count must stay at 1.
    for (const auto& piece : {std::static_pointer_cast<BuildCommon>(table), vase}) {
        EXPECT_TRUE(piece->TryBuild());
        piece->SetHandleState(EBuildHandleState::FINISH);
        module.RegisterBuilding(piece);
    }
    package.Clear();
    EXPECT_EQ(module.DynamicBlockCount(), 1) << "the table's obstacle moved with it";
    // Centred on (7, 8), the table now takes x 5 to 8 and z 7 to 8. Its entry 6 is cell (7, 8),
    // where the vase has followed.
    EXPECT_NE(Cells(*grid).find("5,7:f2 "), std::string::npos) << Cells(*grid);
    EXPECT_NE(Cells(*grid).find("7,8:f2d3^"), std::string::npos) << Cells(*grid);
    module.RemoveBuilding(3);
    EXPECT_EQ(Cells(*grid).find("d3"), std::string::npos);
    // The test still holds the vase, so the object exists, but removal has reset it.
    EXPECT_EQ(vase->BuildType, EBuildType::NONE) << "disposed";

    // The table stands across the way from west to east of its new place.
    const Vector3 newCentre = table->GetShowOutWorldPos();
    // The grid is turned by 90 degrees, so the table's length lies along world z, from -13 to -9.
    // A path at z -11 has to go about 2 units aside, far over the 0.3 allowed.
    const Vector3 west = newCentre + Vector3(-5, 0, 0), east = newCentre + Vector3(5, 0, 0);
    // The moved obstacle must be applied before the point and the path are looked up.
    scene->UpdateObstacle();
    EXPECT_TRUE(scene->IsPointInBlock(newCentre + Vector3(0, 0.5f, 0)));
    EXPECT_FALSE(PathIsStraight(west, east));
    // UpdateObstacle is not called after this, so clearing has to bring the navigation up to date
    // by itself.
    module.ClearData();
    EXPECT_EQ(module.DynamicBlockCount(), 0);
    EXPECT_FALSE(scene->IsPointInBlock(newCentre + Vector3(0, 0.5f, 0))) << "gone after the one update";
    EXPECT_TRUE(PathIsStraight(west, east)) << "the hero's path goes through where the table was";
    EXPECT_FALSE(module.SceneGridXZ());
    EXPECT_FALSE(module.CheckClick());
}

TEST_F(Home, TheHeroCrossingAProductionAreaOrAnEntranceRaisesOneEventEachWay) {
    const auto oven = Place(OVEN, 5, grid->OffsetToWorld({3, 0, 3}));
    const auto door = Place(DOOR, 6, grid->OffsetToWorld({7, 0, 7}));
    ASSERT_TRUE(oven->Trigger());
    ASSERT_TRUE(door->Trigger());
    EXPECT_EQ(module.UpdateCount(), 2);
    // The triggers follow the scene's hero, so it must be set before the walks.
    scene->SetHero(hero);

    const Vector3 ovenCentre = oven->GetShowOutWorldPos();
    Walk(ovenCentre + Vector3(-8, 0, 0), ovenCentre);
    // Entering the oven's area sends its function 2 with its sn 50, and leaving sends 0. Many
    // updates pass inside the area, yet each crossing is heard once.
    EXPECT_THAT(heard, testing::ElementsAre("2:50"));
    Walk(ovenCentre, ovenCentre + Vector3(8, 0, 0));
    EXPECT_THAT(heard, testing::ElementsAre("2:50", "2:0"));

    heard.clear();
    const Vector3 doorPoint = door->GetShowOutWorldPos();
    Walk(doorPoint + Vector3(0, 0, 6), doorPoint);
    // Goes straight up, so only the height can end the stay at the door.
    Walk(doorPoint, doorPoint + Vector3(0, 6, 0));
    Walk(doorPoint + Vector3(0, 6, 0), doorPoint);
    EXPECT_THAT(heard, testing::ElementsAre("1:True", "1:False", "1:True")) << "more than 5 up is outside";

    // A handler may remove the very piece that raised, or the whole home.
    onHeard = [this] { module.RemoveBuilding(6); };
    Walk(doorPoint, doorPoint + Vector3(0, 0, 6));
    EXPECT_EQ(module.UpdateCount(), 1);
    onHeard = [this] { module.ClearData(); };
    Walk(ovenCentre + Vector3(-8, 0, 0), ovenCentre);
    EXPECT_EQ(module.UpdateCount(), 0);
    EXPECT_THAT(heard, testing::ElementsAre("1:True", "1:False", "1:True", "1:False", "2:50"));
}

TEST_F(Home, ThePreviewLookWaitsForItsMaterialAndTheModuleKeepsOnePieceATab) {
    module.InitSceneGridXZ(10, 10, 1, {6, 0, -4}, {0, 90, 0});
    grid = module.SceneGridXZ();
    // Created without Place, so it is neither built into cells nor registered and remains a
    // preview.
    const auto early = std::dynamic_pointer_cast<BuildCommon>(
        module.CreateBuildingByClient(TABLE, grid->OffsetToWorld({4, 0, 4}), EBuildDir::DOWN));
    // The model and the two looks load on their own; on a busy machine either may come first.
    ASSERT_TRUE(frames.RunUntil([&] {
        return early->Entity->GetResStatus() != ZoEngine::ResStatus::WAIT && module.AllowMat && module.ForBidMat;
    }));
    EXPECT_EQ(early->AllowViewState(), EBuildAllowState::ALLOW) << "a loaded model shows the allow look unchecked";
    // A built table on the very cells the preview moves to next, so that checking turns its look
    // to FORBID.
    Place(TABLE, 1, grid->OffsetToWorld({4, 0, 1}));
    early->RefreshPosAndDir(EBuildDir::DOWN, true, grid->OffsetToWorld({4, 0, 1}));
    EXPECT_EQ(early->AllowViewState(), EBuildAllowState::FORBID);
    early->Cancel();
    early->Refresh(false);
    EXPECT_EQ(early->AllowViewState(), EBuildAllowState::NONE) << "a cancelled look comes off unchecked";

    const auto oven = Place(OVEN, 7, grid->OffsetToWorld({7, 0, 7}));
    std::shared_ptr<BuildBase> single;
    // The number is the tab of the item row: the oven is on tab 2 and the tables are on tab 1.
    EXPECT_TRUE(module.GetSameSingleBuildByType(2, single));
    EXPECT_EQ(single, oven);
    EXPECT_FALSE(module.GetSameSingleBuildByType(1, single)) << "tables are not single";
    module.RemoveBuilding(7);
    EXPECT_FALSE(module.GetSameSingleBuildByType(2, single));
    EXPECT_FALSE(module.GetBuildByID(7, single));
    module.RemoveBuilding(7);  // nothing left to do
    // While home building takes clicks, a tap picks the piece under it and names it to the game code.
    const Ref<SceneObject> model = early->Entity->GameObject();
    // The preview was never registered, so it gets its id by hand and passes it on to its entity
    // for the pick.
    early->ID = 9;
    early->SetEntityID();
    const Ref<SceneObject> picked[] = {model};
    EXPECT_FALSE(InputMod::Inst().OnCustomGetPickedObj(picked));
    module.SetCheckClick(true);
    EXPECT_TRUE(module.CheckClick());
    // Pieces are picked on layer 24, which is open to picking only while the module takes clicks.
    // ClearData must close it again, or taps would go on reaching home pieces.
    EXPECT_TRUE(Utils::InputManager::Inst().PickableLayers() & (1u << 24));
    EXPECT_EQ(InputMod::Inst().OnCustomGetPickedObj(picked), model);
    module.ClearData();
    EXPECT_FALSE(Utils::InputManager::Inst().PickableLayers() & (1u << 24));
    EXPECT_FALSE(module.AllowMat) << "the materials go with the home";
    // Clearing an already empty home has to be harmless, as the fixture's destructor does it once
    // more.
    module.ClearData();
    EXPECT_FALSE(module.CheckClick());
}

}  // namespace
}  // namespace velk::ZoEGame
