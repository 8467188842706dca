/*
 * Runs the render effect controller on a character of three parts and reads the outcome from the
 * material instances, the finished callback and the list of reported stops. A typical test starts
 * an effect through the model, which gathers the materials first, then steps the frames to known
 * points of the effect's timeline and compares shader values with ones worked out by hand. The
 * fixture records the stops through the controller's hook, and its teardown checks that the shared
 * materials still read as their shaders' defaults. One test works on the instance controller and
 * the collector directly, for the order and lifetime of materials.
 */
#include "render/actor/render_effects/makeup_effect.h"
#include "render/actor/render_effects/material_inst_collector.h"
#include "tests/render/actor/render_effects/character_model.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using MakeUp = ZoEngine::MakeupEffect;

constexpr Color RED{1, 0, 0, 1}, GREEN{0, 1, 0, 1}, BLUE{0, 0, 1, 1};

// Each test gets a fresh model, so stops, counts and cached effect objects do not carry over from
// one test to the next.
class RenderEffects : public RuntimeTest {
protected:
    // Records the stops in the order they are reported. A test that sets its own hook replaces
    // this one and has to push to `stops` itself.
    void SetUp() override {
        model.controller->OnEffectStopAct = [this](ERenderEffect type) { stops.push_back(type); };
    }

    // The check comes before the base teardown, so that it still runs in the test's own
    // environment. It applies to every test here, whatever the test itself looks at.
    void TearDown() override {
        ExpectSharedMaterialsUntouched();
        RuntimeTest::TearDown();
    }

    // Compares with the shader's defaults instead of a saved copy. This works because the model
    // sets nothing on these materials but the make-up keyword, so a differing value was written by
    // an effect that missed the instances.
    void ExpectSharedMaterialsUntouched() const {
        for (const Ref<Material>& material : model.shared) {
            SCOPED_TRACE(material->GetShader()->Name());
            const PropertyBlock& defaults = material->GetShader()->defaults;
            // Colours and tilings are read as vectors too, so that one loop covers properties of
            // several effects.
            for (const char* name : {"_PureMaskColor", "_DissolveParams", "_VerticleFadeParams", "_MtrColorSmooth2",
                                     "_LipGlossColor", "_LipGlossMap_ST", "_IrisMap_ST", "_HairColor"})
                EXPECT_EQ(material->GetVector(name), defaults.GetVector(name)) << name;
            EXPECT_FALSE(material->IsKeywordEnabled("_DISSOLVE_CHAR") ||
                         material->IsKeywordEnabled("RENDER_CROSSFADE") ||
                         material->IsKeywordEnabled("_VERTICLE_FADE_ON"));
        }
    }

    static Ref<Texture2D> Texture() { return MakeRef<Texture2D>(2, 2); }

    // The data is positional: colour, intensity, then the hold, fade-in and fade-out times in
    // seconds. With both fades left at zero the rim has its full intensity on the first frame.
    static std::vector<Value> Rim(float intensity, float hold, float fadeIn = 0, float fadeOut = 0) {
        return {RED, intensity, hold, fadeIn, fadeOut};
    }

    // Positional as well: noise, tiling, two colours, duration, then whether it runs in reverse
    // and whether it keeps its end state. The texture is new on each call.
    static std::vector<Value> Dissolve(float duration, bool reverse = false, bool keep = false) {
        return {Value(Texture()), Vector4(4, 0, 0, 0), GREEN, BLUE, duration, reverse, keep};
    }

    // The rim's strength is carried in the alpha of its colour, so this reads intensity times
    // fade. It looks at the first slot only.
    float RimAlpha(const Ref<MeshRenderer>& renderer) const {
        return CharacterModel::Shown(renderer)->GetColor("_PureMaskColor").a;
    }

    CharacterModel model;
    std::vector<ERenderEffect> stops;
    int finished = 0;
    // Counts through `this`, so one counter serves every start in a test. Tests compare running
    // totals, or set the counter back to zero in between.
    Action<> countFinished = [this] { ++finished; };
};

TEST_F(RenderEffects, TheRimFadesInHoldsFadesOutAndIsClearedOnTheInstancesOnly) {
    // Timeline: fade in until 0.5 s, hold until 1.5 s, fade out until 2 s, with a peak of 2.
    model.Start(ERenderEffect::RimLightEffect, EAvatarType::NONE, Rim(2, 1, 0.5f, 0.5f), countFinished);
    // The body is the last part that the model adds, so the last shared material is the one it was
    // made with.
    EXPECT_NE(CharacterModel::Shown(model.body), model.shared.back());

    // Half of the fade in has passed: 2 * 0.25 / 0.5 = 1.
    frames.RunFor(0.25);
    EXPECT_NEAR(RimAlpha(model.body), 1, 0.01f);
    EXPECT_EQ(CharacterModel::Shown(model.body)->GetColor("_PureMaskColor").r, 1);
    // Now at 1.25 s, within the hold.
    frames.RunFor(1);
    EXPECT_FLOAT_EQ(RimAlpha(model.hair), 2);
    // Now at 1.75 s, half way through the fade out: 2 * 0.5 = 1.
    frames.RunFor(0.5);
    EXPECT_NEAR(RimAlpha(model.face), 1, 0.01f);
    // At 2 s the rim has faded to nothing but has not ended yet. The end, with its callback, comes
    // on the next frame.
    frames.RunFor(0.25);
    EXPECT_FLOAT_EQ(RimAlpha(model.face), 0);
    EXPECT_EQ(finished, 0);
    frames.Step();
    EXPECT_EQ(finished, 1);
    // Compares the whole colour: the fade brings only the alpha to zero, while the red channel
    // stayed at 1 until the effect cleared it.
    EXPECT_EQ(CharacterModel::Shown(model.face)->GetColor("_PureMaskColor"), Color());
    // The release, which reports the stop, gets a frame of its own after the finished callback.
    frames.Step();
    EXPECT_THAT(stops, ElementsAre(ERenderEffect::RimLightEffect));
    EXPECT_FALSE(model.controller->CheckEffect(ERenderEffect::RimLightEffect));
}

TEST_F(RenderEffects, ADissolveBurnsAwayOverItsDurationAndShowsTheModelWholeAfterwards) {
    model.Start(ERenderEffect::DissolveEffect, EAvatarType::NONE, Dissolve(2), countFinished);
    const auto body = CharacterModel::Shown(model.body);
    // A forward dissolve starts from the whole model, so the keyword is still off before the first
    // frame. A reverse one has it on at once, as the next test shows.
    EXPECT_TRUE(body->IsKeywordEnabled("_DISSOLVE_CHAR") == false);
    frames.RunFor(1);
    EXPECT_TRUE(body->IsKeywordEnabled("_DISSOLVE_CHAR"));
    // The tiling does not go through as given: the 4 passed as x arrives in y, behind a 1.
    EXPECT_EQ(body->GetVector("_DissolveTilling"), Vector4(1, 4, 0, 0));
    EXPECT_EQ(body->GetColor("_DissolveEmissionColor"), GREEN);
    EXPECT_EQ(finished, 0);
    // 2.05 s in all, just past the duration of 2 s.
    frames.RunFor(1.05);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(body->IsKeywordEnabled("_DISSOLVE_CHAR"));
    EXPECT_EQ(body->GetTexture("_DissolveTex"), Texture2D::White());
    // Further frames must neither repeat the callback nor report the stop a second time.
    frames.StepFrames(3);
    EXPECT_EQ(finished, 1);
    EXPECT_THAT(stops, ElementsAre(ERenderEffect::DissolveEffect));
}

TEST_F(RenderEffects, AReverseDissolveThatKeepsItsEndStaysUntilStoppedAndAStopDoesNotCallBack) {
    model.Start(ERenderEffect::DissolveEffect, EAvatarType::NONE, Dissolve(0.5f, true, true), countFinished);
    const auto hair = CharacterModel::Shown(model.hair);
    EXPECT_TRUE(hair->IsKeywordEnabled("_DISSOLVE_CHAR"));
    frames.RunFor(1);
    // The half second is over and the callback has come, yet the effect stays registered because
    // it keeps its end. Only the explicit stop below removes it.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(model.controller->CheckEffect(ERenderEffect::DissolveEffect));
    model.controller->StopEffect(ERenderEffect::DissolveEffect, EAvatarType::NONE);
    EXPECT_FALSE(model.controller->CheckEffect(ERenderEffect::DissolveEffect));

    // The handle `hair` is still the shown instance after this second start: gathering again keeps
    // the instances that the renderers already have.
    model.Start(ERenderEffect::DissolveEffect, EAvatarType::NONE, Dissolve(2), countFinished);
    frames.RunFor(1);
    EXPECT_TRUE(hair->IsKeywordEnabled("_DISSOLVE_CHAR"));
    // Stopped after 1 s of 2 s. The count stays at the 1 from the first dissolve, since a stopped
    // dissolve does not call back.
    model.controller->StopEffect(ERenderEffect::DissolveEffect, EAvatarType::NONE);
    EXPECT_FALSE(hair->IsKeywordEnabled("_DISSOLVE_CHAR"));
    EXPECT_EQ(finished, 1);
}

TEST_F(RenderEffects, ACrossFadeDithersInSixteenthsAndReportsItsEndEvenWhenStopped) {
    const auto mask = Texture();
    model.Start(ERenderEffect::CrossFadeEffect, EAvatarType::NONE, {1.0f, false, Value(mask)}, countFinished);
    const auto face = CharacterModel::Shown(model.face);
    EXPECT_TRUE(face->IsKeywordEnabled("RENDER_CROSSFADE"));
    EXPECT_EQ(face->GetTexture("_WendleDitherMask2D"), mask);
    std::vector<float> ranges;
    for (int frame = 0; frame < 16; ++frame) {
        frames.Step();
        const float range = face->GetFloat("_WendleDitherRange");
        // A multiple of 1/16 gives a whole number when multiplied by 16, so rounding must not
        // change it.
        EXPECT_FLOAT_EQ(range * 16, std::round(range * 16));
        ranges.push_back(range);
    }
    EXPECT_TRUE(std::ranges::is_sorted(ranges));
    // The neighbouring steps, 0.4375 and 0.5625, are 0.0625 away from a half. With a tolerance of
    // 0.04 only 8/16 passes.
    EXPECT_NEAR(ranges.back(), 0.5f, 0.04f);
    // Unlike a dissolve, a cross-fade calls back when it is stopped half way, so code that waits
    // for its end is not left waiting.
    model.controller->StopEffect(ERenderEffect::CrossFadeEffect, EAvatarType::NONE);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(face->IsKeywordEnabled("RENDER_CROSSFADE"));
}

TEST_F(RenderEffects, AnAlbedoFadeOfNoLengthEndsOnItsFirstFrame) {
    // Gathered ahead of the start so that `body` is the renderer's own instance. Without this the
    // keyword below would be set on the shared material.
    model.Gather(EAvatarType::NONE);
    const auto body = CharacterModel::Shown(model.body);
    body->SetKeyword("ALBEDO_FADE_ON", true);
    const auto target = Texture();
    model.Start(ERenderEffect::AlbedoFadeEffect, EAvatarType::NONE,
                {0.0f, false, Value(target), Value(Texture()), RED, GREEN, Vector4(2, 2, 0.5f, 0), Vector2(0.9f, 0.1f)},
                countFinished);
    EXPECT_EQ(body->GetTexture("_CharacterFadeTex"), target);
    EXPECT_EQ(body->GetVector("_CharacteFadeDissolveTillingOffset"), Vector4(2, 2, 0.5f, 0));
    // A duration of zero is valid here, unlike for a dissolve: one frame carries the fade to its
    // end and clears it.
    frames.Step();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(body->IsKeywordEnabled("ALBEDO_FADE_ON"));
    EXPECT_EQ(body->GetFloat("_CharacteFadePercentage"), 0);
    // The gloss rests at 0.9, the first number of the pair, and stays there after the fade has
    // been cleared.
    EXPECT_FLOAT_EQ(body->GetFloat("_GlossMapScale"), 0.9f);

    model.Start(ERenderEffect::AlbedoFadeEffect, EAvatarType::NONE,
                {1.0f, true, Value(target), Value(Texture()), RED, GREEN, Vector4(), Vector2(0, 1)}, countFinished);
    frames.RunFor(0.5);
    // Half of the one second: the percentage is 0.5, and the gloss between 0 and 1 is 0.5 as well.
    EXPECT_NEAR(body->GetFloat("_CharacteFadePercentage"), 0.5f, 0.01f);
    EXPECT_NEAR(body->GetFloat("_GlossMapScale"), 0.5f, 0.01f);
    // The stop brings the second callback; the first came from the fade of no length.
    model.controller->StopEffect(ERenderEffect::AlbedoFadeEffect, EAvatarType::NONE);
    EXPECT_EQ(finished, 2);
}

TEST_F(RenderEffects, BadDataIsRejectedAtOnceWithItsCallbackAndOneStop) {
    // The lists hold zero, negative and NaN times, missing textures and wrong numbers of values.
    // The blends have four and six values where the starts that work have five.
    const std::vector<std::pair<ERenderEffect, std::vector<Value>>> rejected = {
        {ERenderEffect::DissolveEffect, Dissolve(0)},
        {ERenderEffect::DissolveEffect, Dissolve(std::nanf(""))},
        {ERenderEffect::DissolveEffect, {1.0f}},
        {ERenderEffect::RimLightEffect, Rim(1, -1)},
        {ERenderEffect::RimLightEffect, Rim(1, std::nanf(""))},
        {ERenderEffect::CrossFadeEffect, {1.0f, true, Value()}},
        {ERenderEffect::AlbedoFadeEffect, {1.0f, true, Value(), Value(), RED, RED, Vector4(), Vector2()}},
        {ERenderEffect::MaterialColorEffect, {1, RED, 0.5f}},
        {ERenderEffect::MakeupEffect, {}},
        {ERenderEffect::MakeupEffect, {MakeUp::EMakeupPart::FaceTattoo, std::make_shared<MakeUp::MakeUpData>()}},
        {ERenderEffect::MaterialsBlendEffect, {1.0f, Value(), 2.0f, 0.0f}},
        {ERenderEffect::MaterialsBlendEffect, {1.0f, Value(), 2.0f, 0.0f, true, true}},
    };
    for (const auto& [type, data] : rejected) {
        SCOPED_TRACE(static_cast<int>(type));
        // Both records are cleared for each entry, so that the exact counts below belong to one
        // rejection.
        stops.clear();
        finished = 0;
        model.Start(type, EAvatarType::NONE, data, countFinished);
        // No frame is stepped before these checks: the callback and the stop both come from within
        // the start itself.
        EXPECT_EQ(finished, 1);
        EXPECT_THAT(stops, ElementsAre(type));
        EXPECT_FALSE(model.controller->CheckEffect(type));
        // The gathered materials stay for the next start.
        EXPECT_FALSE(model.controller->NotReady());
    }
    // The rejected dissolves left nothing behind on the instances.
    EXPECT_FALSE(CharacterModel::Shown(model.body)->IsKeywordEnabled("_DISSOLVE_CHAR"));
    // A rim of no intensity passes its checks and ends quietly.
    finished = 0;
    model.Start(ERenderEffect::RimLightEffect, EAvatarType::NONE, Rim(0, 1), countFinished);
    frames.StepFrames(2);
    EXPECT_EQ(finished, 0);
}

TEST_F(RenderEffects, OnePartTakesOnlyItsFirstRendererAndAWholeBodyStartEndsThePartEffects) {
    const auto second = model.AddPart("Face2", EAvatarType::PART_FACE, {CharacterModel::NewMaterial("Character/Skin")});
    // The model's own list holds three renderers. Gathering passes the actor's list, so the new
    // one is not considered until it is added here.
    model.actor->renderers.push_back(second);
    model.Start(ERenderEffect::RimLightEffect, EAvatarType::PART_FACE, Rim(1, 10));
    model.Start(ERenderEffect::DissolveEffect, EAvatarType::PART_BODY, Dissolve(10));
    frames.Step();
    EXPECT_EQ(RimAlpha(model.face), 1);
    // The effect covers every slot of the chosen renderer, the eye included, while the second face
    // renderer stays dark.
    EXPECT_EQ(CharacterModel::Shown(model.face, 1)->GetColor("_PureMaskColor").a, 1);
    EXPECT_EQ(RimAlpha(second), 0);
    EXPECT_EQ(RimAlpha(model.body), 0);

    model.Start(ERenderEffect::CrossFadeEffect, EAvatarType::NONE, {10.0f, true, Value(Texture())});
    // Both part effects have ended, and the face's rim is cleared, within the start and before a
    // further frame.
    EXPECT_THAT(stops, ElementsAre(ERenderEffect::RimLightEffect, ERenderEffect::DissolveEffect));
    EXPECT_EQ(RimAlpha(model.face), 0);
    // A part start leaves the whole body's effects running.
    model.Start(ERenderEffect::RimLightEffect, EAvatarType::PART_HAIR, Rim(1, 10));
    EXPECT_TRUE(model.controller->CheckEffect(ERenderEffect::CrossFadeEffect));

    // One gathering serves one start.
    model.controller->StartEffect(ERenderEffect::RimLightEffect, EAvatarType::PART_HAIR, countFinished, Rim(1, 1));
    EXPECT_EQ(finished, 1);
}

TEST_F(RenderEffects, ARestartOfATypeOnAPartReleasesTheFirstAndReusesItsObject) {
    model.Start(ERenderEffect::RimLightEffect, EAvatarType::PART_BODY, Rim(1, 10));
    frames.Step();
    model.Start(ERenderEffect::RimLightEffect, EAvatarType::PART_BODY, Rim(3, 10));
    EXPECT_THAT(stops, ElementsAre(ERenderEffect::RimLightEffect));
    // The old rim is cleared by the restart itself. The new one writes its first value on the next
    // frame.
    EXPECT_EQ(RimAlpha(model.body), 0);
    frames.Step();
    EXPECT_EQ(RimAlpha(model.body), 3);

    // Releasing reports the rim that is still running and drops the gathered materials. A start
    // that gathers anew works again afterwards.
    model.controller->Release();
    EXPECT_THAT(stops, ElementsAre(ERenderEffect::RimLightEffect, ERenderEffect::RimLightEffect));
    EXPECT_TRUE(model.controller->NotReady());
    model.Start(ERenderEffect::RimLightEffect, EAvatarType::PART_BODY, Rim(2, 10));
    frames.Step();
    EXPECT_EQ(RimAlpha(model.body), 2);
}

TEST_F(RenderEffects, CallbacksMayStartAndStopEffectsWhileTheControllerWalksItsSets) {
    // The stop hook chains a rim after the dissolve; the dissolve's finished callback ends a cross-fade.
    std::vector<ERenderEffect> starts;
    model.controller->OnEffectStopAct = [&](ERenderEffect type) {
        stops.push_back(type);
        if (type == ERenderEffect::DissolveEffect) {
            model.Start(ERenderEffect::RimLightEffect, EAvatarType::PART_BODY, Rim(1, 10));
            starts.push_back(ERenderEffect::RimLightEffect);
        }
    };
    model.Start(ERenderEffect::CrossFadeEffect, EAvatarType::PART_BODY, {10.0f, true, Value(Texture())});
    model.Start(ERenderEffect::DissolveEffect, EAvatarType::PART_BODY, Dissolve(0.25f),
                [&] { model.controller->StopEffect(ERenderEffect::CrossFadeEffect, EAvatarType::PART_BODY); });
    // At 0.25 s the dissolve's callback stops the cross-fade, whose stop is therefore reported
    // first. The dissolve's own stop follows, and the hook then starts the rim.
    frames.RunFor(0.5);
    EXPECT_THAT(stops, ElementsAre(ERenderEffect::CrossFadeEffect, ERenderEffect::DissolveEffect));
    EXPECT_THAT(starts, ElementsAre(ERenderEffect::RimLightEffect));
    EXPECT_TRUE(model.controller->CheckEffect(ERenderEffect::RimLightEffect));
    EXPECT_FALSE(model.controller->CheckEffect(ERenderEffect::DissolveEffect));
    EXPECT_EQ(RimAlpha(model.body), 1);

    // A hook that restarts the type being replaced finds it gone already, and yields to the start in progress.
    model.controller->OnEffectStopAct = [&](ERenderEffect type) {
        stops.push_back(type);
        // Two stops are on record, so only the next one, that of the rim being replaced, makes the
        // hook start another. The condition also keeps the hook from restarting for ever.
        if (stops.size() == 3)
            model.Start(ERenderEffect::RimLightEffect, EAvatarType::PART_BODY, Rim(5, 10));
    };
    model.Start(ERenderEffect::RimLightEffect, EAvatarType::PART_BODY, Rim(2, 10));
    frames.Step();
    // The third stop is the old rim of intensity 1, the fourst is the hook's rim of 5, which gives
    // way to the outer start. The intensity left is thus 2.
    EXPECT_THAT(stops, ElementsAre(ERenderEffect::CrossFadeEffect, ERenderEffect::DissolveEffect,
                                   ERenderEffect::RimLightEffect, ERenderEffect::RimLightEffect));
    EXPECT_TRUE(model.controller->CheckEffect(ERenderEffect::RimLightEffect));
    EXPECT_EQ(RimAlpha(model.body), 2);
}

TEST_F(RenderEffects, AnEffectRestartedWhileItWaitsForReleaseKeepsRunning) {
    // The dissolve ends in the first frame and waits for release in the second; in that second frame the
    // cross-fade's callback starts a new dissolve, which takes the finished object back from the cache.
    model.Start(ERenderEffect::DissolveEffect, EAvatarType::PART_BODY, Dissolve(1));
    // 1.5 s lies between the first frame's end at 1 s and the second's at 2 s, so this callback
    // runs exactly one frame after the dissolve has ended.
    model.Start(ERenderEffect::CrossFadeEffect, EAvatarType::PART_BODY, {1.5f, true, Value(Texture())},
                [&] { model.Start(ERenderEffect::DissolveEffect, EAvatarType::PART_BODY, Dissolve(10)); });
    frames.Step(1.0);
    frames.Step(1.0);
    // One stop, for the first dissolve. The new one must not be released in its place, although
    // both use the same object.
    EXPECT_THAT(stops, ElementsAre(ERenderEffect::DissolveEffect));
    ASSERT_TRUE(model.controller->CheckEffect(ERenderEffect::DissolveEffect));
    frames.Step(1.0);
    EXPECT_THAT(stops, ElementsAre(ERenderEffect::DissolveEffect, ERenderEffect::CrossFadeEffect));
    EXPECT_TRUE(model.controller->CheckEffect(ERenderEffect::DissolveEffect));
    EXPECT_TRUE(CharacterModel::Shown(model.body)->IsKeywordEnabled("_DISSOLVE_CHAR"));
    model.controller->StopAllEffect();
}

TEST_F(RenderEffects, ColourRegionsGoToSkinAndOtherMaterialsAndStayAfterAStop) {
    // Region 2, its colour and smoothness, then 1 for the skin materials. A last number of 2, as
    // in the second start, means the other materials: the hair and the eye.
    model.Start(ERenderEffect::MaterialColorEffect, EAvatarType::NONE, {2, RED, 0.25f, 1}, countFinished);
    // The colours are written within the start, so the callback comes at once, yet the effect
    // stays registered until it is stopped.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(model.controller->CheckEffect(ERenderEffect::MaterialColorEffect));
    for (const Ref<MeshRenderer>& skin : {model.body, model.face}) {
        // The colour fills x, y and z and the smoothness goes into w. Regions that were not given
        // keep the default of white with zero.
        EXPECT_EQ(CharacterModel::Shown(skin)->GetVector("_MtrColorSmooth2"), Vector4(1, 0, 0, 0.25f));
        EXPECT_EQ(CharacterModel::Shown(skin)->GetVector("_MtrColorSmooth1"), Vector4(1, 1, 1, 0));
    }
    EXPECT_EQ(CharacterModel::Shown(model.hair)->GetVector("_MtrColorSmooth2"), Vector4(1, 1, 1, 0));
    EXPECT_EQ(CharacterModel::Shown(model.body)->GetColor("_TransmissionColor"), Color::Black());

    // The long form gives a colour and smoothness for each of the four regions in order, so region
    // 3 gets 0.3 and region 4 gets 0.4.
    model.Start(ERenderEffect::MaterialColorEffect, EAvatarType::NONE,
                {GREEN, 0.1f, GREEN, 0.2f, GREEN, 0.3f, GREEN, 0.4f, 2, BLUE}, countFinished);
    model.controller->StopEffect(ERenderEffect::MaterialColorEffect, EAvatarType::NONE);
    // The skin keeps its region 2 from the first start, which the cached object remembers.
    EXPECT_EQ(CharacterModel::Shown(model.body)->GetVector("_MtrColorSmooth2"), Vector4(1, 0, 0, 0.25f));
    EXPECT_EQ(CharacterModel::Shown(model.hair)->GetVector("_MtrColorSmooth4"), Vector4(0, 1, 0, 0.4f));
    EXPECT_EQ(CharacterModel::Shown(model.face, 1)->GetVector("_MtrColorSmooth3"), Vector4(0, 1, 0, 0.3f));
}

TEST_F(RenderEffects, AWholeMakeUpSetThenOneLayerKeepsTheOtherLayers) {
    auto eye = std::make_shared<MakeUp::EyeData>();
    eye->tex = Texture();
    eye->color = BLUE;
    eye->texSize = {128, 128};
    eye->centerPos = {256, 768};
    auto blush = std::make_shared<MakeUp::MakeUpData>();
    blush->makeUpType = CharMakeUpCtrl::MakeUpType::Blush;
    blush->color = RED;
    auto hair = std::make_shared<MakeUp::HairData>();
    hair->color1 = GREEN;
    hair->color2 = BLUE;
    hair->smoothness = 0.9f;
    // The whole set is positional: face map size, eye map size, eye, layers, transform, sparkle
    // and hair.
    model.Start(ERenderEffect::MakeupEffect, EAvatarType::NONE,
                {MakeUp::EMakeupPart::None, Vector2(1024, 1024), Vector2(512, 512), eye,
                 std::vector<std::shared_ptr<MakeUp::MakeUpData>>{blush},
                 std::make_shared<MakeUp::MakeUpDataTransform>(), std::make_shared<MakeUp::SparkleData>(), hair},
                countFinished);
    // Make-up is applied and released within the start. The stop is reported, but the callback is
    // not called.
    EXPECT_EQ(finished, 0);
    EXPECT_THAT(stops, ElementsAre(ERenderEffect::MakeupEffect));
    EXPECT_FALSE(model.controller->CheckEffect(ERenderEffect::MakeupEffect));

    auto lips = std::make_shared<MakeUp::MakeUpData>();
    lips->makeUpType = CharMakeUpCtrl::MakeUpType::LipGloss;
    lips->color = GREEN;
    lips->smoothnessAdjust = 0.5f;
    model.Start(ERenderEffect::MakeupEffect, EAvatarType::NONE, {MakeUp::EMakeupPart::LipGloss, lips});

    const auto face = CharacterModel::Shown(model.face);
    EXPECT_EQ(face->GetColor("_LipGlossColor"), GREEN);
    EXPECT_EQ(face->GetFloat("_LipGlossSmooth"), 0.5f);
    EXPECT_EQ(face->GetColor("_BlushColor"), RED);
    EXPECT_EQ(face->GetColor("_IrisColor"), BLUE);
    // Scale 1024 / 128 = 8. The offset puts the texture's middle on its centre: 0.5 - 8 * 256 /
    // 1024 = -1.5 in x and 0.5 - 8 * 768 / 1024 = -5.5 in y.
    EXPECT_EQ(face->GetVector("_IrisMap_ST"), Vector4(8, 8, -1.5f, -5.5f));
    const auto eyeMaterial = CharacterModel::Shown(model.face, 1);
    // On the eye's own map of 512 the scale is 512 / 128 = 4, and the iris sits in the middle: 0.5
    // - 4 * 0.5 = -1.5 both ways.
    EXPECT_EQ(eyeMaterial->GetVector("_IrisMap_ST"), Vector4(4, 4, -1.5f, -1.5f));
    EXPECT_EQ(eyeMaterial->GetTexture("_IrisMap"), eye->tex);
    EXPECT_FALSE(eyeMaterial->GetColor("_LipGlossColor") == GREEN);

    const auto hairMaterial = CharacterModel::Shown(model.hair);
    EXPECT_EQ(hairMaterial->GetColor("_HairColor"), GREEN);
    EXPECT_EQ(hairMaterial->GetColor("_HairColor2"), BLUE);
    EXPECT_EQ(hairMaterial->GetFloat("_HairSmoothness"), 0);
    EXPECT_EQ(hairMaterial->GetFloat("_HairGradientMul"), 2);
    // A body is skin without make-up: untouched.
    EXPECT_EQ(CharacterModel::Shown(model.body)->GetColor("_LipGlossColor"), (Color{1, 1, 1, 0}));

    // A released controller forgets its effect objects, and with them the layers of earlier starts.
    model.controller->Release();
    model.Start(ERenderEffect::MakeupEffect, EAvatarType::NONE, {MakeUp::EMakeupPart::LipGloss, lips});
    EXPECT_EQ(face->GetColor("_BlushColor"), (Color{1, 1, 1, 0}));
    EXPECT_EQ(face->GetColor("_LipGlossColor"), GREEN);
}

TEST_F(RenderEffects, MakeUpRecordsOfTheWrongClassChangeNothing) {
    auto eye = std::make_shared<MakeUp::EyeData>();
    eye->makeUpType = CharMakeUpCtrl::MakeUpType::Eye;
    eye->color = BLUE;
    const std::vector<Value> wrongLayer = {MakeUp::EMakeupPart::None,
                                           Vector2(1024, 1024),
                                           Vector2(512, 512),
                                           eye,
                                           std::vector<std::shared_ptr<MakeUp::MakeUpData>>{},
                                           std::make_shared<MakeUp::MakeUpData>(),
                                           std::make_shared<MakeUp::SparkleData>(),
                                           std::make_shared<MakeUp::HairData>()};
    // The sixth value is a plain layer record where a transform is expected. This throws out of
    // the start instead of being rejected with a callback.
    EXPECT_THROW(model.Start(ERenderEffect::MakeupEffect, EAvatarType::NONE, wrongLayer), InvalidCastException);
    EXPECT_THROW(model.Start(ERenderEffect::MakeupEffect, EAvatarType::NONE, {MakeUp::EMakeupPart::Hair, Value()}),
                 NullReferenceException);
    // The eye record came before the bad one in the list and was valid, yet nothing of it has been
    // written.
    EXPECT_EQ(CharacterModel::Shown(model.face)->GetColor("_IrisColor"), (Color{1, 1, 1, 0}));
    // An eye record is a layer record too.
    model.Start(ERenderEffect::MakeupEffect, EAvatarType::NONE, {MakeUp::EMakeupPart::Blush, Value(eye)});
    // The record's own type, Eye, decides where the colour goes, not the Blush that was named in
    // the start.
    EXPECT_EQ(CharacterModel::Shown(model.face)->GetColor("_IrisColor"), BLUE);
}

TEST_F(RenderEffects, ABlendAddsItsCopyToEveryRendererAndTheWayBackRestoresTheArrays) {
    const std::vector<Ref<Material>> before = model.AllShown();
    // Started and stopped only to make the renderers' instances, so that `instances` holds the
    // arrays that the blend has to restore.
    model.Start(ERenderEffect::RimLightEffect, EAvatarType::NONE, Rim(1, 100));
    const std::vector<Ref<Material>> instances = model.AllShown();
    model.controller->StopEffect(ERenderEffect::RimLightEffect, EAvatarType::NONE);
    EXPECT_NE(instances, before);

    const auto effect = CharacterModel::NewMaterial("Unlit");
    effect->SetFloat("_VertAS", 0.1f);
    model.Start(ERenderEffect::MaterialsBlendEffect, EAvatarType::NONE, {1.0f, Value(effect), 2.0f, -1.0f, true},
                countFinished);
    // The face's own two materials and the copy. The body has one of its own, so the same copy is
    // in its slot 1.
    ASSERT_THAT(model.face->SharedMaterials(), testing::SizeIs(3));
    const auto clone = model.face->SharedMaterials()[2];
    EXPECT_NE(clone, effect);
    EXPECT_EQ(model.body->SharedMaterials()[1], clone);
    frames.RunFor(0.5);
    EXPECT_TRUE(CharacterModel::Shown(model.body)->IsKeywordEnabled("_VERTICLE_FADE_ON"));
    EXPECT_NE(clone->GetVector("_VerticleUVParam"), Vector4());
    // 1.25 s is past the end of the fade. The effect stays registered, because the copy must
    // remain until the way back.
    frames.RunFor(0.75);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(model.controller->CheckEffect(ERenderEffect::MaterialsBlendEffect));

    // A negative duration plays the blend backwards over the same one second.
    model.Start(ERenderEffect::MaterialsBlendEffect, EAvatarType::NONE, {-1.0f, Value(effect), 2.0f, -1.0f, true},
                countFinished);
    // The restart destroys the first copy and shows a new one in its place.
    EXPECT_FALSE(clone);
    EXPECT_NE(model.body->SharedMaterials()[1], clone);
    frames.RunFor(1.25);
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(model.controller->CheckEffect(ERenderEffect::MaterialsBlendEffect));
    // The way back ends by taking the copy out and leaving the same instances in the same order,
    // not new ones.
    EXPECT_EQ(model.AllShown(), instances);
    EXPECT_FALSE(CharacterModel::Shown(model.body)->IsKeywordEnabled("_VERTICLE_FADE_ON"));
}

TEST_F(RenderEffects, ExtrasComeAfterTheOwnInstancesOnceEachAndGoAgain) {
    const auto renderer = SceneObject::Create()->AddComponent<MeshRenderer>();
    renderer->SetMaterials({CharacterModel::NewMaterial("Unlit"), {}, CharacterModel::NewMaterial("Unlit")});
    const auto controller = renderer->GetSceneObject()->AddComponent<ZoEngine::InstMaterialsController>();
    controller->Init(std::array{Value(renderer)});
    const auto own = std::vector(controller->GetOriMaterials()->begin(), controller->GetOriMaterials()->end());
    // The empty slot gets no instance, so three slots give two materials.
    ASSERT_THAT(own, testing::SizeIs(2));
    const auto x = CharacterModel::NewMaterial("Unlit"), y = CharacterModel::NewMaterial("Unlit"),
               z = CharacterModel::NewMaterial("Unlit");

    controller->AddSpecialMaterials(std::array{x}, false);
    EXPECT_THAT(renderer->SharedMaterials(), ElementsAre(own[0], own[1], x));
    // The new list takes the place of the earlier extras, so `x` goes, and the repeated `y` is
    // shown once, where it first stood.
    controller->AddSpecialMaterials(std::array{y, z, y}, false);
    EXPECT_THAT(renderer->SharedMaterials(), ElementsAre(own[0], own[1], y, z));
    // An extra may be destroyed while it is shown; the removal must still restore the own
    // instances.
    DestroyNow(y);
    controller->RemoveSpecialMaterials();
    EXPECT_THAT(renderer->SharedMaterials(), ElementsAreArray(own));
    // With `true` the extras are shown instead of the own materials, and a later call with `false`
    // brings those back.
    controller->AddSpecialMaterials(std::array{x}, true);
    EXPECT_THAT(renderer->SharedMaterials(), ElementsAre(x));
    controller->AddSpecialMaterials(std::array{z}, false);
    EXPECT_THAT(renderer->SharedMaterials(), ElementsAre(own[0], own[1], z));
    controller->AddSpecialMaterials(std::array{x}, true);
    // Releasing restores the own instances even while they are replaced.
    controller->Release();
    EXPECT_THAT(renderer->SharedMaterials(), ElementsAreArray(own));

    DestroyNow(controller->GetSceneObject());
    frames.Step();
    // The controller owns the instances it made, which go with its object. Extras belong to the
    // caller and live on.
    EXPECT_FALSE(own[0]);
    EXPECT_TRUE(x);

    const auto bare = SceneObject::Create()->AddComponent<MeshRenderer>();
    const auto none = bare->GetSceneObject()->AddComponent<ZoEngine::InstMaterialsController>();
    none->Init(std::array{Value(bare)});
    // A renderer without materials gives a null pointer and not an empty list, so callers have to
    // check before they iterate.
    EXPECT_EQ(none->GetOriMaterials(), nullptr);

    const auto collector = SceneObject::Create()->AddComponent<ZoEngine::MaterialInstCollector>();
    collector->RegistMat(x);
    // Registering the same material twice keeps one entry, so index 1 is already out of range and
    // gives an empty reference.
    collector->RegistMat(x);
    EXPECT_EQ(collector->GetMat(0), x);
    EXPECT_FALSE(collector->GetMat(-1) || collector->GetMat(1));
    DestroyNow(collector->GetSceneObject());
    frames.Step();
    // The collector, unlike the instance controller with its extras, destroys what was registered
    // with it.
    EXPECT_FALSE(x);
}

TEST_F(RenderEffects, AnEffectGoesOnWhenAPartOrItsMaterialIsDestroyed) {
    model.Start(ERenderEffect::DissolveEffect, EAvatarType::NONE, Dissolve(1), countFinished);
    // After the start the face shows its own instance, so this destroys that and not the shared
    // material. The running dissolve has gathered both this and the hair's material.
    DestroyNow(CharacterModel::Shown(model.face));
    DestroyNow(model.hair->GetSceneObject());
    frames.RunFor(1.25);
    EXPECT_EQ(finished, 1);
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

}  // namespace
}  // namespace velk::test
