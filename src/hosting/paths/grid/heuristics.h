#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velk::AStar {

/// Estimates the cost between two cells. One that never overestimates makes the search find a cheapest path.
class AStarHeuristic {
public:
    virtual ~AStarHeuristic() = default;
    virtual float getEstimatedDistanceToGoal(int startX, int startY, int goalX, int goalY) const = 0;
};

/// As the crow flies.
class ClosestHeuristic : public AStarHeuristic {
public:
    float getEstimatedDistanceToGoal(int startX, int startY, int goalX, int goalY) const override {
        const float dx = static_cast<float>(goalX) - static_cast<float>(startX);
        const float dy = static_cast<float>(goalY) - static_cast<float>(startY);
        return std::sqrt(dx * dx + dy * dy);
    }
};

/// The exact cost on a map without obstacles.
class DiagonalHeuristic : public AStarHeuristic {
public:
    float getEstimatedDistanceToGoal(int startX, int startY, int goalX, int goalY) const override {
        const double dx = std::abs(static_cast<double>(startX) - goalX);
        const double dy = std::abs(static_cast<double>(startY) - goalY);
        const double diagonal = std::min(dx, dy);
        return static_cast<float>(diagonal * std::numbers::sqrt2 + (dx + dy - 2 * diagonal));
    }
};

}  // namespace velk::AStar
