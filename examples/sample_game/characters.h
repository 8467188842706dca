#pragma once

#include <array>

namespace sample {

/// Rows of the Character table, which the database writer fills and the package reads: the hero's, and those of the
/// valley's other actors. Each names its row of the Model table (the model, its capsule) and its walking pace.
constexpr int HERO_CHARACTER = 1;
constexpr std::array<int, 2> ACTOR_CHARACTERS{2, 3};

}  // namespace sample
