/*
 * Drives the audio runtime and checks what it puts out: tones of known pitch and amplitude are
 * packed into banks in memory, played as events, and the captured left and right channels are
 * measured by RMS, peak frequency or strength at a frequency. The fixture tests run on a loopback
 * output, where time passes as frames are run, so a change is followed by a short listen before
 * the level is measured. One fixture adds a physics scene so that contacts can trigger emitters.
 * The tests at the end need no loopback: they cover the silent output, the text form of a bank and
 * the refusal of damaged bank files.
 */
#include <sys/resource.h>

#include <cmath>
#include <numbers>

#include "base/io/binary.h"
#include "base/io/file.h"
#include "base/io/path.h"
#include "base/text/format.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_source.h"
#include "runtime/audio/audio_system.h"
#include "runtime/audio/bank_file.h"
#include "runtime/audio/bank_text.h"
#include "runtime/audio/event_emitter.h"
#include "runtime/audio/sound_listener.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/physics/rigidbody.h"
#include "runtime/physics/sphere_collider.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/loopback_audio.h"
#include "tests/support/physics_scene.h"
#include "tests/support/runtime_test.h"

namespace velk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using test::Heard;
using test::PeakFrequency;
using test::Rms;
using test::Strength;
using test::ToneWav;

constexpr int RATE = test::LOOPBACK_RATE;

// Starts the loopback output before each test and offers the steps that most tests share: build a
// bank, load it with its samples, play an event, listen. `frames`, `data` and `log` come from the
// base fixture.
class AudioTest : public test::RuntimeTest {
protected:
    void SetUp() override {
        // A failed assertion here makes GoogleTest skip the test body, so the tests can rely on a
        // running system with an output.
        ASSERT_EQ(test::StartLoopbackAudio(), AudioResult::OK);
        ASSERT_TRUE(system.HasOutput());
    }

    /// A bank of the tone at 440 Hz as a 2D event, a 3D one and a looping one with a fade-out.
    BankContents ToneBank() {
        BankContents bank{"Tones"};
        // The one sound has index 0, and the events name it by that index. At 2 s it also sets a
        // limit: a test of a non-looping event has to finish measuring within 2 s of Play.
        bank.sounds.push_back({"tone.wav", ToneWav(440, 0.5f, 2)});
        bank.events.push_back({.path = "event:/Tone", .sounds = {{0}}});
        bank.events.push_back(
            {.path = "event:/Tone3D", .is3D = true, .minDistance = 2, .maxDistance = 50, .sounds = {{0}}});
        bank.events.push_back({.path = "event:/Hum", .loop = true, .fadeOut = 0.25f, .sounds = {{0}}});
        return bank;
    }

    // Encodes the contents and loads them from memory, then waits for the samples too, so that an
    // event started next is heard from the first captured frame on. It uses EXPECT because
    // GoogleTest's ASSERT macros can't be used in a function that returns a value; on failure the
    // caller gets whatever handle the load left.
    Bank Load(const BankContents& contents) {
        Bank bank;
        EXPECT_EQ(system.LoadBankMemory(BankFile::Encode(contents), LoadBankFlags::NORMAL, &bank), AudioResult::OK);
        bank.LoadSampleData();
        system.FlushLoads();
        return bank;
    }

    // Many tests also call this and drop the result, just to let time pass.
    Heard Listen(double seconds) { return test::Listen(frames, seconds); }

    // Expects the event's bank to be loaded already; an unknown path is reported with its name and
    // the test goes on with the invalid instance.
    EventInstance Play(std::string_view path) {
        EventInstance instance = system.CreateInstance(path);
        EXPECT_TRUE(instance.IsValid()) << path;
        instance.Start();
        return instance;
    }

    // The system is a single instance shared by the whole process, so what a test leaves in it is
    // there until the output is started again or released.
    AudioSystem& system = AudioSystem::Instance();
};

TEST_F(AudioTest, AToneIsHeardAtItsPitchAndLevel) {
    Load(ToneBank());
    EventInstance tone = Play("event:/Tone");
    // Half a second is captured, but the RMS below skips the first tenth, so that the onset
    // doesn't pull the level down.
    const Heard full = Listen(0.5);
    EXPECT_NEAR(PeakFrequency(full.left), 440, 5);
    // A sine of amplitude 0.5 has an RMS of 0.5 / sqrt(2); the stereo output puts a centred sound 4.5 dB down on
    // each side.
    const double level = Rms(full.left, RATE / 10);
    // In numbers: 0.5 / 1.414 = 0.354, and 4.5 dB down is a factor of 0.596, which gives about
    // 0.211 on each side.
    EXPECT_NEAR(level, 0.5 / std::sqrt(2) * std::pow(10, -4.5 / 20), 0.005);
    EXPECT_NEAR(Rms(full.right, RATE / 10), level, level * 0.02);

    tone.SetVolume(0.5f);
    const Heard half = Listen(0.5);
    EXPECT_NEAR(Rms(half.left, RATE / 10), level / 2, level * 0.03);
}

TEST_F(AudioTest, ASoundOnTheRightIsLouderOnTheRight) {
    Load(ToneBank());
    // Default attributes put the listener where +x is to its right and +z straight ahead; the
    // positions in the 3D tests count on that.
    system.SetListenerAttributes({});
    EventInstance tone = Play("event:/Tone3D");
    // Two units away is just the event's minimum distance, so the sound is at full level and only
    // its direction makes the sides differ.
    tone.Set3DAttributes({.position = {2, 0, 0}});
    const Heard heard = Listen(0.5);
    EXPECT_GT(Rms(heard.right, RATE / 10), 2 * Rms(heard.left, RATE / 10));
}

TEST_F(AudioTest, TwiceTheMinimumDistanceHalvesTheLevel) {
    Load(ToneBank());
    system.SetListenerAttributes({});
    EventInstance tone = Play("event:/Tone3D");
    // At the minimum distance of 2 nothing is lost yet, which makes this the reference for the two
    // measurements that follow.
    tone.Set3DAttributes({.position = {0, 0, 2}});
    const double near = Rms(Listen(0.5).left, RATE / 10);
    tone.Set3DAttributes({.position = {0, 0, 4}});
    // The change of position gets a tenth of a second to take effect before the level is measured.
    // The listens of this test add up to 1.5 s, inside the 2 s of the tone.
    Listen(0.1);
    // Inverse distance with a rolloff of 1: min / (min + (d - min)).
    EXPECT_NEAR(Rms(Listen(0.4).left), near / 2, near * 0.03);
    tone.Set3DAttributes({.position = {0, 0, 1000}});
    Listen(0.1);
    // The distance is held at 50, so the factor is 2 / 50 = 0.04. Were it to fall on to 1000, it
    // would be 0.002, which is outside the tolerance of 0.01.
    EXPECT_NEAR(Rms(Listen(0.4).left), near * 2 / 50, near * 0.01) << "no further fall beyond the maximum distance";
}

TEST_F(AudioTest, AFadeOutReachesSilenceInItsTime) {
    Load(ToneBank());
    EventInstance hum = Play("event:/Hum");
    const double level = Rms(Listen(0.25).left, RATE / 10);
    // The event fades for 0.25 s, so it is STOPPING at once and STOPPED only after the quarter
    // second that the next listen takes.
    hum.Stop(StopMode::ALLOWFADEOUT);
    EXPECT_EQ(hum.GetPlaybackState(), PlaybackState::STOPPING);
    const Heard fading = Listen(0.25);
    // A sixteenth of a second is the first quarter of the fade. Sound must still be there, which
    // tells a fade from a cut.
    EXPECT_GT(Rms(fading.left, 0, RATE / 16), level / 4);
    EXPECT_EQ(hum.GetPlaybackState(), PlaybackState::STOPPED);
    EXPECT_LT(Rms(Listen(0.25).left), 1e-4);
}

TEST_F(AudioTest, UnloadingABankEndsItsInstancesAndInvalidatesTheirHandles) {
    Bank bank = Load(ToneBank());
    EventInstance hum = Play("event:/Hum");
    // A copied handle names the same instance, so unloading has to invalidate both, and the
    // description as well.
    const EventInstance copy = hum;
    const EventDescription description = hum.GetDescription();
    Listen(0.1);
    ASSERT_EQ(bank.Unload(), AudioResult::OK);
    for (const EventInstance& handle : {hum, copy}) {
        EXPECT_FALSE(handle.IsValid());
        EXPECT_EQ(handle.GetPlaybackState(), PlaybackState::STOPPED);
    }
    EXPECT_FALSE(description.IsValid());
    EXPECT_FALSE(bank.IsValid());
    // Calls on a dead handle have to answer with an error and do nothing else; code that outlives
    // a bank depends on this.
    EXPECT_EQ(hum.Start(), AudioResult::ERR_INVALID_HANDLE);
    EXPECT_EQ(hum.SetVolume(1), AudioResult::ERR_INVALID_HANDLE);
    EXPECT_LT(Rms(Listen(0.25).left), 1e-4);
    EXPECT_EQ(system.LiveInstanceCount(), 0);
}

TEST_F(AudioTest, ABankLoadsWithoutBlockingAndOnlyOnce) {
    const Bytes file = BankFile::Encode(ToneBank());
    Bank bank;
    ASSERT_EQ(system.LoadBankMemory(file, LoadBankFlags::NONBLOCKING, &bank), AudioResult::OK);
    // No frame has been run by the test since the load was asked for, so the bank is still pending
    // and its events can't be found yet.
    EXPECT_EQ(bank.GetLoadingState(), LoadingState::LOADING);
    EXPECT_FALSE(system.GetEvent("event:/Tone").IsValid());
    Bank again;
    // The second request comes while the first is still loading. It must be recognised even then,
    // and must hand out the handle of the first.
    EXPECT_EQ(system.LoadBankMemory(file, LoadBankFlags::NONBLOCKING, &again), AudioResult::ALREADY_LOADED);
    EXPECT_EQ(again, bank);
    ASSERT_TRUE(frames.RunUntil([&] { return bank.GetLoadingState() != LoadingState::LOADING; }));
    EXPECT_EQ(bank.GetLoadingState(), LoadingState::LOADED);
    EXPECT_EQ(bank.Path(), "bank:/Tones");
    EXPECT_EQ(bank.GetEventList().size(), 3u);

    // The samples are loaded on demand: just started, it is never stopped.
    EventInstance tone = Play("event:/Tone");
    EXPECT_NE(tone.GetPlaybackState(), PlaybackState::STOPPED);
    ASSERT_TRUE(frames.RunUntil([&] { return tone.GetPlaybackState() == PlaybackState::PLAYING; }));
    EXPECT_EQ(bank.GetSampleLoadingState(), LoadingState::LOADED);
}

TEST_F(AudioTest, BanksKeepTheirNamesWhenTheirPlacesAreUsedAgain) {
    // An unloaded bank's place is taken by the next, and more banks move the others.
    Load(ToneBank()).Unload();
    const std::vector<std::string> names = {"First", "Second", "Third", "Fourth", "Fifth"};
    std::vector<Bank> banks;
    for (const std::string& name : names) {
        BankContents contents = ToneBank();
        contents.name = name;
        // The bank's name is appended to each path, such as "event:/ToneFirst", so that the five
        // banks don't share event paths.
        for (BankEvent& event : contents.events)
            event.path += name;
        banks.push_back(Load(contents));
    }
    // The handles are checked only after the last load, since it is the later loads that could
    // move the earlier banks.
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(banks[i].Name(), names[i]);
        EXPECT_EQ(banks[i].Path(), "bank:/" + names[i]);
        EXPECT_EQ(banks[i].GetEventList().size(), 3u);
    }
}

TEST_F(AudioTest, DamagedOrMissingBanksEndInErrors) {
    Bank bank;
    // A missing file is reported by a NORMAL load itself, and the handle stays invalid.
    EXPECT_EQ(system.LoadBankFile(Path::Combine(data.Path(), "none.bank"), LoadBankFlags::NORMAL, &bank),
              AudioResult::ERR_FILE_NOT_FOUND);
    EXPECT_FALSE(bank.IsValid());
    Bytes damaged = BankFile::Encode(ToneBank());
    damaged.resize(damaged.size() / 2);
    // With NONBLOCKING the request succeeds although half of the file is gone; the damage shows
    // only in the loading state and in the log, once the load has been worked off.
    ASSERT_EQ(system.LoadBankMemory(damaged, LoadBankFlags::NONBLOCKING, &bank), AudioResult::OK);
    system.FlushLoads();
    EXPECT_EQ(bank.GetLoadingState(), LoadingState::ERROR);
    EXPECT_THAT(log.warnings, testing::Contains(HasSubstr("can't be loaded")));
}

TEST_F(AudioTest, EventsHaveTheirPathsAndUnknownOnesGiveInvalidInstances) {
    Load(ToneBank());
    EXPECT_FALSE(system.CreateInstance("event:/Nothing").IsValid());
    EventInstance tone = system.CreateInstance("event:/Tone");
    EXPECT_EQ(tone.Path(), "event:/Tone");
    EXPECT_EQ(tone.GetPlaybackState(), PlaybackState::STOPPED) << "never started";
    // Whether an event is a one-shot follows from its description: the tone ends by itself, the
    // looping hum doesn't.
    EXPECT_TRUE(tone.GetDescription().IsOneShot());
    EXPECT_FALSE(system.GetEvent("event:/Hum").IsOneShot());
}

TEST_F(AudioTest, AReleasedOneShotPlaysToItsEndAndFreesItself) {
    Load(ToneBank());
    EventInstance tone = Play("event:/Tone");
    // Release gives up the handle at once but not the sound, which is why the instance still
    // counts as live below.
    tone.Release();
    EXPECT_FALSE(tone.IsValid());
    EXPECT_GT(Rms(Listen(0.5).left, RATE / 10), 0.1);
    EXPECT_EQ(system.LiveInstanceCount(), 1);
    // Together with the first half second this makes 2.2 s, just past the end of the 2 s tone.
    Listen(1.7);
    EXPECT_EQ(system.LiveInstanceCount(), 0);
}

TEST_F(AudioTest, TheQuietestInstancesTurnVirtualAndComeBack) {
    Load(ToneBank());
    system.SetListenerAttributes({});
    std::vector<EventInstance> instances;
    // Six more instances than there are voices, each half a unit farther than the one before (2,
    // 2.5, 3 and so on), so their order in the list is also their order in loudness.
    for (int i = 0; i < AudioSystem::MIN_VOICES + 6; ++i) {
        instances.push_back(Play("event:/Tone3D"));
        instances.back().Set3DAttributes({.position = {0, 0, 2.0f + 0.5f * static_cast<float>(i)}});
    }
    Listen(0.1);
    EXPECT_EQ(system.RealVoiceCount(), AudioSystem::MIN_VOICES);
    EXPECT_FALSE(instances.front().IsVirtual());
    EXPECT_TRUE(instances.back().IsVirtual());
    // A virtual instance has no voice but is still playing as far as its state tells.
    EXPECT_EQ(instances.back().GetPlaybackState(), PlaybackState::PLAYING);
    instances.front().Stop(StopMode::IMMEDIATE);
    Listen(0.1);
    // Indices 0 to MIN_VOICES - 1 had the voices, so index MIN_VOICES is the loudest of those
    // without one and takes the place that the first has left.
    EXPECT_FALSE(instances[AudioSystem::MIN_VOICES].IsVirtual());
}

TEST_F(AudioTest, BusesAndParametersChangeTheLevel) {
    BankContents contents = ToneBank();
    // The parameter runs from 0 to 1 and starts at 1; its volume curve goes straight from (0, 0)
    // to (1, 1), so the value is the volume factor. The level first measured is therefore the full
    // one.
    contents.events.push_back({.path = "event:/Soft",
                               .bus = "bus:/UI/Menu",
                               .sounds = {{0}},
                               .parameters = {{"Strength", 0, 1, 1, {{0, 0}, {1, 1}}, {}}}});
    Load(contents);
    EventInstance soft = Play("event:/Soft");
    const double level = Rms(Listen(0.3).left, RATE / 10);
    ASSERT_GT(level, 0.1);
    soft.SetParameterByName("Strength", 0.5f);
    Listen(0.1);
    EXPECT_NEAR(Rms(Listen(0.2).left), level / 2, level * 0.03);
    EXPECT_EQ(soft.SetParameterByName("Nothing", 1), AudioResult::ERR_PARAMETER_NOT_FOUND);

    // The event plays on "bus:/UI/Menu", so muting "bus:/UI" shows that a bus acts on those below
    // it.
    system.GetBus("bus:/UI").SetMute(true);
    Listen(0.1);
    EXPECT_LT(Rms(Listen(0.2).left), 1e-4);
    system.GetBus("bus:/UI").SetMute(false);
    system.SetMasterVolume(0.5f);
    Listen(0.1);
    // The parameter is still at 0.5 and the master volume halves that again: 0.5 * 0.5 = 1/4. The
    // test is done after 1.2 s, before the 2 s tone ends.
    EXPECT_NEAR(Rms(Listen(0.2).left), level / 4, level * 0.03);
}

TEST_F(AudioTest, AnInstanceFollowsTheTransformThatItIsAttachedTo) {
    Load(ToneBank());
    system.SetListenerAttributes({});
    const Ref<SceneObject> speaker = SceneObject::Create("Speaker");
    speaker->GetTransform()->SetPosition({-3, 0, 0});
    EventInstance tone = Play("event:/Tone3D");
    // From here on only the transform is moved; the instance's own position is not set again, so
    // the change of side has to come from following it.
    tone.AttachTo(speaker->GetTransform());
    Heard heard = Listen(0.3);
    EXPECT_GT(Rms(heard.left, RATE / 10), 2 * Rms(heard.right, RATE / 10));
    speaker->GetTransform()->SetPosition({3, 0, 0});
    Listen(0.1);
    heard = Listen(0.2);
    EXPECT_GT(Rms(heard.right), 2 * Rms(heard.left));
}

TEST_F(AudioTest, TheSampleBankIsBuiltFromItsTextAndItsGeneratedSounds) {
    // The text is copied into the data folder because the packer looks for the sounds beside it,
    // and the generated sounds are written there too.
    File::Replace(Path::Combine(data.Path(), "UI.banktext"), AsBytes(File::ReadText(SAMPLE_BANK)));
    // First the sounds are generated, then the bank is packed from them. The `&&` makes a failure
    // of either step end in a non-zero status.
    const std::string command = Format("'{0}' '{1}' && '{2}' bank '{1}/UI.banktext' '{1}/UI.bank' >/dev/null",
                                       SAMPLE_SOUNDS, data.Path(), VELK_PACK);
    ASSERT_EQ(std::system(command.c_str()), 0);
    Bank bank;
    ASSERT_EQ(system.LoadBankFile(Path::Combine(data.Path(), "UI.bank"), LoadBankFlags::NONBLOCKING, &bank),
              AudioResult::OK);
    bank.LoadSampleData();
    system.FlushLoads();
    ASSERT_EQ(bank.GetSampleLoadingState(), LoadingState::LOADED);

    // The click is a dying 1200 Hz burst (WAV), the tone 440 Hz (Ogg Vorbis), the hiss a looping second of noise
    // (FLAC).
    Play("event:/UI/Click");
    const Heard click = Listen(0.25);
    EXPECT_NEAR(PeakFrequency(click.left), 1200, 10);
    EXPECT_GT(Rms(click.left, 0, RATE / 20), 0.05);
    // The click is over after a fifth of a second, so it needs no stop before the next event is
    // measured.
    EXPECT_LT(Rms(click.left, RATE / 5), 1e-3);

    EventInstance tone = Play("event:/UI/Tone");
    EXPECT_NEAR(PeakFrequency(Listen(0.5).left), 440, 5);
    // Stopped without a fade, so that the noise below is measured alone.
    tone.Stop(StopMode::IMMEDIATE);

    system.SetListenerAttributes({});
    EventInstance hiss = Play("event:/World/Hiss");
    hiss.Set3DAttributes({.position = {0, 0, 2}});
    // 1.25 s is more than the file's one second, so what is captured next can only come from the
    // loop.
    Listen(1.25);
    const Heard hissing = Listen(0.5);
    EXPECT_GT(Rms(hissing.left), 0.05) << "still heard after its file's one second";
    // Noise is spread over the frequencies; a tone left playing would make 440 Hz stand far above
    // 2500 Hz.
    EXPECT_LT(Strength(hissing.left, 440), 100 * Strength(hissing.left, 2500)) << "no tone in the noise";
}

TEST_F(AudioTest, TheValleyBankStepsThudsRainsAndPlaysATuneWithoutOnsets) {
    File::Replace(Path::Combine(data.Path(), "Valley.banktext"), AsBytes(File::ReadText(SAMPLE_VALLEY_BANK)));
    const std::string command = Format("'{0}' '{1}' && '{2}' bank '{1}/Valley.banktext' '{1}/Valley.bank' >/dev/null",
                                       SAMPLE_SOUNDS, data.Path(), VELK_PACK);
    ASSERT_EQ(std::system(command.c_str()), 0);
    Bank bank;
    ASSERT_EQ(system.LoadBankFile(Path::Combine(data.Path(), "Valley.bank"), LoadBankFlags::NONBLOCKING, &bank),
              AudioResult::OK);
    bank.LoadSampleData();
    system.FlushLoads();
    ASSERT_EQ(bank.GetSampleLoadingState(), LoadingState::LOADED);
    system.SetListenerAttributes({});

    // A footstep is a low thud, over within a fifth of a second: what the walk counts as a step.
    EventInstance step = Play("event:/Valley/Footstep");
    step.Set3DAttributes({.position = {0, 0, 2}});
    const Heard thud = Listen(0.3);
    EXPECT_GT(Rms(thud.left, 0, RATE / 20), 0.05);
    EXPECT_LT(Rms(thud.left, RATE / 5), 1e-3);
    EXPECT_GT(Strength(thud.left, 90), Strength(thud.left, 1000));

    // The tune swells in and out, with no step in its loudness, and loops past its eight notes.
    EventInstance tune = Play("event:/Valley/Music");
    const Heard first = Listen(1);
    EXPECT_NEAR(PeakFrequency(first.left), 440, 5) << "it begins on A";
    const int block = RATE / 100;
    // Compares each 10 ms block with the one before it: more than 2.5 times as loud would be an
    // audible onset. The added 0.005 allows for the rise out of near silence, where a ratio alone
    // would be too strict. The loop starts at the second block, as the first has none before it.
    for (std::size_t at = block; at + block <= first.left.size(); at += block)
        ASSERT_LT(Rms(first.left, at, at + block), 2.5 * Rms(first.left, at - block, at) + 0.005) << at;
    // With the first second this makes 8.5 s, by which time the tune has to have begun again.
    Listen(7.5);
    EXPECT_GT(Rms(Listen(0.5).left), 0.01) << "it loops";
    tune.Stop(StopMode::IMMEDIATE);

    EventInstance rain = Play("event:/Valley/Rain");
    Listen(2.5);
    EXPECT_GT(Rms(Listen(0.5).left), 0.02) << "it rains on past its file's two seconds";
    rain.Stop(StopMode::IMMEDIATE);

    Play("event:/Valley/Skill");
    const Heard chirp = Listen(0.6);
    // The peak is taken from the first tenth of a second and then from the last, 0.5 s to 0.6 s; a
    // rising chirp is low in one and high in the other.
    EXPECT_LT(PeakFrequency(std::vector<float>(chirp.left.begin(), chirp.left.begin() + RATE / 10)), 450);
    EXPECT_GT(PeakFrequency(std::vector<float>(chirp.left.begin() + RATE / 2, chirp.left.end())), 1000) << "rising";
}

/// The most memory that the process has held so far, in KiB.
long PeakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // This is a high-water mark: it never goes down when memory is freed. The unit is KiB on
    // Linux.
    return usage.ru_maxrss;
}

TEST_F(AudioTest, ASoundThatPromisesMoreThanItHoldsTakesTheMemoryAndTimeOfWhatItHolds) {
    ASSERT_EQ(std::system(Format("'{0}' '{1}'", SAMPLE_SOUNDS, data.Path()).c_str()), 0);
    Bytes flac = File::ReadBytes(Path::Combine(data.Path(), "hiss.flac"));
    // The stream information's 36-bit frame count ends 26 bytes in: one second of noise now claims 100 million
    // frames (about 35 minutes).
    ASSERT_EQ(BinaryReader(ByteView(flac).subspan(22, 4)).Read<std::uint32_t>(), 0x80BB0000u) << "48,000 frames";
    // Writes the low 32 bits with the highest byte first: 100,000,000 is 0x05F5E100, so bytes 22
    // to 25 become 05, F5, E1 and 00. The cast keeps just the lowest byte of each shifted value.
    for (const int at : {22, 23, 24, 25})
        flac.at(at) = static_cast<std::uint8_t>(100'000'000u >> (8 * (25 - at)));
    const long before = PeakMemory();
    const Ref<AudioClip> clip = AudioClip::Decode(flac);
    // The length must come from the frames that were decoded, not from the count in the header.
    EXPECT_NEAR(clip->Length(), 1, 0.01);
    // Room for the claimed frames would show here: even at one byte each, 100 million of them take
    // more than 95 MiB, above the 64 MiB allowed.
    EXPECT_LT(PeakMemory() - before, 64 * 1024) << "KiB more at the peak";

    // In a bank it is long enough to be streamed, and it ends when its second has been played.
    BankContents bank{"Liar"};
    bank.sounds.push_back({"hiss.flac", flac});
    bank.events.push_back({.path = "event:/Liar", .sounds = {{0}}});
    Load(bank);
    EventInstance liar = Play("event:/Liar");
    const Heard heard = Listen(0.5);
    EXPECT_GT(Rms(heard.left, RATE / 10), 0.05);
    Listen(0.75);
    // 1.25 s have passed. Going by its header the sound would have more than half an hour left, so
    // this shows that the end of the data ends the instance and gives back its voice.
    EXPECT_EQ(liar.GetPlaybackState(), PlaybackState::STOPPED);
    EXPECT_EQ(system.RealVoiceCount(), 0);
}

TEST_F(AudioTest, PackingABankReadsNoSoundOutsideItsFolder) {
    File::Replace(Path::Combine(data.Path(), "Out.banktext"),
                  AsBytes("bank Out\nevent event:/Out\n  sound ../secret.wav\n"));
    // The packer's error output goes into the file "said", so that the test can check that the
    // refused sound is named.
    const std::string command =
        Format("'{0}' bank '{1}/Out.banktext' '{1}/Out.bank' 2>'{1}/said'", VELK_PACK, data.Path());
    EXPECT_NE(std::system(command.c_str()), 0);
    // A refused bank must leave no output behind that a later step could take for a good one.
    EXPECT_FALSE(File::Exists(Path::Combine(data.Path(), "Out.bank")));
    EXPECT_THAT(File::ReadText(Path::Combine(data.Path(), "said")), HasSubstr("secret.wav"));
}

TEST_F(AudioTest, ALongSoundIsStreamedAsItPlaysAndLoops) {
    // Starts the output again in place of the one from SetUp, with a limit of half a second for
    // streaming, so that the 2 s tone counts as long. This comes before the bank is loaded.
    ASSERT_EQ(test::StartLoopbackAudio({.streamSeconds = 0.5f}), AudioResult::OK);
    Load(ToneBank());
    Play("event:/Hum");
    const Heard heard = Listen(3);
    EXPECT_NEAR(PeakFrequency(heard.left), 440, 5);
    // The file is 2 s long: past its end the loop goes on without a gap.
    for (const double second : {0.5, 1.5, 2.5})
        EXPECT_GT(
            Rms(heard.left, static_cast<std::size_t>(second * RATE), static_cast<std::size_t>((second + 0.4) * RATE)),
            0.15)
            << second;
}

TEST_F(AudioTest, AnEmitterPlaysWhileItsObjectLivesAndTheListenerHearsFromItsObject) {
    Load(ToneBank());
    const Ref<SceneObject> ears = SceneObject::Create("Ears");
    ears->AddComponent<SoundListener>();
    ears->GetTransform()->SetPosition({10, 0, 0});
    const Ref<SceneObject> speaker = SceneObject::Create("Speaker");
    // Two units to the left of the ears, but to the right of the origin: the left side can only be
    // louder if the listener really hears from its object.
    speaker->GetTransform()->SetPosition({8, 0, 0});
    const Ref<EventEmitter> emitter = speaker->AddComponent<EventEmitter>();
    emitter->event = "event:/Hum";
    emitter->stopEvent = EmitterTrigger::ObjectDisable;
    Heard heard = Listen(0.3);
    EXPECT_TRUE(emitter->IsPlaying());
    EXPECT_GT(Rms(heard.left, RATE / 10), 0.1);

    emitter->event = "event:/Tone3D";
    // Play starts the event that the field names by now.
    emitter->Play();
    heard = Listen(0.3);
    EXPECT_GT(Rms(heard.left, RATE / 10), 2 * Rms(heard.right, RATE / 10)) << "the speaker is left of the ears";

    // Deactivating the object is the ObjectDisable moment that the emitter was told to stop at.
    speaker->SetActive(false);
    EXPECT_FALSE(emitter->IsPlaying());
    Listen(0.1);
    EXPECT_LT(Rms(Listen(0.2).left), 1e-4);
}

TEST_F(AudioTest, AnAudioSourcePlaysItsClipOnAwakeUntilItEndsOrIsDisabled) {
    const Ref<AudioClip> clip = AudioClip::Decode(ToneWav(440, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    EXPECT_EQ(clip->Frequency(), RATE);
    const Ref<SceneObject> object = SceneObject::Create("Music");
    // The object is inactive while the source is set up; otherwise the source would awake before
    // it has a clip to play.
    object->SetActive(false);
    const Ref<AudioSource> source = object->AddComponent<AudioSource>();
    source->clip = clip;
    object->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(PeakFrequency(Listen(0.25).left), 440, 5);
    // 0.75 s in all, past the end of the half-second clip.
    Listen(0.5);
    EXPECT_FALSE(source->IsPlaying()) << "not looping";

    source->loop = true;
    source->Play();
    // Twice the clip's length, so the source is playing now only because it loops.
    Listen(1);
    EXPECT_TRUE(source->IsPlaying());
    source->volume = 0.5f;
    const double half = Rms(Listen(0.25).left, RATE / 16);
    source->SetEnabled(false);
    EXPECT_LT(Rms(Listen(0.25).left), 1e-4);
    // Half of the level of about 0.211 that the same tone has as an event, so a source and an
    // event are equally loud.
    EXPECT_NEAR(half, 0.5 / std::sqrt(2) * std::pow(10, -4.5 / 20) / 2, 0.005);
}

TEST_F(AudioTest, WithoutAListenerTheMainCameraHears) {
    Load(ToneBank());
    const Ref<SceneObject> eye = SceneObject::Create("Eye");
    eye->AddComponent<Camera>()->isMain = true;
    // Turned to face -x: a sound at +z is then on its right.
    eye->GetTransform()->SetEulerAngles({0, -90, 0});
    EventInstance tone = Play("event:/Tone3D");
    tone.Set3DAttributes({.position = {0, 0, 2}});
    const Heard heard = Listen(0.3);
    EXPECT_GT(Rms(heard.right, RATE / 10), 2 * Rms(heard.left, RATE / 10));
    EXPECT_NEAR(system.ListenerAttributes().forward.x, -1, 1e-5);
}

TEST_F(AudioTest, AnEmitterStartsAndStopsOnPointerAndContactMoments) {
    Load(ToneBank());
    const Ref<SceneObject> pad = SceneObject::Create("Pad");
    const Ref<EventEmitter> emitter = pad->AddComponent<EventEmitter>();
    emitter->event = "event:/Hum";
    emitter->playEvent = EmitterTrigger::ObjectMouseDown;
    emitter->stopEvent = EmitterTrigger::TriggerExit;
    // A frame is run so that the emitter has had its start; with a play moment of its own it must
    // stay silent then.
    frames.Step();
    EXPECT_FALSE(emitter->IsPlaying()) << "not at its start";
    PointerEventData press;
    emitter->OnPointerDown(press);
    EXPECT_TRUE(emitter->IsPlaying());
    // `false` stands for the end of a contact. Leaving a collider is a different moment from
    // leaving a trigger, so this one must not stop the emitter.
    emitter->NotifyCollision(false);
    EXPECT_TRUE(emitter->IsPlaying());
    emitter->NotifyTrigger(false);
    EXPECT_FALSE(emitter->IsPlaying());
    // The emitter no longer counts as playing, yet the hum still fades for 0.25 s: it is heard in
    // the first sixteenth of a second and gone after a quarter.
    const Heard fading = Listen(0.5);
    EXPECT_GT(Rms(fading.left, 0, RATE / 16), 0.05) << "it fades";
    EXPECT_LT(Rms(fading.left, RATE / 4), 1e-4);

    const Ref<EventEmitter> once = pad->AddComponent<EventEmitter>();
    once->event = "event:/Hum";
    once->playEvent = EmitterTrigger::ObjectMouseUp;
    once->triggerOnce = true;
    once->OnPointerUp(press);
    // Stopped in between, so that only the second pointer moment could make it play again.
    once->Stop();
    once->OnPointerUp(press);
    EXPECT_FALSE(once->IsPlaying()) << "once only";
}

// Adds a physics scene to the audio fixture, for emitters that are triggered by real contacts.
class AudioOnPhysics : public AudioTest {
protected:
    /// Runs frames, and with them the physics steps, until `done` or `seconds` have passed.
    bool RunWithin(double seconds, FunctionRef<bool()> done) {
        // Asks `done` before each frame, so a condition that already holds costs no frame. Time is
        // counted in frame lengths, not by the clock, which makes the result independent of the
        // machine's speed.
        for (double passed = 0; !done(); passed += test::FrameDriver::FRAME) {
            if (passed > seconds)
                return false;
            frames.Step();
        }
        return true;
    }

    // A member, so it is built before SetUp runs and outlives TearDown.
    test::PhysicsScene level;
};

TEST_F(AudioOnPhysics, EmittersStartAndStopAsTheirObjectMeetsTriggersAndColliders) {
    Load(ToneBank());
    // A ball dropped into the pond: it enters the pond's trigger, then lands on the ground under it.
    const Ref<SceneObject> ball = SceneObject::Create("Ball");
    ball->GetTransform()->SetPosition({10, 2, -10});
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    const Ref<Rigidbody> body = ball->AddComponent<Rigidbody>();
    // Adds one more emitter to the same ball. The two play the same event but answer to different
    // moments, which shows that triggers and collisions are kept apart.
    const auto emitter = [&](EmitterTrigger play, EmitterTrigger stop) {
        const Ref<EventEmitter> added = ball->AddComponent<EventEmitter>();
        added->event = "event:/Hum";
        added->playEvent = play;
        added->stopEvent = stop;
        return added;
    };
    const Ref<EventEmitter> splash = emitter(EmitterTrigger::TriggerEnter, EmitterTrigger::TriggerExit);
    const Ref<EventEmitter> thud = emitter(EmitterTrigger::CollisionEnter, EmitterTrigger::CollisionExit);
    EXPECT_LT(Rms(Listen(0.2).left), 1e-4) << "still falling";
    EXPECT_FALSE(splash->IsPlaying() || thud->IsPlaying());

    ASSERT_TRUE(RunWithin(1, [&] { return splash->IsPlaying(); }));
    EXPECT_FALSE(thud->IsPlaying()) << "in the water, not yet on the ground";
    ASSERT_TRUE(RunWithin(1, [&] { return thud->IsPlaying(); }));
    // The handles are kept to be compared after half a second of lasting contact: an emitter
    // started anew would have another instance.
    const EventInstance splashing = splash->Instance();
    const EventInstance thudding = thud->Instance();
    EXPECT_GT(Rms(Listen(0.5).left, RATE / 10), 0.1);
    EXPECT_EQ(splash->Instance(), splashing) << "a lasting contact does not start it again";
    EXPECT_EQ(thud->Instance(), thudding);

    body->SetVelocity({0, 8, 0});
    // On its way up the ball leaves the ground first and the water after it, so the waits come in
    // this order.
    ASSERT_TRUE(RunWithin(0.5, [&] { return !thud->IsPlaying(); }));
    ASSERT_TRUE(RunWithin(0.5, [&] { return !splash->IsPlaying(); }));
    // Longer than the hum's fade-out of 0.25 s.
    Listen(0.3);
    EXPECT_LT(Rms(Listen(0.2).left), 1e-4) << "both faded out once the ball had left";
}

// Uses no fixture, so no output is started first. It needs the shared system to be uninitialised
// when it begins, and releases it at the end to leave it that way.
TEST(AudioSystem, WithoutADeviceItGoesOnInSilence) {
    AudioSystem& system = AudioSystem::Instance();
    EXPECT_FALSE(system.IsValid());
    EXPECT_EQ(system.CreateInstance("event:/Tone").Start(), AudioResult::ERR_INVALID_HANDLE);
    ASSERT_EQ(system.Initialize({.output = AudioOutput::None}), AudioResult::OK);
    EXPECT_TRUE(system.IsValid());
    EXPECT_FALSE(system.HasOutput());
    // Filled with ones, so that the zeros afterwards prove that Render writes silence and doesn't
    // just leave the block alone.
    std::vector<float> block(64, 1.0f);
    system.Render(block);
    EXPECT_THAT(block, testing::Each(0.0f));
    system.Release();
}

TEST(BankText, DescribesABank) {
    const std::string text =
        "bank UI  # the menus\n"
        "event event:/UI/Click\n"
        "  bus bus:/UI\n"
        "  volume 0.8\n"
        "  sound a.wav 1\n"
        "  sound b.wav 3\n"
        "event event:/UI/Hum\n"
        "  loop\n"
        "  3d 2 30\n"
        "  fadeout 0.5\n"
        "  sound a.wav\n"
        "  parameter Speed 0 2 1\n"
        "    volumecurve 0 0 2 1\n";
    std::vector<std::string> read;
    // The parser gets the bytes of a sound through this callback, which here also notes the names
    // asked for. "a.wav" is used by both events but must be read only once.
    const BankContents bank = BankText::Parse(text, [&](const std::string& name) {
        read.push_back(name);
        return ToneWav(440, 0.5f, 0.1f);
    });
    EXPECT_THAT(read, ElementsAre("a.wav", "b.wav"));
    ASSERT_EQ(bank.events.size(), 2u);
    EXPECT_EQ(bank.name, "UI");
    EXPECT_EQ(bank.events[0].bus, "bus:/UI");
    EXPECT_FLOAT_EQ(bank.events[0].volume, 0.8f);
    // Events hold indices into the bank's sounds, in the order of first use: "b.wav" is 1, and the
    // hum's "a.wav" is 0 again.
    EXPECT_EQ(bank.events[0].sounds[1].sound, 1u);
    EXPECT_FLOAT_EQ(bank.events[0].sounds[1].weight, 3);
    const BankEvent& hum = bank.events[1];
    EXPECT_TRUE(hum.loop && hum.is3D);
    EXPECT_FLOAT_EQ(hum.maxDistance, 30);
    EXPECT_EQ(hum.sounds[0].sound, 0u);
    ASSERT_EQ(hum.parameters.size(), 1u);
    // The four numbers of the curve are two points, (0, 0) and (2, 1).
    EXPECT_EQ(hum.parameters[0].volumeCurve.size(), 2u);
}

TEST(BankText, NamesTheLineOfAFault) {
    const struct {
        const char* text;
        const char* message;
    } CASES[] = {
        {"volume 1\n", "Line 1: 'volume' comes before any event"},
        {"bank A\nevent event:/A\n  volume loud\n", "Line 3: 'loud' is no number"},
        {"bank A\nevent event:/A\n  wobble 1\n", "Line 3: 'wobble' is no statement"},
        {"bank A\nevent event:/A\n  volumecurve 0 1\n", "Line 3: 'volumecurve' comes before any parameter"},
        {"bank A\nevent event:/A\n", "The event 'event:/A' has no sound"},
        {"bank A\nevent A\n  sound a.wav\n", "badly named"},
        {"bank A\nevent event:/A\n  sound a.wav\nevent event:/A\n  sound a.wav\n", "there twice"},
        {"bank A\nevent event:/A\n  3d 5 1\n  sound a.wav\n", "out of range"},
        {"", "names no bank"},
    };
    // The expected text need only be a part of the message. Errors in a single statement name
    // their line, counted from 1; those seen only in the bank as a whole, such as an event without
    // a sound, are expected without one.
    for (const auto& [text, message] : CASES) {
        SCOPED_TRACE(text);
        try {
            // One byte will do for a sound, as the errors looked for are in the text.
            BankText::Parse(text, [](const std::string&) { return Bytes{1}; });
            // Reached only if Parse hasn't thrown.
            ADD_FAILURE() << "no fault found";
        } catch (const FormatException& error) {
            EXPECT_THAT(error.Message(), HasSubstr(message));
        }
    }
}

TEST(BankFile, RefusesDamage) {
    BankContents contents{"A", {{.path = "event:/A", .sounds = {{0}}}}, {{"a.wav", Bytes(16, 1)}}};
    const Bytes good = BankFile::Encode(contents);
    EXPECT_EQ(BankFile::Decode(good).sounds[0].file, Bytes(16, 1));
    // Changes one byte in a fresh copy, so each case has a single damage; `at` throws if the
    // offset is beyond the end.
    const auto damage = [&](std::size_t at, std::uint8_t value) {
        Bytes bytes = good;
        bytes.at(at) = value;
        return bytes;
    };
    // Counted back from the end: 16 bytes of sound data, the sound's entry (a length byte, the 5
    // letters of "a.wav" and 16 bytes more) and the 4-byte count itself, 42 bytes in all. This
    // holds only while that sound is the last and only one, so a change to the contents above must
    // be followed here.
    const std::size_t soundCount = good.size() - 16 - (1 + 5 + 16) - 4;
    const struct {
        Bytes bytes;
        const char* message;
    } CASES[] = {
        {damage(0, 'X'), "no bank file"},
        {damage(8, 9), "version 9"},
        {damage(12, 0x7F), "cut short"},
        {damage(soundCount, 7), "cut short"},
        {damage(soundCount + 4 + 1 + 5, 0xFF), "outside the file"},
        {Bytes(good.begin(), good.end() - 1), "outside the file"},
    };
    // The cases reach from the first byte to the last: a changed start, a count of 7 where one
    // entry follows, an entry that points beyond the end, and a file that lacks its final byte.
    for (const auto& [bytes, message] : CASES) {
        SCOPED_TRACE(message);
        try {
            BankFile::Decode(bytes);
            ADD_FAILURE() << "no fault found";
        } catch (const FormatException& error) {
            EXPECT_THAT(error.Message(), HasSubstr(message));
        }
    }
}

}  // namespace
}  // namespace velk
