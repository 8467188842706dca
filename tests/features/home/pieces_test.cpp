/*
 * Exercises placing home pieces on a grid of cells: which cells a footprint covers in each
 * direction, what may share a cell, and how removing or cancelling gives cells back. A piece comes
 * from the factory by item number, is put into a handling state and then positioned, which
 * recomputes whether it can stand there. TryBuild then claims its cells on the grid shared by the
 * pieces of a test. Several tests compare the grid as text before and after an operation, so that
 * a cell wrongly freed or left behind shows up. Damaged rows and special pieces, which take no
 * cells, are covered last.
 */
#include "features/home/grid/build_utils.h"
#include "features/home/grid/grid_xz.h"
#include "features/home/pieces/build_common.h"
#include "features/home/pieces/build_factory.h"
#include "features/home/pieces/build_special.h"
#include "tests/features/home/home_cells.h"
#include "tests/features/home/home_rows.h"
#include "tests/support/runtime_test.h"
#include "tests/support/vector_matchers.h"

namespace velk::ZoEGame {
namespace {

using test::Cells;
using test::IsNear;
using namespace test;

// The grid is built as a member, before the constructor body writes the rows, and a test may swap
// it for another as long as it does so before making pieces.
class Pieces : public RuntimeTest {
protected:
    Pieces() { WriteHomeRows(); }

    /// A piece of item `sn` with id `id`, being placed with its origin at the corner of cell (x, z).
    std::shared_ptr<BuildCommon> At(int sn, int id, int x, int z, EBuildDir dir = EBuildDir::DOWN) {
        auto piece = std::dynamic_pointer_cast<BuildCommon>(BuildFactory::CreateBuildByClient(sn, grid));
        EXPECT_TRUE(piece) << sn;
        piece->ID = id;
        // Has to come before RefreshPosAndDir, which leaves a piece in the FINISH state where it
        // is.
        piece->SetHandleState(EBuildHandleState::HANDLE_C);
        piece->RefreshPosAndDir(dir, grid->GetOffsetPos(x, z));
        return piece;
    }

    /// Placed, as the game code places it.
    std::shared_ptr<BuildCommon> Placed(int sn, int id, int x, int z, EBuildDir dir = EBuildDir::DOWN) {
        auto piece = At(sn, id, x, z, dir);
        EXPECT_TRUE(piece->TryBuild()) << sn << " at " << x << "," << z;
        // Follows TryBuild: from here on the piece counts as standing, and position changes are
        // ignored until it is picked up again.
        piece->SetHandleState(EBuildHandleState::FINISH);
        kept.push_back(piece);
        return piece;
    }

    /// Cells refer to their pieces weakly: the module or the game code keeps them.
    std::vector<std::shared_ptr<BuildBase>> kept;

    // Ten by ten cells of size 1, so valid indices run from 0 to 9 and cell numbers equal offsets
    // from the grid's origin.
    std::shared_ptr<GridXZ> grid = std::make_shared<GridXZ>(10, 10, 1, Vector3{}, Vector3{});
};

// Keeps the footprint's own order, so comparisons also check which cell comes first. value()
// throws if the piece has no footprint yet, hence the CheckBuildReq before it.
std::vector<std::pair<int, int>> CellsOf(const BuildCommon& piece) {
    std::vector<std::pair<int, int>> cells;
    for (const GridIndex& index : piece.occupyGridsIndex.value())
        cells.emplace_back(index.X, index.Z);
    return cells;
}

TEST_F(Pieces, AFootprintTurnsAboutItsOriginCorner) {
    using Cells2 = std::vector<std::pair<int, int>>;
    // The origin is a corner point, not a cell. Turned about the corner (3, 4), the two-cell bench
    // runs towards +x, -z, -x and +z in turn, and its first cell changes with the quadrant: (3, 4)
    // facing DOWN but (2, 3) facing UP, because that cell then lies on the lower side of the
    // corner on both axes.
    const std::pair<EBuildDir, Cells2> cases[] = {{EBuildDir::DOWN, {{3, 4}, {4, 4}}},
                                                  {EBuildDir::LEFT, {{3, 3}, {3, 2}}},
                                                  {EBuildDir::UP, {{2, 3}, {1, 3}}},
                                                  {EBuildDir::RIGHT, {{2, 4}, {2, 5}}}};
    for (const auto& [dir, cells] : cases) {
        const auto bench = At(BENCH, 1, 3, 4, dir);
        ASSERT_TRUE(bench->CheckBuildReq());
        EXPECT_EQ(CellsOf(*bench), cells) << static_cast<int>(dir);
        EXPECT_EQ(bench->EOriginDir, dir);
    }
    // The cells would be (9, 0) and (10, 0), and the last valid x is 9.
    EXPECT_FALSE(At(BENCH, 1, 9, 0)->CheckBuildReq()) << "its second cell would leave the grid";
    EXPECT_FALSE(At(BENCH, 1, 0, 0, EBuildDir::LEFT)->CheckBuildReq()) << "facing LEFT its first cell is at z -1";
    for (const EBuildDir dir : {EBuildDir::DOWN, EBuildDir::LEFT, EBuildDir::UP, EBuildDir::RIGHT}) {
        const auto stool = At(TABLE, 1, 5, 5, dir);
        ASSERT_TRUE(stool->GetOccupyGridsIndex());
        // S_X, S_Z and Index describe the cell within the unturned piece. They stay 1, 0, 1 in
        // each direction while X and Z change, which lets per-cell settings follow the piece as it
        // turns.
        const GridIndex& second = stool->occupyGridsIndex->at(1);
        EXPECT_EQ(std::tie(second.S_X, second.S_Z, second.Index), std::make_tuple(1, 0, 1))
            << "numbers keep to the piece";
    }
}

TEST_F(Pieces, TheCentreAndTheOriginOfAFootprintConvertBothWays) {
    // Cells of size 2 tell offsets apart from cell indices, which are equal on the default grid.
    grid = std::make_shared<GridXZ>(10, 10, 2, Vector3{}, Vector3{});
    for (const EBuildDir dir : {EBuildDir::DOWN, EBuildDir::LEFT, EBuildDir::UP, EBuildDir::RIGHT}) {
        const auto table = At(TABLE, 1, 5, 5, dir);
        const Vector3 centre = table->GetShowOutPos();
        EXPECT_THAT(table->GetOriginPos(dir, centre), IsNear(table->OriginPos));
        // The footprint's cells lie round the centre: their mean corner plus half a cell is it.
        ASSERT_TRUE(table->GetOccupyGridsIndex());
        Vector3 mean;
        // Facing DOWN from cell (5, 5), the 4 by 2 table has cell corners at x 10, 12, 14, 16 and
        // z 10, 12. Half a cell is 1, so the mean is (14, 0, 12), the same as the origin (10, 0,
        // 10) plus half of the table's 8 by 4 extent.
        for (const GridIndex& cell : *table->occupyGridsIndex)
            mean = mean + grid->GetOffsetPos(cell.X, cell.Z) + Vector3(1, 0, 1);
        EXPECT_THAT(mean * (1.0f / 8), IsNear(centre)) << static_cast<int>(dir);
    }
    // Turning about the centre keeps the centre where it was.
    const auto table = At(TABLE, 1, 4, 4);
    const Vector3 centre = table->GetShowOutPos();
    // With false as the second argument the given position is not used; the piece turns in place
    // and its origin moves instead.
    table->RefreshPosAndDir(BuildUtils::TurnLeft(table->EOriginDir), false, {});
    EXPECT_EQ(table->EOriginDir, EBuildDir::LEFT);
    EXPECT_THAT(table->GetShowOutPos(), IsNear(centre));
    // The entrance offset is in the piece's own frame: one forward along its length is one along -z when it faces LEFT.
    EXPECT_THAT(table->GetOffsetPos({1, 0, 0}), IsNear(centre + Vector3(0, 0, -1)));
}

TEST_F(Pieces, EachLayerKeepsItsOwnRules) {
    Placed(RUG, 1, 0, 0);
    EXPECT_FALSE(At(RUG, 2, 1, 1)->TryBuild()) << "only another rug blocks a rug";
    Placed(BENCH, 3, 0, 4);  // capped on top: cells (0, 4) and (1, 4)
    EXPECT_TRUE(At(RUG, 4, 0, 3)->TryBuild()) << "rugs ignore furniture and caps";
    EXPECT_FALSE(At(VASE, 5, 0, 4)->TryBuild()) << "the bench is capped";
    EXPECT_FALSE(At(BENCH, 6, 1, 4)->TryBuild()) << "furniture on furniture";
    Placed(TABLE, 7, 4, 0);  // open on top, cells (4..7, 0..1)
    Placed(TABLE, 8, 4, 2);  // cells (4..7, 2..3)
    // Held in a variable because the grid refers to it weakly: it has to outlive the last vase
    // check below, which expects this cell to be taken.
    const auto vase = At(VASE, 9, 5, 1);
    EXPECT_TRUE(vase->TryBuild()) << "wholly on one table";
    const auto across = At(VASE, 10, 0, 0);
    // Enlarged to 2 by 2 after creation. The new size takes effect at the next RefreshPosAndDir,
    // which also recomputes CanBuild. From (6, 1) it covers z 1 and 2, one row on each table; from
    // (7, 3) just the cell (7, 3) is on a table.
    across->Length = across->Width = 2;
    across->RefreshPosAndDir(EBuildDir::DOWN, grid->GetOffsetPos(6, 1));
    EXPECT_FALSE(across->CanBuild) << "over two tables";
    across->RefreshPosAndDir(EBuildDir::DOWN, grid->GetOffsetPos(7, 3));
    EXPECT_FALSE(across->CanBuild) << "half on a table, half on the floor";
    across->RefreshPosAndDir(EBuildDir::DOWN, grid->GetOffsetPos(8, 8));
    EXPECT_TRUE(across->CanBuild) << "on the floor";
    EXPECT_FALSE(At(VASE, 11, 5, 1)->TryBuild()) << "a decoration stands there already";

    // The diagonal stool leaves its other two cells to other furniture.
    Placed(STOOL, 12, 0, 6);
    // The grid's text lists occupied cells as "x,z:", so a missing entry means that the stool left
    // (0, 7) free even though its 2 by 2 outline spans it.
    EXPECT_EQ(Cells(*grid).find("0,7:"), std::string::npos);
    const auto small = At(BENCH, 13, 0, 0);
    // Shortened to one cell, as a full bench would also reach (1, 7).
    small->Length = 1;
    small->RefreshPosAndDir(EBuildDir::DOWN, grid->GetOffsetPos(0, 7));
    EXPECT_TRUE(small->CanBuild);
    // A piece that is being moved blocks nothing.
    const auto bench = Placed(BENCH, 14, 2, 8);
    bench->SetHandleState(EBuildHandleState::HANDLE_S);
    EXPECT_TRUE(At(BENCH, 15, 2, 8)->CheckBuildReq());
}

TEST_F(Pieces, RemovingAPiecePreviewedOverAnotherFreesNoneOfTheOthersCells) {
    const auto table = Placed(TABLE, 1, 2, 2);
    const std::string before = Cells(*grid);
    // Its cells would be x 3 to 6, and the table holds x 2 to 5, so three columns overlap.
    // Removing the ghost must therefore check who holds a cell before clearing it.
    const auto ghost = At(TABLE, 2, 3, 2);  // refused: it overlaps the table
    EXPECT_FALSE(ghost->CanBuild);
    ghost->Remove();
    EXPECT_EQ(Cells(*grid), before);
    table->Remove();
    EXPECT_EQ(Cells(*grid), "");
}

TEST_F(Pieces, CancellingAMoveTakesBackTheCellsItHad) {
    const auto table = Placed(TABLE, 1, 2, 2);
    const std::string before = Cells(*grid);
    table->BeginBuild();
    EXPECT_EQ(Cells(*grid), "") << "a moved piece leaves its cells";
    EXPECT_EQ(table->HandleState(), EBuildHandleState::HANDLE_S);
    // The new place is free and CanBuild turns true, so Cancel is tested against a move that could
    // have been confirmed. It must restore position, direction, cells and state together.
    table->RefreshPosAndDir(EBuildDir::RIGHT, true, grid->OffsetToWorld({7, 0, 6}));
    EXPECT_TRUE(table->CanBuild);
    table->Cancel();
    EXPECT_EQ(Cells(*grid), before);
    EXPECT_EQ(table->EOriginDir, EBuildDir::DOWN);
    EXPECT_EQ(table->HandleState(), EBuildHandleState::FINISH);
    EXPECT_EQ(table->AllowViewState(), EBuildAllowState::NONE);
    // A state other than moving keeps the piece where it is.
    table->RefreshPosAndDir(EBuildDir::UP, true, {});
    EXPECT_EQ(table->EOriginDir, EBuildDir::DOWN);
}

TEST_F(Pieces, DamagedRowsGiveAPieceWithoutAFootprintAndAreSaid) {
    EXPECT_EQ(BuildFactory::CreateBuildByClient(ODD_TYPE, grid), nullptr);
    EXPECT_EQ(BuildFactory::CreateBuildByClient(12345, grid), nullptr);
    for (const int sn : {NO_GRID_LIST, MISSING_GRID_ROW, NEGATIVE_SIZE}) {
        const auto piece = std::dynamic_pointer_cast<BuildCommon>(BuildFactory::CreateBuildByClient(sn, grid));
        ASSERT_TRUE(piece) << sn;
        piece->SetHandleState(EBuildHandleState::HANDLE_C);
        piece->RefreshPosAndDir(EBuildDir::DOWN, grid->GetOffsetPos(3, 3));
        EXPECT_FALSE(piece->TryBuild()) << sn;
        // The fallback vector has one element, so a footprint that was never computed fails here
        // too. Each of these pieces must hold a list, and an empty one.
        EXPECT_TRUE(piece->occupyGridsIndex.value_or(std::vector<GridIndex>{{}}).empty()) << sn;
    }
    EXPECT_EQ(Cells(*grid), "");
    const auto bare = std::make_shared<BuildCommon>(EBuildType::FURNITURE, grid);
    bare->InitConf(nullptr);
    // The match is exact: the null row reports one error instead of throwing, and the damaged rows
    // above add none to this list.
    EXPECT_THAT(log.errors, testing::ElementsAre("[家园摆放]造物初始化配置信息为空"));
    EXPECT_FALSE(bare->Build()) << "no footprint yet";
    log.errors.clear();
    bare->Length = bare->Width = 1;
    // The type is kept although its list is absent, which is what makes CheckBuildReq refuse
    // later. An absent list and an empty list are different settings: the first is an error, the
    // second caps the whole footprint.
    bare->SetTopGridType(EGridOccupyType::BY_INDEX, std::nullopt);
    // NONE is not accepted for the bottom: the piece falls back to covering its full length and
    // width, without a further error.
    bare->SetBottomGridType(EGridOccupyType::NONE, std::nullopt);
    EXPECT_EQ(bare->BottomGridType, EGridOccupyType::BY_LEN_WID);
    EXPECT_THAT(log.errors, testing::ElementsAre("[家园摆放]该造物设置为索引占位类型,却未配置索引内容"));
    EXPECT_FALSE(bare->CheckBuildReq()) << "a missing index list refuses";
    bare->SetTopGridType(EGridOccupyType::BY_INDEX, std::vector<int>{});
    EXPECT_TRUE(bare->CheckBuildReq()) << "an empty one caps every cell";
    EXPECT_TRUE(bare->occupyGridsIndex->at(0).IsCapped);
}

TEST_F(Pieces, ASpecialPieceStandsWhereItsRowSaysAndIsAlwaysPlaceable) {
    // A special piece takes position and direction from its row on creation, with no
    // RefreshPosAndDir call, and a yaw that is no quarter turn still becomes one of the
    // directions.
    const auto well = std::dynamic_pointer_cast<BuildSpecial>(BuildFactory::CreateBuildByClient(WELL, grid));
    ASSERT_TRUE(well);
    EXPECT_EQ(well->EOriginDir, EBuildDir::LEFT) << "yaw 100";
    EXPECT_THAT(well->OriginPos, IsNear(Vector3(1, 0, 2)));
    EXPECT_TRUE(well->CanBuild);
    EXPECT_TRUE(well->TryBuild());
    // TryBuild succeeds without claiming a cell, so a special piece cannot block others.
    EXPECT_EQ(grid->CellCount(), 0);
    well->SetHandleState(EBuildHandleState::HANDLE_C);
    well->RefreshPosAndDir(EBuildDir::UP, true, {5, 0, 5});
    EXPECT_THAT(well->OriginPos, IsNear(Vector3(1, 0, 2))) << "it never moves";
    well->Dispose();
    EXPECT_EQ(well->BuildType, EBuildType::NONE);
    EXPECT_EQ(well->ToString(), " BuildTypeNONE ID0 ");
}

}  // namespace
}  // namespace velk::ZoEGame
