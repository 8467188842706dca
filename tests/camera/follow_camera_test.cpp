/*
 * Checks the numbers behind the follow camera: yaw, pitch, distance, timed transitions, collision,
 * stare target and the revert from another pose. The fixture puts a camera on an orbit around a
 * bare target; tests change the controller or the target, let frames pass through the frame driver
 * and compare the camera with the position that Orbit computes from the controller's own fields.
 * Setters with a duration start a transition that needs frames to finish, while pinches and zero
 * durations act at once and drags wait for the next frame. Nothing is drawn, so angles and
 * distances can be compared closely.
 */
#include "base/value.h"
#include "camera/camera_custom_follow_ctrl.h"
#include "camera/camera_path_revert_ctrl.h"
#include "camera/zoe_custom_camera_curve_group.h"
#include "runtime/assets/built_in.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"
#include "runtime/system/screen.h"
#include "tests/support/runtime_test.h"
#include "tests/support/vector_matchers.h"

namespace velk::ZoEngine::Implement {
namespace {

using test::IsNear;

class FollowCamera : public test::RuntimeTest {
protected:
    FollowCamera() {
        Screen::Width = Screen::Height = 100;
        const Ref<SceneObject> object = SceneObject::Create("Main Camera");
        camera = object->AddComponent<Camera>();
        follow = object->AddComponent<CameraCustomFollowCtrl>();
        target = SceneObject::Create("Hero")->GetTransform();
        // The tests count on these starting values: yaw 0, pitch 30, distance 6. The step at the
        // end lets the controller place the camera, so each test begins with it on the orbit.
        follow->mhoriAngle = 0;
        follow->mVertAngle = 30;
        follow->Distance = 6;
        follow->SetTarget(target, false);
        frames.Step();
    }

    /// Where the orbit puts the camera.
    Vector3 Orbit() const {
        // The camera hangs back by Distance along -z, turned by pitch and yaw. The starting values
        // give an offset of about (0, 3, -5.2), from 6 * sin 30 and 6 * cos 30. This holds for a
        // free orbit; a wall, the minimum height or a stare target puts the camera elsewhere.
        return follow->TargetPos() +
               Quaternion::Euler({follow->mVertAngle, follow->mhoriAngle, 0}) * Vector3(0, 0, -follow->Distance);
    }

    Vector3 CameraAt() const { return camera->GetTransform()->Position(); }

    // A collider with nothing to see, as these tests ask about positions alone.
    Ref<BoxCollider> Wall(Vector3 centre, Vector3 size) {
        const Ref<BoxCollider> wall = SceneObject::Create("Wall")->AddComponent<BoxCollider>();
        wall->GetTransform()->SetPosition(centre);
        wall->SetSize(size);
        return wall;
    }

    Ref<Camera> camera;
    Ref<CameraCustomFollowCtrl> follow;
    Ref<Transform> target;
};

TEST_F(FollowCamera, OrbitsAndFollowsTheTarget) {
    EXPECT_EQ(follow->GetCameraType(), ECameraControlType::CustomFollow);
    EXPECT_THAT(CameraAt(), IsNear(Orbit(), 1e-3f));
    EXPECT_THAT(camera->GetTransform()->Forward(), IsNear((target->Position() - CameraAt()).Normalized(), 1e-3f));
    target->SetPosition(Vector3(3, 0, 4));
    frames.Step();
    EXPECT_THAT(CameraAt(), IsNear(Orbit(), 1e-3f));

    // A settled camera ignores jitter below the threshold.
    const Vector3 settled = CameraAt();
    // A move of 0.05 must leave the camera exactly where it is, hence the comparison without
    // tolerance.
    target->SetPosition(Vector3(3.05f, 0, 4));
    frames.Step();
    EXPECT_EQ(CameraAt(), settled);
}

TEST_F(FollowCamera, TimedYawTakesTheShortWay) {
    // From -170 to 170 is 340 degrees one way and 20 the other. The goal is therefore stored as
    // 170 - 360 = -190, which makes the angle fall through -180 instead of sweeping past 0.
    follow->mhoriAngle = -170;
    follow->SetHoriAngle(170, 1, ETransitionType::ELerp);
    EXPECT_FLOAT_EQ(follow->transitionHoriAngle.dstValue, -190);
    frames.RunFor(0.5);
    EXPECT_NEAR(follow->mhoriAngle, -180, 1) << "half way through 180";
    // With the half second before, this passes the full second of the turn. On arrival the yaw is
    // brought back from -190 to the 170 that was asked for.
    frames.RunFor(0.6);
    EXPECT_NEAR(follow->mhoriAngle, 170, 1e-3);
    EXPECT_FALSE(follow->_applyHoriRotationSetting);

    // No time means no transition: 725 is folded by two full turns to 5 and applied within the
    // call.
    follow->SetHoriAngle(725, 0, ETransitionType::ELerp);
    EXPECT_FLOAT_EQ(follow->mhoriAngle, 5);
}

TEST_F(FollowCamera, ARepeatedChangeOnlyStretchesAndAnotherTypeRestarts) {
    follow->SetDistance(9, 1, ETransitionType::ELerp);
    const float began = follow->transitionDistance.beginTime;
    frames.RunFor(0.25);
    // Same goal and same type, so the running change keeps its start and just gets a new length.
    // Callers may thus repeat a request without the motion starting over each time.
    follow->SetDistance(9, 2, ETransitionType::ELerp);
    EXPECT_FLOAT_EQ(follow->transitionDistance.beginTime, began);
    EXPECT_FLOAT_EQ(follow->transitionDistance.timeLong, 2);
    // Another type begins anew, from the distance reached so far and not from the first start, so
    // the camera doesn't jump back.
    follow->SetDistance(9, 2, ETransitionType::ESmooth);
    EXPECT_GT(follow->transitionDistance.beginTime, began);
    EXPECT_FLOAT_EQ(follow->transitionDistance.srcValue, follow->Distance);
}

TEST_F(FollowCamera, AFollowModeChangeEndsAndPinchStillZooms) {
    follow->setFollowType(CameraFollowType::Lock);
    frames.RunFor(0.5);
    // The lock mode brings its own distance of 7 and pitch of 25, the free mode 8 and 20. Half a
    // second is enough for either change to end.
    EXPECT_FLOAT_EQ(follow->Distance, 7);
    EXPECT_FLOAT_EQ(follow->mVertAngle, 25);
    EXPECT_FALSE(follow->_applyDistance) << "a timed distance change ends";
    // Starts at a value that no result here has, so the 0 below proves that the call writes it
    // even when it refuses the pinch.
    float real = -1;
    EXPECT_EQ(follow->TouchDistance(1, real), EDistanceRangeFlag::InRange);
    EXPECT_EQ(real, 0) << "no pinch in the lock mode";

    follow->setFollowType(CameraFollowType::Free);
    frames.RunFor(0.5);
    EXPECT_FLOAT_EQ(follow->Distance, 8);
    EXPECT_FLOAT_EQ(follow->mVertAngle, 20);
    const float before = follow->Distance;
    EXPECT_EQ(follow->TouchDistance(-1, real), EDistanceRangeFlag::InRange);
    EXPECT_LT(follow->Distance, before);
    // The pinch changes Distance at once, but the camera object moves only when frames pass.
    frames.StepFrames(2);
    EXPECT_NEAR(Vector3::Distance(CameraAt(), follow->TargetPos()), follow->Distance, 1e-3);

    const auto began = follow->transitionDistance.beginTime;
    follow->setFollowType(CameraFollowType::Free);
    EXPECT_EQ(follow->transitionDistance.beginTime, began) << "the same mode does nothing";
}

TEST_F(FollowCamera, PinchPinsToTheLimitsAndReportsTheWantedDistance) {
    // The distance is held to 1 to 10, while the second argument receives what the pinch asked for
    // before clamping. The caller can tell from it how far beyond the limit the fingers went.
    float real = 0;
    EXPECT_EQ(follow->TouchDistance(1000, real), EDistanceRangeFlag::GreateMax);
    EXPECT_FLOAT_EQ(follow->Distance, 10);
    EXPECT_GT(real, 10);
    EXPECT_EQ(follow->TouchDistance(-1000, real), EDistanceRangeFlag::LessMin);
    EXPECT_FLOAT_EQ(follow->Distance, 1);
    EXPECT_LT(real, 1);
}

TEST_F(FollowCamera, DragsQueueOnePerFrameAndAreClamped) {
    // Both drags come before any frame. The first step takes the yaw drag, cut from 25 to 10, and
    // leaves the pitch drag queued; the second step takes that one, and 30 + 100 ends at the limit
    // of 60.
    follow->TouchDirect(25, 0);
    follow->TouchDirect(0, 100);
    frames.Step();
    EXPECT_FLOAT_EQ(follow->mhoriAngle, 10) << "at most MaxHoriAngle a step";
    EXPECT_FLOAT_EQ(follow->mVertAngle, 30);
    frames.Step();
    EXPECT_FLOAT_EQ(follow->mVertAngle, 60) << "clamped to the pitch range";
    EXPECT_THAT(CameraAt(), IsNear(Orbit(), 1e-3f));

    follow->SetVertAngle(10, 1, ETransitionType::ELerp);
    follow->TouchDirect(5, 5);
    EXPECT_TRUE(follow->_angleQue.empty()) << "a drag during a timed turn is dropped";
    // Lets the timed turn finish first, because drags are dropped while it runs.
    frames.RunFor(1.1);

    follow->setFollowType(CameraFollowType::Lock);
    frames.RunFor(0.5);
    follow->TouchDirect(5, 5);
    frames.Step();
    // The lock mode's own pitch of 25 stays, while the yaw still turns by 5 from the 10 of the
    // first drag.
    EXPECT_FLOAT_EQ(follow->mVertAngle, 25) << "no pitch drag in the lock mode";
    EXPECT_FLOAT_EQ(follow->mhoriAngle, 15);
}

TEST_F(FollowCamera, CustomParamsAreOptionalAndClamped) {
    // The values are taken by position: the lower and upper pitch limit, then the yaw speed, where
    // 3 is cut to 2. A shorter list leaves the remaining settings as they were.
    follow->SetCustomCameraParams({Value(5.0f), Value(50.0f), Value(3.0f)});
    EXPECT_EQ(follow->VertAngleRange, Vector2(5, 50));
    EXPECT_FLOAT_EQ(follow->HoriRotateSpeed, 2);
    EXPECT_FLOAT_EQ(follow->VertRotateSpeed, 1);
    // Nine values reach the last setting checked here.
    std::vector<Value> all(9, Value(1.0f));
    all[8] = Value(0.5f);
    follow->SetCustomCameraParams(all);
    EXPECT_FLOAT_EQ(follow->ThresholdDisOffset, 0.25f);
    EXPECT_THROW(follow->SetCustomCameraParams({Value(std::string("x"))}), InvalidCastException);
}

TEST_F(FollowCamera, AWallBetweenPullsTheCameraIn) {
    // The orbit is behind and above the target along -z; a wall at z = -2 stands in the way.
    Wall(Vector3(0, 2, -2), Vector3(10, 10, 0.2f));
    target->SetPosition(Vector3(0, 0, 0.5f));
    frames.StepFrames(2);
    EXPECT_TRUE(follow->mCollid);
    const float reach = Vector3::Distance(CameraAt(), follow->TargetPos());
    EXPECT_LT(reach, 3.5f);
    EXPECT_GT(CameraAt().z, -1.9f - 1e-3f) << "in front of the wall";
}

TEST_F(FollowCamera, ALowOrbitIsLiftedBeforeTheCollisionPass) {
    // At this pitch the orbit would reach about 3 units below the target and so under the ground;
    // the height must end at MinWorldHeight instead.
    follow->mVertAngle = -30;
    target->SetPosition(Vector3(0, 0.1f, 0));
    frames.Step();
    EXPECT_NEAR(CameraAt().y, follow->MinWorldHeight, 1e-4);
}

TEST_F(FollowCamera, RevertingEndsAtTheOrbitAndGivesControlBack) {
    const Ref<Transform> cameraTransform = camera->GetTransform();
    // A pose far off the orbit, as a scripted camera path would leave it.
    cameraTransform->SetPosition(Vector3(20, 3, 20));
    cameraTransform->SetRotation(Quaternion::Euler({0, 170, 0}));
    // The camera looks along yaw 170 and the orbit wants -170, which is the same as 190, so the
    // turn has to be +20 and not -340.
    follow->mhoriAngle = -170;
    const auto revert = camera->GetSceneObject()->AddComponent<CameraPathRevertCtrl>();
    // The angles carry a roll of 350, which is taken as -10 so that the roll also goes the short
    // way.
    revert->SetRevertParams({Value(Ref<ZoECameraCtrl>(follow)), Value(camera), Value(target), Value(30.0f),
                             Value(60.0f), Value(Vector3(0, 0, 350)), Value(1.0f)});
    // The controller is switched off while the revert runs; otherwise both would place the camera
    // in the same frame.
    EXPECT_FALSE(follow->Enabled());
    EXPECT_FLOAT_EQ(revert->_revertEndZAngle, -10);
    EXPECT_FLOAT_EQ(revert->_revertEndHoriAngle - revert->_revertStartHoriAngle, 20) << "the short way";
    frames.RunFor(0.5);
    EXPECT_GT(camera->fieldOfView, 30);
    EXPECT_LT(camera->fieldOfView, 60);
    frames.RunFor(0.6);
    // The revert hands control back and removes itself, so references to it turn false and can't
    // be used any more.
    EXPECT_TRUE(follow->Enabled());
    EXPECT_FALSE(revert);
    EXPECT_THAT(CameraAt(), IsNear(Orbit(), 1e-2f));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
}

TEST_F(FollowCamera, ARevertOfNoTimeEndsOnTheNextFrameAndABadArrayChangesNothing) {
    const auto revert = camera->GetSceneObject()->AddComponent<CameraPathRevertCtrl>();
    // Too few values: the call is ignored without an exception and the controller stays on.
    revert->SetRevertParams({Value(1.0f)});
    EXPECT_TRUE(follow->Enabled());
    // The right count, but the first value is a number where the controller belongs. The
    // conversion fails before the controller has been switched off, so a bad call can't leave the
    // camera without an owner.
    EXPECT_THROW(revert->SetRevertParams({Value(1.0f), Value(camera), Value(target), Value(30.0f), Value(60.0f),
                                          Value(Vector3()), Value(0.0f)}),
                 InvalidCastException);
    EXPECT_TRUE(follow->Enabled());

    // A duration of zero or less must still finish on the next frame with the end values in place.
    // Each round adds a fresh component because the last one has removed itself.
    for (const float duration : {0.0f, -2.0f}) {
        const auto again = camera->GetSceneObject()->AddComponent<CameraPathRevertCtrl>();
        again->SetRevertParams({Value(Ref<ZoECameraCtrl>(follow)), Value(camera), Value(target), Value(30.0f),
                                Value(50.0f), Value(Vector3()), Value(duration)});
        frames.Step();
        EXPECT_TRUE(follow->Enabled()) << duration;
        EXPECT_FALSE(again) << duration;
        EXPECT_FLOAT_EQ(camera->fieldOfView, 50) << duration;
    }
}

TEST_F(FollowCamera, StareTakesEffectBeyondItsThresholdAndLapsesWithin) {
    const Ref<Transform> enemy = SceneObject::Create("Enemy")->GetTransform();
    enemy->SetPosition(Vector3(0, 0, 1));
    // The stare has two thresholds, kept as squared distances: 1.5 units (2.25) while it may hold
    // and 5 units (25) once it has lapsed. The gap keeps it from flickering on and off when the
    // enemy hovers around one distance.
    follow->SetStareTarget(enemy, 0);
    EXPECT_TRUE(follow->HaveStareTarget());
    EXPECT_FALSE(follow->stareIsEffect) << "1 unit apart";
    enemy->SetPosition(Vector3(0, 0, 4));
    frames.Step();
    EXPECT_TRUE(follow->stareIsEffect) << "entering, the lower threshold holds";
    EXPECT_FLOAT_EQ(follow->stareCurCheckDis, 2.25f);
    // 1.4 squared is 1.96, below 2.25, so the stare lapses and the threshold rises to 25. The 4
    // units that sufficed before are then too few, 16 against 25, while 6 units, 36, bring it
    // back.
    enemy->SetPosition(Vector3(0, 0, 1.4f));
    frames.Step();
    EXPECT_FALSE(follow->stareIsEffect);
    EXPECT_FLOAT_EQ(follow->stareCurCheckDis, 25);
    enemy->SetPosition(Vector3(0, 0, 4));
    frames.Step();
    EXPECT_FALSE(follow->stareIsEffect) << "once lapsed, only beyond 5 units";
    enemy->SetPosition(Vector3(0, 0, 6));
    frames.Step();
    EXPECT_TRUE(follow->stareIsEffect);
    // An empty target ends the stare, and one frame is enough to return to the plain orbit.
    follow->SetStareTarget({}, 0);
    EXPECT_FALSE(follow->HaveStareTarget());
    frames.Step();
    EXPECT_THAT(CameraAt(), IsNear(Orbit(), 1e-2f));
}

TEST_F(FollowCamera, CurvesAndRounding) {
    AnimationCurveParam param;
    EXPECT_EQ(param.CurveValue(5), 0) << "an empty range";
    param.curve = Curve::Linear(0, 0, 1, 1);
    param.fromY = 10;
    param.toY = 20;
    param.startX = 2;
    param.endX = 4;
    // x runs from 2 to 4, so 3 is half way; the curve gives 0.5 there, and 10 + 0.5 * (20 - 10) =
    // 15. An x beyond the range is held at its end, so 100 gives 20. The last result stays in
    // curValue.
    EXPECT_FLOAT_EQ(param.CurveValue(3), 15);
    EXPECT_FLOAT_EQ(param.curValue, 15);
    EXPECT_FLOAT_EQ(param.CurveValue(100), 20);
    EXPECT_FLOAT_EQ(CameraCustomFollowCtrl::RoundData(1.005f), 1.0f) << "1.005 is just below in binary";
    // 2.125 is exact in binary, so this is a true tie, and ties go away from zero on both sides.
    EXPECT_FLOAT_EQ(CameraCustomFollowCtrl::RoundData(-2.125f), -2.13f);
    EXPECT_FLOAT_EQ(CameraCustomFollowCtrl::RoundData(2.125f), 2.13f);
    // The list is read by position, so an empty one fails at once.
    EXPECT_THROW(follow->SetCameraCurves({}, nullptr), IndexOutOfRangeException);
}

TEST_F(FollowCamera, CurveGroupsAreContentAndTheirCurvesAreShared) {
    // A new group comes with its nested lists already filled, so code that reads them by index
    // works without any asset.
    const ZoECustomCameraCurveGroup fresh;
    ASSERT_EQ(fresh.stareDistanceCurveList.size(), 2u);
    ASSERT_EQ(fresh.stareDistanceCurveList[1].lookAtHabTiuss.size(), 3u);
    EXPECT_EQ(fresh.stareDistanceCurveList[1].lookAtHabTiuss[2].stareCurves.size(), 3u);

    package.Write("builtin/resources/Camera/Stare.asset", R"({"$type": "ZoECustomCameraCurveGroup",
        "stareSmoothSpeedCurve": {"fromY": 0, "toY": 4, "startX": 0, "endX": 2,
            "curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}}})");
    const Ref<ZoECustomCameraCurveGroup> group = BuiltIn::Load<ZoECustomCameraCurveGroup>("Camera/Stare");
    ASSERT_TRUE(group);
    EXPECT_THAT(log.errors, testing::IsEmpty());
    // The last of the eight positions is the smooth speed curve; the others get a filler, as every
    // position has to be there.
    std::vector<std::shared_ptr<AnimationCurveParam>> curves(8, group->stareLookFaceTargerPerCurve);
    curves[7] = group->stareSmoothSpeedCurve;
    follow->SetCameraCurves(curves, nullptr);
    EXPECT_EQ(follow->stareSmoothSpeedCurve, group->stareSmoothSpeedCurve) << "shared, not copied";
    EXPECT_FLOAT_EQ(follow->stareSmoothSpeedCurve->CurveValue(2), 4);
    // The call through the controller also changed curValue in the group, because both hold the
    // same curve object. Two users of one group therefore see each other's last value.
    EXPECT_FLOAT_EQ(group->stareSmoothSpeedCurve->curValue, 4);
}

}  // namespace
}  // namespace velk::ZoEngine::Implement
