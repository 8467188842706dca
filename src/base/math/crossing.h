#pragma once

#include <array>

#include "base/math/vector.h"

namespace velk {

/// Whether the segments from the first point to the second and from the third to the fourth cross, and where.
using SegmentTest = bool (*)(Vector2, Vector2, Vector2, Vector2, Vector2&);

/// The crossing of a segment with an outline that is nearest to `from`; on a tie, that of the earlier edge. `cross` is
/// zero when there is none.
bool NearestCrossing(Vector2 from, Vector2 to, const std::array<Vector2, 4>& corners, SegmentTest crosses,
                     Vector2& cross);
/// The same for a rectangle along the axes.
bool NearestCrossing(Vector2 from, Vector2 to, Vector2 min, Vector2 max, SegmentTest crosses, Vector2& cross);

}  // namespace velk
