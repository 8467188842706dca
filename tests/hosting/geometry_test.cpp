/*
 * Checks the vectors, the matrix and the areas of the hosting geometry against results worked out
 * by hand. In the 3D cases Y is the height, and several calls leave it out, so the cases pick
 * points whose heights differ. The random points are compared with a second generator started from
 * the same seed, which ties the test to the number and order of the draws.
 */
#include "app/support/d.h"
#include "base/value.h"
#include "hosting/geometry/areas.h"
#include "hosting/geometry/matrix.h"
#include "hosting/geometry/rectangle.h"
#include "net/protocol/vector_records.h"
#include "tests/support/log_capture.h"
#include "tests/support/vector_matchers.h"

namespace velk::HostingServer {
namespace {

using test::IsNear;
using testing::ElementsAre;
using testing::StartsWith;

TEST(HostedVectors, MeasureAnglesAndTurn) {
    EXPECT_NEAR(Vector2D::Angle({1, 0}, {0, 1}), 90, 1e-9);
    EXPECT_NEAR(Vector2D::Angle({0, 1}, {1, 0}), 270, 1e-9);
    EXPECT_NEAR(Vector2D::Angle({1, 1}, {-2, -2}), 180, 1e-9);
    EXPECT_NEAR(Vector3D::Angle3D({1, 0, 0}, {1, 1, 0}), 45, 1e-9);
    // 1e-9 rad is 5.73e-8 degrees. An arc cosine would lose it, as the cosine differs from -1 by
    // only 5e-19, less than a double can hold there.
    EXPECT_NEAR(Vector3D::Angle3D({1, 0, 0}, {-1, 1e-9, 0}), 180 - 5.729577951e-8, 1e-12);
    EXPECT_THAT(Vector3D(0, 2, 1).RotateCW(90).ToVector3(), IsNear({1, 2, 0}));
    EXPECT_THAT(Vector3D::GetRotate({0, 1, 0}, {0, 0, 1}, 90).ToVector3(), IsNear({-1, 0, 0}));
    EXPECT_THAT(Vector3D::GetmR({3, 0, 4}, -10).ToVector3(), IsNear({6, 0, 8}));
    // Without its height nothing is left of this vector, and +Z is the answer instead of a
    // division by zero.
    EXPECT_THAT(Vector3D(0, 5, 0).Normalize(false).ToVector3(), IsNear({0, 0, 1}));
    EXPECT_EQ(Vector2D::LookAtDis({1, 1}, {1, 5}, {7, 7}, 2).ToString(), "[7,9]");
    // Equal points give no direction, so their own position comes back and not one near (7,7).
    EXPECT_EQ(Vector2D::LookAtDis({1, 1}, {1, 1}, {7, 7}, 2).GetPosStr(), "(1,1)");
    for (const auto& [point, quadrant] : {std::pair{Vector2D{1, 0}, 1}, {{-1, 0}, 2}, {{-1, -1}, 3}, {{0, -1}, 4}})
        EXPECT_EQ(Vector2D().Quadrant(point), quadrant);
}

TEST(HostedVectors, CompareAndConvert) {
    const Vector3D point(1, 2, 3), above(1, 3, 3);
    // Equals and the hash ignore Y, 2 against 3 here, while != counts it.
    EXPECT_TRUE(point.Equals(above) && point != above && point.GetHashCode() == above.GetHashCode());
    EXPECT_EQ(Vector3D::Zero().Distance({3, 100, 4}), 5);
    EXPECT_THAT(point.ToDetourFloat3(), ElementsAre(-1, 2, 3));
    EXPECT_THAT(point.ToVector2D().ToDetourFloat3(), ElementsAre(-1, 0, 3));
    EXPECT_TRUE(point.ToMsg().HasY() && Vector3D(point.ToMsg()) == point);
    EXPECT_EQ(Vector3D::CreateByIntArray(std::array{150, -20, 3}).ToString(), "[1.5,-0.2,0.03  IsNull：False]");
    EXPECT_TRUE(Vector3D::Null().IsNull() && !Vector3D::Null().Clone().IsNull());
    EXPECT_THROW(Vector3D::Create(std::array{1.0f, 2.0f}), ArgumentException);
}

TEST(HostedVectors, DrawRandomPointsInAFixedOrder) {
    Random twin(5);
    MathUtils::RandomObj.Seed(5);
    for (const bool ranged : {false, true}) {
        const Vector3D offset = (ranged ? Vector3D(1, 2, 3).Random(4, 6) : Vector3D(1, 2, 3).Random(10)).Sub({1, 2, 3});
        // The draws must come in this order: azimuth, height, the radius if it has a range, then
        // the factor that scales it. One draw more or less in Random would shift those after it.
        const double azimuth = twin.NextDouble() * 360, height = 2 * twin.NextDouble() - 1;
        const double radius = ranged ? 4 + 2 * twin.NextDouble() : 10;
        EXPECT_NEAR(offset.GetNormalize(), radius * twin.NextDouble(), 1e-4);
        EXPECT_NEAR(offset.Normalize(true).Z, height, 1e-4);
        EXPECT_NEAR(Vector2D::Angle({1, 0}, {offset.X, offset.Y}), azimuth, 1e-2);
    }
}

TEST(HostedMatrix, ComputesAndLogsWrongSizes) {
    using Rows = Matrix::Elements;
    test::LogCapture log;
    Matrix square(2, 2), wide(2, 3);
    square.Init({{2, 1}, {4, 4}});
    wide.Init({{1, 2, 3}, {4, 5, 6}});
    EXPECT_EQ(square.Invs().Mat, (Rows{{1, -0.25}, {-1, 0.5}}));
    EXPECT_EQ(square.Multiply(wide).Trans().Mat, (Rows{{6, 20}, {9, 28}, {12, 36}}));
    EXPECT_EQ(Matrix(square).Multiply(3).Minus(square).Mat, square.Plus(square).Mat);
    // 2 x 3 times 2 x 3 has no product: the result is all zeros, and the fault shows only in the
    // log.
    EXPECT_EQ(wide.Multiply(wide).Mat, (Rows{{0, 0, 0}, {0, 0, 0}}));
    D::Update();
    EXPECT_THAT(log.errors, ElementsAre(StartsWith("HSLog [ERROR][GAME] Matrix Multiply errors!")));
    // Init takes too few rows without complaint; the shortage comes out when Trans reads past
    // them.
    square.Init({{1}});
    EXPECT_THROW(square.Trans(), IndexOutOfRangeException);
}

TEST(Areas, ExcludeTheirOutlineAndIncludeTheirBand) {
    const struct {
        int type;
        std::vector<float> param;
        float tolerance;
        Vector3D inside, outside;
    } cases[] = {
        {0, {5}, 0, {4.9, 10, 0}, {5, 10, 0}},        {0, {5}, 1, {5.9, 10, 0}, {0, 10, 6}},
        {0, {3, -1, 2}, 0, {0, 12, 0}, {0, 8.9, 0}},  {0, {3, -1}, 0, {0, 10, 0}, {0, 9.9, 0}},
        {1, {4, 2}, 0, {1.99, 10, 0.99}, {2, 10, 0}}, {1, {4, 2, -1, 0}, 0.5f, {-2.4, 9, 1.4}, {0, 9, -1.5}},
    };
    // The outline is outside but the height limits are inside: 10 + 2 = 12 is in for {3, -1, 2}. A
    // tolerance moves the outline, so half of 4 plus 0.5 takes in x = -2.4. With {3, -1} the lone
    // -1 does not lower the floor, and 9.9 is out.
    for (const auto& [type, param, tolerance, inside, outside] : cases) {
        const auto area = EAreaType::CreateArea(type, {0, 10, 0}, param);
        area->SetErrorAcceptable(tolerance);
        EXPECT_TRUE(area->IsPosInArea3D(inside) && !area->IsPosInArea3D(outside)) << inside.ToString();
    }
    EXPECT_THROW(EAreaType::CreateArea(0, {}, {}), ArgumentException);
    EXPECT_THROW(EAreaType::CreateArea(1, {}, std::array{1.0f}), ArgumentException);
    EXPECT_THAT([] { EAreaType::TypeOf(2); }, testing::ThrowsMessage<ArgumentException>("非法的区域类型: 2"));

    const Rectangle facing = Rectangle::Create(Vector3D::Zero(), {0, 7, 3}, 4, 2);
    EXPECT_TRUE(facing.Contain2D({1.9, 0, 1}, 0));
    EXPECT_FALSE(facing.Contain2D({2, 0, 0}, 0) || facing.Contain2D({0, 0, 1.6}, 0.5));
}

}  // namespace
}  // namespace velk::HostingServer
