/*
 * Finds where a segment first meets a four-cornered outline, leaving the test of two segments to
 * the caller's function. The rectangle form rules out the plain misses and hands the rest to the
 * general form.
 */
#include "base/math/crossing.h"

#include <optional>

namespace velk {

bool NearestCrossing(Vector2 from, Vector2 to, const std::array<Vector2, 4>& corners, SegmentTest crosses,
                     Vector2& cross) {
    std::optional<Vector2> nearest;
    // The remainder closes the outline: edge 3 runs from corner 3 to corner 0.
    for (std::size_t i = 0; i < corners.size(); ++i)
        if (Vector2 hit; crosses(from, to, corners[i], corners[(i + 1) % corners.size()], hit))
            if (!nearest || (hit - from).SqrMagnitude() < (*nearest - from).SqrMagnitude())
                nearest = hit;
    cross = nearest.value_or(Vector2::Zero());
    return nearest.has_value();
}

bool NearestCrossing(Vector2 from, Vector2 to, Vector2 min, Vector2 max, SegmentTest crosses, Vector2& cross) {
    cross = Vector2::Zero();
    const Vector2 low = Vector2::Min(from, to);
    const Vector2 high = Vector2::Max(from, to);
    const bool isBeyondOneSide = high.x < min.x || low.x > max.x || high.y < min.y || low.y > max.y;
    // Strictly inside, the segment cannot reach the outline: (2, 2) to (8, 8) within 0..10 is
    // skipped. One that touches an edge is still tested.
    const bool isInside = low.x > min.x && high.x < max.x && low.y > min.y && high.y < max.y;
    return !isBeyondOneSide && !isInside &&
           NearestCrossing(from, to, {min, {max.x, min.y}, max, {min.x, max.y}}, crosses, cross);
}

}  // namespace velk
