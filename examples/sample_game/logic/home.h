#pragma once

#include "base/math/vector.h"

namespace sample {

/// The home grid by the valley's house (`ValleyContent::HOME_GRID`), made when the valley is entered and given back,
/// with what stands on it, when it is left. The Home key places a table on the grid two metres ahead of the hero.
/// Main thread only.
struct Home {
    /// The table's item row, and its footprint's and model's rows.
    static constexpr int TABLE = 1001;
    static constexpr float PLACE_AHEAD = 2;

    /// Listens for the valley's entering and leaving, and for the key.
    static void Start();
    static void Stop();

    /// Places a table centred on the grid point nearest to `world`, facing the grid's way turned by `yaw` degrees;
    /// its model arrives a few frames later. False, with nothing placed, outside the valley, or where the grid refuses
    /// it (off the grid, or over another piece).
    static bool PlaceFurniture(velk::Vector3 world, float yaw = 0);
    /// The pieces placed since the valley was entered.
    static int PlacedCount();
};

}  // namespace sample
