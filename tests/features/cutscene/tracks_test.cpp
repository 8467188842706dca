/*
 * Tests the weather, subtitle, camera shake and skill tracks one behaviour at a time, mostly
 * without a director. A rig or a bare graph stands in for the sequence: the test sets clip
 * weights, runs a frame and reads the mixer's state or the calls it made. In the weather, text and
 * skill mixers the strongest clip leads, and its effect starts when it takes the lead, not on each
 * frame. Several checks come after the rig's scope has closed, since destroying the mixer is what
 * hands things back.
 */
#include "app/events/common.h"
#include "app/events/scene.h"
#include "app/main/main.h"
#include "base/random.h"
#include "base/text/format.h"
#include "config/sqlite_load.h"
#include "config/tables/conf_localize.h"
#include "config/writer/config_writer.h"
#include "features/cutscene/tracks/camera_shake_track.h"
#include "features/cutscene/tracks/plot_skill_track.h"
#include "features/cutscene/tracks/text_track.h"
#include "features/cutscene/tracks/weather_track.h"
#include "render/environment/weather_type.h"
#include "runtime/animation/animator.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/features/cutscene/mixer_rig.h"
#include "tests/render/environment/environment_world.h"
#include "tests/support/runtime_test.h"
#include "tests/support/vector_matchers.h"
#include "ui/controls/lazy_load_text.h"

namespace velk::ZoEGame {
namespace {

using ES::EnvironmentType;
using test::MixerRig;

// Calls to the game's hooks are noted as text in `said`, so that a test can compare their order as
// well as their number.
class Tracks : public test::RuntimeTest {
protected:
    /// The game runs: the weather is handed over only then.
    void StartGame() {
        const Ref<SceneObject> holder = SceneObject::Create("Main");
        holder->SetActive(false);
        Main::Inst = holder->AddComponent<Main>();
    }

    // The hooks are static and the handlers capture this fixture, so they must not outlive it.
    ~Tracks() override {
        Main::Inst = {};
        Functions::Weather::ChangeWeatherManual = {};
        Functions::Weather::ResetWeather = {};
        Functions::Common::PlaySoundTrack = {};
        Functions::Common::StopSoundTrack = {};
    }

    std::vector<std::string> said;
};

TEST_F(Tracks, WeatherClipsAskTheirArgumentsOncePerLeadAndHandTheWeatherBack) {
    // None and LensFlare differ: the first yields a list with nothing in it, the second yields no
    // list at all.
    const std::pair<EnvironmentType, std::size_t> counts[] = {
        {EnvironmentType::None, 0},  {EnvironmentType::Rain, 3},     {EnvironmentType::Snow, 3},
        {EnvironmentType::Dust, 3},  {EnvironmentType::Flash, 1},    {EnvironmentType::TimeSimulation, 2},
        {EnvironmentType::Cloud, 1}, {EnvironmentType::Day2Night, 5}};
    for (const auto& [type, count] : counts) {
        const std::optional<std::vector<Value>> arguments = WeatherBehaviour{.EnvironmentType = type}.Arguments();
        ASSERT_TRUE(arguments) << static_cast<int>(type);
        EXPECT_EQ(arguments->size(), count);
    }
    const std::vector<Value> rain = *WeatherBehaviour{.EnvironmentType = EnvironmentType::Rain, .Time = 2}.Arguments();
    EXPECT_EQ(rain[0].As<bool>(), true);
    EXPECT_EQ(rain[1].As<float>(), 2);
    EXPECT_EQ(rain[2].As<float>(), 0.3f);
    EXPECT_FALSE(WeatherBehaviour{.EnvironmentType = EnvironmentType::LensFlare}.Arguments());
    EXPECT_FALSE(WeatherBehaviour{.EnvironmentType = EnvironmentType::Count}.Arguments());
    // The value 12 lies outside the kinds the behaviour accepts, and that throws, whereas
    // LensFlare and Count only return nothing.
    EXPECT_THROW(WeatherBehaviour{.EnvironmentType = static_cast<EnvironmentType>(12)}.Arguments(),
                 ArgumentOutOfRangeException);

    StartGame();
    Functions::Weather::ChangeWeatherManual = [this](int weather) { said.push_back(Format("manual {0}", weather)); };
    Functions::Weather::ResetWeather = [this](bool reset, float time) {
        said.push_back(Format("reset {0} {1}", reset, time));
    };
    {
        // The inner scope ends the mixer before the noted calls are compared, so a call made on
        // its destruction is counted too.
        MixerRig<WeatherMixerBehaviour> rig(2);
        rig.Clip<WeatherBehaviour>(0, {.EnvironmentType = EnvironmentType::Snow});
        rig.Clip<WeatherBehaviour>(1, {.EnvironmentType = EnvironmentType::Flash, .FadeIn = false});
        rig.Behaviour().OnPlay(rig.Mix(), {});
        rig.Frame({}, {0.5f, 0.5f});
        EXPECT_EQ(rig.Behaviour().playing, 0) << "the earlier of equal weights";
        EXPECT_EQ(rig.Behaviour().lastArguments.size(), 3u);
        // Emptied by hand: if the mixer applied the same leading clip again, the list would fill
        // up with Snow's three arguments.
        rig.Behaviour().lastArguments.clear();
        rig.Frame({}, {0.6f, 0.5f});
        EXPECT_TRUE(rig.Behaviour().lastArguments.empty()) << "applied once while it leads";
        // The lead passes to the second clip, so its own arguments, one for Flash, replace the
        // emptied list.
        rig.Frame({}, {0, 1});
        EXPECT_EQ(rig.Behaviour().playing, 1);
        EXPECT_EQ(rig.Behaviour().lastArguments.size(), 1u);
        rig.Frame({}, {0, 0});
        EXPECT_EQ(rig.Behaviour().playing, -1) << "a gap lets the clip apply again";
    }
    // Four frames and two leading clips still cause a single manual call and a single reset.
    EXPECT_THAT(said, testing::ElementsAre("manual -1", "reset True 0"));
}

TEST_F(Tracks, WeatherClipsReachTheEnvironment) {
    StartGame();
    // The world is declared outside the rig's scope, so that it is still there to be checked after
    // the clips are gone.
    test::EnvironmentWorld world;
    world.Start();
    {
        MixerRig<WeatherMixerBehaviour> rig(2);
        // With a time of 0 the snow is complete within the same frame, hence the fade of 1 below.
        rig.Clip<WeatherBehaviour>(0, {.EnvironmentType = EnvironmentType::Snow, .Time = 0});
        rig.Clip<WeatherBehaviour>(1, {.EnvironmentType = EnvironmentType::Flash});
        rig.Frame({}, {1, 0});
        EXPECT_EQ(ES::EnvironmentDriver::MainWeatherType, EnvironmentType::Snow);
        EXPECT_EQ(ES::EnvironmentDriver::MainWeatherFadePercentage, 1);
        rig.Frame({}, {0, 1});
        EXPECT_TRUE(world.flash->IsFlashing());
    }
    // The lightning clip went with its playable.
    EXPECT_FALSE(world.flash->IsFlashing());
    EXPECT_FALSE(world.flash->m_Enable);
}

// The text, colour and size follow different rules: the strongest clip supplies the text and the
// voice, while colour and size are mixed from all clips by weight and then blended with the text's
// own.
TEST_F(Tracks, SubtitlesShowTheStrongestTextStartItsVoiceOnceAndGiveTheTextBack) {
    ConfigWriter rows;
    rows.Add<ConfLocalize>({{11, "Who goes there?", {}}, {12, "A friend.", {}}});
    SQLiteLoad::OnLoadFileFromStreamingAsset(rows.ToBytes());
    Functions::Common::PlaySoundTrack = [this](int sn) -> std::int64_t {
        said.push_back(Format("play {0}", sn));
        // The returned id is the row number times 100, so a later "stop 1100" shows that the voice
        // of row 11 was the one stopped.
        return sn * 100;
    };
    Functions::Common::StopSoundTrack = [this](std::int64_t id) { said.push_back(Format("stop {0}", id)); };
    const auto text = SceneObject::Create("Subtitle")->AddComponent<ZoGUI::LazyLoadText>();
    text->SetText("(silence)");
    text->SetColor({0, 0, 0, 1});
    text->SetFontSize(10);
    {
        MixerRig<TextTrackMixerBehaviour> rig(2);
        rig.Clip<TextPlayableBehaviour>(0, {.color = {1, 1, 1, 1}, .fontSize = 20, .LocalizeSN = 11});
        rig.Clip<TextPlayableBehaviour>(1, {.color = {1, 0, 0, 1}, .fontSize = 30, .LocalizeSN = 12});
        rig.Frame(text, {0.5f, 0});
        EXPECT_EQ(text->GetText(), "Who goes there?");
        // The weighted sum is 0.5 * 1 = 0.5, and going from 0 towards it by the total weight of
        // 0.5 gives 0.25.
        EXPECT_FLOAT_EQ(text->GetColor().r, 0.25f) << "from black halfway to half white";
        EXPECT_EQ(text->FontSize(), 10) << "10 to a sum of 10 by 0.5";
        rig.Frame(text, {0.6f, 0.3f});
        // The sum is 20 * 0.6 + 30 * 0.3 = 21, and 10 + (21 - 10) * 0.9 = 19.9.
        EXPECT_EQ(text->FontSize(), 20) << "10 towards a sum of 21 by 0.9 is 19.9, to the nearest whole";
        rig.Frame(text, {0.4f, 0.6f});
        EXPECT_EQ(text->GetText(), "A friend.");
        // With no weight left the text's own words return, and the mixer forgets its lead.
        rig.Frame(text, {0, 0});
        EXPECT_EQ(text->GetText(), "(silence)");
        rig.Frame(text, {0, 1});
        EXPECT_EQ(text->GetText(), "A friend.") << "the same text again after a gap shows, and speaks";
    }
    // A stop comes before the first voice as well, with id 0 as nothing has played yet. The last
    // stop comes from the rig's destruction.
    EXPECT_THAT(said,
                testing::ElementsAre("stop 0", "play 11", "stop 1100", "play 12", "stop 1200", "play 12", "stop 1200"));
    EXPECT_EQ(text->GetText(), "(silence)");
    EXPECT_EQ(text->FontSize(), 10);
    EXPECT_EQ(text->GetColor(), Color(0, 0, 0, 1));

    // A mixer without inputs has no lead to find and must leave the restored text alone.
    MixerRig<TextTrackMixerBehaviour> empty(0);
    empty.Frame(text, {});
    EXPECT_EQ(text->GetText(), "(silence)") << "without clips the text's own";
}

// Steps a shake by hand and counts the frames on which the camera is away from its place. The
// mixer holds a behaviour of the same type with its own values, and both are checked.
TEST_F(Tracks, ACameraShakeLastsItsClipOverItsFactorAndTheMixerAddsHalfASecond) {
    // The shake draws on the global generator, so a fixed seed makes the run repeatable.
    Random::Global().Seed(7);
    const auto camera = SceneObject::Create("Cut-scene Camera")->AddComponent<Camera>();
    camera->GetTransform()->SetLocalPosition({1, 2, 3});
    CameraShakeTrack track;
    track.clips.push_back({.start = 0, .duration = 1, .asset = std::make_shared<CameraShakePlayableAsset>()});
    // A factor of 2 uses up the 1 s of the clip in 0.5 s.
    static_cast<CameraShakePlayableAsset&>(*track.clips[0].asset).clipTemplate.decreaseFactor = 2;
    SequenceGraph graph{{}};
    Playable& mixer = track.CreateMixer(graph, {}, 1);
    Playable& clip = track.clips[0].asset->CreatePlayable(graph, {});
    auto& shake = *clip.GetBehaviour<CameraShakePlayableBehaviour>();
    EXPECT_FLOAT_EQ(shake.duration, 1) << "the clip's length";
    int moved = 0;
    // Forty frames of 0.05 s make 2 s, far past the end of the shake, so a camera that kept moving
    // would raise the count.
    for (int frame = 0; frame < 40; ++frame) {
        frames.Step(0.05f);
        shake.ProcessFrame(clip, {}, camera);
        moved += camera->GetTransform()->LocalPosition() == Vector3(1, 2, 3) ? 0 : 1;
    }
    // Each frame takes 0.05 * 2 = 0.1 off the duration of 1, which lasts ten frames; on the tenth
    // the camera is at its old position again, which leaves nine.
    EXPECT_EQ(moved, 9) << "half of its second at 0.05 s a frame, the last frame putting it back";
    EXPECT_THAT(camera->GetTransform()->LocalPosition(), test::IsNear({1, 2, 3}));
    EXPECT_FLOAT_EQ(mixer.GetBehaviour<CameraShakePlayableBehaviour>()->duration, 0.5f);
    EXPECT_FLOAT_EQ(mixer.GetBehaviour<CameraShakePlayableBehaviour>()->shakeAmount, 0.7f);
    PreviewProperties properties;
    track.GatherProperties(camera, properties);
    // The shake changes the local position alone, so that is the one property a preview has to
    // save and put back.
    ASSERT_EQ(properties.Entries().size(), 1u);
    EXPECT_EQ(properties.Entries()[0].property, "m_LocalPosition");

    CameraShakePlayableBehaviour notACamera;
    // The object passed here does carry a camera, but the behaviour wants the component itself and
    // does not search for it.
    notACamera.ProcessFrame(clip, {}, camera->GetSceneObject());
    EXPECT_FALSE(notACamera.camTransform) << "bound to anything but a camera, it does not shake";
}

TEST_F(Tracks, ASkillClipSetsItsTriggerOncePerLead) {
    const auto animator = SceneObject::Create("Hero")->AddComponent<Animator>();
    MixerRig<PlotSKillMixerBehaviour> rig(2);
    rig.Clip<PlotSkillBehaviour>(0, {"Slash"});
    rig.Clip<PlotSkillBehaviour>(1, {"Parry"});
    rig.Frame(animator, {1, 0});
    EXPECT_EQ(rig.Behaviour().playing, 0);
    // Equal weights keep the earlier clip in the lead, so no new lead begins here.
    rig.Frame(animator, {0.5f, 0.5f});
    EXPECT_EQ(rig.Behaviour().playing, 0);
    rig.Frame({}, {0, 1});
    EXPECT_EQ(rig.Behaviour().playing, 1) << "without an animator nothing is set, but the lead moves";
    // Called directly, so that the cleared lead can be read while the behaviour still exists.
    rig.Behaviour().OnPlayableDestroy(rig.Mix());
    EXPECT_EQ(rig.Behaviour().playing, -1);
}

}  // namespace
}  // namespace velk::ZoEGame
