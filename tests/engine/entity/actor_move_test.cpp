#include "engine/entity/move/zoe_entity_move_to.h"

#include "engine/entity/scene/zoe_game_scene.h"
#include "tests/engine/entity/actor_world.h"
#include "tests/support/vector_matchers.h"

namespace velk::ZoEngine::Implement {
namespace {

using test::IsNear;

class ActorMoves : public test::ActorWorld {
protected:
    /// Reports of a move, into the trace.
    void Listen(ZoEActorEntity& actor) {
        actor.SetOnUserMoveTo([this](Vector3 pos, Vector3 target, Vector3 move, Vector3 face, int type) {
            lastReport = Time::RealTime();
            Say(Format("MoveTo {0} to {1} move {2} face {3} type {4}", Text(pos), Text(target), Text(move), Text(face),
                       type));
        });
        actor.SetOnUserMoveSync([this](Vector3 pos) {
            syncGaps.push_back(Time::RealTime() - lastReport);
            lastReport = Time::RealTime();
            Say("MoveSync " + Text(pos));
        });
        actor.SetOnUserStopMove([this](bool reached) { Say(Format("StopMove {0}", reached)); });
        actor.SetOnInWater([this](bool in, bool deep) { Say(Format("InWater {0} {1}", in, deep)); });
    }

    /// Unscaled seconds from the report before each move sync.
    std::vector<double> syncGaps;
    double lastReport = 0;
};

TEST_F(ActorMoves, AHeroWalksRoundTheWallThroughTheWaterAndStopsAtItsTarget) {
    const auto hero = NewActor(EActorType::HERO, {0, 0, -3});
    Listen(*hero);
    ASSERT_TRUE(hero->MoveTo({2, 0, 12}, 0, 0, false));
    EXPECT_TRUE(hero->mEntityMoveComp->Enable());
    ASSERT_TRUE(StepUntil([&] { return !hero->mEntityMoveComp->Enable(); }));
    EXPECT_THAT(hero->Position(), IsNear({2, 0, 12}, 0.05f));
    EXPECT_FALSE(hero->IsInWater);
    ASSERT_GT(syncGaps.size(), 15u);
    for (const double gap : syncGaps)
        EXPECT_NEAR(gap, 0.25, 1e-6) << "a sync a quarter second after the last report";
    EXPECT_EQ(trace.back().substr(trace.back().find(' ') + 1), "StopMove True");
    ExpectTrace("walk_round_the_wall");
}

TEST_F(ActorMoves, AJoystickIntoTheWallWhileMountedSlidesTheMountAlongItFacingTheStick) {
    const auto mount = NewActor(EActorType::Mount, {0, 0, -3}, 3);
    const auto rider = NewActor(EActorType::HERO, {0, 0, -3});
    rider->SetMoveProxyActor(mount);
    EXPECT_EQ(rider->GetMoveProxyActor(), mount);
    Listen(*rider);
    const Vector2 stick = Vector2(0.6f, 0.8f);
    for (int i = 0; i < 64; ++i) {
        EXPECT_TRUE(rider->MoveDir(stick)) << "frame " << i;
        frames.Step();
    }
    EXPECT_LT(mount->Position().z, -0.5f) << "held off the wall";
    EXPECT_GT(mount->Position().x, 3.5f) << "slid along it";
    EXPECT_THAT(rider->Position(), IsNear({0, 0, -3})) << "the mount moved, not the rider";
    EXPECT_THAT(rider->FaceDirection(), IsNear({0.6f, 0, 0.8f}));
    EXPECT_NEAR(rider->MoveDirection().z, 0, 1e-3f) << "moving along the wall";
    rider->StopMove();
    ExpectTrace("mounted_joystick_into_the_wall");
}

TEST_F(ActorMoves, ARiderDeletedFromInsideItsCallbacksLeavesCleanly) {
    const auto mount = NewActor(EActorType::Mount, {0, 0, -3}, 3);
    auto rider = NewActor(EActorType::HERO, {0, 0, -3});
    rider->SetMoveProxyActor(mount);
    // Deleted from inside the container's pass, by its first report.
    rider->SetOnUserMoveTo([&](Vector3, Vector3, Vector3, Vector3, int) {
        scene->DelEntity(rider);
        rider.reset();
    });
    ASSERT_TRUE(rider->MoveDir({0, 1}));
    frames.StepFrames(3);
    EXPECT_FALSE(rider);

    // Deleted by its stop, called from outside.
    auto walker = NewActor(EActorType::HERO, {0, 0, -3});
    walker->SetOnUserStopMove([&](bool) {
        scene->DelEntity(walker);
        walker.reset();
    });
    ASSERT_TRUE(walker->MoveTo({3, 0, -5}, 0, 0, false));
    frames.StepFrames(4);
    walker->StopMove();
    EXPECT_FALSE(walker);

    // Deleted by the stop of a collider move, whose end still looks for the mover's character controller.
    auto pusher = LoadedActor(EActorType::HERO, {0, 0, -6});
    pusher->SetOnUserStopMove([&](bool) {
        scene->DelEntity(pusher);
        pusher.reset();
    });
    ASSERT_TRUE(pusher->MoveToDirection({1, 0, 0}, {1, 0, 0}));
    frames.StepFrames(4);
    pusher->StopMove();
    EXPECT_FALSE(pusher);
    frames.StepFrames(3);
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

}  // namespace
}  // namespace velk::ZoEngine::Implement
