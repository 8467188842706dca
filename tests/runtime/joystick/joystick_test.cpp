/*
 * Tests the arithmetic and state of the on-screen joystick: where the thumb goes, how an axis
 * turns deflection into a value, and how controls and the device's attitude are looked up. An axis
 * is driven in a fixed order: UpdateAxis sets the value, UpdateState compares it with the previous
 * one, and RunDirectAction acts on the outcome. Most tests call these directly with chosen time
 * steps; only those for keys and destroyed controls need frames.
 */
#include "runtime/joystick/device_attitude.h"
#include "runtime/joystick/vorn_axis.h"
#include "runtime/joystick/vorn_controls.h"
#include "runtime/joystick/vorn_markers.h"
#include "runtime/joystick/vorn_thumb.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/runtime_test.h"

namespace velk {
namespace {

using testing::ElementsAre;
using State = VornAxis::AxisState;

using Joystick = test::RuntimeTest;

TEST_F(Joystick, TheThumbFollowsTheFingerWithinItsRadius) {
    const VornThumb thumb{.radius = 50, .thumbRadius = 20};
    // A finger 200 away is held at the radius of 50, and the deflection is that position divided
    // by the radius, giving 1.
    EXPECT_EQ(thumb.Follow({200, 0}), Vector2(50, 0));
    EXPECT_EQ(thumb.Deflection(thumb.Follow({200, 0})), Vector2(1, 0));
    // Positions round down, not towards zero, so -3.2 becomes -4.
    EXPECT_EQ(thumb.Follow({10.7f, -3.2f}), Vector2(10, -4));
    EXPECT_EQ(thumb.Follow({30, 40}, false, true), Vector2(0, 40));
    // The disabled axis is dropped before the length is limited. Limiting (30, 400) first would
    // shrink x to about 3.
    EXPECT_EQ(thumb.Follow({30, 400}, true, false), Vector2(30, 0));

    // Only the direction counts here: the thumb sits at 50 - 20 = 30 from the centre, however near
    // or far the finger is.
    const VornThumb rim{.radius = 50, .thumbRadius = 20, .onlyInEdge = true};
    EXPECT_EQ(rim.Follow({5, 0}), Vector2(30, 0));
    EXPECT_EQ(rim.Follow({0, -300}), Vector2(0, -30));
}

TEST_F(Joystick, AnAxisFollowsItsDeflectionInvertedOrWithInertia) {
    VornAxis plain;
    plain.speed = 3;
    plain.UpdateAxis(0.5f, true, 0.1f);
    EXPECT_FLOAT_EQ(plain.axisValue, 0.5f);
    // The speed value is 0.5 * 3, without the time step.
    EXPECT_FLOAT_EQ(plain.axisSpeedValue, 1.5f);

    VornAxis inverted;
    inverted.invertedAxis = true;
    inverted.UpdateAxis(0.5f, true, 0.1f);
    EXPECT_FLOAT_EQ(inverted.axisValue, -0.5f);

    VornAxis heavy;
    heavy.isEnertia = true;
    // A step of 0.25 s against an inertia of 0.5 covers half of the way from 0 to 1.
    heavy.inertia = 0.5f;
    heavy.UpdateAxis(1, true, 0.25f);
    EXPECT_FLOAT_EQ(heavy.axisValue, 0.5f);

    VornAxis off;
    off.enable = false;
    off.UpdateAxis(1, true, 0.1f);
    EXPECT_FLOAT_EQ(off.axisValue, 0);
}

TEST_F(Joystick, AReleaseZeroesTheAxisUnlessInertiaKeepsItForGravity) {
    VornAxis plain;
    plain.UpdateAxis(0.8f, true, 0.1f);
    plain.Release();
    EXPECT_FLOAT_EQ(plain.axisValue, 0);

    VornAxis coasting;
    coasting.isEnertia = true;
    // Zero inertia must be accepted and let the axis reach 0.8 in a single update.
    coasting.inertia = 0;
    coasting.inertiaThreshold = 0.3f;
    coasting.gravity = 2;
    coasting.UpdateAxis(0.8f, true, 0.1f);
    // 0.8 is above the threshold of 0.3, so the value survives the release and is left for gravity
    // to wear down.
    coasting.Release();
    EXPECT_FLOAT_EQ(coasting.axisValue, 0.8f);
    // An update without a touch must leave the value alone; gravity then takes 2 * 0.1 off it,
    // from 0.8 to 0.6.
    coasting.UpdateAxis(0, false, 0.1f);
    coasting.ApplyGravity(0.1f);
    EXPECT_FLOAT_EQ(coasting.axisValue, 0.6f);
    // Gravity would take off 1 here, more than the 0.6 left, so the value must stop at 0 and not
    // swing to the other side.
    coasting.ApplyGravity(0.5f);
    EXPECT_FLOAT_EQ(coasting.axisValue, 0);

    coasting.UpdateAxis(0.2f, true, 0.1f);
    coasting.Release();
    EXPECT_FLOAT_EQ(coasting.axisValue, 0) << "below the inertia threshold";
}

TEST_F(Joystick, DirectionStatesGoDownAtTheThresholdAndThenPress) {
    struct Step {
        float value;
        State state;
    };
    VornAxis axis;
    axis.axisThreshold = 0.5f;
    std::vector<State> states;
    // Going from 0.9 straight to -0.9 gives PressLeft, not DownLeft, because the old value was
    // already past the threshold. Only after the return to 0 does a new push count as down.
    for (const Step& step : std::initializer_list<Step>{{0.2f, State::None},
                                                        {0.6f, State::DownRight},
                                                        {0.9f, State::PressRight},
                                                        {-0.9f, State::PressLeft},
                                                        {0, State::None},
                                                        {-0.7f, State::DownLeft}}) {
        // The old value must be read before UpdateAxis overwrites it, or UpdateState could not see
        // a crossing.
        const float old = axis.axisValue;
        axis.UpdateAxis(step.value, true, 0.1f);
        states.push_back(axis.UpdateState(old, true));
        EXPECT_EQ(states.back(), step.state) << step.value;
    }

    VornAxis vertical;
    vertical.invertedAxis = true;
    vertical.UpdateAxis(-0.6f, true, 0.1f);
    EXPECT_EQ(vertical.UpdateState(0, false), State::DownDown) << "the value is inverted; the state follows the finger";
}

TEST_F(Joystick, TheDirectActionRunsWhileDeflectedOrOnlyAsTheThresholdIsCrossed) {
    std::vector<float> pressed, down;
    VornAxis whilePressed, onDown;
    whilePressed.directAction = [&](float value) { pressed.push_back(value); };
    onDown.directAction = [&](float value) { down.push_back(value); };
    onDown.actionOn = VornAxis::ActionOn::Down;
    // By default the action runs at any deflection, even at 0.3, which is below the threshold. The
    // Down action runs once, at 0.7, and not again at 0.8.
    for (float value : {0.0f, 0.3f, 0.7f, 0.8f}) {
        for (VornAxis* axis : {&whilePressed, &onDown}) {
            const float old = axis->axisValue;
            axis->UpdateAxis(value, true, 0.1f);
            axis->UpdateState(old, true);
            axis->RunDirectAction();
        }
    }
    EXPECT_THAT(pressed, ElementsAre(0.3f, 0.7f, 0.8f));
    EXPECT_THAT(down, ElementsAre(0.7f));
}

TEST_F(Joystick, KeysOfAnAxisGiveItsDirection) {
    VornAxis axis;
    axis.positivekey = Key::Right;
    axis.negativeKey = Key::Left;
    EXPECT_EQ(axis.KeyDirection(), 0);
    // A pushed key change is seen only after the next frame, hence a step before each check.
    Input::Push(Input::KeyChange{Key::Left, true});
    frames.Step();
    EXPECT_EQ(axis.KeyDirection(), -1);
    Input::Push(Input::KeyChange{Key::Right, true});
    frames.Step();
    EXPECT_EQ(axis.KeyDirection(), 0) << "both held";
    Input::Push(Input::KeyChange{Key::Left, false});
    frames.Step();
    EXPECT_EQ(axis.KeyDirection(), 1);
}

TEST_F(Joystick, ControlsAreFoundByNameUntilTheyGo) {
    const Ref<VornArea> first = SceneObject::Create("A")->AddComponent<VornArea>();
    const Ref<VornTouchPad> pad = SceneObject::Create("B")->AddComponent<VornTouchPad>();
    VornControls::Register("Stick", first);
    VornControls::Register("Pad", pad);
    EXPECT_EQ(VornControls::Find("Stick"), first);
    EXPECT_EQ(VornControls::Find<VornTouchPad>("Pad"), pad);
    // A control registered under the name but of another type is reported as not found.
    EXPECT_FALSE(VornControls::Find<VornArea>("Pad"));
    EXPECT_FALSE(VornControls::Find("Missing"));

    const Ref<VornArea> second = SceneObject::Create("C")->AddComponent<VornArea>();
    // Registering a name again replaces its control, so two entries remain, not three.
    VornControls::Register("Stick", second);
    EXPECT_EQ(VornControls::Find("Stick"), second);
    EXPECT_EQ(VornControls::All().size(), 2u);

    // Destruction takes effect with the next frame. The name must be gone then, even though `pad`
    // still holds a reference.
    Destroy(pad->GetSceneObject());
    frames.Step();
    EXPECT_FALSE(VornControls::Find("Pad"));
    // Removal goes by the control, not the name. The empty list also shows that the replaced
    // `first` left nothing behind.
    VornControls::Unregister(second);
    EXPECT_TRUE(VornControls::All().empty());
}

TEST_F(Joystick, TheDesktopReportsNoAttitudeAndADeviceInItsPlaceDoes) {
    EXPECT_FALSE(DeviceAttitude::Current().HasGyroscope());
    // Enabling a device without a gyroscope must still yield no attitude instead of a made-up one.
    DeviceAttitude::Current().SetEnabled(true);
    EXPECT_FALSE(DeviceAttitude::Current().Attitude().has_value());

    struct Tilted final : DeviceAttitude {
        bool HasGyroscope() const override { return true; }
        void SetEnabled(bool enabled) override { on = enabled; }
        bool Enabled() const override { return on; }
        std::optional<Quaternion> Attitude() const override {
            return on ? std::optional(Quaternion::Euler({10, 0, 0})) : std::nullopt;
        }
        bool on = false;
    } tilted;
    // Makes `tilted` the current device until the scope ends. Being declared after it, the scope
    // is destroyed first and never refers to a dead device.
    const DeviceAttitude::Scope scope(tilted);
    // The earlier SetEnabled went to the desktop's device, so this one is still off.
    EXPECT_FALSE(DeviceAttitude::Current().Attitude().has_value());
    DeviceAttitude::Current().SetEnabled(true);
    EXPECT_EQ(*DeviceAttitude::Current().Attitude(), Quaternion::Euler({10, 0, 0}));
}

}  // namespace
}  // namespace velk
