/*
 * Converts between world positions, grid-local offsets and cell numbers, and stores the cells that
 * have been asked for. World conversions use `position` and the kept `rotation`; index conversions
 * divide by `cellSize` and round. Cells inside the grid live in blocks, those outside it in the
 * `gridInfos` map, and `Slot` picks the store when `GetGrid` has to make a cell. The constructor
 * also makes the anchor, on which `GridLine` later puts the line drawer.
 */
#include "features/home/grid/grid_xz.h"

#include <cmath>

#include "features/home/grid/build_utils.h"
#include "features/home/grid/draw_grid_line.h"
#include "features/home/grid/grid_ground.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk::ZoEGame {
namespace {

int RoundHalfEven(float value) {
    return Math::RoundToInt(static_cast<double>(value));
}

}  // namespace

GridXZ::GridXZ(int length, int width, float cellSize, Vector3 originalPoint, Vector3 direction)
    : length(length),
      width(width),
      cellSize(cellSize),
      position(originalPoint),
      direction(direction),
      rotation(Quaternion::Euler(direction)),
      m_blocksAlongZ((std::max(width, 0) + BLOCK - 1) / BLOCK),
      m_blocks(static_cast<std::size_t>((std::max(length, 0) + BLOCK - 1) / BLOCK) *
               static_cast<std::size_t>(m_blocksAlongZ)) {
    // One power of ten for each digit of the width: a width of 12 passes twice and gives 100, so
    // cell (3, 5) has key 305. Inside the grid z stays below `zPlace`, so no two cells there share
    // a key.
    for (int w = width;;) {
        zPlace *= 10;
        if (w >= -9 && w <= 9)
            break;
        w /= 10;
    }
    CreateOriginPoint();
}

GridXZ::~GridXZ() = default;

Ref<DrawGridLine> GridXZ::GridLineDrawer() const {
    return gridLine ? gridLine : Ref<DrawGridLine>();
}

void GridXZ::CreateOriginPoint() {
    DeleteOriginPoint();
    origin = SceneObject::Create("Origin_Anchor");
    origin->GetTransform()->SetPosition(position);
    origin->GetTransform()->SetRotation(rotation);
}

void GridXZ::DeleteOriginPoint() {
    if (origin)
        Destroy(origin);
    origin = {};
    gridLine = {};
}

void GridXZ::Dispose() {
    DeleteOriginPoint();
    // The blocks are emptied but the vector keeps its size, because `Slot` and `InArena` index it
    // without a check. Cell pointers handed out earlier dangle after this.
    for (std::unique_ptr<Block>& block : m_blocks)
        block.reset();
    gridInfos.clear();
    m_cellCount = 0;
}

std::unique_ptr<GridBase>& GridXZ::Slot(int x, int z) {
    if (!IsInGridXZArena(x, z))
        return gridInfos[GetIndexID(x, z)];
    // Both are inside the grid, so never negative.
    const auto ux = static_cast<unsigned>(x), uz = static_cast<unsigned>(z);
    // With 3 blocks along z, cell (9, 13) is in block 1 * 3 + 1 = 4, at place 1 * 8 + 5 = 13.
    // `InArena` does the same sum, so the two must change together.
    std::unique_ptr<Block>& block = m_blocks[ux / BLOCK * static_cast<unsigned>(m_blocksAlongZ) + uz / BLOCK];
    if (!block)
        block = std::make_unique<Block>();
    return (*block)[ux % BLOCK * BLOCK + uz % BLOCK];
}

std::unique_ptr<GridBase> GridXZ::CreateGrid(int x, int z, EGridType /*gridType*/) {
    return std::make_unique<GridGround>(x, z, this);
}

void GridXZ::OffsetToIndex(Vector3 offset, int& x, int& z) const {
    x = RoundHalfEven(offset.x / cellSize);
    z = RoundHalfEven(offset.z / cellSize);
}

Vector3 GridXZ::OffsetToWorld(Vector3 offset) const {
    return position + rotation * offset;
}

Vector3 GridXZ::WorldToOffset(Vector3 world) const {
    return rotation.Inverse() * (world - position);
}

Vector3 GridXZ::FitGridXZ(Vector3 offset) const {
    return {static_cast<float>(RoundHalfEven(offset.x / cellSize)) * cellSize, offset.y,
            static_cast<float>(RoundHalfEven(offset.z / cellSize)) * cellSize};
}

Vector3 GridXZ::GetOffsetPos(int x, int z) const {
    return {static_cast<float>(x) * cellSize, 0, static_cast<float>(z) * cellSize};
}

float GridXZ::EBuildDirToRotate(EBuildDir dir) const {
    return direction.y + BuildUtils::GetBuildDirAngle(dir);
}

EBuildDir GridXZ::ERotateToEBuildDir(float yaw) const {
    return BuildUtils::GetEBuildDir(yaw - direction.y);
}

GridBase* GridXZ::Outside(int x, int z) const {
    const auto found = gridInfos.find(GetIndexID(x, z));
    return found == gridInfos.end() ? nullptr : found->second.get();
}

bool GridXZ::GetGrid(int x, int z, EGridType gridType, GridBase*& cell) {
    std::unique_ptr<GridBase>& slot = Slot(x, z);
    // A new cell answers true whatever type was asked for; only a cell that was there before is
    // compared.
    const bool made = !slot;
    if (made) {
        slot = CreateGrid(x, z, gridType);
        ++m_cellCount;
    }
    cell = slot.get();
    return made || cell->GridType == gridType;
}

void GridXZ::GridLine(bool show) {
    if (show) {
        // Hiding never makes the drawer, and without an anchor there is nothing to put it on.
        if (!gridLine && origin) {
            gridLine = origin->GetComponent<DrawGridLine>();
            if (!gridLine) {
                gridLine = origin->AddComponent<DrawGridLine>();
                gridLine->SetInfo(*this);
            }
        }
        if (gridLine)
            gridLine->IsShow(true);
    } else if (gridLine) {
        gridLine->IsShow(false);
    }
}

}  // namespace velk::ZoEGame
