#pragma once

#include "base/bytes.h"

namespace velk::test {

/// A floor of `SIDE` x `SIDE` centred on the origin among a staggered grid of pillars, in the active scene, built into
/// a navigation file: its ground is cut into thousands of small polygons, with ways that wind.
struct PillarForest {
    static constexpr float SIDE = 176;

    static Bytes Build();
};

}  // namespace velk::test
