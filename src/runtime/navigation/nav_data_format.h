#pragma once

#include <cstdint>

namespace velk {

/// The file that `velk-pack navmesh` writes and the library "PathFinding" loads: a fixed header and the tiles.
///
///     offset  size
///     0       4     "VNAV"
///     4       4     the version, as four decimal digits: "0001"
///     8       8     the whole file's length in bytes, as eight upper-case hexadecimal digits
///     16      NavDataHeader, little-endian
///     ...     NavDataTile[tileCount]
///     ...     the tiles' bytes, each where its entry says
///
/// The first 16 bytes hold no zero byte, so that a file cut short inside them meets the zero that ends a text asset's
/// bytes and is refused there. Everything after them lies within the stated length, and the library checks every
/// count, offset and size against it before use. Each tile is one layer of the tile cache: its layer header and
/// then, uncompressed, the heights, areas and connections of its `tileSize` x `tileSize` cells.
///
/// Coordinates are the library's: a game point (x, y, z) is (-x, y, z) here.
struct NavDataFormat {
    static constexpr char MAGIC[4] = {'V', 'N', 'A', 'V'};
    static constexpr char VERSION[4] = {'0', '0', '0', '1'};
    static constexpr std::uint32_t PREFIX_SIZE = 16;

    /// The area numbers of the polygons.
    enum Area : std::uint8_t { GROUND = 0, WATER = 1, ROAD = 2, DOOR = 3, GRASS = 4, JUMP = 5 };
    /// What a layer cell holds for plain ground, before it becomes `GROUND` in a polygon.
    static constexpr std::uint8_t WALKABLE_CELL = 63;

    /// The polygon flags that a caller's mask is matched against.
    enum Flag : std::uint16_t { WALK = 1, SWIM = 2, DOOR_FLAG = 4, JUMP_FLAG = 8, DISABLED = 16 };

    /// The limits of what a file may declare.
    static constexpr int MAX_TILE_SIZE = 255;
    static constexpr int MAX_GRID = 4096;
    static constexpr int MAX_LAYERS = 32;
    static constexpr int MAX_TILES = 1 << 16;
    static constexpr int MAX_OBSTACLES = 4096;
};

struct NavDataHeader {
    /// The lowest corner of the whole mesh.
    float origin[3];
    float cellSize;
    float cellHeight;
    /// Cells along each side of a tile.
    std::int32_t tileSize;
    /// Tiles along x and z.
    std::int32_t gridWidth;
    std::int32_t gridHeight;
    std::int32_t maxLayersPerTile;
    /// The agent, in world units.
    float walkableHeight;
    float walkableRadius;
    float walkableClimb;
    float maxSimplificationError;
    std::int32_t maxObstacles;
    std::int32_t maxPolysPerTile;
    std::int32_t tileCount;
};

struct NavDataTile {
    /// From the start of the file.
    std::uint32_t offset;
    std::uint32_t size;
};

static_assert(sizeof(NavDataHeader) == 64 && sizeof(NavDataTile) == 8);

}  // namespace velk
