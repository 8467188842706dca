/*
 * Puts a box and a world offset around the octree and turns casts into positions that keep clear
 * of walls. Init sizes the box and makes the root that AddBlock fills; queries then read that tree
 * or the flat image, as UseLoadData says. Raycast works in voxel space and leaves its result in
 * `m_distance`, which the corner step shortens and CanDirect reads right after its own cast.
 */
#include "hosting/paths/octree/octree.h"

#include "base/errors.h"
#include "base/text/format.h"
#include "runtime/system/log.h"

namespace velk::SpOctree {
namespace {

/// How far a hit is pulled back from its surface.
constexpr float SKIN = 0.2f;
/// A hit nearer than this looks for a corner.
constexpr float CORNER_RANGE = 1;
/// A hit nearer than this has a normal.
constexpr float CONTACT_RANGE = 0.1f;
constexpr float NO_WALL_DISTANCE = 10000;

}  // namespace

int Octree::DepthFor(int length, int width, int height) {
    // Gives the smallest power of two that covers the longest side: 100 gives bit_width(99) = 7, a
    // cube of 128, and 64 gives 6. The 1 in the list keeps an empty box from wrapping around to a
    // huge unsigned number.
    return std::bit_width(static_cast<unsigned>(std::max({length, width, height, 1}) - 1));
}

void Octree::Init(int length, int width, int height) {
    if (std::min({length, width, height}) < 0)
        throw ArgumentOutOfRangeException(Format("A box cannot be {0} x {1} x {2}", length, width, height));
    Length = length;
    Width = width;
    Height = height;
    MinHeight = 0;
    TreeDeep = static_cast<std::int16_t>(DepthFor(length, width, height));
    if (TreeDeep > MAX_DEEP)
        return;

    // The root covers the whole box, so this is 0 for a side of at least 1, and -1 for an empty
    // one.
    MaxRtIndexX = (Length - 1) >> TreeDeep;
    MaxRtIndexZ = (Width - 1) >> TreeDeep;
    Log::Info(Format("TreeDeep {0}", TreeDeep));
    Log::Info(Format("RootSize {0}", RootSize()));
    Log::Info(Format("MaxRtIndexX {0}", MaxRtIndexX));
    Log::Info(Format("MaxRtIndexZ {0}", MaxRtIndexZ));
    root = std::make_unique<OctNode>(TreeDeep);
}

bool Octree::AddBlock(int x, int y, int z) {
    // The bound is the root's cube and not the box: with sides of 100 the voxel 110 is still
    // stored.
    if (std::min({x, y, z}) < 0 || std::max({x, y, z}) >= Require(root, "root").Size())
        return false;
    root->AddBlock(x, y, z);
    return true;
}

bool Octree::IsBlock(int x, int y, int z, int minDeep) const {
    // Width bounds z and Height bounds y. With MinHeight at 0 the layer y = 0 counts as solid
    // here, though the tree's own ray cast does not know of it.
    if (std::min({x, y, z}) < 0 || x >= Length || y <= MinHeight || y >= Height || z >= Width)
        return true;
    return UseLoadData ? OctNode::IsBlock(Require(m_flatRoot, "flatRoot"), x, y, z, minDeep)
                       : Require(root, "root").IsBlock(x, y, z, minDeep);
}

bool Octree::IsBlock(Vector3 position) const {
    const Position voxel = Position::Truncate(position - Offset);
    return IsBlock(voxel.X, voxel.Y, voxel.Z, 0);
}

int Octree::RootSize() const {
    if (UseLoadData)
        return m_flatRoot ? OctNode::FSize(*m_flatRoot) : 0;
    return root ? root->Size() : 0;
}

bool Octree::Raycast(Vector3 start, Vector3 dir, Vector3& hitPos, Vector3& normal) {
    dir = dir.Normalized();
    const Vector3 origin = start - Offset;
    std::optional<Position> face;
    const auto cast = [&](const auto& node) { return OctNode::Raycast(node, origin, dir, m_distance, 0, 0, 0, face); };
    const bool hit = UseLoadData ? cast(Require(m_flatRoot, "flatRoot")) : cast(Require(root, "root"));

    if (hit) {
        // The skin comes off first, because the corner search needs a point in front of the
        // surface. Both steps can take the distance below 0, so the clamp comes last.
        m_distance -= SKIN;
        if (m_distance < CORNER_RANGE)
            if (const auto corner = PullBackFromCorner(origin + dir * m_distance))
                face = corner;
        m_distance = std::max(m_distance, 0.0f);
    } else {
        m_distance = DistanceToFarWall(origin, dir);
    }
    hitPos = start + dir * m_distance;
    // A start inside a block has no face, so its normal is zero unless a corner supplied one.
    normal = face && m_distance < CONTACT_RANGE ? face->ToVector3() : Vector3::Zero();
    return hit;
}

/// Where walls on two or three axes meet beside `point`: shortens the distance, and gives the way out of the corner.
std::optional<Position> Octree::PullBackFromCorner(Vector3 point) {
    const Position voxel = Position::Truncate(point);
    const auto blocked = [&](Position at) -> int { return IsBlock(at.X, at.Y, at.Z, 0); };
    // Gives +1 with a wall only on the low side, -1 with one only on the high side, and 0 when
    // neither or both are blocked, as in a passage one voxel wide.
    const auto awayFromWall = [&](Position axis) { return blocked(voxel - axis) - blocked(voxel + axis); };
    const Position away{awayFromWall({1, 0, 0}), awayFromWall({0, 1, 0}), awayFromWall({0, 0, 1})};
    const int walls = std::abs(away.X) + std::abs(away.Y) + std::abs(away.Z);
    if (walls < 2)
        return std::nullopt;

    // Measures from the point to the wall's face: at 4.3 in cell 4, a wall below is 0.3 away and a
    // wall above 0.7.
    const auto gap = [](float position, int cell, int side) {
        return side == 0 ? 0 : std::abs(static_cast<float>(side < 0 ? cell + 1 : cell) - position);
    };
    const float widest =
        std::max({gap(point.x, voxel.X, away.X), gap(point.y, voxel.Y, away.Y), gap(point.z, voxel.Z, away.Z)});
    // Gaps of 0.3 and 0.6 at two walls take 1 - 0.6 = 0.4 off the distance; a third wall doubles
    // the amount.
    m_distance -= std::max(1 - widest, 0.0f) * static_cast<float>(walls - 1);
    return away;
}

float Octree::DistanceToFarWall(Vector3 start, Vector3 dir) const {
    const auto toWall = [](float from, float towards, int low, int high) {
        return (static_cast<float>(towards > 0 ? high : low) - from) / towards;
    };
    // The wall ahead is chosen by the sign: in a length of 100, from x = 30, a direction of 0.5
    // gives 140 and -0.5 gives 60. A ray that does not move along x starts from the fixed
    // distance, which then caps the result.
    float distance = dir.x != 0 ? toWall(start.x, dir.x, 0, Length) : NO_WALL_DISTANCE;
    if (dir.z != 0)
        distance = std::min(distance, toWall(start.z, dir.z, 0, Width));
    if (dir.y != 0)
        distance = std::min(distance, toWall(start.y, dir.y, MinHeight, Height));
    return distance;
}

bool Octree::CanDirect(Vector3 start, Vector3 target) {
    Vector3 hitPos, normal;
    Raycast(start, target - start, hitPos, normal);
    // A hit is already shortened by SKIN, so a target 0.1 in front of a wall is refused.
    return m_distance > Vector3::Distance(target, start);
}

}  // namespace velk::SpOctree
