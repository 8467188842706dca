/*
 * Pins the conventions of the maths types: rotation order and handedness, matrix layout, ray
 * distances, curve tangents, rounding and the seeded random sequence. Degenerate input, such as
 * zero directions, zero scale or NaN, must give a defined result.
 */
#include "base/math/curve.h"
#include "base/math/matrix4.h"
#include "base/math/shapes.h"
#include "base/random.h"
#include "tests/support/vector_matchers.h"

namespace velk {
namespace {

using test::IsNear;

TEST(Quaternion, TurnsLeftHandedAboutZThenXThenY) {
    EXPECT_THAT(Quaternion::Euler({0, 90, 0}) * Vector3::Forward(), IsNear({1, 0, 0}));
    EXPECT_THAT(Quaternion::Euler({90, 0, 0}) * Vector3::Forward(), IsNear({0, -1, 0}));
    // Z takes right to up, X takes up to forward, and Y takes forward to right, ending where it
    // began; another order would end elsewhere.
    EXPECT_THAT(Quaternion::Euler({90, 90, 90}) * Vector3::Right(), IsNear({1, 0, 0}));
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90);

    // Angles come back between 0 and 360, so -20 reads as 340. Pitched at 90, y and z turn about
    // the same axis, so only their difference of 30 remains and z is given as 0.
    EXPECT_THAT(Quaternion::Euler({-20, 200, 30}).EulerAngles(), IsNear({340, 200, 30}));
    EXPECT_THAT(Quaternion::Euler({90, 50, 20}).EulerAngles(), IsNear({90, 30, 0}));
}

TEST(Quaternion, LooksAndTurnsTowardsAnyDirection) {
    // The list includes the exact opposite of forward, which has no unique turning axis, and both
    // directions parallel to up.
    for (const Vector3 direction : {Vector3(1, 2, 3), {0, 0, -1}, {0, 1, 0}, {0, -5, 0}}) {
        EXPECT_THAT(Quaternion::LookRotation(direction) * Vector3::Forward(), IsNear(direction.Normalized()));
        EXPECT_THAT(Quaternion::FromTo({0, 0, 2}, direction) * Vector3::Forward(), IsNear(direction.Normalized()));
    }
    EXPECT_TRUE(Quaternion::LookRotation({}) == Quaternion::Identity());
    // 270 degrees is shorter the other way, so a step of 30 ends at 330.
    EXPECT_THAT(Quaternion::RotateTowards({}, Quaternion::Euler({0, 270, 0}), 30).EulerAngles(), IsNear({0, 330, 0}));
}

TEST(Matrix4, ScalesRotatesMovesAndUndoesIt) {
    const Matrix4 matrix = Matrix4::TRS({1, 2, 3}, Quaternion::Euler({0, 90, 0}), {1, 1, 2});
    // Scale comes first, giving (0, 0, 2), then rotation, (2, 0, 0), then the move, (3, 2, 3).
    EXPECT_THAT(matrix.MultiplyPoint({0, 0, 1}), IsNear({3, 2, 3}));
    EXPECT_THAT(matrix.Inverse().MultiplyPoint({3, 2, 3}), IsNear({0, 0, 1}));
    EXPECT_EQ(matrix(1, 3), 2);
    // A zero scale cannot be undone; the result must be zero rather than NaN.
    EXPECT_THAT(Matrix4::TRS({}, {}, {}).Inverse().MultiplyPoint({1, 1, 1}), IsNear({}));
}

TEST(Shapes, RaysHitOnlyWhatLiesAhead) {
    const Bounds box = Bounds::Between({1, -1, -1}, {3, 1, 1});
    // The answer is a distance whatever the direction's length: 1, not 0.2. A ray that starts
    // inside hits at 0, which differs from no hit.
    EXPECT_EQ(box.Raycast({{}, {5, 0, 0}}), 1);
    EXPECT_EQ(box.Raycast({{2, 0, 0}, {0, 1, 0}}), 0);
    EXPECT_FALSE(box.Raycast({{}, {-1, 0, 0}}));
    EXPECT_FALSE(box.Raycast({{0, 2, 0}, {1, 0, 0}}));

    const Plane ground(Vector3::Up(), {0, 1, 0});
    EXPECT_EQ(ground.Raycast({{0, 4, 0}, {0, -1, 0}}), 3);
    EXPECT_FALSE(ground.Raycast({{0, 4, 0}, {1, 0, 0}}));
}

TEST(Curve, InterpolatesBetweenKeysAndHoldsOutside) {
    // A key holds time, value, and the slopes in and out. Halfway, the values give 0.5 and the
    // outgoing slope adds 3 * 0.125, making 0.875.
    const Curve easeOut{{{0, 0, 0, 3}, {1, 1, 0, 0}}};
    EXPECT_EQ(Curve::Linear(0, 0, 1, 1).Evaluate(0.3f), 0.3f);
    EXPECT_FLOAT_EQ(easeOut.Evaluate(0.5f), 0.875f);
    EXPECT_EQ(easeOut.Evaluate(-1), 0);
    EXPECT_EQ(easeOut.Evaluate(9), 1);
    // Both keys share one time; the later value wins and nothing is divided by zero.
    EXPECT_EQ(Curve::Linear(1, 2, 1, 5).Evaluate(1), 5);
}

TEST(Math, ConversionsSaturateAndTiesGoToEven) {
    EXPECT_EQ(Math::RoundToInt(2.5), 2);
    EXPECT_EQ(Math::Round(0.125, 2), 0.12);
    EXPECT_EQ(Math::ToInt(1e30), INT32_MAX);
    EXPECT_EQ(Math::ToInt<std::int64_t>(-INFINITY), INT64_MIN);
    EXPECT_EQ(Math::ToInt(NAN), 0);
}

TEST(Random, OneSeedGivesOneSequenceWithinTheRange) {
    Random random(0);
    // Fixing the first draw keeps seeded sequences the same if the generator is touched.
    EXPECT_EQ(random.NextBits(), 0xE220A8397B1DCDAF);
    std::set<int> seen;
    for (int draw = 0; draw < 200; ++draw)
        seen.insert(random.Range(-1, 2));
    // The upper bound is excluded, but an empty range returns its bound.
    EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1));
    EXPECT_EQ(random.Range(4, 4), 4);
}

}  // namespace
}  // namespace velk
