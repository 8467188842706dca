#pragma once

#include "hosting/paths/octree/octree.h"

namespace velk::test {

/// A box of voxels as a bit array, with rays that step from voxel to voxel: what the octree is checked and timed
/// against.
class DenseVoxels {
public:
    DenseVoxels(int side, int height) : m_size{side, height, side}, m_bits(side * height * side) {}

    bool IsSet(int x, int y, int z) const { return m_bits[IndexOf(x, y, z)]; }
    std::size_t SizeInBytes() const { return m_bits.size() / 8; }

    /// Marks the voxel here and in `tree`.
    void Mark(SpOctree::Octree& tree, int x, int y, int z) {
        m_bits[IndexOf(x, y, z)] = true;
        tree.AddBlock(x, y, z);
    }

    /// The distance to the first set voxel, from a start inside the box along a direction of length 1.
    std::optional<float> Raycast(Vector3 start, Vector3 dir) const {
        Axis x(start.x, dir.x), y(start.y, dir.y), z(start.z, dir.z);
        float distance = 0;
        while (!IsSet(x.voxel, y.voxel, z.voxel)) {
            const bool inside = x.next < y.next && x.next < z.next ? x.Advance(distance, m_size.X)
                                : y.next < z.next                  ? y.Advance(distance, m_size.Y)
                                                                   : z.Advance(distance, m_size.Z);
            if (!inside)
                return std::nullopt;
        }
        return distance;
    }

private:
    struct Axis {
        Axis(float start, float dir)
            : voxel(static_cast<int>(start)),
              step(dir < 0 ? -1 : 1),
              stride(std::abs(1 / dir)),
              next(dir == 0 ? stride : (static_cast<float>(voxel + (dir > 0)) - start) / dir) {}

        bool Advance(float& distance, int size) {
            distance = next;
            next += stride;
            voxel += step;
            return voxel >= 0 && voxel < size;
        }

        int voxel, step;
        float stride, next;
    };

    std::size_t IndexOf(int x, int y, int z) const { return (z * m_size.X + x) * m_size.Y + y; }

    SpOctree::Position m_size;
    std::vector<bool> m_bits;
};

}  // namespace velk::test
