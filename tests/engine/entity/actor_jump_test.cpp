/*
 * Flies a hero along jump points and turns it on the spot, frame by frame, checking positions,
 * callbacks and reports. The JumpPoints fixture writes start and stop reports to the trace, and
 * Points() adds lines for point callbacks, so a trace comparison covers the order of events as
 * well as the end state. The tests chain a motion from another's finish, replace one in flight,
 * feed in bad data and include a segment of zero length. Turns covers RotateDir, its cancel and
 * its stop.
 */
#include "engine/entity/move/zoe_entity_jump_point.h"

#include <cmath>
#include <limits>

#include "engine/entity/move/zoe_entity_rotate_to.h"
#include "tests/engine/entity/actor_world.h"
#include "tests/support/vector_matchers.h"

namespace velk::ZoEngine::Implement {
namespace {

using test::IsNear;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

class JumpPoints : public test::ActorWorld {
protected:
    JumpPoints() {
        actor = NewActor(EActorType::HERO, {0, 0, -6});
        actor->SetOnUserJumpPointStart([this](int sn, Vector3 pos, Vector3 dir) {
            Say(Format("JumpStart {0} {1} {2}", sn, Text(pos), Text(dir)));
        });
        actor->SetOnUserJumpPointStop([this](int sn, Vector3 pos, Vector3 dir) {
            Say(Format("JumpStop {0} {1} {2}", sn, Text(pos), Text(dir)));
        });
    }

    Action<int, int> Points() {
        return [this](int sn, int index) { Say(Format("point {0} {1} at {2}", sn, index, Text(actor->Position()))); };
    }

    std::shared_ptr<ZoEActorEntity> actor;
    std::map<int, int> finished;
};

TEST_F(JumpPoints, ChainedMotionsEachFinishOnceAndAStandstillDoesNotThrow) {
    const std::vector<Vector3> first{{0, 0, -6}, {10, 0, -6}};
    const std::vector<Vector3> second{{10, 0, -6}, {12, 2, -8}, {14, 0, -10}};
    const Action<> secondDone = [this] {
        ++finished[2];
        Say("second finished");
    };
    // Starts the second motion from inside the first one's finish callback, so a new start has to
    // work while the old motion is still ending. The references to second and secondDone stay
    // valid because these locals outlive the stepping below.
    const Action<> firstDone = [&, this] {
        ++finished[1];
        Say("first finished");
        actor->StartJumpPointMontion(2, second, std::vector<float>{0, 0.5f, 1}, 90, secondDone, Points(), {});
    };
    actor->StartJumpPointMontion(1, first, std::vector<float>{0, 1}, 0, firstDone, Points(), {});
    EXPECT_TRUE(actor->IsJumpPoint());
    frames.StepFrames(8);
    // A scale of 0 gives frames whose delta time is zero; the motion has to hold its place through
    // them and go on afterwards.
    actor->SetTimeScale(0);
    const Vector3 held = actor->Position();
    frames.StepFrames(5);
    EXPECT_THAT(actor->Position(), IsNear(held)) << "nothing moves at a time scale of 0";
    actor->ResetTimeScale();
    ASSERT_TRUE(StepUntil([&] { return finished[2] > 0; }, 5));
    // Extra frames after the end would show a finish that is called twice.
    frames.StepFrames(5);
    EXPECT_EQ(finished[1], 1);
    EXPECT_EQ(finished[2], 1);
    EXPECT_FALSE(actor->IsJumpPoint());
    EXPECT_THAT(actor->Position(), IsNear({14, 0, -10}, 1e-3f));
    EXPECT_THAT(actor->Orientation(), IsNear({1, 0, 0}, 1e-3f)) << "yaw 90 at the end";
    EXPECT_THAT(log.errors, testing::IsEmpty());
    ExpectTrace("chained_jump_points");
}

TEST_F(JumpPoints, ARestartDuringAMotionFliesTheNewPointsFromTheirStart) {
    int done = 0;
    actor->StartJumpPointMontion(1, std::vector<Vector3>{{0, 0, -6}, {4, 0, -6}, {8, 0, -6}},
                                 std::vector<float>{0, 0.5f, 1}, 0, [&] { ++done; }, {}, {});
    // Far enough to be in the second of the old segments, so progress kept from the old motion
    // would misplace the new one.
    frames.StepFrames(24);
    actor->StartJumpPointMontion(2, std::vector<Vector3>{{0, 0, -8}, {2, 0, -8}}, std::vector<float>{0, 1}, 0,
                                 [&] { ++done; }, {}, {});
    // The new segment covers 2 units in 1 second, so four frames of 1/32 s give an x of about
    // 0.25.
    frames.StepFrames(4);
    EXPECT_NEAR(actor->Position().z, -8, 1e-3f) << "on the new segment, not past its curves";
    EXPECT_LT(actor->Position().x, 1);
    ASSERT_TRUE(StepUntil([&] { return !actor->IsJumpPoint(); }, 3));
    EXPECT_EQ(done, 1) << "the replaced motion never finishes";
}

TEST_F(JumpPoints, BadDataFromTheServerIsLoggedEndsAtOnceAndNeverPlacesTheActor) {
    const std::optional<std::vector<Vector3>> two = std::vector<Vector3>{{0, 0, -6}, {4, 0, -6}};
    struct Case {
        const char* what;
        std::optional<std::vector<Vector3>> points;
        std::optional<std::vector<float>> times;
        const char* error;
    } cases[] = {
        {"no points", std::nullopt, std::vector<float>{0, 1}, "初始化跳点数据错误"},
        {"one point", std::vector<Vector3>{{1, 0, 1}}, std::vector<float>{0}, "跳点数量错误"},
        {"unequal counts", two, std::vector<float>{0, 1, 2}, "跳点和时间配置不匹配"},
        {"a point that is no number", std::vector<Vector3>{{0, 0, -6}, {NaN, 0, 0}}, std::vector<float>{0, 1},
         "跳点和时间配置不匹配"},
        {"an infinite time", two, std::vector<float>{0, Inf}, "跳点和时间配置不匹配"},
        {"times out of order", two, std::vector<float>{1, 0}, "跳点和时间配置不匹配"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Several rows expect the same message, so one left from the row before would hide a row
        // that logs nothing.
        log.errors.clear();
        int done = 0;
        actor->StartJumpPointMontion(7, c.points, c.times, 0, [&] { ++done; }, {}, {});
        EXPECT_EQ(done, 1);
        EXPECT_THAT(log.errors, testing::Contains(testing::HasSubstr(c.error)));
        EXPECT_TRUE(actor->IsJumpPoint()) << "the number stays until the next stop or start";
        bool stopped = false;
        // Set after the failed start, in place of the fixture's callback, to catch a report from
        // the explicit stop.
        actor->SetOnUserJumpPointStop([&](int, Vector3, Vector3) { stopped = true; });
        actor->StopJumpPointMontion();
        EXPECT_FALSE(stopped) << "a failed start has no end to report";
        EXPECT_EQ(done, 1) << "and its finish was called already";
        EXPECT_FALSE(actor->IsJumpPoint());
        EXPECT_THAT(actor->Position(), IsNear({0, 0, -6}));
    }
}

TEST_F(JumpPoints, EqualTimesStepAndACustomHeightCurvePeaksMidway) {
    // Height is the segment's start plus its rise times the curve: 2 + (5 - 2) * 1 = 5 at the
    // middle key. Zero tangents make the peak flat, so a sample slightly off the middle still
    // passes.
    Curve bump;
    bump.AddKey({0, 0, 0, 0});
    bump.AddKey({0.5f, 1, 0, 0});
    bump.AddKey({1, 0, 0, 0});
    std::vector<float> heights;
    // The second and third points share time 1, a segment of zero duration; dividing by it would
    // give the non-finite positions checked for below.
    actor->StartJumpPointMontion(3, std::vector<Vector3>{{0, 2, -6}, {0, 5, -6}, {0, 5, -6}, {4, 5, -6}},
                                 std::vector<float>{0, 1, 1, 2}, 0, {}, {}, std::vector<Curve>{bump});
    for (int i = 0; i < 70 && actor->IsJumpPoint(); ++i) {
        frames.Step();
        const Vector3 p = actor->Position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "frame " << i;
        heights.push_back(p.y);
    }
    ASSERT_GT(heights.size(), 20u);
    EXPECT_NEAR(heights[15], 5, 0.05f) << "the curve's peak, scaled by the rise of 3, at half the segment";
    EXPECT_FALSE(actor->IsJumpPoint());
}

class Turns : public test::ActorWorld {};

TEST_F(Turns, ATurnOffersTheFacingStepByStepAndReportsItAtMostEveryQuarterSecond) {
    const auto hero = NewActor(EActorType::HERO, {0, 0, -6});
    std::vector<Vector3> reports;
    hero->SetOnUserRotate([&](Vector3 dir) { reports.push_back(dir); });
    // The 2D direction maps to x and z, so this asks for a quarter turn from +z to +x, too long
    // for one frame.
    hero->RotateDir({1, 0}, 180);
    frames.Step();
    ASSERT_EQ(reports.size(), 1u) << "the first report comes at once";
    const float angle = Vector3::Angle({0, 0, 1}, hero->FaceDirection());
    EXPECT_NEAR(angle, 180 * test::FrameDriver::FRAME, 0.01f) << "180 degrees a second, offered only";
    EXPECT_THAT(hero->Orientation(), IsNear({0, 0, 1}));
    hero->RotateDir({1, 0}, 180);
    EXPECT_FALSE(hero->mEntityRotateComp->IsRotate()) << "the same request again cancels the turn";
    // Stopping a turn under way completes it: the orientation jumps to the requested direction,
    // which is also the last one reported.
    hero->RotateDir({-1, 0}, 90);
    hero->StopUserRotate();
    EXPECT_THAT(hero->Orientation(), IsNear({-1, 0, 0}));
    EXPECT_THAT(reports.back(), IsNear({-1, 0, 0}));
}

}  // namespace
}  // namespace velk::ZoEngine::Implement
