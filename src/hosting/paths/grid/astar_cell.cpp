/*
 * Numbers each cell as it is made and orders two cells by estimated path cost.
 */
#include "hosting/paths/grid/astar_cell.h"

#include <atomic>
#include <cmath>

namespace velk::AStar {
namespace {

constexpr float TIE_MARGIN = 0.01f;

std::atomic<std::uint32_t> cellsMade;

}  // namespace

AStarCell::AStarCell(int x, int y, std::uint8_t cellType) : x(x), y(y), CellType(cellType), m_number(cellsMade++) {}

int AStarCell::CompareTo(const AStarCell& other) const {
    if (this == &other)
        return 0;
    // Costs of 5.000 and 5.008 count as a tie, so the cell made earlier comes first.
    const bool first = std::abs(F() - other.F()) < TIE_MARGIN ? m_number < other.m_number : F() < other.F();
    return first ? -1 : 1;
}

}  // namespace velk::AStar
