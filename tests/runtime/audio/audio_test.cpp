#include <cmath>
#include <numbers>

#include "base/io/binary.h"
#include "base/io/file.h"
#include "base/io/path.h"
#include "runtime/audio/audio_system.h"
#include "runtime/audio/bank_file.h"
#include "runtime/audio/bank_text.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/runtime_test.h"

namespace velk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr int RATE = 48000;

/// A mono 16-bit WAV file of a sine tone, written here so that the expected sound comes from outside the system.
Bytes ToneWav(float frequency, float amplitude, float seconds) {
    const auto frames = static_cast<std::uint32_t>(seconds * RATE);
    BinaryWriter writer;
    writer.WriteBytes(AsBytes("RIFF"));
    writer.Write<std::uint32_t>(36 + frames * 2);
    writer.WriteBytes(AsBytes("WAVEfmt "));
    writer.Write<std::uint32_t>(16);
    writer.Write<std::uint16_t>(1);
    writer.Write<std::uint16_t>(1);
    writer.Write<std::uint32_t>(RATE);
    writer.Write<std::uint32_t>(RATE * 2);
    writer.Write<std::uint16_t>(2);
    writer.Write<std::uint16_t>(16);
    writer.WriteBytes(AsBytes("data"));
    writer.Write<std::uint32_t>(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i)
        writer.Write(static_cast<std::int16_t>(
            std::lround(32767 * amplitude * std::sin(2 * std::numbers::pi * frequency * i / RATE))));
    return writer.Take();
}

struct Heard {
    std::vector<float> left;
    std::vector<float> right;
};

double Rms(const std::vector<float>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, samples.size());
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += samples[i] * samples[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

/// The strength of one frequency in the samples (the Goertzel filter).
double Strength(const std::vector<float>& samples, double frequency) {
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * frequency / RATE);
    double previous = 0, older = 0;
    for (const float sample : samples) {
        const double next = sample + coefficient * previous - older;
        older = previous;
        previous = next;
    }
    return previous * previous + older * older - coefficient * previous * older;
}

double PeakFrequency(const std::vector<float>& samples) {
    double best = 0, bestStrength = -1;
    for (double frequency = 50; frequency <= 4000; frequency += 5)
        if (const double strength = Strength(samples, frequency); strength > bestStrength) {
            bestStrength = strength;
            best = frequency;
        }
    return best;
}

class AudioTest : public test::RuntimeTest {
protected:
    void SetUp() override {
        ASSERT_EQ(system.Initialize({.output = AudioOutput::Loopback, .sampleRate = RATE}), AudioResult::OK);
        ASSERT_TRUE(system.HasOutput());
    }

    /// A bank of the tone at 440 Hz as a 2D event, a 3D one and a looping one with a fade-out.
    BankContents ToneBank() {
        BankContents bank{"Tones"};
        bank.sounds.push_back({"tone.wav", ToneWav(440, 0.5f, 2)});
        bank.events.push_back({.path = "event:/Tone", .sounds = {{0}}});
        bank.events.push_back(
            {.path = "event:/Tone3D", .is3D = true, .minDistance = 2, .maxDistance = 50, .sounds = {{0}}});
        bank.events.push_back({.path = "event:/Hum", .loop = true, .fadeOut = 0.25f, .sounds = {{0}}});
        return bank;
    }

    Bank Load(const BankContents& contents) {
        Bank bank;
        EXPECT_EQ(system.LoadBankMemory(BankFile::Encode(contents), LoadBankFlags::NORMAL, &bank), AudioResult::OK);
        bank.LoadSampleData();
        system.FlushLoads();
        return bank;
    }

    /// Runs frames and renders what they play, `seconds` long.
    Heard Listen(double seconds) {
        Heard heard;
        std::vector<float> block;
        for (double done = 0; done < seconds; done += test::FrameDriver::FRAME) {
            frames.Step();
            block.resize(static_cast<std::size_t>(RATE * test::FrameDriver::FRAME) * 2);
            system.Render(block);
            for (std::size_t i = 0; i < block.size(); i += 2) {
                heard.left.push_back(block[i]);
                heard.right.push_back(block[i + 1]);
            }
        }
        return heard;
    }

    EventInstance Play(std::string_view path) {
        EventInstance instance = system.CreateInstance(path);
        EXPECT_TRUE(instance.IsValid()) << path;
        instance.Start();
        return instance;
    }

    AudioSystem& system = AudioSystem::Instance();
};

TEST_F(AudioTest, AToneIsHeardAtItsPitchAndLevel) {
    Load(ToneBank());
    EventInstance tone = Play("event:/Tone");
    const Heard full = Listen(0.5);
    EXPECT_NEAR(PeakFrequency(full.left), 440, 5);
    // A sine of amplitude 0.5 has an RMS of 0.5 / sqrt(2); the stereo output puts a centred sound 4.5 dB down on
    // each side.
    const double level = Rms(full.left, RATE / 10);
    EXPECT_NEAR(level, 0.5 / std::sqrt(2) * std::pow(10, -4.5 / 20), 0.005);
    EXPECT_NEAR(Rms(full.right, RATE / 10), level, level * 0.02);

    tone.SetVolume(0.5f);
    const Heard half = Listen(0.5);
    EXPECT_NEAR(Rms(half.left, RATE / 10), level / 2, level * 0.03);
}

TEST_F(AudioTest, ASoundOnTheRightIsLouderOnTheRight) {
    Load(ToneBank());
    system.SetListenerAttributes({});
    EventInstance tone = Play("event:/Tone3D");
    tone.Set3DAttributes({.position = {2, 0, 0}});
    const Heard heard = Listen(0.5);
    EXPECT_GT(Rms(heard.right, RATE / 10), 2 * Rms(heard.left, RATE / 10));
}

TEST_F(AudioTest, TwiceTheMinimumDistanceHalvesTheLevel) {
    Load(ToneBank());
    system.SetListenerAttributes({});
    EventInstance tone = Play("event:/Tone3D");
    tone.Set3DAttributes({.position = {0, 0, 2}});
    const double near = Rms(Listen(0.5).left, RATE / 10);
    tone.Set3DAttributes({.position = {0, 0, 4}});
    Listen(0.1);
    // Inverse distance with a rolloff of 1: min / (min + (d - min)).
    EXPECT_NEAR(Rms(Listen(0.4).left), near / 2, near * 0.03);
    tone.Set3DAttributes({.position = {0, 0, 1000}});
    Listen(0.1);
    EXPECT_NEAR(Rms(Listen(0.4).left), near * 2 / 50, near * 0.01) << "no further fall beyond the maximum distance";
}

TEST_F(AudioTest, AFadeOutReachesSilenceInItsTime) {
    Load(ToneBank());
    EventInstance hum = Play("event:/Hum");
    const double level = Rms(Listen(0.25).left, RATE / 10);
    hum.Stop(StopMode::ALLOWFADEOUT);
    EXPECT_EQ(hum.GetPlaybackState(), PlaybackState::STOPPING);
    const Heard fading = Listen(0.25);
    EXPECT_GT(Rms(fading.left, 0, RATE / 16), level / 4);
    EXPECT_EQ(hum.GetPlaybackState(), PlaybackState::STOPPED);
    EXPECT_LT(Rms(Listen(0.25).left), 1e-4);
}

TEST_F(AudioTest, UnloadingABankEndsItsInstancesAndInvalidatesTheirHandles) {
    Bank bank = Load(ToneBank());
    EventInstance hum = Play("event:/Hum");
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
    EXPECT_EQ(hum.Start(), AudioResult::ERR_INVALID_HANDLE);
    EXPECT_EQ(hum.SetVolume(1), AudioResult::ERR_INVALID_HANDLE);
    EXPECT_LT(Rms(Listen(0.25).left), 1e-4);
    EXPECT_EQ(system.LiveInstanceCount(), 0);
}

TEST_F(AudioTest, ABankLoadsWithoutBlockingAndOnlyOnce) {
    const Bytes file = BankFile::Encode(ToneBank());
    Bank bank;
    ASSERT_EQ(system.LoadBankMemory(file, LoadBankFlags::NONBLOCKING, &bank), AudioResult::OK);
    EXPECT_EQ(bank.GetLoadingState(), LoadingState::LOADING);
    EXPECT_FALSE(system.GetEvent("event:/Tone").IsValid());
    Bank again;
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

TEST_F(AudioTest, DamagedOrMissingBanksEndInErrors) {
    Bank bank;
    EXPECT_EQ(system.LoadBankFile(Path::Combine(data.Path(), "none.bank"), LoadBankFlags::NORMAL, &bank),
              AudioResult::ERR_FILE_NOT_FOUND);
    EXPECT_FALSE(bank.IsValid());
    Bytes damaged = BankFile::Encode(ToneBank());
    damaged.resize(damaged.size() / 2);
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
    EXPECT_TRUE(tone.GetDescription().IsOneShot());
    EXPECT_FALSE(system.GetEvent("event:/Hum").IsOneShot());
}

TEST_F(AudioTest, AReleasedOneShotPlaysToItsEndAndFreesItself) {
    Load(ToneBank());
    EventInstance tone = Play("event:/Tone");
    tone.Release();
    EXPECT_FALSE(tone.IsValid());
    EXPECT_GT(Rms(Listen(0.5).left, RATE / 10), 0.1);
    EXPECT_EQ(system.LiveInstanceCount(), 1);
    Listen(1.7);
    EXPECT_EQ(system.LiveInstanceCount(), 0);
}

TEST_F(AudioTest, TheQuietestInstancesTurnVirtualAndComeBack) {
    Load(ToneBank());
    system.SetListenerAttributes({});
    std::vector<EventInstance> instances;
    for (int i = 0; i < AudioSystem::MIN_VOICES + 6; ++i) {
        instances.push_back(Play("event:/Tone3D"));
        instances.back().Set3DAttributes({.position = {0, 0, 2.0f + 0.5f * static_cast<float>(i)}});
    }
    Listen(0.1);
    EXPECT_EQ(system.RealVoiceCount(), AudioSystem::MIN_VOICES);
    EXPECT_FALSE(instances.front().IsVirtual());
    EXPECT_TRUE(instances.back().IsVirtual());
    EXPECT_EQ(instances.back().GetPlaybackState(), PlaybackState::PLAYING);
    instances.front().Stop(StopMode::IMMEDIATE);
    Listen(0.1);
    EXPECT_FALSE(instances[AudioSystem::MIN_VOICES].IsVirtual());
}

TEST_F(AudioTest, BusesAndParametersChangeTheLevel) {
    BankContents contents = ToneBank();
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

    system.GetBus("bus:/UI").SetMute(true);
    Listen(0.1);
    EXPECT_LT(Rms(Listen(0.2).left), 1e-4);
    system.GetBus("bus:/UI").SetMute(false);
    system.SetMasterVolume(0.5f);
    Listen(0.1);
    EXPECT_NEAR(Rms(Listen(0.2).left), level / 4, level * 0.03);
}

TEST_F(AudioTest, AnInstanceFollowsTheTransformThatItIsAttachedTo) {
    Load(ToneBank());
    system.SetListenerAttributes({});
    const Ref<SceneObject> speaker = SceneObject::Create("Speaker");
    speaker->GetTransform()->SetPosition({-3, 0, 0});
    EventInstance tone = Play("event:/Tone3D");
    tone.AttachTo(speaker->GetTransform());
    Heard heard = Listen(0.3);
    EXPECT_GT(Rms(heard.left, RATE / 10), 2 * Rms(heard.right, RATE / 10));
    speaker->GetTransform()->SetPosition({3, 0, 0});
    Listen(0.1);
    heard = Listen(0.2);
    EXPECT_GT(Rms(heard.right), 2 * Rms(heard.left));
}

TEST(AudioSystem, WithoutADeviceItGoesOnInSilence) {
    AudioSystem& system = AudioSystem::Instance();
    EXPECT_FALSE(system.IsValid());
    EXPECT_EQ(system.CreateInstance("event:/Tone").Start(), AudioResult::ERR_INVALID_HANDLE);
    ASSERT_EQ(system.Initialize({.output = AudioOutput::None}), AudioResult::OK);
    EXPECT_TRUE(system.IsValid());
    EXPECT_FALSE(system.HasOutput());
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
    const BankContents bank = BankText::Parse(text, [&](const std::string& name) {
        read.push_back(name);
        return ToneWav(440, 0.5f, 0.1f);
    });
    EXPECT_THAT(read, ElementsAre("a.wav", "b.wav"));
    ASSERT_EQ(bank.events.size(), 2u);
    EXPECT_EQ(bank.name, "UI");
    EXPECT_EQ(bank.events[0].bus, "bus:/UI");
    EXPECT_FLOAT_EQ(bank.events[0].volume, 0.8f);
    EXPECT_EQ(bank.events[0].sounds[1].sound, 1u);
    EXPECT_FLOAT_EQ(bank.events[0].sounds[1].weight, 3);
    const BankEvent& hum = bank.events[1];
    EXPECT_TRUE(hum.loop && hum.is3D);
    EXPECT_FLOAT_EQ(hum.maxDistance, 30);
    EXPECT_EQ(hum.sounds[0].sound, 0u);
    ASSERT_EQ(hum.parameters.size(), 1u);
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
    for (const auto& [text, message] : CASES) {
        SCOPED_TRACE(text);
        try {
            BankText::Parse(text, [](const std::string&) { return Bytes{1}; });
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
    const auto damage = [&](std::size_t at, std::uint8_t value) {
        Bytes bytes = good;
        bytes.at(at) = value;
        return bytes;
    };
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
