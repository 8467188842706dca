#pragma once

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/math/quaternion.h"
#include "base/math/vector.h"
#include "features/home/grid/home_enums.h"
#include "runtime/scene/ref.h"

namespace velk {
class SceneObject;
}

namespace velk::ZoEGame {

class DrawGridLine;
class GridBase;

/// A home plot: `length` x `width` square cells laid into the scene at `position`, turned by `direction`, with a
/// sparse table of the cells that pieces have touched. Offsets are grid-local (x along the length, z along the width,
/// y up) in world units from `position`; cell (x, z) covers [x, x + 1) x [z, z + 1) cells of `cellSize`. Its anchor
/// object "Origin_Anchor" carries the grid lines. Held by `shared_ptr`: the module owns it and every piece keeps it,
/// so a piece may outlive the module's grid. Main thread only.
class GridXZ {
public:
    GridXZ(int length, int width, float cellSize, Vector3 originalPoint, Vector3 direction);
    GridXZ(const GridXZ&) = delete;
    GridXZ& operator=(const GridXZ&) = delete;
    ~GridXZ();

    int Length() const { return length; }
    int Width() const { return width; }
    float CellSize() const { return cellSize; }
    /// Ten to the number of decimal digits of the width (10 for a width of 0): the key of cell (x, z) is z + x times
    /// it.
    int ZPlace() const { return zPlace; }
    Vector3 Position() const { return position; }
    Vector3 Direction() const { return direction; }
    const Ref<SceneObject>& Origin() const { return origin; }
    /// Empty until the lines are first shown, and once the anchor is gone.
    Ref<DrawGridLine> GridLineDrawer() const;

    /// A new anchor in place of any earlier one.
    void CreateOriginPoint();
    /// Destroys the anchor, and the lines with it.
    void DeleteOriginPoint();
    /// The anchor goes and every cell is forgotten.
    void Dispose();

    /// A new ground cell for (x, z); the type is not consulted.
    std::unique_ptr<GridBase> CreateGrid(int x, int z, EGridType gridType);

    /// The cell under an offset, each coordinate rounded with ties to even.
    void OffsetToIndex(Vector3 offset, int& x, int& z) const;
    Vector3 OffsetToWorld(Vector3 offset) const;
    Vector3 WorldToOffset(Vector3 world) const;
    Vector3 GetOffsetPosByWorldPos(Vector3 world) const { return WorldToOffset(world); }
    /// Snaps x and z to the nearest grid point; y stays.
    Vector3 FitGridXZ(Vector3 offset) const;
    /// The corner of cell (x, z).
    Vector3 GetOffsetPos(int x, int z) const;
    /// The world yaw of a piece facing `dir`.
    float EBuildDirToRotate(EBuildDir dir) const;
    /// The facing of a piece whose world yaw is `yaw`.
    EBuildDir ERotateToEBuildDir(float yaw) const;
    bool IsInGridXZArena(int x, int z) const { return x >= 0 && x < length && z >= 0 && z < width; }
    int GetIndexID(int x, int z) const { return z + x * zPlace; }

    /// The cell if it was ever made; never makes one.
    bool GetGrid(int x, int z, GridBase*& cell) const {
        cell = IsInGridXZArena(x, z) ? InArena(x, z) : Outside(x, z);
        return cell;
    }
    /// The cell, made as a ground cell when missing (true). An existing cell is given also when its type differs,
    /// and the answer is then false.
    bool GetGrid(int x, int z, EGridType gridType, GridBase*& cell);
    /// How many cells have been made.
    int CellCount() const { return m_cellCount; }

    /// Shows or hides the lines, making them on the first show.
    void GridLine(bool show);

private:
    int length;
    int width;
    int zPlace = 1;
    float cellSize;
    Vector3 position;
    Vector3 direction;
    /// The anchor's rotation, kept so that conversions need no scene object.
    Quaternion rotation;
    Ref<SceneObject> origin;
    Ref<DrawGridLine> gridLine;
    /// The slot of a cell, made when missing: inside the grid, in blocks of 8 x 8 made on first touch, so that a large
    /// plot costs a pointer a block until it is used; outside it, by key.
    std::unique_ptr<GridBase>& Slot(int x, int z);
    /// The made cell inside the grid, or null; inline, as placement checks ask for every cell of a footprint.
    GridBase* InArena(int x, int z) const {
        const auto ux = static_cast<unsigned>(x), uz = static_cast<unsigned>(z);
        const std::unique_ptr<Block>& block = m_blocks[ux / BLOCK * static_cast<unsigned>(m_blocksAlongZ) + uz / BLOCK];
        return block ? (*block)[ux % BLOCK * BLOCK + uz % BLOCK].get() : nullptr;
    }
    GridBase* Outside(int x, int z) const;

    static constexpr int BLOCK = 8;
    using Block = std::array<std::unique_ptr<GridBase>, BLOCK * BLOCK>;
    int m_blocksAlongZ;
    std::vector<std::unique_ptr<Block>> m_blocks;
    std::unordered_map<int, std::unique_ptr<GridBase>> gridInfos;
    int m_cellCount = 0;
};

}  // namespace velk::ZoEGame
