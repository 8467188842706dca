/*
 * Plays a hero's leaps against the replay that another player's client makes from the hero's
 * reports. In Leaps the hero's report callbacks queue messages in inbox, and Step runs a frame and
 * then delivers the due ones to the other actor, so network delay is a number that a test sets.
 * ChainLeapsAndLand is the scenario both Leaps tests share, stepping until hero, queue and replay
 * have all finished. LeapEdges drives one actor directly to check falls, steering limits, forced
 * stops and the timing of a replay.
 */
#include "engine/entity/move/zoe_entity_qing_gong.h"

#include <deque>

#include "engine/entity/move/zoe_entity_qing_gong_sync.h"
#include "tests/engine/entity/actor_world.h"
#include "tests/support/vector_matchers.h"

namespace velk::ZoEngine::Implement {
namespace {

using test::IsNear;
using testing::ElementsAre;

/// The hero's leaps, and another player's client that replays them from the hero's reports, each report arriving
/// after `delay` seconds (the stop after `stopDelay`).
class Leaps : public test::ActorWorld {
protected:
    // Queued in send order, with its due time on the real-time clock. Delivery looks at the front
    // alone, so a message behind one with a later due time waits for it.
    struct Message {
        double at;
        std::function<void()> deliver;
    };

    Leaps() {
        hero = LoadedActor(EActorType::HERO, {10, 0, -6});
        other = NewActor(EActorType::HUMAN, {10, 0, -6});
        hero->SetOnUserQingGongStart([this](int index, Vector3 pos, Vector3 facing) {
            Say(Format("QingGongStart {0} {1} facing {2}", index, Text(pos), Text(facing)));
            // The arguments are captured by copy because the message runs after this callback has
            // returned.
            Send(delay, [=, this] {
                other->QingGongSyncTo(
                    index, pos, facing, [this](float speed) { Landed("other", speed); },
                    [this](int segment) { Say(Format("other segment {0}", segment)); });
            });
        });
        hero->SetOnUserQingGongDirSync([this](int index, Vector3 pos, Vector3 dir) {
            Say(Format("QingGongDirSync {0} {1} dir {2}", index, Text(pos), Text(dir)));
            Send(delay, [=, this] { other->QingGongSyncMoveDir(index, pos, dir, {}); });
        });
        hero->SetOnUserGingGongStop([this](float speed, Vector3 pos, Vector3 facing) {
            Say(Format("GingGongStop {0} {1} facing {2}", Fixed(speed, 1), Text(pos), Text(facing)));
            landing = pos;
            // The sign of the reported speed is dropped here; the replay gets the magnitude.
            Send(stopDelay, [=, this] { other->QingGongSyncStop(std::abs(speed), pos, facing); });
        });
    }

    void Landed(const std::string& who, float speed) {
        ++finished[who];
        Say(Format("{0} landed at {1} speed {2}", who, Text(who == "hero" ? hero->Position() : other->Position()),
                   Fixed(speed, 1)));
    }

    void Send(double after, std::function<void()> deliver) {
        inbox.push_back({Time::RealTime() + after, std::move(deliver)});
    }

    /// One frame, and the messages that are due.
    void Step() {
        // The frame comes first, so a report sent during it with a delay of 0 is delivered in the
        // same step. The small tolerance below absorbs rounding in the summed times.
        frames.Step();
        while (!inbox.empty() && inbox.front().at <= Time::RealTime() + 1e-6) {
            // Taken off the queue before it runs, since a delivery may itself send.
            const auto deliver = std::move(inbox.front().deliver);
            inbox.pop_front();
            deliver();
        }
    }

    bool Leap(int index) {
        // Steering opens 0.1 s into a segment and the glide starts at 0.6 s. ChainLeapsAndLand
        // starts its second leap after ten frames, about 0.31 s, so the first is replaced before
        // it glides.
        return hero->QingGongTo(
            index, 6, 8, std::nullopt, 5, 3, 0.1f, 10, std::nullopt, 10, 0.6f, 12, 6, 0.4f,
            [this](float speed) { Landed("hero", speed); },
            [this](int segment) { Say(Format("hero segment {0}", segment)); }, {});
    }

    /// Two leaps, the second chained while the first flies, steering from the glide on.
    void ChainLeapsAndLand() {
        // A failed ASSERT returns from this helper alone; the calling test goes on with its own
        // checks.
        ASSERT_TRUE(Leap(1));
        for (int i = 0; i < 10; ++i)
            Step();
        ASSERT_TRUE(Leap(2));
        for (int i = 0; i < 30 && hero->mEntityQingGongComp->IsQingGong(); ++i) {
            if (hero->mEntityQingGongComp->CurStatus() == QingGongStatus::Simulate)
                hero->QingGongMoveDir({0, 1});
            Step();
        }
        // Waits for all three ends: the hero's landing, an empty inbox and the replay's own
        // landing, which can come after the stop message. The frame limit turns a replay that does
        // not end into a failed check instead of a hang.
        for (int i = 0; i < 200 && (hero->mEntityQingGongComp->IsQingGong() || !inbox.empty() ||
                                    other->mEntityQingGongSyncComp->Enable());
             ++i)
            Step();
    }

    std::shared_ptr<ZoEActorEntity> hero;
    std::shared_ptr<ZoEActorEntity> other;
    std::deque<Message> inbox;
    double delay = 0;
    double stopDelay = 0;
    Vector3 landing;
    std::map<std::string, int> finished;
};

TEST_F(Leaps, TwoChainedLeapsGlideAndLandAndTheReplayEndsWhereTheHeroDid) {
    ChainLeapsAndLand();
    EXPECT_FALSE(hero->mEntityQingGongComp->IsQingGong());
    EXPECT_NEAR(hero->Position().y, 0, 0.05f) << "on the floor";
    EXPECT_GT(hero->Position().z, -6 + 3) << "it flew forward";
    EXPECT_THAT(other->Position(), IsNear(hero->Position(), 0.2f));
    EXPECT_THAT(landing, IsNear(hero->Position(), 0.05f));
    // One landing for two leaps: chaining replaces the first leap, whose finish callback is not
    // called.
    EXPECT_EQ(finished["hero"], 1);
    EXPECT_EQ(finished["other"], 1);
    EXPECT_FALSE(other->mEntityQingGongSyncComp->Enable());
    ExpectTrace("two_leaps_and_replay");
}

TEST_F(Leaps, AReplayWhoseStopComesTwoSecondsLateStillLandsOnce) {
    delay = 0.1;
    // The replay has to bridge the time between the hero's landing and the stop message without
    // finishing twice.
    stopDelay = 2;
    ChainLeapsAndLand();
    EXPECT_THAT(other->Position(), IsNear(hero->Position(), 0.2f));
    EXPECT_EQ(finished["hero"], 1);
    EXPECT_EQ(finished["other"], 1);
    EXPECT_FALSE(other->mEntityQingGongSyncComp->IsQingGong()) << "the replay ended";
    ExpectTrace("late_replay_stop");
}

/// One hero or other player at a time, without a partner.
class LeapEdges : public test::ActorWorld {
protected:
    /// A leap of upward speed 8 whose steering is free after `forbidenDirTime`, gliding after 0.6 s.
    static bool Leap(ZoEActorEntity& hero, float forbidenDirTime, Action<float> finished) {
        return hero.QingGongTo(1, 6, 8, std::nullopt, 5, 3, forbidenDirTime, 10, std::nullopt, 10, 0.6f, 12, 6, 0.4f,
                               std::move(finished), [](int) {}, {});
    }
};

TEST_F(LeapEdges, AFallGoesOneUnitAheadAtItsHeightAndLandsOnTheFloorBelow) {
    const auto hero = LoadedActor(EActorType::HERO, {-12, 3.6f, -9});
    const Vector3 start = hero->Position();
    ASSERT_GT(start.y, 3) << "on the roof";
    int fallIndex = -1;
    std::vector<float> landings;
    int stops = 0;
    hero->SetOnUserGingGongStop([&](float, Vector3, Vector3) { ++stops; });
    hero->QingGongFall([&](int index) { fallIndex = index; }, [&](float speed) { landings.push_back(speed); });
    EXPECT_EQ(fallIndex, ZoEEntityQingGong::FALL_INDEX);
    // One unit along +z leads off the roof, from z -9 to z -8, where the floor is below. The shift
    // is made inside QingGongFall, before a frame has run.
    EXPECT_THAT(hero->Position(), IsNear(start + Vector3(0, 0, 1))) << "one unit ahead, at the same height";
    ASSERT_TRUE(StepUntil([&] { return !hero->mEntityQingGongComp->IsQingGong(); }, 3));
    EXPECT_NEAR(hero->Position().y, 0, 0.05f);
    ASSERT_EQ(landings.size(), 1u);
    // 3.5 units under a pull of 20: about 11.8 downward at the floor.
    EXPECT_NEAR(landings[0], 11.8f, 1.5f);
    EXPECT_EQ(stops, 1);
}

TEST_F(LeapEdges, SteeringWaitsForItsTimeAndTheTwoForceStopsFinishOnce) {
    const auto hero = LoadedActor(EActorType::HERO, {10, 0, -6});
    int finished = 0;
    int stops = 0;
    hero->SetOnUserGingGongStop([&](float, Vector3, Vector3) { ++stops; });
    // Steering opens at 0.3 s: three frames of 1/32 s are about 0.09 s, too early, and eight more
    // make about 0.34 s.
    ASSERT_TRUE(Leap(*hero, 0.3f, [&](float) { ++finished; }));
    frames.StepFrames(3);
    hero->QingGongMoveDir({1, 0});
    EXPECT_THAT(hero->MoveDirection(), IsNear(Vector3::Zero())) << "too early in the segment";
    frames.StepFrames(8);
    hero->QingGongMoveDir({1, 0});
    EXPECT_THAT(hero->MoveDirection(), IsNear({1, 0, 0}));

    hero->QingGongForceStop({12, 0, -6}, {1, 0, 0});
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(stops, 0) << "a stop from the server is not reported back";
    EXPECT_THAT(hero->Position(), IsNear({12, 0, -6}));
    EXPECT_THAT(hero->Orientation(), IsNear({1, 0, 0}));
    EXPECT_FALSE(hero->mEntityQingGongComp->IsQingGong());

    // A time of -1 forbids steering for the whole segment, so waiting 12 frames, about 0.38 s,
    // makes no difference.
    ASSERT_TRUE(Leap(*hero, -1, [&](float) { ++finished; }));
    frames.StepFrames(12);
    hero->QingGongMoveDir({0, 1});
    EXPECT_THAT(hero->MoveDirection(), IsNear(Vector3::Zero())) << "no steering in a segment that forbids it";
    // Still in the air, so the ground height checked below comes from the stop itself.
    ASSERT_GT(hero->Position().y, 0.5f);
    hero->ClentQingGongForceStop();
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(stops, 1);
    EXPECT_NEAR(hero->Position().y, 0, 0.05f) << "put on the ground";
    frames.StepFrames(3);
    EXPECT_EQ(finished, 2);
}

TEST_F(LeapEdges, TheReplayTakesEachGapPlusAMarginSnapsAfterTwoSecondsAndLandsNearTheStop) {
    const auto other = NewActor(EActorType::HUMAN, {0, 0, -6});
    std::vector<float> landings;
    const auto sync = [&](Vector3 pos) {
        other->QingGongSyncTo(1, pos, {0, 0, 1}, [&](float speed) { landings.push_back(speed); }, {});
    };
    /// Seconds until the other player stands at `pos`.
    const auto reached = [&](Vector3 pos) {
        double t = 0;
        for (; t < 3 && (other->Position() - pos).Magnitude() > 1e-3f; t += test::FrameDriver::FRAME)
            frames.Step();
        return t;
    };
    frames.Step();  // a real time of 0 would read as no message yet
    sync({0, 0, -3});
    EXPECT_NEAR(reached({0, 0, -3}), 0.3, 0.04) << "the first message takes 0.3 s";
    frames.RunFor(0.5 - 0.3);
    sync({0, 0, 0});
    // Each frame closes the share of the gap that the time so far is of 0.85 s (the gap since the last message and
    // 0.35 s): within a thousandth after 0.56 s, where a first message's 0.3 s would be there at 0.3 s.
    const double second = reached({0, 0, 0});
    EXPECT_GT(second, 0.5);
    EXPECT_LT(second, 0.85);
    // Longer than the 2 s after which a new message places the actor at once instead of moving it
    // there gradually.
    frames.RunFor(3);
    sync({0, 0, 4});
    EXPECT_THAT(other->Position(), IsNear({0, 0, 4})) << "snapped after a long gap";
    EXPECT_TRUE(other->mEntityQingGongSyncComp->IsQingGong());
    // This stop is 0.1 away from the current position, so no approach is needed and the finish
    // callback runs inside the call.
    other->QingGongSyncStop(7, {0.1f, 0, 4}, {0, 0, 1});
    EXPECT_THAT(landings, ElementsAre(7)) << "a stop within 0.2 lands at once";
    EXPECT_FALSE(other->mEntityQingGongSyncComp->Enable());
}

}  // namespace
}  // namespace velk::ZoEngine::Implement
