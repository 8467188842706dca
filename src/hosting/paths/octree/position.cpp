#include "hosting/paths/octree/position.h"

#include "base/text/format.h"

namespace velk::SpOctree {
namespace {

/// Leaves room to step on from there without overflow.
constexpr int FARTHEST = 1 << 30;

int TruncateAxis(float value) {
    return std::isnan(value) ? -FARTHEST : std::clamp(Math::ToInt(value), -FARTHEST, FARTHEST);
}

}  // namespace

std::optional<Position> Position::Default;

Position Position::Truncate(Vector3 point) {
    return {TruncateAxis(point.x), TruncateAxis(point.y), TruncateAxis(point.z)};
}

std::string Position::ToString() const {
    return Format("X: {0} Y: {1} Z: {2}", X, Y, Z);
}

}  // namespace velk::SpOctree
