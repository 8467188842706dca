/*
 * Holds a cell's coordinates as a plain value that compares by both members and prints as text
 * such as [x=3, y=4].
 */
#pragma once

#include <string>

namespace velk::AStar {

/// A cell's column and row.
struct Point {
    int x = 0, y = 0;

    bool operator==(const Point&) const = default;
    bool Equals(Point other) const { return *this == other; }
    Point Clone() const { return *this; }
    std::string ToString() const { return "[x=" + std::to_string(x) + ", y=" + std::to_string(y) + "]"; }
};

}  // namespace velk::AStar
