#pragma once

#include <cstdint>
#include <tuple>

#include "hosting/paths/octree/position.h"

namespace velk::SpOctree {

/// A voxel that the search has reached.
struct SearchNode {
    int X = 0, Y = 0, Z = 0;
    const SearchNode* Parent = nullptr;
    std::int64_t ID = -1;
    /// The cost from the start.
    int G = 0;
    /// The estimate to the target.
    int H = 0;

    std::int64_t F() const { return std::int64_t{G} + H; }
    SpOctree::Position Voxel() const { return {X, Y, Z}; }
    Vector3 Position() const { return Voxel().ToVector3(); }

    /// Smaller `F` first, then smaller `H`, then larger `ID`. No node at all comes last.
    int CompareTo(const SearchNode* other) const {
        if (!other)
            return -1;
        const auto order = std::tuple(F(), H, other->ID) <=> std::tuple(other->F(), other->H, ID);
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
};

}  // namespace velk::SpOctree
