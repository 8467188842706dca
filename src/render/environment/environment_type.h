#pragma once

#include <cstdint>

namespace velk::ES {

/// What an environment driver owns, and its slot in its region. The numbers appear in requests and stored scenes.
enum class EnvironmentType : std::int32_t {
    /// No driver: enabling it only ends the current weather.
    None = 0,
    Rain = 1,
    Snow = 2,
    Dust = 3,
    Flash = 4,
    LensFlare = 5,
    TimeSimulation = 6,
    Day2Night = 7,
    Cloud = 8,
    /// The number of slots in a region.
    Count = 9,
};

}  // namespace velk::ES
