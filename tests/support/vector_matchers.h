/*
 * Lets a failed expectation print a vector as readable text, and matches vectors by distance so
 * that rounding does not fail a test.
 */
#pragma once

#include <gmock/gmock.h>

#include "base/math/vector.h"

namespace velk {

inline void PrintTo(const Vector3& vector, std::ostream* out) {
    *out << vector.ToString();
}

namespace test {

// The tolerance bounds the straight-line distance, inclusively, not the difference of each
// coordinate.
inline auto IsNear(Vector3 expected, float tolerance = 1e-3f) {
    return testing::ResultOf(
        "distance from " + expected.ToString(),
        [expected](Vector3 actual) { return Vector3::Distance(actual, expected); }, testing::Le(tolerance));
}

}  // namespace test
}  // namespace velk
