#pragma once

#include <cstdint>

namespace velk {

/// Counts the changes to any transform's local placement or parent. A cache of world placements is current while
/// it stands still. Main thread only.
std::uint64_t PlacementChanges();

}  // namespace velk
