/*
 * Plays small act files on actors in a driven test world and judges the effects by drawn pictures,
 * object state and logged errors. The fixture writes the shared prefab, mesh and materials; a test
 * adds its own act files, starts the world with a hero, plays an act and steps frames until the
 * component has spawned and done its work. Pictures are reduced to sketches of letters, which are
 * compared with rows worked out from world positions. Content and acts have to be in place before
 * the world starts, and loaders held during a test are released at its end.
 */
#include <map>

#include "base/math/quaternion.h"
#include "engine/act/components/zoe_act_actor_motion_shadow.h"
#include "engine/act/components/zoe_act_camera_effect.h"
#include "engine/act/components/zoe_act_link_effect_to_target.h"
#include "engine/act/components/zoe_act_scene_effect.h"
#include "engine/act/components/zoe_act_timeline.h"
#include "render/actor/controllers/link_effect_controller.h"
#include "render/actor/effects/effect_ctrl_base.h"
#include "render/actor/effects/effect_mgr_mirv.h"
#include "render/actor/effects/effect_sub_mgr.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/skinned_mesh_renderer.h"
#include "tests/engine/act/act_visuals_world.h"

namespace velk::ZoEngine::Implement {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Effects of acts that hang off the camera, span two actors, stand in the world or play a sequence.
class ActEffects : public ActVisualsWorld {
protected:
    void SetUp() override {
        // This prefab has no renderer, so an actor made from it draws nothing and the coloured
        // cells in a sketch come from the effect under test.
        content.Write("units/post.prefab", R"({"name": "Post"})");
        // The four corners are indexed twice with opposite winding, two triangles for each side,
        // so the square is drawn whichever way it is turned, even when back faces are culled.
        content.Write("fx/quad.mesh", R"({"positions": [-0.5, -0.5, 0, 0.5, -0.5, 0, 0.5, 0.5, 0, -0.5, 0.5, 0],
                                          "uvs": [0, 0, 1, 0, 1, 1, 0, 1],
                                          "indices": [0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2]})");
        content.Write("fx/red.mat", R"({"shader": "Particles/Common", "colors": {"_BaseColor": "#FF0000"}})");
        content.Write("fx/beam.mat", R"({"shader": "Effect/LinkBeam", "colors": {"_Color": "#00FF00"}})");
        // A square a tenth of the camera's view across, 2 m in front of it.
        content.Write("fx/flash.prefab", R"({"name": "Flash", "components": [
            {"$type": "Transform", "localPosition": [0, 0, 2], "localScale": [0.6, 0.6, 1]},
            {"$type": "MeshRenderer", "mesh": "quad.mesh", "materials": ["red.mat"]},
            {"$type": "Animator"}]})");
    }

    void StartWithHero() {
        // The world has to run before an actor can be loaded into it, and the actor has to be the
        // scene's hero because a sequence treats the hero differently from other actors. Tests add
        // their content and acts before calling this.
        StartWorld();
        hero = LoadActor("post.prefab");
        scene->SetHero(hero);
    }

    /// Holds `asset` loaded, so that an act's short time on the driven clock does not race a worker's load of it.
    IResLoader* Preloaded(const std::string& asset) {
        // The callback sets a local flag, so the frames are driven here until it has run. The
        // returned loader is what keeps the asset held; the caller calls Release on it once its
        // acts are done.
        bool loaded = false;
        IResLoader* const loader = ZoERoot::ResMgr().PreloadAsync(
            asset, [&] { loaded = true; }, false);
        EXPECT_TRUE(frames.RunUntil([&] { return loaded; })) << asset;
        return loader;
    }

    // Null until StartWithHero has run.
    std::shared_ptr<ZoEActorEntity> hero;
};

// Plays the same act under three fields of view and compares whole sketches, so a change of place
// as well as of size would show. Each pass also checks that the shown object leaves the camera
// with its own scale and a running animator.
TEST_F(ActEffects, ACameraEffectKeepsItsSizeOnScreenWhateverTheFieldOfViewAndGoesBackAsItCame) {
    ZoEActCameraEffect flash;
    flash.EffectName = "flash.prefab";
    AddAct("flash.bytes", ActFileWriter(1, 0).Add(flash).Finish());
    StartWithHero();
    IResLoader* const preload = Preloaded("flash.prefab");
    // The field of view has an effect only on a perspective camera; under an orthographic one the
    // three pictures would agree without proving anything.
    camera->orthographic = false;
    std::vector<std::string> pictures;
    for (const float fieldOfView : {60.0f, 40.0f, 90.0f}) {
        SCOPED_TRACE(fieldOfView);
        camera->fieldOfView = fieldOfView;
        const auto act = Play(*hero, "flash.bytes");
        // Two waits are needed: the component appears in the act first, and its effect object may
        // follow later. The cast below relies on this act holding a single component of the known
        // type at index 0.
        ASSERT_TRUE(frames.RunUntil([&] { return act->GetComponentCount() == 1; }, test::FrameDriver::FRAME));
        const auto shown = std::static_pointer_cast<ZoEActCameraEffect>(act->GetComponent(0));
        ASSERT_TRUE(frames.RunUntil([&] { return bool(shown->EffectObject()); }, test::FrameDriver::FRAME));
        // This reference is taken while the effect is shown, so that the checks after the act's
        // end look at the same object and not at whatever the component then holds.
        const Ref<SceneObject> object = shown->EffectObject();
        EXPECT_EQ(object->GetTransform()->Parent(), camera->GetTransform());
        pictures.push_back(Sketch(DrawFrame()));
        Keep("act-camera-effect-" + std::to_string(static_cast<int>(fieldOfView)) + ".png");
        ASSERT_TRUE(RunUntilNoActs(*hero));
        EXPECT_FALSE(object->ActiveSelf());
        EXPECT_NE(object->GetTransform()->Parent(), camera->GetTransform()) << "back in its pool";
        EXPECT_EQ(object->GetTransform()->LocalScale(), Vector3::One());
        EXPECT_TRUE(object->GetComponent<Animator>()->Enabled());
    }
    // 36 red cells are what a square of 6 by 6 covers. A failed ASSERT in the loop leaves the
    // test, so all three pictures exist by the time they are compared.
    EXPECT_EQ(std::ranges::count(pictures[0], 'r'), 36) << pictures[0];
    EXPECT_EQ(pictures[1], pictures[0]);
    EXPECT_EQ(pictures[2], pictures[0]);
    preload->Release();
}

TEST_F(ActEffects, ACameraEffectFadesItsColoursOutOverTheEndOffsetAndItsCopyComesBackWhole) {
    ZoEActCameraEffect flash;
    flash.EffectName = "flash.prefab";
    flash.IsFadeOut = true;
    // With a life of -1 the act is left to run until the test calls Stop, and the end offset of
    // 0.5 s is then the length of the fade.
    AddAct("flash.bytes", ActFileWriter(-1, 0.5f).Add(flash).Finish());
    StartWithHero();
    const auto act = Play(*hero, "flash.bytes");
    ASSERT_TRUE(frames.RunUntil([&] { return act->GetComponentCount() == 1; }, test::FrameDriver::FRAME));
    const auto shown = std::static_pointer_cast<ZoEActCameraEffect>(act->GetComponent(0));
    ASSERT_TRUE(frames.RunUntil([&] { return bool(shown->EffectObject()); }, test::FrameDriver::FRAME));
    const Ref<SceneObject> object = shown->EffectObject();
    // Renderer and animator are fetched while the copy is in use, because both are examined again
    // after it has been handed back.
    const Ref<Renderer> renderer = object->GetComponent<MeshRenderer>();
    const Ref<Animator> animator = object->GetComponent<Animator>();

    act->Stop();
    // Half of the 0.5 s fade has passed: 1 - 0.25 / 0.5 leaves an alpha of 0.5. The tolerance of
    // 0.1 stands for 0.05 s of fading, which absorbs the rounding to whole frames.
    frames.RunFor(0.25);
    EXPECT_FALSE(animator->Enabled()) << "frozen while it fades";
    EXPECT_NEAR(renderer->properties.GetColor("_BaseColor").a, 0.5f, 0.1f);
    // Only alpha may fall. Red staying at 1 shows that the colour itself is not darkened along
    // with it.
    EXPECT_EQ(renderer->properties.GetColor("_BaseColor").r, 1);
    ASSERT_TRUE(RunUntilNoActs(*hero));
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(renderer->properties.GetColor("_BaseColor").a, 1) << "as loaded";
    EXPECT_TRUE(animator->Enabled()) << "the next taker of the copy gets it running";
}

// Follows one link through its life: made for the loaded target alone, drawn between the two
// actors, moved with them, and ended for good when the caster is hidden.
TEST_F(ActEffects, ABeamJoinsTwoActorsUntilTheCasterHides) {
    ZoEActLinkEffectToTarget link;
    link.EffectName = "beam.mat";
    link.SenderAttachNode = link.TargetAttachNode = "self";
    link.ScrollSpeedY = 0;
    link.TilingY = 1;
    link.OffsetX = link.OffsetY = 1;
    AddAct("tether.bytes", ActFileWriter(5, 0).Add(link).Finish());
    StartWithHero();
    const auto target = LoadActor("post.prefab");
    const auto stranger = LoadActor("post.prefab");
    // At the height of pixel centres, so that the beam covers one row.
    hero->SetPos({2, 4.5f, 0});
    target->SetPos({14, 4.5f, 0});
    // PlayAct is called directly because the act needs a target from the start; the cast gives
    // access to AddTarget for the second one.
    const auto act = std::static_pointer_cast<ZoEEntityAct>(
        hero->PlayAct("tether.bytes", target, {}, std::nullopt, true, false, 1, 0, 1, 1));
    act->AddTarget(stranger);
    // The status is changed before any frame runs, so the link already finds this target unloaded
    // when it fires. It must skip it, which leaves one controller for two targets.
    stranger->SetResStatus(ResStatus::WAIT);
    ASSERT_TRUE(frames.RunUntil([&] { return !hero->GameObject()->GetComponents<LinkEffectController>().empty(); },
                                test::FrameDriver::FRAME));
    EXPECT_EQ(hero->GameObject()->GetComponents<LinkEffectController>().size(), 1U) << "none to a target not loaded";
    const std::string sketch = Sketch(DrawFrame());
    // One cell is one metre here. The beam runs from x = 2 to x = 14 and fills columns 2 to 13,
    // twelve cells. Sketch rows count from the top, so a height of 4.5 falls in row 15 - 4 = 11.
    EXPECT_EQ(Row(sketch, 11), "..gggggggggggg..") << sketch;
    EXPECT_EQ(std::ranges::count(sketch, 'g'), 12) << sketch;
    Keep("act-beam.png");

    target->SetPos({14, 12.5f, 0});
    // PixelAt counts rows from the bottom. At the centre of column 13 the beam has covered 11.5 of
    // its 12 m across, so its height is 4.5 + 8 * 11.5 / 12, about 12.17, which is row 12.
    EXPECT_EQ(DrawFrame().PixelAt(13, 12).g, 255) << "it follows its ends";

    hero->SetVisible(false);
    // One update is enough for the link to notice the hidden caster. The act, with its life of 5
    // s, still lists the component, which is only marked as destroyed.
    frames.Step();
    EXPECT_TRUE(act->GetComponent(0)->IsDestroyed) << "the hidden caster's link is over";
    EXPECT_EQ(std::ranges::count(Sketch(DrawFrame()), 'g'), 0);
    hero->SetVisible(true);
    EXPECT_EQ(std::ranges::count(Sketch(DrawFrame()), 'g'), 0) << "and it does not come back";
    EXPECT_THAT(log.errors, IsEmpty());
}

// The first component has a material but no target, the second names a material that does not
// exist. Both must log and give up without leaving a controller on the hero.
TEST_F(ActEffects, ALinkWithoutTargetsOrMaterialSaysSoAndDrawsNothing) {
    ZoEActLinkEffectToTarget link;
    link.EffectName = "beam.mat";
    ZoEActLinkEffectToTarget missing;
    missing.EffectName = "nothing.mat";
    AddAct("alone.bytes", ActFileWriter(0.5f, 0).Add(link).Add(missing).Finish());
    StartWithHero();
    // The act lasts only 0.5 s, so the existing material is loaded beforehand; otherwise the act
    // could end before the first link gets as far as looking at its targets.
    IResLoader* const preload = Preloaded("beam.mat");
    Play(*hero, "alone.bytes");
    ASSERT_TRUE(RunUntilNoActs(*hero));
    // The messages say that the target list is empty and that the material cannot be found. They
    // are matched literally, so a change of wording in the component has to be repeated here.
    EXPECT_THAT(log.errors, testing::Contains("LinkEffect :目标列表为空"));
    EXPECT_THAT(log.errors, testing::Contains("LinkEffect :找不到材质球Name:nothing.mat"));
    EXPECT_TRUE(hero->GameObject()->GetComponents<LinkEffectController>().empty());
    preload->Release();
}

/// A sequence whose camera-rig stream pans the camera 4 m to the right over a second, in a template of three
/// detail levels.
class ActTimeline : public ActEffects {
protected:
    void SetUp() override {
        ActEffects::SetUp();
        // The empty path binds the curve to the animated object itself. It starts at x = 8, where
        // the camera of this world stands, so the pan begins without a jump.
        content.Write("fx/pan.anim", R"({"curves": [{"binding": {"path": "", "property": "localPosition.x"},
            "curve": {"keys": [{"time": 0, "value": 8}, {"time": 1, "value": 12}]}}]})");
        // The clip lasts 4 s but its curve ends after 1 s, and the act of 2 s stops before the
        // clip does. The act's end, not the sequence's, is therefore what has to give the camera
        // back.
        content.Write("fx/pan.sequence", R"({"tracks": [
            {"$type": "AnimationTrack", "name": "Vistarig Track", "clips": [{"start": 0, "duration": 4,
                "postExtrapolation": "Hold", "asset": {"$type": "AnimationClipAsset", "clip": "pan.anim"}}]},
            {"$type": "AnimationTrack", "name": "Vistarig Track", "clips": []},
            {"$type": "ActivationTrack", "name": "Prop", "clips": [{"start": 0, "duration": 4}]}]})");
        // The act names Pan.prefab alone; the other two levels carry the suffixes _MID and _LOW
        // and play the same sequence.
        for (const char* level : {"Pan", "Pan_MID", "Pan_LOW"})
            content.Write(std::string("fx/") + level + ".prefab", std::string(R"({"name": ")") + level + R"(",
                "components": [{"$type": "Director", "sequence": "pan.sequence"}]})");
        ZoEActTimeline timeline;
        timeline.TimelineResName = "Pan.prefab";
        timeline.IsHideAllUI = true;
        timeline.IsShowHUD = true;
        AddAct("pan.bytes", ActFileWriter(2, 0).Add(timeline).Finish());
        // Stands in for the game's UI and notes each call, so tests can check both the arguments
        // and the number of calls. Hiding while keeping the HUD arrives as (false, true), showing
        // again as (true, true).
        EngineDelegateCore::SetActTimeLineUI = [this](bool visible, bool hud) { ui.emplace_back(visible, hud); };
        StartWithHero();
        for (const Quarv::QualityType group :
             {Quarv::QualityType::Self, Quarv::QualityType::Scene, Quarv::QualityType::Others})
            effects.SetQualityLodSettings(group, 0, 0, 1);
    }

    Quarv::EffectMgrMirv effects;
    // The UI calls in the order they came, each as (visible, hud).
    std::vector<std::pair<bool, bool>> ui;
};

TEST_F(ActTimeline, ASequenceMovesTheCameraAndGivesItBackWithTheUIHiddenOnlyWhileItPlaysOnce) {
    std::vector<IResLoader*> preloads;
    for (const char* level : {"Pan.prefab", "Pan_MID.prefab", "Pan_LOW.prefab"})
        preloads.push_back(Preloaded(level));
    const auto act = Play(*hero, "pan.bytes");
    // The call that hides the UI marks the start of the sequence, so the times below are counted
    // from it and not from Play.
    ASSERT_TRUE(frames.RunUntil([&] { return !ui.empty(); }, test::FrameDriver::FRAME));
    frames.RunFor(0.5);
    const float panned = camera->GetTransform()->Position().x;
    // Half a second into the pan from 8 to 12 the camera should be near 10; the wide bounds leave
    // room for frame steps and the shape of the curve.
    EXPECT_GT(panned, 9);
    EXPECT_LT(panned, 12);
    // This brings the sequence to about 1.25 s, past the last key but within the act's 2 s, so the
    // camera has to rest at exactly 12.
    frames.RunFor(0.75);
    EXPECT_FLOAT_EQ(camera->GetTransform()->Position().x, 12);
    EXPECT_THAT(ui, ElementsAre(std::pair(false, true))) << "once, however many levels load";

    ASSERT_TRUE(RunUntilNoActs(*hero));
    EXPECT_THAT(ui, ElementsAre(std::pair(false, true), std::pair(true, true)));
    // A sequence still being evaluated would pull x back to 12 within the next half second, so the
    // position set by hand must survive it.
    camera->GetTransform()->SetPosition({8, 8, -10});
    frames.RunFor(0.5);
    EXPECT_EQ(camera->GetTransform()->Position(), Vector3(8, 8, -10)) << "the sequence no longer holds the camera";
    EXPECT_THAT(log.errors, IsEmpty());
    for (IResLoader* preload : preloads)
        preload->Release();
}

// Covers two ways in which the UI must stay untouched: the act runs on an actor that is not the
// hero, or the hero's act is stopped before its template has arrived. No template is preloaded,
// since the second case needs the load to be still under way.
TEST_F(ActTimeline, ASequenceOfAnotherActorOrOneCutShortNeverHidesTheUI) {
    const auto other = LoadActor("post.prefab");
    const auto played = Play(*other, "pan.bytes");
    ASSERT_TRUE(frames.RunUntil([&] { return played->GetComponentCount() == 1; }, test::FrameDriver::FRAME));
    frames.Step();
    EXPECT_TRUE(played->GetComponent(0)->IsDestroyed) << "over in the update in which it fired";

    const auto act = Play(*hero, "pan.bytes");
    ASSERT_TRUE(frames.RunUntil([&] { return act->GetComponentCount() == 1; }, test::FrameDriver::FRAME));
    // Spawned, but its template is still loading.
    act->Stop();
    // Gives the pending load time to finish, so that a late arrival which still started the
    // sequence would show in the UI calls or in the camera's position.
    frames.RunFor(1);
    EXPECT_THAT(ui, IsEmpty());
    EXPECT_EQ(camera->GetTransform()->Position(), Vector3(8, 8, -10));
}

TEST_F(ActEffects, ASceneEffectStandsWhereTheActorFacedAndOutlivesTheActOnlyWithAMaximumTime) {
    content.Write("fx/spark.prefab", R"({"name": "Spark", "components": [
        {"$type": "MeshRenderer", "mesh": "quad.mesh", "materials": ["red.mat"]}]})");
    ZoEActSceneEffect ahead;
    ahead.EffectName = "spark.prefab";
    ahead.Offset = {0, 0, 6};
    ahead.Scale = {2, 2, 1};
    // Copied after the fields above are set, so both effects share prefab, offset and scale and
    // differ only in the two fields changed below.
    ZoEActSceneEffect lasting = ahead;
    lasting.OffsetFollow = false;
    lasting.MaxTime = 0.25f;
    AddAct("ahead.bytes", ActFileWriter(0.5f, 0).Add(ahead).Finish());
    AddAct("lasting.bytes", ActFileWriter(0.5f, 0).Add(lasting).Finish());
    StartWithHero();
    Quarv::EffectMgrMirv effects;
    for (const Quarv::QualityType group :
         {Quarv::QualityType::Self, Quarv::QualityType::Scene, Quarv::QualityType::Others})
        effects.SetQualityLodSettings(group, 0, 0, 1);
    hero->SetPos({2, 8, 0});
    // A yaw of 90 degrees turns forward from +z to +x, so the offset of 6 puts the centre at x = 2
    // + 6 = 8. Two metres wide, the square covers 7 to 9, which is columns 7 and 8.
    hero->SetRotation(Quaternion::Euler({0, 90, 0}));
    IResLoader* const preload = Preloaded("spark.prefab");

    const auto act = Play(*hero, "ahead.bytes");
    ASSERT_TRUE(
        frames.RunUntil([&] { return std::ranges::count(Sketch(DrawFrame()), 'r') > 0; }, test::FrameDriver::FRAME));
    EXPECT_EQ(Row(Sketch(DrawFrame()), 7), ".......rr.......") << "6 m in front of an actor facing +x";
    hero->SetPos({2, 2, 0});
    EXPECT_EQ(Row(Sketch(DrawFrame()), 7), ".......rr.......") << "it does not follow";
    ASSERT_TRUE(RunUntilNoActs(*hero));
    EXPECT_EQ(std::ranges::count(Sketch(DrawFrame()), 'r'), 0) << "destroyed with its act";

    // The hero goes back to its first place, since the second effect is expected in the same row
    // 7.
    hero->SetPos({2, 8, 0});
    Play(*hero, "lasting.bytes");
    ASSERT_TRUE(
        frames.RunUntil([&] { return std::ranges::count(Sketch(DrawFrame()), 'r') > 0; }, test::FrameDriver::FRAME));
    // Here the offset is not turned with the actor. It lies along the view direction, so the
    // centre stays at x = 2 on screen and the square fills columns 1 and 2.
    EXPECT_EQ(Row(Sketch(DrawFrame()), 7), ".rr.............") << "the offset along world z is not seen";
    ASSERT_TRUE(RunUntilNoActs(*hero));
    EXPECT_EQ(Row(Sketch(DrawFrame()), 7), ".rr.............") << "left to play out";
    preload->Release();
}

// The shader of the after-images is content: the sample's, packed into a bundle and compiled at its first draw.
TEST_F(ActEffects, AfterImagesTrailADashAndGoWithTheAct) {
    content.Write("fx/MotionShadow.shader", File::ReadText(SAMPLE_CONTENT "/acts/MotionShadow.shader"));
    // The body is 2 m wide and 8 m high and names no material; the test gives it a blue one after
    // loading, so red in the picture can come only from the after-images.
    content.Write("units/runner.prefab", R"({"name": "Runner", "children": [
        {"name": "Body", "components": [{"$type": "Transform", "localScale": [2, 8, 1]},
                                        {"$type": "SkinnedMeshRenderer", "mesh": "quad.mesh"}]}]})");
    ZoEActActorMotionShadow shadows;
    shadows.ShadowNum = 3;
    // Times are multiples of 0.03125 s, a value floats hold exactly. A copy every 2 steps that
    // lasts 6 steps makes about 6 / 2 = 3 alive together, in keeping with ShadowNum.
    shadows.IntervalTime = 2 * 0.03125f;
    shadows.DisappearTime = 6 * 0.03125f;
    shadows.ShadowColor = {1, 0, 0, 1};
    shadows.ShadowEdgeIntensity = 0;
    shadows.ShadowAlpha = 1;
    // Far longer than the act's 1 s, so that the copies vanish because the act ends and not
    // because this time has run out.
    shadows.MaxTime = 10;
    AddAct("dash.bytes", ActFileWriter(1, 0).Add(shadows).Finish());
    StartWithHero();
    const auto runner = LoadActor("runner.prefab", [](const Ref<SceneObject>& object) {
        object->GetComponentInChildren<SkinnedMeshRenderer>()->SetMaterials({Coloured("Unlit", {0, 0, 1, 1})});
    });
    runner->SetPos({2, 8, 0});
    const auto act = Play(*runner, "dash.bytes");
    ASSERT_TRUE(frames.RunUntil([&] { return act->GetComponentCount() == 1; }, test::FrameDriver::FRAME));
    frames.Step();
    Bitmap picture;
    // Six moves of 2 m take the runner from x = 2 to x = 14. Each move equals its width, so copies
    // left at different places do not overlap.
    for (int frame = 0; frame < 6; ++frame) {
        runner->SetPos(runner->Position() + Vector3(2, 0, 0));
        picture = DrawFrame();
    }
    EXPECT_TRUE(Shader::Find("Effect/MotionShadow")) << "known by its header's name once loaded";
    // Behind the runner, which stands on 13 and 14, two or three copies, each fainter than the one after it.
    const std::string trail = Row(Sketch(picture), 8);
    // The leftmost cell that is not empty must be red: the trail lies behind the runner, not in
    // front of it.
    EXPECT_EQ(trail.find_first_not_of('.'), trail.find('r')) << trail;
    std::vector<int> reds;
    // Takes one reading per copy, at its left edge, where a red pixel follows one that is not. The
    // scan starts at 1 because it looks at x - 1 and stops before the runner at 13. Pixel row 7
    // from the bottom is sketch row 8 from the top.
    for (int x = 1; x < 13; ++x)
        if (const Color32 pixel = picture.PixelAt(x, 7); pixel.r > 16 && picture.PixelAt(x - 1, 7).r <= 16)
            reds.push_back(pixel.r);
    EXPECT_GE(reds.size(), 2u) << trail;
    // Left to right runs from the oldest copy to the newest, so red has to rise along the list.
    EXPECT_TRUE(std::ranges::is_sorted(reds, std::less<>())) << trail;
    EXPECT_LT(reds.front(), 200) << "the oldest has faded";
    Keep("act-after-images.png");

    ASSERT_TRUE(RunUntilNoActs(*runner));
    EXPECT_EQ(std::ranges::count(Sketch(DrawFrame()), 'r'), 0) << "broken with the act";
    EXPECT_THAT(log.errors, IsEmpty());
}

}  // namespace
}  // namespace velk::ZoEngine::Implement
