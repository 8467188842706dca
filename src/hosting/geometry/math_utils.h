#pragma once

#include <climits>
#include <cmath>

#include "base/random.h"

namespace velk::HostingServer {

struct MathUtils {
    static constexpr double EPSILON = 1e-6;
    /// Two vectors are equal when their squared distance is below this.
    static constexpr double EQUAL_DISTANCE_SQUARED = 9.99999943962493e-11;

    /// The hosted logic's own generator.
    static inline Random RandomObj;

    /// Upper bounds are excluded, and an empty range gives its lower one.
    static int Next(int range = INT_MAX) { return Next(0, range); }
    static int Next(int minValue, int maxValue) { return RandomObj.Range(minValue, maxValue); }
    static double NextDouble() { return RandomObj.NextDouble(); }
    static double NextDouble(double range) { return NextDouble(0, range); }
    static double NextDouble(double minValue, double maxValue) {
        return minValue >= maxValue ? minValue : minValue + (maxValue - minValue) * NextDouble();
    }

    static bool FloatEqual(float f1, float f2) { return std::abs(f1 - f2) < EPSILON; }
    static bool FloatEqual(double d1, double d2) { return std::abs(d1 - d2) < EPSILON; }
    static constexpr double ToRadians(double v) { return v * 0.017453292519943295; }
    static constexpr double ToDegrees(double v) { return v * 57.29577951308232; }
};

}  // namespace velk::HostingServer
