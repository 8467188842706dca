/*
 * Moves actors by path, joystick and collider move through a small world with a wall and water,
 * and checks where they end and what they report. Listen connects the move callbacks to the trace
 * and measures the time before each sync; the walk round the wall and the mounted ride compare
 * that trace as a whole. The other tests watch single callbacks or positions, some with bounds of
 * one frame's travel because movement comes in whole frames. Deleting an actor from its own
 * callbacks has a test to itself, since the actor's code is still running then.
 */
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
            // Both kinds of report restart the gap, so a sync is measured from whichever report
            // came last.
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
    // Drops the line's text up to the first space, so the comparison does not depend on that
    // prefix.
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
    // 64 frames are 2 s: at 3 units a second the stick's x share of 0.6 carries the mount 3.6
    // along the wall, just over the 3.5 required below.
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
    // Not const, because the callback resets it. Together with DelEntity this takes away the
    // scene's entry and the test's reference while the actor's own code is still running.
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
    // Called through the pointer that the callback resets, so StopMove has to finish without the
    // test's reference keeping the actor alive.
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

TEST_F(ActorMoves, APathMoveStopsWithinItsReachTellsItsActDistanceOnceAndRunsFasterForItsRatioTime) {
    const auto hero = NewActor(EActorType::HERO, {0, 0, -6});
    int near = 0;
    std::vector<bool> stops;
    hero->SetOnMoveFromTargetDistance([&] { ++near; });
    hero->SetOnUserStopMove([&](bool reached) { stops.push_back(reached); });
    // The reach is 1 and the act distance 5: the near callback is due with 5 units left and the
    // stop with less than 1 left, just past x 9. The upper bound below allows one frame's travel
    // at 4 units a second.
    ASSERT_TRUE(hero->MoveTo({10, 0, -6}, 1, 5, false));
    ASSERT_TRUE(StepUntil([&] { return !stops.empty(); }, 5));
    EXPECT_EQ(near, 1);
    EXPECT_EQ(stops, std::vector<bool>{true});
    EXPECT_GT(hero->Position().x, 9) << "stopped once less than its reach was left";
    EXPECT_LE(hero->Position().x, 9 + 4 * test::FrameDriver::FRAME + 1e-3f);

    const auto npc = NewActor(EActorType::NPC, {-18, 0, -6});
    ASSERT_TRUE(npc->MoveTo({18, 0, -6}, 0, 0, false));
    // Twice the speed of 4 covers 8 units in the first second, and the next second at normal speed
    // adds 4, which gives -18 + 12.
    npc->SetMoveSpeedRatio(2, 1);
    frames.RunFor(1);
    EXPECT_NEAR(npc->Position().x, -18 + 8, 0.3f) << "twice as fast for a second";
    frames.RunFor(1);
    EXPECT_NEAR(npc->Position().x, -18 + 12, 0.3f) << "then at its own speed";
}

TEST_F(ActorMoves, AJoystickHoldsOnTheMeshEdgeOrItsRadiusShortAndNotAtAllWhilePaused) {
    // The mesh ends 0.6 inside the floor's edge at x 20 (its radius of 0.4, in cells of 0.2).
    constexpr float EDGE = 19.4f;
    constexpr float STEP = 4 * test::FrameDriver::FRAME;
    for (const bool navMove : {true, false}) {
        const auto hero = NewActor(EActorType::HERO, {16, 0, -6});
        hero->SetIsNavMove(navMove);
        hero->SetColliderRadius(0.3f);
        // Two seconds at 4 units a second would carry the hero 6.4 along x, from 16 to well past
        // the edge, and 4.8 along z, so both the hold and the slide are reached.
        for (int i = 0; i < 64; ++i) {
            hero->MoveDir({0.8f, 0.6f});
            frames.Step();
        }
        // Held back along the stick by the radius and 0.02, when not a navigation move.
        const float limit = navMove ? EDGE : EDGE - 0.8f * (0.3f + 0.02f);
        // For the move held short, the limit is 19.4 - 0.8 * 0.32 = 19.144; the lower bound below
        // lets the last full step fall short of it.
        EXPECT_LE(hero->Position().x, limit + 1e-4f) << "navigation move " << navMove;
        EXPECT_GT(hero->Position().x, limit - STEP) << "navigation move " << navMove;
        EXPECT_GT(hero->Position().z, -6 + 3) << "slid along the edge";
        hero->StopMove();
        scene->DelEntity(hero);
    }
    const auto hero = NewActor(EActorType::HERO, {0, 0, -6});
    int reports = 0;
    hero->SetOnUserMoveTo([&](Vector3, Vector3, Vector3, Vector3, int) { ++reports; });
    // A paused actor refuses the joystick at the call itself, so neither a step nor a report
    // follows.
    hero->PauseMove();
    EXPECT_FALSE(hero->MoveDir({1, 0}));
    frames.StepFrames(4);
    EXPECT_THAT(hero->Position(), IsNear({0, 0, -6}));
    EXPECT_EQ(reports, 0);
    hero->RestartMove();
    EXPECT_TRUE(hero->MoveDir({1, 0}));
}

TEST_F(ActorMoves, ABulletFliesAtTheMeshHeightPlusItsOffsetAndOthersWalkOnTheGround) {
    const auto bullet = NewActor(EActorType::BULLET, {0, 0, -6}, 8);
    const auto monster = NewActor(EActorType::MONSTER, {0, 0, -8}, 8);
    // The points' own y of 5 must not show in either result. Half a second at speed 8 leaves both
    // actors on the way, so the height is checked while they move.
    ASSERT_TRUE(bullet->MoveTo(std::vector<Vector3>{{0, 0, -6}, {6, 5, -6}}, {}, 1.5f));
    ASSERT_TRUE(monster->MoveTo(std::vector<Vector3>{{0, 0, -8}, {6, 5, -8}}, {}, 1.5f));
    frames.RunFor(0.5);
    const float mesh = scene->GetHeightByNavmesh(bullet.get(), bullet->Position());
    EXPECT_NEAR(bullet->Position().y, mesh + 1.5f, 1e-3f);
    EXPECT_NEAR(monster->Position().y, 0, 1e-3f);
    EXPECT_GT(bullet->Position().x, 3);
}

}  // namespace
}  // namespace velk::ZoEngine::Implement
