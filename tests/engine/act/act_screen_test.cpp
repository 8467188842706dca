/*
 * Checks the camera shake, blur and vignette of acts, both in the drawn picture and in the values
 * handed to the screen hooks. The fixture fills the hooks with recorders, and a test first adds
 * its act files and then calls StartWithHero, which starts the world and names the hero. Shake,
 * blur and vignette are shared by the whole screen, so several tests play or preload a second act
 * and look at what happens to the hero's effects. Others cut effects short or give them unusable
 * numbers and expect the screen to return to its former state.
 */
#include "camera/zoe_camera_shake.h"
#include "engine/act/components/zoe_act_actor_scale.h"
#include "engine/act/components/zoe_act_actor_visible.h"
#include "engine/act/components/zoe_act_camera_blur.h"
#include "engine/act/components/zoe_act_camera_shake.h"
#include "engine/act/components/zoe_act_vignette.h"
#include "runtime/scene/time.h"
#include "tests/engine/act/act_visuals_world.h"

namespace velk::ZoEngine::Implement {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Color RED{1, 0, 0, 1};
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

ZoEActCameraShake Shake() {
    ZoEActCameraShake shake;
    shake.MaxNumberOfShakes = 4;
    // With no z part and no rotation the view only shifts sideways and up or down, which a sketch
    // of a flat square can show.
    shake.ShakePositionAmount = {2, 2, 0};
    shake.ShakeRotationAmount = Vector3::Zero();
    shake.ShakeInitalDistance = 1;
    shake.ShakeSpeed = 20;
    shake.Decay = 0;
    return shake;
}

ZoEActCameraBlur Blur() {
    // The phases add up to 0.25 + 0.5 + 0.25 = 1 s. MaxStrength keeps its default, which the tests
    // see as a peak of 0.1.
    ZoEActCameraBlur blur;
    blur.FadeInTime = 0.25f;
    blur.KeepTime = 0.5f;
    blur.FadeOutTime = 0.25f;
    return blur;
}

/// A red square at the middle of the screen on the hero, and the screen hooks filled as the quality glue fills
/// them, recording what they are given.
class ActScreen : public ActVisualsWorld {
protected:
    // The world is not started here, so that each test can add its own acts first.
    void SetUp() override {
        content.Write("units/quad.prefab", R"({"name": "Quad", "components": [{"$type": "MeshRenderer"}]})");
        EngineDelegateCore::PPSCameraBlur = [this](float strength, Vector2 focus) {
            // Strength, time and focus are stored together, so equal indices belong to the same
            // call. That holds only as long as a test does not clear one of the lists alone.
            blurs.push_back(strength);
            blurTimes.push_back(Time::Now());
            focusPoints.push_back(focus);
        };
        EngineDelegateCore::PPSVignette = [this](Color, float intensity, float, bool) {
            vignettes.push_back(intensity);
        };
    }

    void StartWithHero() {
        StartWorld();
        hero = LoadActor("quad.prefab", [](const Ref<SceneObject>& object) {
            const auto renderer = object->GetComponent<MeshRenderer>();
            renderer->mesh = Mesh::Quad();
            renderer->SetMaterial(Coloured("Unlit", RED));
            renderer->SharedMaterial()->state.cullBack = false;
        });
        // A square 4 units wide around (8, 8) covers columns and rows 6 to 9 of the sketch.
        hero->SetPos({8, 8, 0});
        hero->SetScale({4, 4, 1});
        scene->SetHero(hero);
        // This actor gets no mesh or material here, so the square in the picture is the hero's.
        other = LoadActor("quad.prefab");
    }

    /// The strengths applied, with runs of equal values taken as one.
    std::vector<float> Distinct() const {
        // Only neighbours are merged, so the order is kept: 0, 0.05, 0.05, 0 becomes 0, 0.05, 0.
        std::vector<float> distinct;
        for (const float strength : blurs)
            if (distinct.empty() || distinct.back() != strength)
                distinct.push_back(strength);
        return distinct;
    }

    std::shared_ptr<ZoEActorEntity> hero, other;
    std::vector<float> blurs, vignettes;
    std::vector<float> blurTimes;
    std::vector<Vector2> focusPoints;
};

TEST_F(ActScreen, AShakeMovesThePictureAndABlurRampsUpHoldsAndDownThenBothGoBack) {
    ZoEActCameraShake shake = Shake();
    ZoEActCameraBlur blur = Blur();
    AddAct("strike.bytes", ActFileWriter(2, 0).Add(shake).Add(blur).Finish());
    StartWithHero();
    const std::string still = Sketch(DrawFrame());
    EXPECT_EQ(Row(still, 8), "......rrrr......");

    Play(*hero, "strike.bytes");
    ASSERT_TRUE(frames.RunUntil([&] { return ZoECameraShake::Instance().IsShaking(); }, test::FrameDriver::FRAME));
    // Collects the different pictures of eight frames; more than two means real movement, not a
    // single jump and back.
    std::set<std::string> shaken;
    for (int frame = 0; frame < 8; ++frame)
        shaken.insert(Sketch(DrawFrame()));
    EXPECT_GT(shaken.size(), 2U) << "the square moves about";
    Keep("act-shake.png");
    ASSERT_TRUE(frames.RunUntil([&] { return !ZoECameraShake::Instance().IsShaking(); }, test::FrameDriver::FRAME));
    // The shake works through a view override on the camera, which has to be given up when it
    // ends.
    EXPECT_FALSE(camera->HasViewOverride());
    EXPECT_EQ(Sketch(DrawFrame()), still);

    ASSERT_TRUE(RunUntilNoActs(*hero));
    const std::vector<float> ramp = Distinct();
    // More than ten different values show a gradual ramp, not a switch between off and full.
    ASSERT_GT(ramp.size(), 10U);
    const auto peak = std::ranges::max_element(ramp);
    EXPECT_FLOAT_EQ(*peak, 0.1f);
    // The peak is the first largest value, and `peak + 1` includes it in the rising part. The
    // falling part starts from the same element.
    EXPECT_TRUE(std::is_sorted(ramp.begin(), peak + 1)) << "up";
    EXPECT_TRUE(std::is_sorted(peak, ramp.end(), std::greater<>())) << "then down";
    EXPECT_EQ(ramp.back(), 0) << "and off";
    // A quarter of a second in and out, and a hold of a half.
    const auto off = std::ranges::find(blurs, 0.0f) - blurs.begin();
    // The first zero marks the switch-off, and its index is valid for both lists. The expected
    // second is the sum of the three phases, with some room for whole frames.
    EXPECT_NEAR(blurTimes[off] - blurTimes.front(), 1, 0.07);
    EXPECT_THAT(focusPoints, testing::Each(Vector2(0.5f, 0.5f)));
}

TEST_F(ActScreen, APreloadedActTouchesNeitherTheScreenNorAnyActor) {
    ZoEActActorScale scale;
    scale.Scale = {3, 3, 3};
    ZoEActActorVisible hide;
    hide.AvatarType = -1;
    ZoEActVignette vignette;
    vignette.Instensity = 1;
    ZoEActCameraShake shake = Shake();
    ZoEActCameraBlur blur = Blur();
    AddAct("strike.bytes", ActFileWriter(3, 0).Add(shake).Add(blur).Finish());
    // Contains the same shake and blur as the hero's running act, so ending them as if they had
    // played would visibly stop the hero's own.
    AddAct("heavy.bytes", ActFileWriter(1, 0).Add(shake).Add(blur).Add(vignette).Add(scale).Add(hide).Finish());
    StartWithHero();
    Play(*hero, "strike.bytes");
    // Waits until both effects are really on; otherwise a preload that cancels them would go
    // unnoticed.
    ASSERT_TRUE(
        frames.RunUntil([&] { return ZoECameraShake::Instance().IsShaking() && !blurs.empty() && blurs.back() > 0; },
                        test::FrameDriver::FRAME));
    const std::size_t blursBefore = blurs.size();
    const auto preloaded = std::static_pointer_cast<ZoEEntityAct>(hero->PreLoadAct("heavy.bytes"));
    // All five components present means the file has been loaded and parsed.
    ASSERT_TRUE(frames.RunUntil([&] { return preloaded->GetComponentCount() == 5; }, test::FrameDriver::FRAME));
    frames.Step();
    EXPECT_TRUE(ZoECameraShake::Instance().IsShaking());
    EXPECT_TRUE(camera->HasViewOverride());
    // The hero's blur is still being applied frame by frame, not merely left at its last value.
    EXPECT_GT(blurs.size(), blursBefore);
    EXPECT_THAT(Distinct(), testing::Not(testing::Contains(0.0f))) << "the hero's blur stays on";
    EXPECT_THAT(vignettes, IsEmpty());
    // The preloaded act asks for a scale of 3; the hero keeps the size it was given at the start
    // and the other actor keeps 1.
    EXPECT_EQ(hero->Scale(), Vector3(4, 4, 1));
    EXPECT_EQ(other->Scale(), Vector3::One());
    EXPECT_TRUE(hero->Visible());
    EXPECT_TRUE(other->Visible());
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(ActScreen, ScreenEffectsOfAnotherActorAreHeldBackButTheirEndsTurnTheSharedEffectsOff) {
    ZoEActVignette vignette;
    vignette.Instensity = 1;
    // Holds the hero's vignette for longer than the other act's 0.5 s, so a zero recorded by then
    // does not come from its own fading.
    vignette.KeepTime = 1;
    ZoEActCameraShake shake = Shake();
    ZoEActCameraBlur blur = Blur();
    AddAct("strike.bytes", ActFileWriter(2, 0).Add(shake).Add(blur).Add(vignette).Finish());
    ZoEActVignette otherVignette;
    otherVignette.TriggerTime = 0.25f;
    AddAct("other.bytes", ActFileWriter(0.5f, 0).Add(shake).Add(blur).Add(otherVignette).Finish());
    StartWithHero();
    Play(*hero, "strike.bytes");
    ASSERT_TRUE(frames.RunUntil([&] { return ZoECameraShake::Instance().IsShaking(); }, test::FrameDriver::FRAME));
    // One call with full strength: the vignette is on before the other act starts.
    ASSERT_THAT(vignettes, ElementsAre(1.0f));
    // From here on only strengths applied while the other act is around are collected.
    blurs.clear();

    Play(*other, "other.bytes");
    ASSERT_TRUE(RunUntilNoActs(*other));
    // Ending a shake or vignette acts on the shared effect without asking whose it is. The blur
    // behaves differently: it turns off only what it applied itself.
    EXPECT_FALSE(ZoECameraShake::Instance().IsShaking()) << "its shake's end cancels the hero's";
    EXPECT_EQ(vignettes.back(), 0) << "and so does its vignette's, though it never fired";
    EXPECT_THAT(Distinct(), testing::Not(testing::Contains(0.0f)))
        << "a blur held back as not the hero's applied nothing and turns nothing off";
}

TEST_F(ActScreen, ABlurCutShortByItsOwnLifeTurnsItselfOff) {
    ZoEActCameraBlur blur = Blur();
    // 0.35 s is after the fade-in of 0.25 s and before the hold ends at 0.75 s, so the blur
    // reaches its peak and is cut while holding.
    blur.LocalLifeTime = 0.35f;
    AddAct("short.bytes", ActFileWriter(2, 0).Add(blur).Finish());
    StartWithHero();
    const auto act = Play(*hero, "short.bytes");
    ASSERT_TRUE(frames.RunUntil([&] { return act->GetComponentCount() == 1; }, test::FrameDriver::FRAME));
    // At 0.5 s a full-length blur would still be holding, so a last value of 0 can only come from
    // the cut.
    ASSERT_TRUE(frames.RunUntil([&] { return act->LocalTime > 0.5f; }, test::FrameDriver::FRAME));
    ASSERT_FALSE(blurs.empty());
    EXPECT_EQ(blurs.back(), 0) << "ended mid-hold";
    EXPECT_FLOAT_EQ(*std::ranges::max_element(blurs), 0.1f);
}

TEST_F(ActScreen, TimesAndStrengthsThatAreNoNumbersOrNegativeEndWithTheScreenAsItWas) {
    // Pairs of time and strength. In each pair one value is unusable and the other is an ordinary
    // 1, so a failure points to one of them.
    const std::vector<std::pair<float, float>> cases = {
        {NOT_A_NUMBER, 1}, {1, NOT_A_NUMBER}, {-1, 1}, {1, -1}, {std::numeric_limits<float>::infinity(), 1}};
    int index = 0;
    for (const auto& [time, strength] : cases) {
        ZoEActCameraBlur blur = Blur();
        blur.FadeInTime = blur.KeepTime = blur.FadeOutTime = time;
        blur.MaxStrength = strength;
        ZoEActVignette vignette;
        vignette.FadeInTime = vignette.KeepTime = vignette.FadeOutTime = time;
        vignette.Instensity = strength;
        ZoEActCameraShake shake = Shake();
        shake.ShakeSpeed = time;
        shake.ShakeInitalDistance = strength;
        shake.Decay = time;
        // `time` is also the life of the act, so these files are named odd0 to odd4 and may hold a
        // life that is not a number, negative or infinite.
        AddAct("odd" + std::to_string(index++) + ".bytes",
               ActFileWriter(time, 0).Add(blur).Add(vignette).Add(shake).Finish());
    }
    // Called once, after all five acts have been added; the cases then share one world and one
    // reference picture.
    StartWithHero();
    const std::string still = Sketch(DrawFrame());
    for (int i = 0; i < index; ++i) {
        SCOPED_TRACE(i);
        blurs.clear();
        vignettes.clear();
        const auto act = Play(*hero, "odd" + std::to_string(i) + ".bytes");
        // Bundles load on workers, in real time.
        ASSERT_TRUE(frames.RunUntil([&] { return act->GetComponentCount() == 3; }, test::FrameDriver::FRAME));
        frames.RunFor(1.5);
        // A life such as -1 does not run out, so the act has to be stopped before waiting for it
        // to go.
        act->Stop();
        ASSERT_TRUE(RunUntilNoActs(*hero));
        EXPECT_FALSE(camera->HasViewOverride());
        EXPECT_EQ(Sketch(DrawFrame()), still);
        ASSERT_FALSE(blurs.empty());
        // Written as "not greater than 0" because any comparison with a NaN is false: zero, a
        // negative value and a NaN all pass, and only a visible strength fails.
        EXPECT_FALSE(blurs.back() > 0);
        ASSERT_FALSE(vignettes.empty());
        EXPECT_FALSE(vignettes.back() > 0);
    }
}

}  // namespace
}  // namespace velk::ZoEngine::Implement
