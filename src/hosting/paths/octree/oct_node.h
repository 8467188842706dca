#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "hosting/paths/octree/position.h"

namespace velk::SpOctree {

/// Generated from flat_oct_node.fbs.
struct FlatOctNode;

/// The octants of a cube: bit 0 is +x, bit 1 is +y, bit 2 is +z.
enum class ENodePos { P_x_y_z, Px_y_z, P_xy_z, Pxy_z, P_x_yz, Px_yz, P_xyz, Pxyz, Pall };

/// A cube of 2^TreeH voxels a side. Coordinates are those of the whole tree; a node reads only its own bits of them.
///
/// The overloads that take a `FlatOctNode` answer the same for a node of a verified image, where an absent child is
/// an empty node of height 0.
class OctNode {
public:
    using Children = std::array<std::unique_ptr<OctNode>, 8>;

    static constexpr std::array<Position, 6> D1_DIR{
        {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
    static constexpr std::array<Position, 12> D2_DIR{{{1, 1, 0},
                                                      {1, -1, 0},
                                                      {-1, 1, 0},
                                                      {-1, -1, 0},
                                                      {0, 1, 1},
                                                      {0, 1, -1},
                                                      {0, -1, 1},
                                                      {0, -1, -1},
                                                      {1, 0, 1},
                                                      {-1, 0, 1},
                                                      {1, 0, -1},
                                                      {-1, 0, -1}}};
    static constexpr std::array<Position, 8> D3_DIR{
        {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1}}};
    /// Where each octant lies, in units of its own side.
    static constexpr std::array<Position, 8> POS_TO_DIR{
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}}};
    /// By `ENodePos`.
    static constexpr std::array<std::int16_t, 9> BLOCK_MASK{1, 2, 4, 8, 16, 32, 64, 128, 255};
    /// The side of a node, by its height.
    static constexpr std::array<int, 31> S_MASK = [] {
        std::array<int, 31> sides{};
        for (std::size_t height = 0; height < sides.size(); ++height)
            sides[height] = 1 << height;
        return sides;
    }();

    /// Throws `ArgumentOutOfRangeException` for a height that `S_MASK` lacks.
    explicit OctNode(int h);

    int Size() const { return S_MASK[TreeH]; }
    static int FSize(const FlatOctNode& node);
    int GetChildId(int x, int y, int z) const;

    /// A cube that gets full drops its children.
    void AddBlock(int x, int y, int z);
    /// Removes the empty nodes below this one.
    void CutAir();

    /// Whether the cube of height `minDeep` around the voxel holds any block.
    bool IsBlock(int x, int y, int z, int minDeep) const;
    static bool IsBlock(const FlatOctNode& node, int x, int y, int z, int minDeep);
    bool IsAllBlock() const;
    static bool IsAllBlock(const FlatOctNode& node);

    /// The smallest node of at least height `minDeep` around the voxel; null when an absent child is met.
    const OctNode* GetNode(int x, int y, int z, int minDeep) const;
    static const FlatOctNode* GetNode(const FlatOctNode& node, int x, int y, int z, int minDeep);
    /// The same, but null as soon as a node holds a block.
    const OctNode* GetWalkableNode(int x, int y, int z, int minDeep) const;
    static const FlatOctNode* GetWalkableNode(const FlatOctNode& node, int x, int y, int z, int minDeep);
    /// Appends the empty nodes reached through octants i with (i & dirMask) == dirValue. Absent ones add nothing.
    void GetWalkableNodeByDir(int dirMask, int dirValue, std::vector<const OctNode*>& result) const;
    static void GetWalkableNodeByDir(const FlatOctNode& node, int dirMask, int dirValue,
                                     std::vector<const FlatOctNode*>& result);

    /// Finds the nearest block along a ray in voxel space, for a node whose lowest corner is (x, y, z). `tmin` and
    /// `normal` are as for `RaycastBox`; a miss leaves the largest float and no normal.
    static bool Raycast(const OctNode& node, Vector3 start, Vector3 dir, float& tmin, int x, int y, int z,
                        std::optional<Position>& normal);
    static bool Raycast(const FlatOctNode& node, Vector3 start, Vector3 dir, float& tmin, int x, int y, int z,
                        std::optional<Position>& normal);
    /// Where and through which face a ray enters a cube: at 0 and through none when it starts inside.
    static bool RaycastBox(Vector3 start, Vector3 dir, float& tmin, int x, int y, int z, int size,
                           std::optional<Position>& normal);

    /// Bit i is set when octant i holds a block.
    std::int16_t Block = 0;
    const std::int16_t TreeH;
    /// An absent child is empty space. Null below height 2, where the bits are the voxels, and in a full cube.
    std::unique_ptr<Children> childrens;
};

}  // namespace velk::SpOctree
