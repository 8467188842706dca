/*
 * Checks the sound module from its callers' side: windows, music, item gains, the engine's audio
 * hooks, scene components and the record of instances. The fixture packs one bank, fills the
 * tables, initialises and starts the module, and keeps the bank loaded so that a request can start
 * within its call. The tests then call the module or step frames and read the outcome from the
 * audio manager's table, mostly by way of `Playing`. The module is a singleton and some hooks are
 * static, so a test that changes them puts them back.
 */
#include "app/events/ui.h"
#include "app/time/timer_mod.h"
#include "engine/core/engine_delegate.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "sound/audio_factory.h"
#include "sound/audio_record.h"
#include "sound/sound_components.h"
#include "tests/sound/sound_fixture.h"
#include "ui/root/layer_type.h"
#include "ui/root/ui_config.h"
#include "ui/root/zogui_tools.h"

namespace velk {
namespace {

using testing::ElementsAre;
using ZoEngine::EngineDelegateCore;
using ZoGUI::LayerType;
using ZoGUI::UIConfig;

// Most events loop so that they are still playing when a test looks. Close and Gain are clicks
// that end by themselves and so drop out of `Playing` after a moment.
constexpr const char* UI_BANK = R"(bank Ui

event event:/Ui/Full
  loop
  sound tone.ogg

event event:/Ui/Flip
  loop
  sound tone.ogg

event event:/Ui/Tip
  loop
  sound tone.ogg

event event:/Ui/Own
  loop
  sound tone.ogg

event event:/Ui/Close
  sound click.wav

event event:/Ui/Gain
  sound click.wav
  parameter Step 0 4 0

event event:/Ui/Hit
  3d 1 20
  loop
  sound tone.ogg
  parameter Down 0 1 0

event event:/Music/Home
  loop
  sound tone.ogg

event event:/Music/Shop
  loop
  sound tone.ogg
)";

/// Window, music and effect rows on one bank that the module's caller keeps loaded.
class SoundModule : public test::SoundFixture<test::RuntimeTest> {
protected:
    // The order matters: the tables supply the parameters, so they are filled before
    // `InitParamConf` and `Init`. The parameters pick rows 1, 2 and 3 as default window sounds and
    // set the default 3D distances to 3 and 12.
    SoundModule() {
        PackBank("Ui.bank", UI_BANK);
        Tables({{1, "event:/Ui/Full", "Ui", 0, "", 0},
                {2, "event:/Ui/Flip", "Ui", 0, "", 0},
                {3, "event:/Ui/Tip", "Ui", 0, "", 0},
                {4, "event:/Ui/Own", "Ui", 0, "", 0},
                {5, "event:/Ui/Close", "Ui", 0, "", 0},
                {6, "event:/Music/Home", "Ui", 1, "", 0},
                {7, "event:/Music/Shop", "Ui", 1, "", 0},
                {8, "event:/Ui/Hit", "Ui", 0, "Down", 0},
                {94, "event:/Ui/Gain", "Ui", 0, "Step", 0}},
               {{"Audio_UI_full_open", "1"},
                {"Audio_UI_flip_open", "2"},
                {"Audio_UI_CommonTip_Open", "3"},
                {"MESSAGE_GET_ITEM_SOUND_REGION", "1.2"},
                {"GET_ITEM_AUDIO_ARR", "5"},
                {"MDEFLT_MIN_DIST_3D", "3"},
                {"MDEFLT_MAX_DIST_3D", "12"}});
        ZoGUI::ZoGUITools::InitParamConf();
        StartAudio();
        sounds.Init();
        sounds.Start();
        sounds.LoadBank("Ui");
        Listen(0.1);
    }

    // The test framework runs `TearDown` before the destructor, so the module is disposed of after
    // the base fixture has released the events and restored the settings.
    ~SoundModule() override { sounds.Dispose(); }

    /// The event paths of the requests that are registered now, in the order they came.
    std::vector<std::string> Playing() const {
        // Sounds that have ended but have not been swept yet are left out, so this list can be
        // shorter than the manager's table.
        std::vector<std::string> paths;
        for (const auto& [id, info] : audio.id2SoundInfo())
            if (info->IsPlaying())
                paths.push_back(info->mEventPath);
        return paths;
    }

    // An open number of -1 asks for the default of the layer, 0 asks for silence, and a positive
    // number is a voice row. Close sound and music are left unset unless given.
    Ref<UIConfig> Window(LayerType layer, int open, int close = -1, int music = -1) {
        const Ref<UIConfig> config = SceneObject::Create("Window")->AddComponent<UIConfig>();
        config->Layer = layer;
        config->OpenSoundSn = open;
        config->CloseSoundSn = close;
        config->BGMusicSn = music;
        return config;
    }
};

TEST_F(SoundModule, WindowsPlayTheirOwnSoundOrTheDefaultOfTheirLayer) {
    Events::UI::IsMainUI = [](const std::string& name) { return name == "Main"; };
    // Bag, Pop and Tip get the defaults of their layers. The main window, the layer value 2000,
    // which has no default, and the open number 0 add no sound.
    sounds.OpenUISound(Window(LayerType::BaseLayer, -1), "Bag");
    sounds.OpenUISound(Window(LayerType::BaseLayer, -1), "Main");
    sounds.OpenUISound(Window(LayerType::POPLayer, -1), "Pop");
    sounds.OpenUISound(Window(LayerType::MessageLayer, -1), "Tip");
    sounds.OpenUISound(Window(static_cast<LayerType>(2000), -1), "Other");
    sounds.OpenUISound(Window(LayerType::BaseLayer, 0), "Silent");
    Listen(0.1);
    EXPECT_THAT(Playing(), ElementsAre("event:/Ui/Full", "event:/Ui/Flip", "event:/Ui/Tip"));
    // These are loops, so they are stopped before the test ends. The static hook is cleared after
    // that, because it would otherwise carry over into later tests.
    sounds.StopAllAndUnLoadAllBank();
    Events::UI::IsMainUI = {};
}

TEST_F(SoundModule, AWindowsOwnSoundStopsTheLastOneAndItsMusicComesAndGoesWithIt) {
    sounds.PlayBgm(6);
    const Ref<UIConfig> first = Window(LayerType::BaseLayer, 4);
    // Has the same opening row as the first window, plus a closing sound and music of its own, row
    // 7.
    const Ref<UIConfig> shop = Window(LayerType::BaseLayer, 4, 5, 7);
    sounds.OpenUISound(first, "A");
    // Kept before the second window opens, because `lastSoundId` then moves on to the new sound.
    const std::int64_t firstSound = sounds.lastSoundId;
    sounds.OpenUISound(shop, "B");
    Listen(0.5);
    EXPECT_EQ(audio.GetSoundById(firstSound), nullptr) << "stopped before the second played";
    EXPECT_THAT(Playing(), ElementsAre("event:/Ui/Own", "event:/Music/Shop"));
    // Hiding the window brings back the music of row 6. The closing click is over before the check
    // 0.3 s later, and the window's looping opening sound goes on.
    sounds.HideUISound(shop);
    Listen(0.3);
    EXPECT_THAT(Playing(), ElementsAre("event:/Ui/Own", "event:/Music/Home")) << "the cached music again";
}

TEST_F(SoundModule, QuickItemGainsStepTheirParameterAndStopAtTheLimit) {
    // The module outlives a test, so 2 s pass first to put any earlier gain outside the region of
    // 1.2 s.
    frames.RunFor(2);
    std::vector<float> values;
    for (int gain = 0; gain < 6; ++gain) {
        // Read directly before the call, so a larger size afterwards can only come from this gain.
        // The last entry is then the newest, as the table keeps the order of the requests.
        const std::size_t before = audio.id2SoundInfo().size();
        sounds.PlayGetItem();
        if (audio.id2SoundInfo().size() > before)
            values.push_back(std::prev(audio.id2SoundInfo().end())->second->soundEvent.GetParameterByName("Step"));
        // Gains follow each other after 0.5 s, within the 1.2 s. The sixth comes 2.5 s after the
        // first and still belongs to the run, so the time counts from the gain before.
        frames.RunFor(0.5);
    }
    EXPECT_THAT(values, ElementsAre(0, 1, 2, 3, 4)) << "a sixth within the region plays nothing";
    // A pause of 2 s exceeds 1.2 s and ends the run. The next gain plays again, and its parameter
    // starts at 0.
    frames.RunFor(2);
    sounds.PlayGetItem();
    EXPECT_EQ(std::prev(audio.id2SoundInfo().end())->second->soundEvent.GetParameterByName("Step"), 0);
}

TEST_F(SoundModule, TheEngineHooksPlayAtATransformAndStop) {
    const Ref<SceneObject> actor = SceneObject::Create("Actor");
    // Calls the hook the way engine code does, without naming the module. The hit asked for with
    // true has its Down parameter at 1.
    const std::int64_t id = EngineDelegateCore::AudioPlay3DAttackSound(8, actor->GetTransform(), true);
    ASSERT_NE(id, 0);
    const SoundInfo::Ptr info = audio.GetSoundById(id);
    EXPECT_EQ(info->mType, SoundType::_3D);
    EXPECT_EQ(info->soundEvent.GetParameterByName("Down"), 1);
    // 3 and 12 come from the configuration parameters and take the place of the 1 and 20 written
    // in the bank.
    EXPECT_EQ(info->soundEvent.MinimumDistance(), 3) << "the module's defaults";
    EXPECT_EQ(info->soundEvent.MaximumDistance(), 12);
    EngineDelegateCore::AudioStopSound(id);
    EXPECT_EQ(audio.GetSoundById(id), nullptr);
    const std::int64_t preview = EngineDelegateCore::AudioPlay3DAttackSoundPreview(8);
    EXPECT_EQ(audio.GetSoundById(preview)->mType, SoundType::_2D) << "without a hero, in the middle";
}

TEST_F(SoundModule, ShieldedTheModulePlaysNothingButStillStops) {
    const std::int64_t playing = sounds.PlaySound(4, {}, 0, -1);
    // The shield makes new requests return 0, while a sound that started earlier can still be
    // stopped. It stays set on the module until it is cleared, so the test does that itself.
    sounds.ShieldSound = true;
    EXPECT_EQ(sounds.PlaySound(4, {}, 0, -1), 0);
    EXPECT_EQ(sounds.PlayTrack("event:/Ui/Own", "Ui", {}), 0);
    sounds.StopSound(playing);
    EXPECT_EQ(audio.GetSoundById(playing), nullptr);
    sounds.ShieldSound = false;
    // With the shield off again, the 0 has another cause: neither 0 nor 99 is a row in the table.
    EXPECT_EQ(sounds.PlaySound(0, {}, 0, -1), 0);
    EXPECT_EQ(sounds.PlaySound(99, {}, 0, -1), 0);
}

TEST_F(SoundModule, AnEmitterPlaysOnceWhenAskedAndNotAtAllWithoutAnEvent) {
    const Ref<SceneObject> first = SceneObject::Create("Bell");
    const Ref<SoundEventEmitter> once = first->AddComponent<AudioEmitter>();
    once->VoiceSn = 4;
    once->Event = "event:/Ui/Own";
    once->TriggerOnce = true;
    // This emitter has a voice row but no event path, and the row alone does not make it play.
    const Ref<SoundEventEmitter> mute = SceneObject::Create("Mute")->AddComponent<SoundEventEmitter>();
    mute->VoiceSn = 4;
    // The emitters play in their first frame, after their fields have been set, without a call
    // from the test.
    frames.Step();
    EXPECT_THAT(Playing(), ElementsAre("event:/Ui/Own"));
    EXPECT_TRUE(once->hasTriggered);
    EXPECT_FALSE(mute->hasTriggered);
    // An explicit second request is ignored once `hasTriggered` is set. The count of one also
    // shows that the mute emitter registered nothing.
    once->PlayD();
    EXPECT_EQ(audio.id2SoundInfo().size(), 1u) << "once";
    DestroyNow(first);
    Listen(0.3);
    EXPECT_TRUE(Playing().empty()) << "stopped with its object";
}

TEST_F(SoundModule, AUiSoundWaitsItsDelayAndEnablingAgainStartsTheWaitAfresh) {
    TimerMod::Inst().SetEnable(true);
    const Ref<SceneObject> panel = SceneObject::Create("Panel");
    // The panel is inactive while the component is added and set up, so the wait cannot begin with
    // the default values.
    panel->SetActive(false);
    const Ref<UISound> sound = panel->AddComponent<UISound>();
    sound->SoundSn = 4;
    sound->SoundDelay = 0.5f;
    // Advances the frames and the timer module together, because the delay runs on the timers and
    // stepping is done by hand here.
    const auto run = [&](double seconds) {
        for (double t = 0; t < seconds; t += test::FrameDriver::FRAME) {
            frames.Step();
            TimerMod::Inst().Update();
        }
    };
    panel->SetActive(true);
    run(0.3);
    // Of the 0.5 s delay 0.3 s has passed. Had it gone on, the sound would play 0.2 s into the
    // next run; started afresh, it is due in the last one, 0.6 s after the second enabling.
    panel->SetActive(false);
    panel->SetActive(true);
    run(0.3);
    EXPECT_TRUE(audio.id2SoundInfo().empty()) << "the wait began again";
    run(0.3);
    EXPECT_EQ(audio.id2SoundInfo().size(), 1u);
}

TEST_F(SoundModule, TheRecordListsTheNotedInstancesThatPlay) {
    using Quillmoor::Audio::AudioRecord;
    const std::int64_t own = sounds.PlaySound(4, {}, 0, -1);
    const std::int64_t click = sounds.PlaySound(5, {}, 0, -1);
    // Copied out of the request's record, so the comparison at the end does not depend on the
    // record still being registered.
    const EventInstance ownEvent = audio.GetSoundById(own)->soundEvent;
    // The same instance is noted twice on purpose: the list keeps both notes and does not merge
    // them.
    AudioRecord::RecordSound(ownEvent);
    AudioRecord::RecordSound(ownEvent);
    AudioRecord::RecordSound(audio.GetSoundById(click)->soundEvent);
    Listen(0.3);
    EXPECT_THAT(AudioRecord::GetSoundList(), ElementsAre("event:/Ui/Own", "event:/Ui/Own")) << "the click has ended";
    // The notes themselves stay at three, since an ended instance is filtered out of the list of
    // playing sounds but not forgotten.
    EXPECT_EQ(AudioRecord::GetRecordSound().size(), 3u);
    AudioRecord::Clear();
    EXPECT_TRUE(AudioRecord::GetSoundList().empty());
    // Clearing empties the list, while the last instance noted for a path can still be looked up
    // by that path.
    EXPECT_EQ(AudioRecord::recordSound.at("event:/Ui/Own"), ownEvent);
}

}  // namespace
}  // namespace velk
