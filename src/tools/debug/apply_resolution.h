#pragma once

#include "base/math/vector.h"

namespace velk::Orsk::Debugger {

/// The screen size for the preset `max` that keeps the aspect ratio of `original`. Only a preset smaller than the
/// original in both sides, by more than a tenth in each, shrinks it: the original is scaled by the smaller of the two
/// ratios, so one side becomes the preset's and the other stays at least the preset's. Any other preset gives the
/// original back.
Vector2Int ComputeResolution(Vector2Int original, Vector2Int max);

/// Sets the screen to `ComputeResolution(original, max)`, keeping the current full-screen mode. Main thread only.
void ApplyResolution(Vector2Int original, Vector2Int max);

}  // namespace velk::Orsk::Debugger
