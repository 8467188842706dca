/*
 * Checks the home grid without drawing it: cell keys, facings, conversion between world, offset
 * and cell, the layers a cell holds, and the mesh of its lines. An offset is a position in the
 * grid's own turned space and an index is a cell in it, so world points pass through the offset to
 * reach a cell.
 */
#include "features/home/grid/build_utils.h"
#include "features/home/grid/draw_grid_line.h"
#include "features/home/grid/grid_ground.h"
#include "features/home/grid/grid_xz.h"
#include "features/home/pieces/build_common.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/runtime_test.h"
#include "tests/support/vector_matchers.h"

namespace velk::ZoEGame {
namespace {

using test::IsNear;

class Grid : public test::RuntimeTest {};

// The place value is a power of ten above the width, at least 10, so z never runs into the digits
// of x. For width 10 the key of cell (3, 9) is 9 + 3 * 100 = 309.
TEST_F(Grid, KeysLeaveRoomForEveryZOfTheWidth) {
    const std::pair<int, int> cases[] = {{0, 10}, {9, 10}, {10, 100}, {99, 100}, {100, 1000}, {12345, 100000}};
    for (const auto& [width, zPlace] : cases) {
        GridXZ grid(4, width, 1, {}, {});
        EXPECT_EQ(grid.ZPlace(), zPlace) << width;
        EXPECT_EQ(grid.GetIndexID(3, width - 1), width - 1 + 3 * zPlace);
    }
}

// A bucket includes its upper end: 45 is still DOWN and 135 still LEFT. The yaw is shifted by 360
// at most once, so 600 becomes 240, which lies above 135 and gives UP; a full wrap to -120 would
// give RIGHT.
TEST_F(Grid, FacingsComeFromYawBucketsWithOneCorrection) {
    const std::pair<float, EBuildDir> cases[] = {
        {0, EBuildDir::DOWN},    {45, EBuildDir::DOWN},   {45.01f, EBuildDir::LEFT}, {135, EBuildDir::LEFT},
        {180, EBuildDir::UP},    {-45, EBuildDir::RIGHT}, {-135, EBuildDir::UP},     {315, EBuildDir::RIGHT},
        {-300, EBuildDir::LEFT}, {600, EBuildDir::UP},    {-44.99f, EBuildDir::DOWN}};
    for (const auto& [yaw, dir] : cases)
        EXPECT_EQ(BuildUtils::GetEBuildDir(yaw), dir) << yaw;
    EXPECT_EQ(BuildUtils::GetBuildDirAngle(EBuildDir::RIGHT), 270);
    EXPECT_EQ(BuildUtils::GetBuildDirAngle(EBuildDir::NONE), 0);
    EBuildDir left = EBuildDir::LEFT, right = EBuildDir::LEFT;
    std::vector<EBuildDir> lefts, rights;
    for (int i = 0; i < 4; ++i) {
        lefts.push_back(left = BuildUtils::TurnLeft(left));
        rights.push_back(right = BuildUtils::TurnRight(right));
    }
    EXPECT_EQ(lefts, (std::vector{EBuildDir::UP, EBuildDir::RIGHT, EBuildDir::DOWN, EBuildDir::LEFT}));
    EXPECT_EQ(rights, (std::vector{EBuildDir::DOWN, EBuildDir::RIGHT, EBuildDir::UP, EBuildDir::LEFT}));
    // NONE turns as DOWN does, in keeping with its angle of 0.
    EXPECT_EQ(BuildUtils::TurnLeft(EBuildDir::NONE), EBuildDir::LEFT);
    EXPECT_EQ(BuildUtils::TurnRight(EBuildDir::NONE), EBuildDir::RIGHT);
}

TEST_F(Grid, ATurnedGridConvertsBetweenWorldOffsetsAndCells) {
    GridXZ grid(10, 8, 2, {5, 1, -3}, {0, 90, 0});
    ASSERT_TRUE(grid.Origin());
    EXPECT_EQ(grid.Origin()->Name(), "Origin_Anchor");
    // Yaw 90 turns the grid's +x into world -z and its +z into world +x.
    EXPECT_THAT(grid.OffsetToWorld({2, 0, 0}), IsNear(Vector3(5, 1, -5)));
    EXPECT_THAT(grid.OffsetToWorld({0, 0, 2}), IsNear(Vector3(7, 1, -3)));
    EXPECT_THAT(grid.WorldToOffset({7, 3, -5}), IsNear(Vector3(2, 2, 2)));
    // Halves go to the even cell. With cells of 2, offset 3 is 1.5 cells and gives 2, while 5 is
    // 2.5 cells and also gives 2.
    const std::tuple<float, int> rounding[] = {{1, 0}, {3, 2}, {5, 2}, {2.9f, 1}, {-1, 0}};
    for (const auto& [offset, cell] : rounding) {
        // Starts from values no case expects, so an output left unwritten would show.
        int x = -9, z = -9;
        grid.OffsetToIndex({offset, 0, offset}, x, z);
        EXPECT_EQ(x, cell) << offset;
        EXPECT_EQ(z, cell) << offset;
    }
    // Snaps x and z by the same rounding, 2.9 to cell 1 and so to 2, and 5 to cell 2 and so to 4.
    // The height is kept.
    EXPECT_THAT(grid.FitGridXZ({2.9f, 0.7f, 5}), IsNear(Vector3(2, 0.7f, 4)));
    // LEFT is 90 and the grid's own yaw adds another 90; the way back takes it off again.
    EXPECT_EQ(grid.EBuildDirToRotate(EBuildDir::LEFT), 180);
    EXPECT_EQ(grid.ERotateToEBuildDir(180), EBuildDir::LEFT);
    EXPECT_TRUE(grid.IsInGridXZArena(9, 7));
    EXPECT_FALSE(grid.IsInGridXZArena(10, 0));
    EXPECT_FALSE(grid.IsInGridXZArena(0, -1));
}

TEST_F(Grid, CellsAreMadeOnlyByTheTypedLookUpAndKeepClearedLayers) {
    GridXZ grid(4, 4, 1, {}, {});
    GridBase* cell = nullptr;
    // A look-up without a type never makes a cell, so scanning a grid leaves it empty.
    EXPECT_FALSE(grid.GetGrid(1, 2, cell));
    EXPECT_EQ(cell, nullptr);
    EXPECT_EQ(grid.CellCount(), 0);
    ASSERT_TRUE(grid.GetGrid(1, 2, EGridType::GROUND, cell));
    EXPECT_EQ(cell->GridBase::ToString(), "[家园摆放] 网格[1,2] type=GROUND");
    auto& ground = static_cast<GridGround&>(*cell);
    EXPECT_EQ(ground.ToString(), "----------------[家园网格信息] X:1 Z:2----------------");
    // The pointer is set even though the call fails, so callers must go by the result and not by
    // the pointer.
    EXPECT_FALSE(grid.GetGrid(1, 2, EGridType::NONE, cell)) << "a cell of another type is given but refused";
    EXPECT_EQ(cell, &ground);

    const auto rug = std::make_shared<BuildCommon>(EBuildType::RUG, nullptr);
    const auto table = std::make_shared<BuildCommon>(EBuildType::FURNITURE, nullptr);
    ground.Occupy(table, true);
    ground.Occupy(rug, false);
    EXPECT_TRUE(ground.IsCapped()) << "a rug leaves the cap alone";
    std::shared_ptr<BuildBase> piece;
    // A layer that was never filled gives false, but a cleared one gives true with a null piece.
    // Callers have to check both.
    EXPECT_FALSE(ground.GetBuildinfoByLayer(EBuildType::DECORATION, piece));
    ground.Remove(EBuildType::FURNITURE);
    EXPECT_FALSE(ground.IsCapped());
    EXPECT_TRUE(ground.GetBuildinfoByLayer(EBuildType::FURNITURE, piece)) << "a cleared entry is still there";
    EXPECT_EQ(piece, nullptr);
    EXPECT_TRUE(ground.GetBuildinfoByLayer(EBuildType::RUG, piece));
    EXPECT_EQ(piece, rug);
    // A null piece must not cap the cell, or nothing would be there to lift the cap again.
    ground.Occupy(nullptr, true);
    EXPECT_FALSE(ground.IsCapped());
}

TEST_F(Grid, TheLinesAreAMeshOfLinePairsOnTheAnchorShownOnDemand) {
    GridXZ grid(3, 2, 2, {}, {});
    EXPECT_FALSE(grid.GridLineDrawer());
    grid.GridLine(false);
    EXPECT_FALSE(grid.GridLineDrawer()) << "hiding makes nothing";
    grid.GridLine(true);
    const Ref<DrawGridLine> lines = grid.GridLineDrawer();
    ASSERT_TRUE(lines);
    // Three by two cells need 4 lines one way and 3 the other, with two points each, so 14 points.
    // The first line runs along z to 2 * 2 = 4 and the last along x to 3 * 2 = 6, both raised by
    // 0.1.
    ASSERT_EQ(lines->gridPoints.size(), 2u * (4 + 3));
    EXPECT_THAT(lines->gridPoints[1], IsNear(Vector3(0, 0.1f, 4)));
    EXPECT_THAT(lines->gridPoints.back(), IsNear(Vector3(6, 0.1f, 4)));
    const MeshData& mesh = lines->meshRenderer->mesh->Data();
    EXPECT_EQ(mesh.topology, MeshTopology::Lines);
    EXPECT_EQ(mesh.indices.size(), lines->gridPoints.size());
    EXPECT_TRUE(lines->meshRenderer->Enabled());
    const Ref<Material>& material = lines->meshRenderer->SharedMaterial();
    EXPECT_EQ(material->GetShader()->Name(), "Quarv/UI/Default");
    EXPECT_EQ(material->GetColor("_Color"), (Color{0, 1, 0, 1}));
    grid.GridLine(false);
    EXPECT_FALSE(lines->meshRenderer->Enabled());
    grid.Dispose();
    // The drawer is looked for only after a frame has passed, not straight after Dispose.
    frames.Step();
    EXPECT_FALSE(grid.GridLineDrawer()) << "the lines go with the anchor";
}

}  // namespace
}  // namespace velk::ZoEGame
