/*
 * Checks how ZoECameraShake starts, ends, replaces and cancels shakes, and the averaging helpers
 * beside it. A shake overrides the camera's view matrix and leaves the transform alone, so the
 * tests measure it as the difference between the two views while they step frames. The shaker is
 * one shared instance, so a test that changes its flags has to put them back.
 */
#include <numbers>

#include "camera/zoe_camera_shake.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"
#include "runtime/system/screen.h"
#include "tests/support/runtime_test.h"

namespace velk::ZoEngine {
namespace {

constexpr float TWO_PI = 2 * std::numbers::pi_v<float>;

class Shake : public test::RuntimeTest {
protected:
    Shake() {
        Screen::Width = Screen::Height = 100;
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition(Vector3(1, 2, 3));
        frames.Step();
    }

    // The time scale is global and one test halves it; later tests would run slowed without this.
    ~Shake() override { Time::Scale = 1; }

    /// How far the shaken view is from the transform's, in the entries of the matrices.
    float Offset() const {
        const Matrix4 shaken = camera->WorldToView(), own = camera->TransformView();
        float most = 0;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                most = std::max(most, std::abs(shaken(i, j) - own(i, j)));
        return most;
    }

    // At a speed of one full turn per second a cycle lasts one second, so `shakes` is also the
    // length in seconds when nothing decays.
    void Start(int shakes, float decay, Action<> done = {}) {
        ZoECameraShake::Instance().DoShake(camera, shakes, Vector3(1, 1, 1), Vector3(5, 5, 5), 0.5f, TWO_PI, decay,
                                           false, std::move(done));
    }

    Ref<Camera> camera;
    ZoECameraShake& shake = ZoECameraShake::Instance();
};

TEST_F(Shake, MovesTheViewNotTheTransformAndEndsAfterItsCycles) {
    int done = 0;
    Start(3, 0, [&] { ++done; });
    EXPECT_TRUE(shake.IsShaking());
    EXPECT_EQ(shake.ShakeCount(), 1);
    float most = 0;
    for (int i = 0; i < 40; ++i) {
        frames.Step();
        most = std::max(most, Offset());
        EXPECT_EQ(camera->GetTransform()->Position(), Vector3(1, 2, 3));
    }
    EXPECT_GT(most, 0.1f);
    EXPECT_EQ(done, 0) << "three cycles of one second";
    frames.RunFor(2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(shake.IsShaking());
    EXPECT_FALSE(camera->HasViewOverride());
    EXPECT_TRUE(shake.States().empty());
}

// Each of the three refusals still calls back, and does so before DoShake returns, so a caller
// waiting for the end is not left hanging. No frame is run here for that reason.
TEST_F(Shake, EndsAtOnceWithoutCyclesCameraOrWhileRefused) {
    int done = 0;
    Start(0, 0, [&] { ++done; });
    EXPECT_EQ(done, 1) << "inside the call";
    EXPECT_FALSE(camera->HasViewOverride());

    shake.DoShake({}, 3, Vector3::One(), Vector3::One(), 1, 1, 0, false, [&] { ++done; });
    EXPECT_EQ(done, 2);
    shake.m_Cancelling = true;
    EXPECT_TRUE(shake.NotReady());
    Start(3, 0, [&] { ++done; });
    EXPECT_EQ(done, 3);
    EXPECT_FALSE(shake.IsShaking());
    shake.m_Cancelling = false;
}

TEST_F(Shake, FullDecayEndsAfterTheFirstCycle) {
    int done = 0;
    // Ten cycles are asked for, but a decay of 1 uses up the whole strength in the first, so the
    // end comes after about one second. The two extra frames allow for rounding at the boundary.
    Start(10, 1, [&] { ++done; });
    frames.RunFor(1.0);
    frames.StepFrames(2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(camera->HasViewOverride());
}

// Being replaced and being cancelled both end a shake silently, unlike running out. The wait of
// four seconds outlasts the three that the cancelled shake would have taken.
TEST_F(Shake, ANewShakeReplacesTheRunningOneWithoutItsCallback) {
    int first = 0, second = 0;
    Start(3, 0, [&] { ++first; });
    frames.Step();
    Start(1, 0, [&] { ++second; });
    EXPECT_EQ(shake.ShakeCount(), 1);
    EXPECT_EQ(shake.States().size(), 1u);
    frames.RunFor(1.5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    Start(3, 0, [&] { ++first; });
    shake.DoCancelShake();
    frames.RunFor(4);
    EXPECT_EQ(first, 0) << "a cancel calls nobody back";
    EXPECT_FALSE(camera->HasViewOverride());
}

TEST_F(Shake, ACallbackMayStartOrCancelShakes) {
    int chained = 0;
    // With zero cycles the outer callback runs inside the outer call, so the shake it starts must
    // survive the rest of that call.
    Start(0, 0, [&] { Start(1, 0, [&] { ++chained; }); });
    EXPECT_TRUE(shake.IsShaking());
    frames.RunFor(1.5);
    EXPECT_EQ(chained, 1);

    Start(1, 0, [&] { shake.DoCancelShake(); });
    frames.RunFor(1.5);
    EXPECT_FALSE(shake.IsShaking());
    EXPECT_FALSE(camera->HasViewOverride());
}

TEST_F(Shake, ADestroyedCameraEndsTheShake) {
    int done = 0;
    Start(5, 0, [&] { ++done; });
    frames.Step();
    // Losing the camera counts as an end and not as a cancel, so the callback runs.
    Destroy(camera->GetSceneObject());
    frames.StepFrames(2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(shake.IsShaking());
}

TEST_F(Shake, TheTimeScaleAtTheStartScalesTheWholeShake) {
    const auto peak = [&](bool byTimeScale) {
        // A shift along x without rotation keeps the matrix difference proportional to the shake's
        // strength, which lets the two peaks be compared. The cancel leaves the next measurement
        // an unshaken camera.
        shake.DoShake(camera, 1, Vector3(1, 0, 0), Vector3::Zero(), 1, TWO_PI, 0, byTimeScale);
        float most = 0;
        for (int i = 0; i < 8; ++i) {
            frames.Step();
            most = std::max(most, Offset());
        }
        shake.DoCancelShake();
        return most;
    };
    const float full = peak(false);
    Time::Scale = 0.5f;
    const float scaled = peak(true);
    EXPECT_NEAR(scaled, full / 2, full * 0.2f);
}

TEST_F(Shake, AveragesAlignSigns) {
    ZoECameraShake::ShakeState a, b;
    a.Init(Vector3(1, 0, 0), Quaternion::Euler({0, 10, 0}));
    b.Init(Vector3(3, 0, 0), Quaternion{0, 0, 0, -1});
    // The result is the negated mean: x values 1 and 3 average to 2, giving -2. An empty list
    // gives zero and no division by its size.
    EXPECT_EQ(ZoECameraShake::GetGeometricAvg({&a, &b}), Vector3(-2, 0, 0));
    EXPECT_EQ(ZoECameraShake::GetGeometricAvg({}), Vector3());
    // -1 and the identity are one rotation; the sum keeps one sign.
    const Quaternion sum = ZoECameraShake::GetAvgRotation({&b});
    EXPECT_FLOAT_EQ(std::abs(sum.w), 1);
    Quaternion both = ZoECameraShake::GetAvgRotation({&a, &b});
    // Ten degrees and no turn average to five, although b stores its identity with the opposite
    // sign.
    EXPECT_LT(Quaternion::Angle(both, Quaternion::Euler({0, 5, 0})), 0.01f);
    Quaternion q{0, 0, 0, 2};
    ZoECameraShake::NormalizeQuaternion(q);
    EXPECT_FLOAT_EQ(q.w, 1);
}

}  // namespace
}  // namespace velk::ZoEngine
