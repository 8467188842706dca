#include "engine/entity/move/zoe_entity_qing_gong.h"

#include <deque>

#include "engine/entity/move/zoe_entity_qing_gong_sync.h"
#include "tests/engine/entity/actor_world.h"
#include "tests/support/vector_matchers.h"

namespace velk::ZoEngine::Implement {
namespace {

using test::IsNear;

/// The hero's leaps, and another player's client that replays them from the hero's reports, each report arriving
/// after `delay` seconds (the stop after `stopDelay`).
class Leaps : public test::ActorWorld {
protected:
    struct Message {
        double at;
        std::function<void()> deliver;
    };

    Leaps() {
        hero = LoadedActor(EActorType::HERO, {10, 0, -6});
        other = NewActor(EActorType::HUMAN, {10, 0, -6});
        hero->SetOnUserQingGongStart([this](int index, Vector3 pos, Vector3 facing) {
            Say(Format("QingGongStart {0} {1} facing {2}", index, Text(pos), Text(facing)));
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
        frames.Step();
        while (!inbox.empty() && inbox.front().at <= Time::RealTime() + 1e-6) {
            const auto deliver = std::move(inbox.front().deliver);
            inbox.pop_front();
            deliver();
        }
    }

    bool Leap(int index) {
        return hero->QingGongTo(
            index, 6, 8, std::nullopt, 5, 3, 0.1f, 10, std::nullopt, 10, 0.6f, 12, 6, 0.4f,
            [this](float speed) { Landed("hero", speed); },
            [this](int segment) { Say(Format("hero segment {0}", segment)); }, {});
    }

    /// Two leaps, the second chained while the first flies, steering from the glide on.
    void ChainLeapsAndLand() {
        ASSERT_TRUE(Leap(1));
        for (int i = 0; i < 10; ++i)
            Step();
        ASSERT_TRUE(Leap(2));
        for (int i = 0; i < 30 && hero->mEntityQingGongComp->IsQingGong(); ++i) {
            if (hero->mEntityQingGongComp->CurStatus() == QingGongStatus::Simulate)
                hero->QingGongMoveDir({0, 1});
            Step();
        }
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
    EXPECT_EQ(finished["hero"], 1);
    EXPECT_EQ(finished["other"], 1);
    EXPECT_FALSE(other->mEntityQingGongSyncComp->Enable());
    ExpectTrace("two_leaps_and_replay");
}

TEST_F(Leaps, AReplayWhoseStopComesTwoSecondsLateStillLandsOnce) {
    delay = 0.1;
    stopDelay = 2;
    ChainLeapsAndLand();
    EXPECT_THAT(other->Position(), IsNear(hero->Position(), 0.2f));
    EXPECT_EQ(finished["hero"], 1);
    EXPECT_EQ(finished["other"], 1);
    EXPECT_FALSE(other->mEntityQingGongSyncComp->IsQingGong()) << "the replay ended";
    ExpectTrace("late_replay_stop");
}

}  // namespace
}  // namespace velk::ZoEngine::Implement
