/*
 * Plays short tones through the audio manager on a loopback device and checks what is heard, what
 * stays registered and how many references a bank holds. A request made by row number goes through
 * the sound module to the manager, waits there while its bank loads, starts, and is taken out by a
 * later sweep. `Listen` drives that path: it finishes loads, renders frames and sweeps once per
 * tenth of a second, so results that depend on a load or a sweep are checked after it. The
 * manager, the bank runtime and the record pool are shared by the whole process, which is why
 * tests set the state they rely on.
 */
#include <limits>
#include <vector>

#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "runtime/system/preferences.h"
#include "sound/audio_factory.h"
#include "sound/sound_table.h"
#include "tests/sound/sound_fixture.h"
#include "tests/support/runtime_test.h"

namespace velk {
namespace {

using test::PeakFrequency;
using test::Rms;
using ZoEGame::ConfVoice;

// Tone and AZap loop, so they last until something stops them, while Click and Tone3D run out by
// themselves. Only Tone has a fade-out, which the first test listens for.
constexpr const char* SFX_BANK = R"(bank Sfx

event event:/Sfx/Tone
  loop
  fadeout 0.3
  sound tone.ogg

event event:/Sfx/Click
  sound click.wav

event event:/Sfx/AZap
  loop
  sound tone.ogg

event event:/Sfx/Tone3D
  3d 1 20
  sound tone.ogg
)";

constexpr const char* MUSIC_BANK = R"(bank Music

event event:/Music/Theme
  loop
  sound tone.ogg
)";

class AudioManager : public test::SoundFixture<test::RuntimeTest> {
protected:
    // The banks have to be on disk and the rows in the tables before a sound is asked for. Row 5
    // names an event that SFX_BANK does not contain, for the refusal test.
    AudioManager() {
        PackBank("Sfx.bank", SFX_BANK);
        PackBank("Music.bank", MUSIC_BANK);
        Tables({{1, "event:/Sfx/Tone", "Sfx", 0, "", 0},
                {2, "event:/Sfx/Click", "Sfx", 0, "", 0},
                {3, "event:/Music/Theme", "Music", 1, "", 0},
                {4, "event:/Sfx/AZap", "Sfx", 0, "", 0},
                {5, "event:/Sfx/Missing", "Sfx", 0, "", 0}});
        StartAudio();
    }

    /// Plays a row and lets its bank load.
    std::int64_t PlayLoaded(int sn, float volume = -1) {
        // With a volume of -1 the sound takes the level of its channel. The sound may still be
        // waiting when the call returns; the tenth of a second after it finishes the load and runs
        // one sweep.
        const std::int64_t id = sounds.PlaySound(sn, {}, 0, volume);
        Listen(0.1);
        EXPECT_TRUE(BankRuntime::Instance().IsLoadedBank("Sfx.bank"));
        return id;
    }

    /// The caller's own reference, which keeps the bank loaded between sounds.
    void HoldSfx() {
        sounds.LoadBank("Sfx");
        Listen(0.1);
    }
};

// Follows one request through its whole life: registered without an event instance, started after
// the load, faded on a stop, then swept along with its bank.
TEST_F(AudioManager, AVoiceRowPlaysAtItsLevelAndAStopFadesToSilence) {
    sounds.SetSFXVolume(0.5f);
    const std::int64_t id = sounds.PlaySound(1, {}, 0, -1);
    ASSERT_NE(id, 0);
    EXPECT_EQ(RefCount("Sfx.bank"), 1) << "one reference for the request, taken while the bank loads";
    EXPECT_FALSE(audio.GetSoundById(id)->soundEvent.IsValid()) << "waiting for its bank";

    // The load and the start of the tone fall into this stretch, so that the next half second
    // holds nothing but steady sound.
    Listen(0.3);
    ASSERT_TRUE(audio.GetSoundById(id)->IsPlaying());
    const test::Heard heard = Listen(0.5);
    EXPECT_NEAR(PeakFrequency(heard.left), 440, 5);
    // The tone has amplitude 0.5, so its centred level is 0.5 / 1.414 * 0.596, about 0.211. At an
    // effect volume of 0.5 about 0.105 is expected, give or take 0.021.
    EXPECT_NEAR(Rms(heard.left), 0.5 * test::CentredRms(0.5), 0.1 * test::CentredRms(0.5));
    EXPECT_NEAR(Rms(heard.right), Rms(heard.left), 0.01);

    sounds.StopBySn(1);
    const test::Heard fading = Listen(0.6);
    // The number of samples in 0.1 s. Tone fades for 0.3 s, so its first tenth must still be
    // audible, and the window from 4 * tenth starts 0.1 s after the fade has ended.
    const std::size_t tenth = test::LOOPBACK_RATE / 10;
    EXPECT_GT(Rms(fading.left, 0, tenth), 0.02) << "a fade, not a cut";
    EXPECT_LT(Rms(fading.left, 4 * tenth), 1e-4);
    EXPECT_EQ(audio.GetSoundById(id), nullptr) << "released by the sweep";
    EXPECT_FALSE(BankRuntime::Instance().loadedBanks().TryGet("Sfx.bank")) << "with its bank reference";
}

TEST_F(AudioManager, ChannelVolumesFollowSwitchesAndRequests) {
    struct Case {
        bool sfxOn;
        float sfxVolume;
        SoundType type;
        float vol;
        float expected;
    };
    // A request's volume is a percentage of its channel: 0.8 * 50 / 100 gives 0.4. A request of 0
    // means the channel's own 0.8, and 400 would give 3.2 but is capped at 1. The music case
    // ignores the effect volume, so 1.0 * 50 / 100 gives 0.5.
    for (const Case& c : {Case{false, 0.8f, SoundType::_2D, 50, 0}, Case{true, 0.8f, SoundType::_2D, 50, 0.4f},
                          Case{true, 0.8f, SoundType::_3D, 0, 0.8f}, Case{true, 0.8f, SoundType::_2D, 400, 1},
                          Case{true, 0.8f, SoundType::_BGM, 50, 0.5f}}) {
        audio.SetSFXToggle(c.sfxOn);
        audio.SetSFXVolume(c.sfxVolume);
        audio.SetBGMVolume(1.0f);
        EXPECT_FLOAT_EQ(audio.CheckVolumeD(c.type, c.vol), c.expected) << static_cast<int>(c.type) << " " << c.vol;
    }
    // Values outside 0 to 1 are clamped before they are kept: 1.5 becomes 1 and -3 becomes 0. The
    // preference holds the clamped value too; the default of -1 would show up if the key had not
    // been written.
    audio.SetBGMVolume(1.5f);
    EXPECT_EQ(audio.BGMVolume(), 1);
    audio.SetBGMVolume(-3.0f);
    EXPECT_EQ(audio.BGMVolume(), 0);
    EXPECT_EQ(Preferences::Global().GetFloat("BGMVolume", -1), 0);
}

TEST_F(AudioManager, SwitchingAChannelSilencesAndRestoresItsPlayingSounds) {
    // One sound on each channel, from different banks. Both need a valid event instance before
    // their volumes can be read, hence the wait that follows.
    const std::int64_t music = sounds.DoBgm(3);
    const std::int64_t effect = PlayLoaded(4);
    Listen(0.3);
    // Reads the volume from the event instance itself and not from the manager's settings. The id
    // must still be registered, since a null record would be dereferenced here.
    const auto volumeOf = [&](std::int64_t id) { return audio.GetSoundById(id)->soundEvent.GetVolume(); };
    audio.SetSFXVolume(0.6f);
    // A switch sets the volume of playing sounds to 0 and does not stop them. That is why
    // switching back brings the same ids to their channel level, 1 for music and 0.6 for the
    // effect.
    sounds.SetBGMToggle(false);
    EXPECT_EQ(volumeOf(music), 0);
    EXPECT_FLOAT_EQ(volumeOf(effect), 0.6f);
    sounds.SetBGMToggle(true);
    sounds.SetSFXToggle(false);
    EXPECT_FLOAT_EQ(volumeOf(music), 1);
    EXPECT_EQ(volumeOf(effect), 0);
    sounds.SetSFXToggle(true);
    EXPECT_FLOAT_EQ(volumeOf(effect), 0.6f);
}

TEST_F(AudioManager, MusicIsAskedForOnceAndWithItsSwitchOffIsReleasedUnheard) {
    const std::int64_t first = sounds.DoBgm(3);
    EXPECT_NE(first, 0);
    EXPECT_TRUE(audio.IsPlay("event:/Music/Theme")) << "a waiting request counts";
    // The second request gets 0 because the first one, still waiting for its bank, already counts
    // as playing. Without that, two copies of the theme would start when the bank arrives.
    EXPECT_EQ(sounds.DoBgm(3), 0);
    Listen(0.5);
    EXPECT_GT(Rms(Listen(0.2).left), 0.1);

    // The running theme has to be gone before row 3 is asked for again; otherwise the next request
    // would be turned down as a repeat and the silent case would not be reached.
    sounds.StopBgm();
    Listen(0.3);
    EXPECT_EQ(audio.GetSoundById(first), nullptr);
    sounds.SetBGMToggle(false);
    const std::int64_t silent = sounds.DoBgm(3);
    ASSERT_NE(silent, 0);
    Listen(0.5);
    EXPECT_EQ(audio.GetSoundById(silent), nullptr) << "created, never started, and swept";
    EXPECT_LT(Rms(Listen(0.2).left), 1e-4);
}

TEST_F(AudioManager, AStopByPathIgnoresLetterCaseAndDropsWaitingRequestsOfThatPathOnly) {
    const std::int64_t zap = PlayLoaded(4);
    // Row 1 uses the same bank under a different path, so it shows that the stop goes by path and
    // not by bank.
    const std::int64_t tone = sounds.PlaySound(1, {}, 0, -1);
    Listen(0.2);
    audio.StopSound("event:/sfx/azAP", "", {});
    Listen(0.3);
    EXPECT_EQ(audio.GetSoundById(zap), nullptr);
    EXPECT_NE(audio.GetSoundById(tone), nullptr) << "another path";

    // A waiting request goes only when its exact path is given.
    BankRuntime::Instance().UnloadBank("Sfx.bank");
    // Nothing has loaded the Music bank in this test, so this request is certain to be waiting
    // when the stops below arrive.
    const std::int64_t waiting = sounds.PlaySound(3, {}, 0, -1);
    audio.StopSound("event:/Music", "", {});
    EXPECT_NE(audio.GetSoundById(waiting), nullptr);
    audio.StopSound("event:/Music/Theme", "", {});
    // A waiting request leaves within the call, with no sweep needed, whereas the playing one
    // above is checked after a `Listen`.
    EXPECT_EQ(audio.GetSoundById(waiting), nullptr);
    EXPECT_FALSE(BankRuntime::Instance().loadedBanks().TryGet("Music.bank")) << "its reference given back";
}

TEST_F(AudioManager, AnEventMissingFromItsLoadedBankIsRefusedAndKeepsNothing) {
    // With the bank already loaded, the request reaches the event lookup inside the call, so the
    // refusal shows as a returned 0.
    HoldSfx();
    const std::size_t pooled = AudioFactory::PoolCount();
    EXPECT_EQ(sounds.PlaySound(5, {}, 0, -1), 0);
    // The one reference left is the caller's from `HoldSfx`; the refused request has given back
    // its own.
    EXPECT_EQ(RefCount("Sfx.bank"), 1);
    EXPECT_TRUE(audio.id2SoundInfo().empty());
    // A record that entered the pool twice could later be handed to two requests at once.
    EXPECT_EQ(AudioFactory::PoolCount(), pooled + 1) << "pooled once";
}

TEST_F(AudioManager, ASweepDropsEveryEndedSoundTogetherAndKeepsTheRestInOrder) {
    HoldSfx();
    std::vector<std::int64_t> loops;
    // Alternates loops and clicks, so the entries that end lie between entries that must survive.
    // The eight requests and the held reference make nine.
    for (int i = 0; i < 4; ++i) {
        loops.push_back(sounds.PlaySound(4, {}, 0, -1));
        sounds.PlaySound(2, {}, 0, -1);
    }
    ASSERT_EQ(audio.id2SoundInfo().size(), 8u);
    EXPECT_EQ(RefCount("Sfx.bank"), 9);

    // The clicks end by themselves, between the loops, and the sweeps take them out.
    Listen(1.0);
    // Walks the table itself: a slot left empty by the sweep would show as a null record, and a
    // wrong move as a changed order. The id list has to agree with the table after the removal.
    std::vector<std::int64_t> kept;
    for (const auto& [id, info] : audio.id2SoundInfo()) {
        ASSERT_NE(info, nullptr);
        kept.push_back(id);
    }
    EXPECT_EQ(kept, loops);
    EXPECT_EQ(audio.useIdList(), loops);
    EXPECT_EQ(RefCount("Sfx.bank"), 5) << "each ended sound gave its reference back";
    for (const std::int64_t id : loops)
        EXPECT_TRUE(audio.GetSoundById(id)->IsPlaying());
}

TEST(SoundTable, AWalkDownStepsThroughTheTableAndFindsIdsOutOfOrderAndSkipsVacatedOnes) {
    // Needs no audio device: six entries with the ids 10 to 60, of which 30 is then vacated in
    // place.
    SoundTable table;
    for (std::int64_t id = 1; id <= 6; ++id)
        table.insert_or_assign(id * 10, std::make_shared<SoundInfo>());
    table.Vacate(30);
    const auto walk = [&](std::vector<std::int64_t> ids) {
        std::vector<std::int64_t> found;
        // The cursor starts one past the last entry and is handed to each lookup of the same walk,
        // so ids given in descending order can be found by stepping down.
        std::size_t cursor = table.size();
        for (const std::int64_t id : ids)
            if (table.TryGetDescending(id, cursor))
                found.push_back(id);
        return found;
    };
    EXPECT_EQ(walk({60, 50, 40, 30, 20, 10}), (std::vector<std::int64_t>{60, 50, 40, 20, 10}));
    // 35 and 70 were not inserted and are passed over. 50 comes after 20 and so lies behind the
    // cursor, but it must still be found.
    EXPECT_EQ(walk({60, 35, 20, 50, 10, 70}), (std::vector<std::int64_t>{60, 20, 50, 10})) << "out of order";
    EXPECT_EQ(table.TryGet(30), nullptr);
    // Compacting leaves the five entries that were not vacated, and the walk must give the same
    // answer as before.
    table.Compact();
    EXPECT_EQ(table.size(), 5u);
    EXPECT_EQ(walk({60, 50, 40, 30, 20, 10}), (std::vector<std::int64_t>{60, 50, 40, 20, 10}));
}

TEST_F(AudioManager, IdsCountFromOneAndWrapAndTheSmallestIdsStopNothing) {
    // Set while no sound is registered, so the restarted ids cannot meet one in use. The id after
    // the largest value is 1, which keeps 0 free to mean that nothing was played.
    AudioFactory::_id = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(AudioFactory::ID(), 1);
    EXPECT_EQ(AudioFactory::ID(), 2);
    const std::int64_t id = PlayLoaded(4);
    audio.StopSound(0);
    audio.StopSound(-5);
    EXPECT_TRUE(audio.GetSoundById(id)->IsPlaying());
    // A stop by id removes the record within the call, so no `Listen` is needed before the check.
    audio.StopSound(id);
    EXPECT_EQ(audio.GetSoundById(id), nullptr);
}

TEST_F(AudioManager, ThePoolKeepsAtMost501Records) {
    // The pool is static and may already hold records from earlier tests. Offering 600 fills it to
    // its limit from any starting count, and the surplus is dropped.
    for (int i = 0; i < 600; ++i)
        AudioFactory::SetInPool(std::make_shared<SoundInfo>());
    EXPECT_EQ(AudioFactory::PoolCount(), 501u);
    // Taking a record lowers the count from 501 to 500, and it arrives with its defaults: volume
    // -1 and no type.
    const SoundInfo::Ptr taken = AudioFactory::CreatSoundEntity();
    EXPECT_EQ(AudioFactory::PoolCount(), 500u);
    EXPECT_EQ(taken->mVolume, -1);
    EXPECT_EQ(taken->mType, SoundType::_None);
}

TEST_F(AudioManager, ASoundAtATransformUsesTheSmallerDistanceAsItsMinimum) {
    const Ref<SceneObject> target = SceneObject::Create("Target");
    // The bank must be loaded beforehand, because the distances are read from the event instance
    // right after the play call.
    HoldSfx();
    const SoundInfo::Ptr info = AudioFactory::CreatSoundEntity();
    info->SetBaseData(SoundType::_3D, "event:/Sfx/Tone3D", "Sfx", -1, false);
    info->Set3DInfoData(target->GetTransform(), 10, 20);
    ASSERT_TRUE(audio.PlaySound(info));
    EXPECT_EQ(info->soundEvent.MinimumDistance(), 10);
    EXPECT_EQ(info->soundEvent.MaximumDistance(), 10);

    // The same data without `Set3DInfoData`: a 3D sound that has no transform is refused.
    const SoundInfo::Ptr unplaced = AudioFactory::CreatSoundEntity();
    unplaced->SetBaseData(SoundType::_3D, "event:/Sfx/Tone3D", "Sfx", -1, false);
    EXPECT_FALSE(audio.PlaySound(unplaced)) << "3D without a transform";
}

TEST_F(AudioManager, BlankPathsAndBanksAreRefusedWithTheirErrors) {
    const SoundInfo::Ptr info = AudioFactory::CreatSoundEntity();
    info->SetBaseData(SoundType::_2D, "  ", "Sfx", -1, false);
    EXPECT_FALSE(audio.PlaySound(info));
    info->SetBaseData(SoundType::_2D, "event:/Sfx/Click", " \t", -1, false);
    EXPECT_FALSE(audio.PlaySound(info));
    // The two refusals log three errors, in this order. The blank path logs the empty-sound
    // message and then the path error; the blank bank logs the path error alone.
    EXPECT_THAT(log.errors, testing::ElementsAre(testing::HasSubstr("[AudioMgr] 播放声音为空"),
                                                 "[AUDIOMGR] path error! eventPath =      bankName = Sfx",
                                                 testing::HasSubstr("eventPath = event:/Sfx/Click   bankName =")));
    EXPECT_TRUE(audio.id2SoundInfo().empty());
}

TEST_F(AudioManager, SettingsSurviveARestartAndAPauseWritesNone) {
    sounds.SetBGMVolume(0.25f);
    sounds.SetSFXToggle(false);
    sounds.Start();
    // The pause comes before the save, so anything it had put into the preferences would be in the
    // file read below.
    sounds.OnApplicationPause(true);
    EXPECT_FALSE(sounds.BGMToggle());
    Preferences::SaveGlobal();
    // A second object reads the saved file, so the checks see what a restarted client would find
    // and not the values held in memory.
    const Preferences stored(Path::Combine(data.Path(), "preferences.bin"));
    EXPECT_EQ(stored.GetFloat("BGMVolume"), 0.25f);
    EXPECT_EQ(stored.GetInt("BGMToggle", -1), -1) << "the pause mute writes nothing";
    EXPECT_EQ(stored.GetInt("SFXToggle", -1), 0);
    // Resuming undoes the music mute of the pause and leaves effects off, as the caller had set
    // them.
    sounds.OnApplicationPause(false);
    EXPECT_TRUE(sounds.BGMToggle());
    EXPECT_FALSE(sounds.SFXToggle());
    sounds.Dispose();
}

}  // namespace
}  // namespace velk
