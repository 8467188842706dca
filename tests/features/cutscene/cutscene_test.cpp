#include <cmath>

#include "app/events/common.h"
#include "app/events/scene.h"
#include "app/main/main.h"
#include "config/sqlite_load.h"
#include "config/tables/conf_localize.h"
#include "config/writer/config_writer.h"
#include "engine/core/util/game_object_util.h"
#include "engine/entity/character_element.h"
#include "engine/entity/zoe_actor_entity.h"
#include "features/cutscene/markers/cutscene_markers.h"
#include "features/cutscene/time_line_controller.h"
#include "features/cutscene/timeline_helper.h"
#include "features/cutscene/timeline_receiver.h"
#include "features/cutscene/timeline_util.h"
#include "features/cutscene/tracks/text_track.h"
#include "features/cutscene/tracks/weather_track.h"
#include "features/cutscene/volume/volume_clip_assets.h"
#include "features/cutscene/volume/volume_track.h"
#include "runtime/animation/animation_clip.h"
#include "runtime/animation/animator.h"
#include "runtime/camera_rig/virtual_camera.h"
#include "runtime/graphics/post_processing/volume.h"
#include "runtime/sequencer/animation_track.h"
#include "runtime/sequencer/director.h"
#include "tests/engine/entity/entity_world.h"
#include "ui/controls/lazy_load_text.h"

namespace velk::ZoEGame {
namespace {

// Builds a clip around a new asset of the given kind, which `set` may fill in first. Times are in
// seconds, and two clips cross-fade when their overlap equals the blend out of the first and the
// blend in of the second.
template <class Asset>
SequenceClip ClipOf(double start, double duration, std::function<void(Asset&)> set = {}, double blendIn = 0,
                    double blendOut = 0) {
    auto asset = std::make_shared<Asset>();
    // An empty std::function throws when called, so a clip without settings has to skip this step.
    if (set)
        set(*asset);
    return {.start = start, .duration = duration, .blendIn = blendIn, .blendOut = blendOut, .asset = asset};
}

// Leaving out the clips gives an empty track, which is enough for one that holds markers or only
// lends its name.
template <class T>
std::shared_ptr<T> TrackOf(std::string name, std::vector<SequenceClip> clips = {}) {
    auto track = std::make_shared<T>();
    track->name = std::move(name);
    track->clips = std::move(clips);
    return track;
}

/// A cut-scene: a stand-in for the hero, two overlapping blurs and subtitles, rain, and a jump back at 3 s to 0.5 s.
class Cutscene : public test::EntityWorld {
protected:
    Cutscene() {
        content.Write("units/actor.prefab", R"({"name": "Actor", "children": [{"name": "LINK_EFFECT"}]})");
        StartWorld();
        ConfigWriter rows;
        // The subtitle clips name these rows by their numbers, 1 and 2.
        rows.Add<ConfLocalize>({{1, "Halt!", {}}, {2, "Who goes there?", {}}});
        SQLiteLoad::OnLoadFileFromStreamingAsset(rows.ToBytes());
        BuildStage();
    }

    // The hooks are static while the handlers set by tests capture local variables, so they are
    // cleared here, before the base class takes the world down.
    ~Cutscene() override {
        Main::Inst = {};
        Functions::Weather::ResetWeather = {};
    }

    // Builds the scene objects first, then the sequence, then the stage that ties them together,
    // because the bindings need both the tracks and the objects.
    void BuildStage() {
        standIn = SceneObject::Create("HeroStandIn");
        const Ref<SceneObject> point = SceneObject::Create("LINK_EFFECT", standIn->GetTransform());
        spark = SceneObject::Create("Spark", point->GetTransform())->GetTransform();
        // The offset shows later whether moving the effect to another parent and back keeps its
        // local position.
        spark->SetLocalPosition({0, 0.5f, 0});
        volume = SceneObject::Create("Volume")->AddComponent<Volume>();
        volume->profile = MakeRef<VolumeProfile>();
        // The volume's own strength is the value a blur blends away from and the one that must
        // return after the stop.
        volume->profile->Add<Blurs>().strength.SetValue(0.1f);
        subtitle = SceneObject::Create("Subtitle")->AddComponent<ZoGUI::LazyLoadText>();
        subtitle->SetText("...");

        sequence = MakeRef<SequenceAsset>();
        hero = TrackOf<ActivationTrack>("Hero", {{.start = 0, .duration = 4}});
        // The blurs overlap from 1 to 2 s, one fading out as the other fades in. At 1.5 s both
        // weigh 0.5; at 1.8 s they weigh 0.2 and 0.8. The subtitles below use the same times.
        screen = TrackOf<VolumeTrack>("Screen", {ClipOf<BlurPlayableAsset>(
                                                     0, 2, [](auto& a) { a.clipTemplate.Strength = 1; }, 0, 1),
                                                 ClipOf<BlurPlayableAsset>(
                                                     1, 2, [](auto& a) { a.clipTemplate.Strength = 0.5f; }, 1, 0)});
        words = TrackOf<TextTrack>("Subtitle", {ClipOf<TextPlayableAsset>(
                                                    0, 2, [](auto& a) { a.clipTemplate.LocalizeSN = 1; }, 0, 1),
                                                ClipOf<TextPlayableAsset>(
                                                    1, 2, [](auto& a) { a.clipTemplate.LocalizeSN = 2; }, 1, 0)});
        rain = TrackOf<WeatherTrack>("Weather", {ClipOf<WeatherPlayableAsset>(0, 4, [](auto& a) {
                                         a.clipTemplate.EnvironmentType = ES::EnvironmentType::Rain;
                                     })});
        auto signals = TrackOf<SignalTrack>("Signals");
        auto jump = std::make_shared<JumpSignalEmmiter>();
        jump->time = 3;
        jump->m_JumpTime = 0.5f;
        jump->m_EmitOnce = true;
        signals->markers.push_back(jump);
        // The signal track stays last, since a test fetches it from the back of the list.
        sequence->tracks = {hero, screen, words, rain, signals};
        // Linking follows the last change to the tracks; tests that add tracks, clips or markers
        // link again.
        sequence->Link();

        const Ref<SceneObject> stage = SceneObject::Create("Cut-scene");
        // The stage stays inactive until the bindings are set and the components added, so
        // whatever runs on activation finds them in place.
        stage->SetActive(false);
        director = stage->AddComponent<Director>();
        director->sequence = sequence;
        director->updateMode = DirectorUpdate::Manual;
        director->SetBinding(hero.get(), standIn);
        director->SetBinding(screen.get(), volume);
        director->SetBinding(words.get(), subtitle);
        controller = stage->AddComponent<TimeLineController>();
        stage->AddComponent<TimelineReceiver>();
        stage->SetActive(true);
    }

    /// The actor, loaded.
    std::shared_ptr<ZoEngine::Implement::ZoEActorEntity> Actor() {
        // The cast is unchecked, so the prefab has to yield an actor of this type.
        auto actor = std::static_pointer_cast<ZoEngine::Implement::ZoEActorEntity>(scene->AddActor("actor.prefab"));
        LoadAndWait(actor);
        return actor;
    }

    // Puts the tracks in their state at a given time. Tests that need a marker to fire use Tick,
    // which moves the time across it.
    void At(double time) {
        director->SetTime(time);
        director->Evaluate();
    }

    Ref<SceneObject> standIn;
    Ref<Transform> spark;
    Ref<Volume> volume;
    Ref<ZoGUI::LazyLoadText> subtitle;
    Ref<SequenceAsset> sequence;
    std::shared_ptr<Track> hero, screen, words, rain;
    Ref<Director> director;
    Ref<TimeLineController> controller;
};

TEST_F(Cutscene, ACloneOfTheHeroPlaysAndStoppingPutsTheVolumeTextWeatherAndBindingsBack) {
    const Ref<SceneObject> holder = SceneObject::Create("Main");
    // The holder is inactive, so Main::Inst gets a component without its object being activated.
    holder->SetActive(false);
    Main::Inst = holder->AddComponent<Main>();
    int resets = 0;
    Functions::Weather::ResetWeather = [&](bool, float) { ++resets; };
    EXPECT_EQ(controller->GetStartGameObject("Hero"), standIn);
    // The path is relative to the object bound to the track and leads through its children.
    EXPECT_EQ(controller->GetStartComponentByName<Transform>("Hero", "LINK_EFFECT/Spark"), spark);
    EXPECT_FALSE(controller->GetStartComponentByName<Transform>("Hero", "Nowhere"));
    EXPECT_FALSE(controller->GetStartGameObject("Subtitle")) << "bound to a text, which is not recorded";
    EXPECT_FALSE(controller->GetStartGameObject("Signals")) << "bound to nothing";

    const auto actor = Actor();
    director->Play();
    At(0.5);
    EXPECT_TRUE(standIn->ActiveSelf());
    // The actor takes the stand-in's place while the cut-scene plays.
    TimelineHelper helper;
    // The helper is told which tracks it may rebind before any binding is set through it.
    helper.Init(director, {"Hero"});
    helper.SetBinding("Hero", actor, true);
    const Ref<SceneObject> clone = director->GetBinding(hero.get()).As<SceneObject>();
    ASSERT_TRUE(clone);
    EXPECT_NE(clone, actor->GameObject()) << "a copy stands in";
    EXPECT_FALSE(standIn->ActiveSelf());
    EXPECT_EQ(spark->Parent()->GetSceneObject()->Name(), "LINK_EFFECT");
    EXPECT_TRUE(spark->IsChildOf(clone->GetTransform())) << "the effect hangs on the copy's own bind point";

    At(1.5);
    const Blurs& blurs = *volume->profile->TryGet<Blurs>();
    EXPECT_TRUE(blurs.active);
    // With both clips at 0.5 the first one leads and is applied by its own weight: 0.1 + (1 - 0.1)
    // * 0.5 = 0.55. A sum of both blurs would give a different value.
    EXPECT_FLOAT_EQ(blurs.strength.Value(), 0.55f) << "the first of two equal blurs, halfway from 0.1";
    EXPECT_EQ(subtitle->GetText(), "Halt!");
    At(1.8);
    EXPECT_EQ(subtitle->GetText(), "Who goes there?");
    EXPECT_TRUE(clone->ActiveSelf());
    EXPECT_FALSE(standIn->ActiveSelf()) << "the stand-in stays off although its track was rebound";
    director->SetTime(2.9);
    director->Evaluate();
    // The step runs from 2.9 to 3.1 s and so crosses the marker at 3 s, which sends the time to
    // 0.5 s.
    director->Tick(0.2);
    EXPECT_NEAR(director->Time(), 0.5, 1e-6) << "the marker jumped back";

    director->Stop();
    EXPECT_FALSE(blurs.active);
    EXPECT_FLOAT_EQ(blurs.strength.Value(), 0.1f);
    EXPECT_EQ(subtitle->GetText(), "...");
    EXPECT_EQ(resets, 1) << "the weather goes back to the game";
    helper.Dispose();
    // The copy's destruction is checked after a frame step, not straight after Dispose.
    frames.Step();
    EXPECT_FALSE(clone) << "the copy is destroyed";
    EXPECT_TRUE(actor->GameObject()) << "the actor's own object is not";
    EXPECT_EQ(spark->Parent()->GetSceneObject()->Name(), "LINK_EFFECT");
    EXPECT_TRUE(spark->IsChildOf(standIn->GetTransform()));
    EXPECT_FLOAT_EQ(spark->LocalPosition().y, 0.5f);
    controller->ResetBinds();
    EXPECT_TRUE(standIn->ActiveSelf());
    EXPECT_EQ(director->GetBinding(hero.get()), Ref<Object>(standIn));
}

// Covers a bind point that exists in the skeleton's records but not in the model's hierarchy. The
// copy has to build the recorded path, while the actor it was made from must not gain any objects.
TEST_F(Cutscene, ACopyMakesTheBindPointsItsModelLacksFromItsSkeleton) {
    const auto actor = Actor();
    // The hero's skeleton records a right hand that its model does not hold.
    const auto skeleton = actor->GameObject()->AddComponent<ZoEngine::CharacterElement>();
    skeleton->m_AvatarType = ZoEngine::EAvatarType::PART_MAINBONES;
    ZoEngine::CharacterElement::BoneInfo hand;
    hand.m_Name = "LINK_RHAND";
    // The path runs from the model's root down to the bone. The prefab holds neither object, so
    // both have to be made.
    hand.m_Path = {"Bip001", "LINK_RHAND"};
    hand.m_LocalPosition = {0.3f, 0, 0};
    skeleton->BoneInfoList = {hand};
    // An effect hangs on this point, so the copy needs a point of the same name to take it over.
    const Ref<SceneObject> point = SceneObject::Create("LINK_RHAND", standIn->GetTransform());
    const Ref<Transform> glow = SceneObject::Create("Glow", point->GetTransform())->GetTransform();

    TimelineHelper helper;
    helper.Init(director, {"Hero"});
    helper.SetBinding("Hero", actor, true);
    const Ref<SceneObject> clone = director->GetBinding(hero.get()).As<SceneObject>();
    ASSERT_TRUE(clone);
    ASSERT_TRUE(glow->Parent());
    EXPECT_EQ(glow->Parent()->GetSceneObject()->Name(), "LINK_RHAND");
    // Going up from the effect passes LINK_RHAND and then Bip001 before it reaches the copy, which
    // matches the recorded path.
    EXPECT_EQ(glow->Parent()->Parent()->Parent(), clone->GetTransform());
    EXPECT_FLOAT_EQ(glow->Parent()->LocalPosition().x, 0.3f);
    EXPECT_FALSE(ZoEngine::GameObjectUtil::GetBindPoint(actor->GameObject(), "LINK_RHAND")) << "the actor is untouched";
}

// Puts a live object, a copy and an actor without an object through one helper. Which objects
// Dispose destroys must depend on how each was bound, not on the last call.
TEST_F(Cutscene, MixedBindingsDestroyOnlyTheCopiesAndIgnoreActorsWithoutObjects) {
    const auto live = Actor(), copied = Actor(), gone = Actor();
    // The guard shares the hero's stand-in; the scout has one of its own.
    auto guard = TrackOf<ActivationTrack>("Guard", {{.start = 0, .duration = 1}});
    auto scout = TrackOf<ActivationTrack>("Scout", {{.start = 0, .duration = 1}});
    const Ref<SceneObject> scoutStandIn = SceneObject::Create("ScoutStandIn");
    sequence->tracks.insert(sequence->tracks.end(), {guard, scout});
    // The two new tracks have to be linked into the sequence before they are bound and handed to
    // the helper.
    sequence->Link();
    director->SetBinding(guard.get(), standIn);
    director->SetBinding(scout.get(), scoutStandIn);
    TimelineHelper helper;
    helper.Init(director, {"Hero", "Guard", "Scout"});
    // The actor itself stays in hand while its object is gone, which is the case the next call has
    // to ignore.
    DestroyNow(gone->GameObject());
    helper.SetBinding("Hero", gone, true);
    EXPECT_TRUE(standIn->ActiveSelf()) << "an actor without an object binds nothing";
    helper.SetBinding("Hero", live, false);
    helper.SetBinding("Guard", copied, true);
    EXPECT_EQ(director->GetBinding(guard.get()), Ref<Object>(live->GameObject()))
        << "a replaced stand-in keeps its actor";
    helper.SetBinding("Scout", copied, true);
    // The flag now says clone although the live object was bound without copying, so it cannot
    // tell which objects to destroy.
    EXPECT_TRUE(helper.IsClone) << "the flag follows the latest call";
    const Ref<SceneObject> copy = director->GetBinding(scout.get()).As<SceneObject>();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, copied->GameObject());
    helper.Dispose();
    frames.Step();
    EXPECT_TRUE(live->GameObject()) << "the live actor's object survives";
    // The live object is left at the top of the scene, not under something the helper made.
    EXPECT_FALSE(live->GameObject()->GetTransform()->Parent());
    EXPECT_FALSE(copy) << "the copy does not";
    EXPECT_TRUE(copied->GameObject());

    // An object already bound stays as it is, and so does its state.
    helper.Init(director, {"Scout"});
    scoutStandIn->SetActive(true);
    director->SetBinding(scout.get(), scoutStandIn);
    // Binding the object that is already bound must not treat it as the one being replaced, or it
    // would be switched off.
    helper.SetBinding("Scout", Ref<Object>(scoutStandIn));
    EXPECT_TRUE(scoutStandIn->ActiveSelf());
    const Ref<SceneObject> elsewhere = SceneObject::Create("Elsewhere");
    helper.SetBinding("Scout", Ref<Object>(elsewhere));
    EXPECT_FALSE(scoutStandIn->ActiveSelf()) << "the object it was bound to is switched off";
    EXPECT_EQ(director->GetBinding(scout.get()), Ref<Object>(elsewhere));
}

// Linking puts clips in order of their start, so the list may be filled in any order, but a start
// that cannot be ordered is refused.
TEST_F(Cutscene, ClipsOutOfOrderPlayInTimeOrderAndATimeThatIsNoNumberIsRefused) {
    // The later clip comes first in the list. Neither blends, so inside a clip its strength shows
    // unmixed: 0.5 at 0.5 s and 0.9 at 2.5 s.
    screen->clips = {ClipOf<BlurPlayableAsset>(2, 1, [](auto& a) { a.clipTemplate.Strength = 0.9f; }),
                     ClipOf<BlurPlayableAsset>(0, 1, [](auto& a) { a.clipTemplate.Strength = 0.5f; })};
    sequence->Link();
    director->Play();
    At(0.5);
    EXPECT_FLOAT_EQ(volume->profile->TryGet<Blurs>()->strength.Value(), 0.5f);
    At(2.5);
    EXPECT_FLOAT_EQ(volume->profile->TryGet<Blurs>()->strength.Value(), 0.9f);
    director->Stop();
    // NaN compares false with every number, so a sort by start time has no place for it.
    screen->clips.push_back(ClipOf<BlurPlayableAsset>(std::nan(""), 1));
    EXPECT_THROW(sequence->Link(), FormatException);
}

TEST_F(Cutscene, MarkersJumpSlowAndStartEventsAndAShakeWithoutACameraDoesNothing) {
    int qte = 0;
    Events::TimeLine::OnStartQte += [&](int id) { qte = id; };
    // The cast is unchecked and relies on the signal track being the last one the fixture adds.
    auto signals = std::static_pointer_cast<SignalTrack>(sequence->tracks.back());
    auto start = std::make_shared<QteSignalEmmiter>();
    auto slow = std::make_shared<SlowSignalEmitter>();
    auto shake = std::make_shared<CameraShakeEmitter>();
    start->time = 0.2;
    start->m_QteId = 42;
    slow->time = 0.4;
    slow->m_SlowRate = 0;
    shake->time = 0.6;
    signals->markers.insert(signals->markers.end(), {start, slow, shake});

    // The new markers learn their track through the link, which the lookup right below depends on.
    sequence->Link();
    EXPECT_EQ(TimelineUtil::GetRootTrack(shake.get()), signals);
    EXPECT_EQ(shake->Flags(), NotificationFlags::TriggerInEditMode);
    director->Play();
    // One step from 0 to 0.7 s crosses the markers at 0.2, 0.4 and 0.6 s and stops well short of
    // the fixture's jump at 3 s.
    director->Tick(0.7);
    EXPECT_EQ(qte, 42);
    EXPECT_EQ(director->Graph()->GetPlayable(0).Speed(), 0) << "a slow rate of 0 freezes the sequence";
    // The handler refers to a local variable, so it must be gone before the test returns.
    Events::TimeLine::OnStartQte = {};
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

// First a second stage whose sequence has two tracks of one name, then the static track helpers,
// which have to answer for a wrong kind of track, a missing animator and a null track.
TEST_F(Cutscene, TheControllerKeepsTheFirstOfTwoNamesAndTheHelpersOfTracksCheckTheirKind) {
    auto twin = TrackOf<ActivationTrack>("Hero");
    sequence->tracks.push_back(twin);
    sequence->Link();
    const Ref<SceneObject> other = SceneObject::Create("Twin");
    const Ref<SceneObject> stage = SceneObject::Create("Second Stage");
    stage->SetActive(false);
    const auto second = stage->AddComponent<Director>();
    second->sequence = sequence;
    // Bindings go by track and not by name, so the two tracks called Hero can hold different
    // objects; only a lookup by name has to choose.
    second->SetBinding(hero.get(), standIn);
    second->SetBinding(twin.get(), other);
    const auto camera = SceneObject::Create("Lens", stage->GetTransform())->AddComponent<VirtualCamera>();
    camera->GetSceneObject()->SetActive(false);
    const auto recorder = stage->AddComponent<TimeLineController>();
    stage->SetActive(true);
    // The duplicate is reported once, with the name of the stage, and the recording carries on.
    EXPECT_THAT(log.errors, testing::ElementsAre("shuchu  重复TimeLine轨道名 Second Stage"));
    log.errors.clear();
    EXPECT_EQ(recorder->GetStartGameObject("Hero"), standIn);
    recorder->SetFov(30);
    EXPECT_EQ(camera->lens.fieldOfView, 30) << "an inactive virtual camera is found too";

    // Only an animation track has clips to replace; the controller's clip of the same name takes the place.
    const SequenceOutput activation{"Hero", hero};
    EXPECT_FALSE(TimelineUtil::SetTrackClips(activation, standIn));
    auto body =
        TrackOf<AnimationTrack>("Body", {{.start = 0, .duration = 1, .asset = std::make_shared<AnimationClipAsset>()}});
    const SequenceOutput animated{"Body", body};
    // The track is of the right kind now, but the bound object has nothing to play clips on until
    // the animator is added below.
    EXPECT_FALSE(TimelineUtil::SetTrackClips(animated, standIn)) << "no animator";
    standIn->AddComponent<Animator>();
    EXPECT_TRUE(TimelineUtil::SetTrackClips(animated, standIn)) << "an animator without a controller";
    // A track at the top of the sequence has no group, which gives an empty name and not an error.
    EXPECT_EQ(TimelineUtil::GetAnimationTrackParent(hero.get()), "");
    auto group = std::make_shared<GroupTrack>();
    group->name = "Cast";
    group->tracks = {body};
    sequence->tracks.push_back(group);
    // The track is reachable only through its group, and linking is what tells it of its parent.
    sequence->Link();
    EXPECT_EQ(TimelineUtil::GetAnimationTrackParent(body.get()), "Cast");
    // The attach point is the transform of whatever the given director binds to the track; a null
    // track gives none.
    EXPECT_EQ(TimelineUtil::FetchAttachOfTrack(hero.get(), second), standIn->GetTransform());
    EXPECT_FALSE(TimelineUtil::FetchAttachOfTrack(nullptr, second));
}

}  // namespace
}  // namespace velk::ZoEGame
