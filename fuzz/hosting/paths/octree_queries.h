/*
 * Reads a query from the front of an input and puts it to an octree, so that targets can compare
 * the answers of two trees.
 */
#pragma once

#include "fuzz/support/target.h"
#include "hosting/paths/octree/octree.h"

namespace velk::fuzz {

/// Two positions and a coarseness, which precede the file in a target's input.
class OctreeQueries {
public:
    // Takes 25 bytes, six floats and a byte reduced to 0 to 15; the members' declaration order
    // sets the reading order.
    explicit OctreeQueries(BinaryReader& reader)
        : m_start{reader.Read<float>(), reader.Read<float>(), reader.Read<float>()},
          m_target{reader.Read<float>(), reader.Read<float>(), reader.Read<float>()},
          m_minDeep(reader.Read<std::uint8_t>() % 16) {}

    std::pair<bool, bool> Ask(SpOctree::Octree& tree) const {
        Vector3 hitPos, normal;
        const bool hit = tree.Raycast(m_start, m_target, hitPos, normal);
        if (tree.findPath(m_start, m_target, m_minDeep))
            Expect(!tree.ResultPath.empty());
        return {hit, tree.IsBlock(m_target)};
    }

private:
    Vector3 m_start;
    Vector3 m_target;
    int m_minDeep;
};

}  // namespace velk::fuzz
