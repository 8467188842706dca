/*
 * Runs tweens in frames of chosen length and checks the exact value after each. Moving starts a
 * position tween on the fixture's object, and XAfter advances one frame and reads x, so an
 * expected x is the percentage of the way covered. The later tests use the same frames for finish
 * callbacks, bindings by name, tweens of colour, size, sound and text, and the press and
 * decoration motions.
 */
#include "app/time/timer_mod.h"
#include "app/util/anim_util.h"
#include "base/reflection/describe.h"
#include "base/text/format.h"
#include "runtime/audio/audio_source.h"
#include "runtime/graphics/components/light.h"
#include "runtime/scene/instantiate.h"
#include "runtime/ui/canvas/masks.h"
#include "runtime/ui/controls/slider.h"
#include "runtime/ui/graphics/image.h"
#include "runtime/ui/text/text.h"
#include "tests/support/runtime_test.h"
#include "tests/support/vector_matchers.h"
#include "ui/tween/color_tweens.h"
#include "ui/tween/motion/ui_acceletate_rotate.h"
#include "ui/tween/motion/ui_animation.h"
#include "ui/tween/motion/ui_auto_rotate_and_float.h"
#include "ui/tween/motion/ui_button_scale.h"
#include "ui/tween/motion/ui_click.h"
#include "ui/tween/number_tweens.h"
#include "ui/tween/property_reference.h"
#include "ui/tween/size_tweens.h"
#include "ui/tween/transform_tweens.h"

namespace velk::ZoGUI {

/// Outside the unnamed namespace, so that its methods have names that can be found.
struct Listener : Component {
    void Ping() { calls += "ping "; }
    void Take(int number) { calls += Format("take{0} ", number); }
    int Count() { return count; }

    std::string calls;
    int count = 7;
    std::string label;
};

// The strings are the names by which callbacks and property references find these members. The
// string calls has no entry and can't be reached that way.
VELK_REGISTER_TYPE(Listener, "Test.Listener")
    .Base<Component>()
    .Field("count", &Listener::count)
    .Field("label", &Listener::label)
    .Method("Ping", &Listener::Ping)
    .Method("Take", &Listener::Take)
    .Method("Count", &Listener::Count);

namespace {

using Scripts::Interaction::ButtonAnimation;
using Scripts::Interaction::UIClick;
using test::IsNear;
using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::SizeIs;
using testing::StartsWith;

struct Tweens : test::RuntimeTest {
    Tweens() { frames.Step(0); }

    /// From x = 0 to 100 in a second. Its first, empty frame is behind it.
    Ref<TweenPosition> Moving(UITweener::Style style = UITweener::Style::Once) {
        const auto tween = TweenPosition::Begin(object, 1, {100, 0, 0});
        tween->style = style;
        frames.Step(0);
        return tween;
    }

    float XAfter(double seconds) {
        frames.Step(seconds);
        return object->GetTransform()->LocalPosition().x;
    }

    Vector3 Scale() const { return object->GetTransform()->LocalScale(); }

    Ref<SceneObject> object = SceneObject::Create();
    PointerEventData pointer;
};

TEST(Easings, GiveThePublishedValues) {
    // Each row names the first of three neighbouring enum values, and the test relies on their
    // order: in, out, in-out. For the quadratic at 0.25 that is 0.25 * 0.25 = 0.0625, 1 - 0.75 *
    // 0.75 = 0.4375 and 2 * 0.0625 = 0.125.
    const struct {
        EaseType first;
        float in, out, inOut;
    } AT_A_QUARTER[] = {{EaseType::easeInQuad, 0.0625f, 0.4375f, 0.125f},
                        {EaseType::easeInCubic, 0.01563f, 0.57813f, 0.0625f},
                        {EaseType::easeInQuart, 0.00391f, 0.68359f, 0.03125f},
                        {EaseType::easeInQuint, 0.00098f, 0.7627f, 0.01563f},
                        {EaseType::easeInSine, 0.07612f, 0.38268f, 0.14645f},
                        {EaseType::easeInExpo, 0.00552f, 0.82322f, 0.01563f},
                        {EaseType::easeInCirc, 0.03175f, 0.66144f, 0.06699f},
                        {EaseType::easeInBounce, 0.02734f, 0.47266f, 0.11719f},
                        {EaseType::easeInBack, -0.06414f, 0.81741f, -0.09968f},
                        {EaseType::easeInElastic, -0.00552f, 0.91161f, -0.00781f}};
    for (const auto& [first, in, out, inOut] : AT_A_QUARTER) {
        const auto ease = [base = static_cast<int>(first)](int form, float t) {
            return Ease(static_cast<EaseType>(base + form), t);
        };
        SCOPED_TRACE(ToText(first));
        EXPECT_NEAR(ease(0, 0.25f), in, 1e-4);
        EXPECT_NEAR(ease(1, 0.25f), out, 1e-4);
        EXPECT_NEAR(ease(2, 0.25f), inOut, 1e-4);
        // The second half of an in-out curve mirrors the first, so it needs no column of its own.
        EXPECT_NEAR(ease(2, 0.75f), 1 - inOut, 1e-4);
    }
    EXPECT_NEAR(Ease(EaseType::spring, 0.5f), 1.05102f, 1e-4);
    for (const EaseType type : {EaseType::linear, EaseType::punch, static_cast<EaseType>(-1)})
        EXPECT_EQ(Ease(type, 0.3f), 0.3f);
}

TEST_F(Tweens, WaitTheirDelayAgainAfterAPauseAndFinishExactly) {
    const auto tween = Moving();
    EXPECT_EQ(XAfter(0.25), 25);
    // Stop lets the running tween go on: the next quarter second still takes it to 50.
    tween->Stop();
    EXPECT_EQ(XAfter(0.25), 50);

    tween->SetEnabled(false);
    tween->delay = 0.25f;
    tween->SetEnabled(true);
    // The first frame after enabling just starts the delay, however long that frame is.
    EXPECT_EQ(XAfter(5), 50);
    EXPECT_EQ(XAfter(0.125), 50);
    // The wait would end with the next frame, at 0.25 seconds. This call prolongs it, and the
    // frame after that moves by its full 0.125 seconds, from 50 to 62.5.
    tween->SetDelayTimeAdd();
    EXPECT_EQ(XAfter(0.125), 50);
    EXPECT_EQ(XAfter(0.125), 62.5);
    EXPECT_EQ(XAfter(9), 100);
    EXPECT_FALSE(tween->Enabled());

    tween->delay = 0;
    // Toggle turns the tween back towards 0; with the new duration, half a second is a quarter of
    // the way.
    tween->Toggle();
    tween->duration = 2;
    EXPECT_EQ(XAfter(0.5), 75);
}

TEST_F(Tweens, ADelayIsOverOnlyOnTheClockThatTheTweenReads) {
    const auto tween = TweenPosition::Begin(object, 1, {100, 0, 0});
    tween->delay = 0.5f;
    Time::Scale = 0;
    frames.Step(0);
    // The frame that passes the delay counts in full, 0.75 and not just the 0.25 beyond the delay.
    EXPECT_EQ(XAfter(0.75), 75) << "over on the real clock, while the game's stands";

    // The game's clock is still short of the delay's end.
    tween->ignoreTimeScale = false;
    Time::Scale = 1;
    EXPECT_EQ(XAfter(0.25), 75);
    EXPECT_EQ(XAfter(1), 100);
}

TEST_F(Tweens, APositionTweenMovesARectangleByItsAnchors) {
    const auto leaf = UiRect::Create("Leaf", UiRect::Create("Panel", {}));
    // With both anchors in the panel's lower left corner, an anchored x of 50 is the middle of the
    // 100-unit panel, which is local x 0.
    leaf->SetAnchors({0, 0}, {0, 0});
    TweenPosition::Begin(leaf->GetSceneObject(), 1, {100, 0, 0});
    frames.Step(0);
    frames.Step(0.5);
    EXPECT_EQ(leaf->AnchoredPosition3D(), Vector3(50, 0, 0));
    EXPECT_EQ(leaf->LocalPosition(), Vector3(0, -50, 0)) << "from the panel's corner";
}

TEST_F(Tweens, PingPongTurnsAtBothEndsAndALoopWrapsOnlyForward) {
    const auto tween = Moving(UITweener::Style::PingPong);
    // It goes up to 100 and 25 back. The next second covers the remaining 75 down to 0 and 25 up
    // again.
    EXPECT_EQ(XAfter(1.25), 75);
    EXPECT_EQ(XAfter(1), 25);
    tween->style = UITweener::Style::Loop;
    // The tween is at 0.25 and heading up; 2.25 more make 2.5, and the loop drops the whole
    // rounds.
    EXPECT_EQ(XAfter(2.25), 50);
    tween->Toggle();
    // Backwards there is no wrap: 0.5 - 1.25 stops at 0, but the tween stays enabled.
    EXPECT_EQ(XAfter(1.25), 0);
    EXPECT_TRUE(tween->Enabled());
}

TEST_F(Tweens, WithoutADurationTheyReachTheirEndEvenInAnEmptyFrame) {
    const auto tween = Moving();
    int finishes = 0;
    tween->AddOnFinished([&] { ++finishes; });
    tween->duration = 0;
    EXPECT_EQ(XAfter(0), 100);
    tween->PlayReverse();
    EXPECT_EQ(XAfter(0), 0);
    EXPECT_EQ(finishes, 2);

    // Begin without a duration jumps to the end at once and leaves the tween disabled. The target
    // is added to the current place here, so two rounds of 5 give 10, and the finish callbacks
    // aren't called.
    for (const float duration : {0.0f, -1.0f})
        EXPECT_FALSE(TweenPosition::Begin(object, duration, {5, 0, 0}, true)->Enabled());
    EXPECT_EQ(XAfter(1), 10);
    EXPECT_EQ(finishes, 2);
}

TEST_F(Tweens, BeginTakesOverOnlyTweensOfGroupZero) {
    const auto reserved = Moving();
    reserved->tweenGroup = 3;
    const auto added = Moving();
    EXPECT_NE(added, reserved);
    // The second tween has kept group 0, so this Begin reuses it instead of adding a third.
    EXPECT_EQ(Moving(), added);
}

TEST_F(Tweens, CallbacksMayChangeTheListThrowOrFinishAnotherTween) {
    std::string calls;
    const auto inner = SceneObject::Create()->AddComponent<TweenScale>();
    inner->duration = 0;
    inner->SetEnabled(false);
    inner->AddOnFinished([&] { calls += "inner "; });

    const auto tween = Moving();
    const EventDelegate::Callback removed = [&] { calls += "removed "; };
    // The type is written out because the lambda captures its own variable, which auto would not
    // allow. While the list is being run it adds itself again, removes a callback still waiting
    // for its turn and finishes another tween.
    EventDelegate::Callback again = [&] {
        calls += "again ";
        tween->AddOnFinished(again);
        tween->RemoveOnFinished(EventDelegate(removed));
        inner->Play();
    };
    tween->AddOnFinished([&] { calls += "once "; }, true);
    tween->AddOnFinished(again);
    tween->AddOnFinished(removed);
    frames.Step(2);
    tween->AddOnFinished([] { throw Exception("boom"); });
    tween->SetEnabled(true);
    frames.Step();
    // The one-shot callback ran once and the removed one not at all. There is no inner either: a
    // tween that finishes within another's callback doesn't call its own.
    EXPECT_EQ(calls, "once again again ");
    // What is left is again, listed once although it added itself, and the throwing callback,
    // whose exception was logged.
    EXPECT_THAT(tween->onFinished, SizeIs(2));
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("boom")));

    // A callback may destroy the very object whose tween is calling it.
    inner->AddOnFinished([&] { DestroyNow(inner->GetSceneObject()); });
    inner->Play();
    EXPECT_THAT(calls, EndsWith("inner "));
}

TEST_F(Tweens, NamedCallbacksFollowATemplateIntoItsCopyAndReportWhatIsWrong) {
    const auto source = SceneObject::CreateTemplate("Window");
    const auto listener = source->AddComponent<Listener>();
    EventDelegate::List& list = source->AddComponent<TweenScale>()->onFinished;
    // The order matters, as the lines below address entries by index: 2 gets a String argument, 3
    // an Int32, and 4 is Ping.
    for (const char* name : {"Missing", "Count", "Take", "Take", "Ping"})
        list.push_back(std::make_shared<EventDelegate>(listener, name));
    *list[2]->parameters().at(0) = {listener, "label"};
    *list[3]->parameters().at(0) = {listener, "count"};

    const EventDelegate::Callback ping(listener, &Listener::Ping);
    // This target and method are already listed, so Add returns that entry instead of a second
    // one.
    EXPECT_EQ(EventDelegate::Add(&list, ping), list[4]);
    EXPECT_EQ(EventDelegate(ping).ToString(), "Listener/Ping");

    const auto copy = Instantiate(source)->GetComponent<Listener>();
    copy->count = 9;
    frames.Step(2);
    // The argument is read from the copy, whose count is 9; a binding still tied to the template
    // would give 7.
    EXPECT_EQ(copy->calls + listener->calls, "take9 ping ");
    EXPECT_THAT(log.errors, ElementsAre("Could not find method 'Missing' on Test.Listener",
                                        "Test.Listener.Count must have a 'void' return type.",
                                        AllOf(StartsWith("Error calling Test.Listener.Take: "),
                                              EndsWith("\n  Expected: Int32\n  Received: String\n"))));
}

TEST_F(Tweens, APropertyReferenceConvertsWhatItCan) {
    const auto listener = object->AddComponent<Listener>();
    const PropertyReference count(listener, "count");
    EXPECT_TRUE(count.Set("12") && listener->count == 12);
    EXPECT_TRUE(count.Set(2.6f) && count.Get() == Value(3));
    EXPECT_TRUE(PropertyReference(listener, "label").Set(5) && listener->label == "5");
    EXPECT_TRUE(PropertyReference(listener, "enabled").Set(false) && !listener->IsActiveAndEnabled());
    // An absent value and an unknown member fail without a log entry, hence two errors for four
    // failures.
    EXPECT_FALSE(count.Set("x") || count.Set(true) || count.Set(Value()) || PropertyReference(listener, "none").Set(1));
    EXPECT_THAT(log.errors, ElementsAre("Unable to convert String to Int32", "Unable to convert Boolean to Int32"));
}

TEST_F(Tweens, AlphaAndColourFindTheirTargetsAndCutOvershoot) {
    const auto image = UiRect::Create("Leaf", object->GetTransform())->GetSceneObject()->AddComponent<Image>();
    image->SetColor({1, 0, 0, 0});
    const std::array<Ref<UITweener>, 2> tweens{TweenAlpha::Begin(image->GetSceneObject(), 1, 0.5f),
                                               TweenScale::Begin(object, 1, {2, 2, 2}, {})};
    for (const Ref<UITweener>& tween : tweens) {
        tween->easeType = EaseType::easeOutBack;
        // At 0.7 this curve is at about 1.08. Alpha would be 0.54 and is cut to its target of 0.5,
        // while a scale may overshoot.
        tween->Sample(0.7f, false);
    }
    EXPECT_EQ(image->GetColor(), (Color{1, 0, 0, 0.5f}));
    EXPECT_GT(Scale().x, 2);

    // The object itself has no graphic, so its alpha goes to a canvas group, while the colour
    // tween below finds the image on the child.
    TweenAlpha::Begin(object, 0, 0.25f);
    EXPECT_EQ(object->GetComponent<CanvasGroup>()->alpha, 0.25f);
    TweenColor::Begin(object, 0, Color::Black());
    EXPECT_EQ(image->GetColor(), Color::Black());
    const auto light = SceneObject::Create()->AddComponent<Light>();
    TweenColor::Begin(light->GetSceneObject(), 0, Color::Black());
    EXPECT_FALSE(light->Enabled());

    DestroyNow(image);
    // The alpha tween outlives its image here and must run on without an error.
    frames.Step(2);
    EXPECT_THAT(log.errors, SizeIs(0));
}

TEST_F(Tweens, SizesAreRoundedAndOnlySomeShortcutsAreVirtual) {
    const auto rect = UiRect::Of(object);
    const auto height = TweenHeight::Begin(rect, 1, 103);
    height->Sample(0.6f, false);
    EXPECT_EQ(rect->SizeDelta(), Vector2(100, 102));
    // Through a base reference the base's method runs and leaves the height alone; called on the
    // height tween itself it goes back to 100.
    Ref<UITweener>(height)->SetCurrentValueToStart();
    EXPECT_EQ(height->value(), 102);
    height->SetCurrentValueToStart();
    EXPECT_EQ(height->value(), 100);
    height->StopToEnd();
    EXPECT_EQ(height->value(), 103);

    const auto element = object->AddComponent<LayoutElement>();
    UITweener::Begin<TweenLayoutWidth>(object, 0);
    EXPECT_EQ(std::pair(element->Width().preferred, element->Height().preferred), std::pair(100.0f, -1.0f));
}

TEST_F(Tweens, SlidersCarryLabelsRoundAndMissingPartsAreLogged) {
    const auto slider = object->AddComponent<Slider>();
    const auto bar = TweenSlider::Begin(slider, 0, 0, 0, 0);
    // Whole rounds drop out of the slider's value. The flag decides what exactly 1 means: an empty
    // bar with carry, a full one without.
    for (const auto& [carry, value, shown] :
         {std::tuple(true, 1.0f, 0.0f), {true, 1.25f, 0.25f}, {false, 1, 1}, {false, 2.25f, 0.25f}}) {
        bar->NeedCarry = carry;
        bar->ValueUpdate(value);
        EXPECT_EQ(slider->GetValue(), shown);
    }
    const auto label = object->AddComponent<Text>();
    const auto counter = TweenText::Begin(label, 0, 0, 0, 0);
    // 2.5 shows as 2 and not 3, 1.1 has no trailing zero, -0.2 has no minus, and 12345678 is
    // written out in full.
    for (const auto& [digits, value, shown] :
         {std::tuple(0, 2.5f, "2"), {2, 1.1f, "1.1"}, {0, -0.2f, "0"}, {0, 12345678, "12345678"}}) {
        counter->digits = digits;
        counter->ValueUpdate(value);
        EXPECT_EQ(label->GetText(), shown);
    }

    DestroyNow(slider);
    DestroyNow(label);
    bar->ValueUpdate(0);
    counter->ValueUpdate(0);
    const auto fade = object->AddComponent<TweenVolume>();
    // The missing source is logged once, not once a frame.
    frames.StepFrames(3);
    EXPECT_THAT(log.errors, ElementsAre("Slider null", "Text null", "TweenVolume needs an AudioSource to work with"));
    const auto source = object->AddComponent<AudioSource>();
    TweenVolume::Begin(object, 0, 0);
    EXPECT_FALSE(source->Enabled());
}

TEST_F(Tweens, APoseTweenEndsUnderItsTarget) {
    const auto target = SceneObject::Create()->GetTransform();
    target->SetPosition({10, 0, 0});
    target->SetEulerAngles({0, 90, 0});
    TweenTransform::Begin(object, 1, target)->parentWhenFinished = true;
    frames.Step(0);
    // The object has no parent until the tween ends, so its local x is also its world x.
    EXPECT_EQ(XAfter(0.5), 5);
    EXPECT_THAT(object->GetTransform()->EulerAngles(), IsNear({0, 45, 0}));
    frames.Step(1);
    EXPECT_EQ(object->GetTransform()->Parent(), target);
}

TEST_F(Tweens, ARestartCanWaitOnATimer) {
    const auto tween = Moving();
    frames.Step(2);
    AnimUtil::ResetAndPlayForward(tween, 0.25f);
    // The tween had ended at 100; the restart puts it back to 0 and holds it there while the timer
    // runs.
    EXPECT_EQ(XAfter(0.25), 0);
    TimerMod::Inst().Pause = true;
    TimerMod::Inst().Update();
    EXPECT_EQ(XAfter(0.25), 50);
}

TEST_F(Tweens, AWindowReplaysItsAnimationOnGameTimeWithFreshTweens) {
    const auto slide = MakeRef<UIAnimationData>();
    slide->_UIAnimationType = UIAnimationType::Position;
    slide->v3From = {-100, 0, 0};
    slide->tweenGroup = 1;
    // The object is inactive while the animation gets its data, so the first activation finds it
    // complete. The null entry in the list is passed over.
    object->SetActive(false);
    object->AddComponent<UIAnimation>()->_uiAnimationDatas = {{nullptr, slide}};
    for (const bool active : {true, false, true})
        object->SetActive(active);
    // The second activation replaces the first one's tween instead of adding another.
    EXPECT_THAT(object->GetComponents<UITweener>(), SizeIs(1));

    Time::Scale = 0;
    EXPECT_EQ(XAfter(1), -100);
    // One second at half speed is half a second of game time, and so half the way from -100 to 0.
    Time::Scale = 0.5;
    EXPECT_EQ(XAfter(1), -50);
}

TEST_F(Tweens, AButtonScalesItsMirroredTargetAndLeavesItsOwnObjectAlone) {
    object->GetTransform()->SetLocalScale({3, 3, 3});
    const auto target = SceneObject::Create()->GetTransform();
    target->SetLocalScale({-1, 1, 1});
    const auto button = object->AddComponent<Button>();
    const auto feedback = object->AddComponent<UIButtonScale>();
    feedback->tweenTarget = target;
    const auto scaleAfterAFrame = [&] { return frames.Step(1), target->LocalScale(); };
    frames.Step();

    feedback->OnPointerDown(pointer);
    EXPECT_THAT(scaleAfterAFrame(), IsNear({-0.88f, 0.88f, 0.88f}));
    // Switching the feedback off lets go of the press: the scale swings out to 1.1 and then
    // settles at 1, with the mirrored sign kept.
    feedback->SetEnabled(false);
    EXPECT_THAT(scaleAfterAFrame(), IsNear({-1.1f, 1.1f, 1.1f}));
    EXPECT_THAT(scaleAfterAFrame(), IsNear({-1, 1, 1}));

    button->SetInteractable(false);
    feedback->SetEnabled(true);
    feedback->OnPointerDown(pointer);
    EXPECT_THAT(scaleAfterAFrame(), IsNear({-1, 1, 1}));
    EXPECT_THAT(Scale(), IsNear({3, 3, 3}));
    EXPECT_THAT(target->GetSceneObject()->GetComponents<TweenScale>(), SizeIs(1));
}

TEST_F(Tweens, HastyClicksLeaveAControlAsItWas) {
    object->GetTransform()->SetLocalScale({2, 2, 2});
    const auto click = object->AddComponent<UIClick>();
    click->pressAnimation = ButtonAnimation::Offset;
    click->OnPointerDown(pointer);
    EXPECT_GT(XAfter(0.004), 0);
    click->OnPointerUp(pointer);
    // No frame passes between these calls. The place to return to must be the one from before the
    // first press, or the control would creep away from 0.
    click->OnPointerDown(pointer);
    click->OnPointerUp(pointer);
    EXPECT_NEAR(XAfter(1), 0, 1e-5);

    click->pressAnimation = ButtonAnimation::Scale;
    click->maxSize = 1.5f;
    click->OnPointerDown(pointer);
    frames.Step(1);
    EXPECT_THAT(Scale(), IsNear({1.92f, 1.92f, 1.92f}));
    // The second round releases a control that isn't pressed, with no duration to animate over.
    for (const float duration : {0.02f, 0.0f}) {
        click->duration = duration;
        click->OnPointerUp(pointer);
        frames.StepFrames(3);
        EXPECT_THAT(Scale(), IsNear({2, 2, 2}));
    }
}

TEST_F(Tweens, DecorationsBobByTheFrameAndSpinDownByTheSecond) {
    const Ref<Transform> place = object->GetTransform();
    const auto bob = object->AddComponent<ZoEGame::UI_AutoRotateAndFloat>();
    place->SetPosition({1, 5, 0});
    bob->SetValue(10, Math::PI / 3, 2);
    frames.Step(7);
    EXPECT_THAT(place->Position(), IsNear({1, 6, 0}));
    bob->IsClockWise = true;
    frames.Step();
    // This puts the height back to where it was before the bobbing and leaves the object turned.
    bob->Destory();
    EXPECT_THAT(place->Position(), IsNear({1, 5, 0}));
    EXPECT_THAT(place->EulerAngles(), IsNear({0, 351, 0}));

    object->AddComponent<UI_AcceletateRotate>();
    // Half a turn from 351 is 171. The spin is over within the first frame, so the longer second
    // one finds the same angle.
    for (const double seconds : {0.75, 1.0}) {
        frames.Step(seconds);
        EXPECT_THAT(place->EulerAngles(), IsNear({0, 171, 0}, 0.01f));
    }
}

}  // namespace
}  // namespace velk::ZoGUI
