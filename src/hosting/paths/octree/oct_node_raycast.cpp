/*
 * Finds the first solid cube along a ray, then measures distance and face on that cube alone.
 * RaycastTree takes a full root as the cube at once and otherwise lets RayWalk descend, which
 * tests the octants of a node against the ray and follows those it meets, nearest first.
 * RaycastBox then repeats the slab test on the cube found, so the walk itself need not carry a
 * distance or a normal.
 */
#include <bit>

#include "hosting/paths/octree/node_access.h"

namespace velk::SpOctree {
namespace {

constexpr float LARGEST = std::numeric_limits<float>::max();

/// The stretch of a ray that lies between two planes, or inside a cube.
struct Stretch {
    float enter;
    float leave;

    // Takes the later entry and the earlier exit. Stretches that do not overlap come out with
    // `enter` above `leave`, which IsHit rejects.
    Stretch operator&(Stretch other) const { return {std::max(enter, other.enter), std::min(leave, other.leave)}; }
    bool IsHit() const { return (leave > 0) & (enter <= leave); }
};

constexpr Stretch WHOLE_RAY{0, LARGEST};

inline Stretch Slab(float start, float dir, int low, int size) {
    const auto from = static_cast<float>(low);
    const float to = from + static_cast<float>(size);
    // A ray almost parallel to the planes is between them for its whole length or not at all. {0,
    // 0} can never become a hit, because IsHit wants `leave` above 0.
    if (std::abs(dir) < 1e-6f)
        return start >= from && start < to ? WHOLE_RAY : Stretch{0, 0};
    const float t1 = (from - start) / dir;
    const float t2 = (to - start) / dir;
    // The order of the planes depends on the direction: for a slab from 4 to 8, a start of 10 and
    // a direction of -1, t1 is 6 and t2 is 2, so the stretch runs from 2 to 6.
    return {std::min(t1, t2), std::max(t1, t2)};
}

bool IsFinite(Vector3 vector) {
    return std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z);
}

struct Cube {
    Position corner;
    int size;
};

/// Walks a tree front to back along one ray.
class RayWalk {
public:
    RayWalk(Vector3 start, Vector3 dir)
        : m_start(start), m_dir(dir), m_nearestOctant((dir.x < 0) | (dir.y < 0) << 1 | (dir.z < 0) << 2) {}

    /// The first full cube or voxel below `node` that the ray meets.
    template <class Node>
    std::optional<Cube> FirstBlock(const Node& node, Position corner) const {
        const int height = HeightOf(node);
        // A full node of this height never gets here, as both callers take it for a cube before
        // they descend.
        if (height >= 2 && !HasChildren(node))
            return std::nullopt;
        const int half = 1 << std::max(height - 1, 0);
        // Clearing the lowest set bit moves on to the next octant along the ray.
        for (unsigned ranks = RanksHit(BlockOf(node), corner, half); ranks != 0; ranks &= ranks - 1) {
            // Rank and octant differ by the same XOR both ways: with nearest octant 1, rank 0 is
            // octant 1 and rank 1 is octant 0.
            const int octant = std::countr_zero(ranks) ^ m_nearestOctant;
            const Cube cube{corner + OctNode::POS_TO_DIR[octant] * half, half};
            if (height < 2)
                return cube;
            const Node* child = ChildOf(node, octant);
            if (!child || BlockOf(*child) == 0)
                continue;
            if (IsFull(*child))
                return cube;
            // The ray can cross an octant and still miss the blocks in it, so a failed descent
            // goes on with the next rank.
            if (const auto found = FirstBlock(*child, cube.corner))
                return found;
        }
        return std::nullopt;
    }

private:
    /// Which of the octants in `block` the ray meets, as one bit for each rank. An octant's rank is its number
    /// counted from the corner that faces the ray, so a ray passes its octants in rising rank and nothing is sorted.
    unsigned RanksHit(int block, Position corner, int half) const {
        // Eight octants share two half slabs on each axis, so six slab tests serve them all.
        const auto halves = [half](float start, float dir, int low) {
            return std::array{Slab(start, dir, low, half), Slab(start, dir, low + half, half)};
        };
        const auto x = halves(m_start.x, m_dir.x, corner.X);
        const auto y = halves(m_start.y, m_dir.y, corner.Y);
        const auto z = halves(m_start.z, m_dir.z, corner.Z);
        unsigned ranks = 0;
#pragma GCC unroll 8
        for (int octant = 0; octant < OCTANTS; ++octant) {
            const unsigned hit = (x[octant & 1] & y[(octant >> 1) & 1] & z[octant >> 2]).IsHit();
            // `hit` is 0 or 1, so the AND keeps just this octant's own bit of the shifted mask.
            ranks |= (hit & (block >> octant)) << (octant ^ m_nearestOctant);
        }
        return ranks;
    }

    Vector3 m_start;
    Vector3 m_dir;
    int m_nearestOctant;
};

template <class Node>
bool RaycastTree(const Node& node, Vector3 start, Vector3 dir, float& tmin, Position corner,
                 std::optional<Position>& normal) {
    std::optional<Cube> cube;
    if (HeightOf(node) >= 2 && IsFull(node))
        cube = Cube{corner, 1 << HeightOf(node)};
    else if (IsFinite(start) && IsFinite(dir))
        cube = RayWalk(start, dir).FirstBlock(node, corner);

    if (cube &&
        OctNode::RaycastBox(start, dir, tmin, cube->corner.X, cube->corner.Y, cube->corner.Z, cube->size, normal))
        return true;
    // RaycastBox writes both outputs even when it misses, so they are set again here.
    tmin = LARGEST;
    normal.reset();
    return false;
}

}  // namespace

bool OctNode::Raycast(const OctNode& node, Vector3 start, Vector3 dir, float& tmin, int x, int y, int z,
                      std::optional<Position>& normal) {
    return RaycastTree(node, start, dir, tmin, {x, y, z}, normal);
}

bool OctNode::Raycast(const FlatOctNode& node, Vector3 start, Vector3 dir, float& tmin, int x, int y, int z,
                      std::optional<Position>& normal) {
    return RaycastTree(node, start, dir, tmin, {x, y, z}, normal);
}

bool OctNode::RaycastBox(Vector3 start, Vector3 dir, float& tmin, int x, int y, int z, int size,
                         std::optional<Position>& normal) {
    const std::array corner{x, y, z};
    Stretch inside = WHOLE_RAY;
    normal.reset();
    for (int axis = 0; axis < 3; ++axis) {
        const Stretch slab = Slab(start[axis], dir[axis], corner[axis], size);
        // Only a strictly later entry replaces the normal: on a tie the earlier axis keeps it, and
        // a start inside the cube leaves it empty. D1_DIR holds the positive direction before the
        // negative one, so a ray towards +x picks index 1, (-1, 0, 0), which faces it.
        if (slab.enter > inside.enter)
            normal = D1_DIR[2 * axis + (dir[axis] > 0)];
        inside = inside & slab;
    }
    tmin = inside.enter;
    return inside.IsHit() && IsFinite(start) && IsFinite(dir);
}

}  // namespace velk::SpOctree
