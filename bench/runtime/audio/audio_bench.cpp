/*
 * Times the audio system on its loopback output against direct OpenAL calls playing the same tone.
 * One case starts 10,000 one-shots a turn, the other moves 200 looping 3D sounds. StartAudio runs
 * before any plain OpenAL call, since those need a current context, and the plain objects are
 * deleted before the shutdown.
 */
#include <AL/al.h>

#include <cmath>
#include <vector>

#include "bench/support/comparison.h"
#include "runtime/audio/audio_system.h"
#include "runtime/audio/bank_file.h"
#include "runtime/scene/frame_loop.h"

namespace velk::bench {
namespace {

constexpr int RATE = 48000;

/// A mono 16-bit WAV of a short tone.
Bytes ToneWav() {
    const std::uint32_t frames = RATE / 10;
    std::vector<std::int16_t> samples(frames);
    // 0.0576 radians a sample at 48,000 samples a second is about 440 Hz. The peak of 10,000 stays
    // well inside the 16-bit range.
    for (std::uint32_t i = 0; i < frames; ++i)
        samples[i] = static_cast<std::int16_t>(10000 * std::sin(0.0576 * i));
    Bytes file;
    const auto put = [&file](const void* data, std::size_t size) {
        file.insert(file.end(), static_cast<const std::uint8_t*>(data), static_cast<const std::uint8_t*>(data) + size);
    };
    // Eleven 32-bit words make the 44-byte header that PlainBuffer skips. They are copied in the
    // host's byte order, which has to be little-endian for a valid WAV. With 4800 frames the data
    // takes 9600 bytes, and the size in the second word is 9636, the file without its first eight
    // bytes.
    const std::uint32_t header[] = {0x46464952, 36 + frames * 2, 0x45564157, 0x20746d66, 16,        0x00010001,
                                    RATE,       RATE * 2,        0x00100002, 0x61746164, frames * 2};
    put(header, sizeof(header));
    put(samples.data(), samples.size() * 2);
    return file;
}

/// The system on the loopback device with one bank of a 2D one-shot and a looping 3D event.
void StartAudio() {
    AudioSystem& system = AudioSystem::Instance();
    system.Initialize({.output = AudioOutput::Loopback});
    BankContents bank{"Bench"};
    bank.sounds.push_back({"tone.wav", ToneWav()});
    bank.events.push_back({.path = "event:/Shot", .sounds = {{0}}});
    bank.events.push_back({.path = "event:/Moving", .loop = true, .is3D = true, .sounds = {{0}}});
    Bank loaded;
    system.LoadBankMemory(BankFile::Encode(bank), LoadBankFlags::NORMAL, &loaded);
    loaded.LoadSampleData();
    system.FlushLoads();
}

/// The bank's tone as a plain OpenAL buffer, for the baselines.
ALuint PlainBuffer() {
    const Bytes wav = ToneWav();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // OpenAL copies the samples, so the local bytes may go when this returns.
    alBufferData(buffer, AL_FORMAT_MONO16, wav.data() + 44, static_cast<ALsizei>(wav.size() - 44), RATE);
    return buffer;
}

}  // namespace

VELK_BENCHMARK(EventStart) {
    StartAudio();
    AudioSystem& system = AudioSystem::Instance();
    const EventDescription shot = system.GetEvent("event:/Shot");
    Bus master = system.GetBus("bus:/");
    const ALuint buffer = PlainBuffer();
    Compare(
        {.target = 1.5},
        [&] {
            for (int i = 0; i < 10'000; ++i) {
                EventInstance instance = shot.CreateInstance();
                instance.Start();
                instance.Release();
            }
            system.Update();
            // Stops this turn's instances, so that the next turn doesn't start on top of them.
            master.StopAllEvents(StopMode::IMMEDIATE);
            system.Update();
        },
        [&] {
            for (int i = 0; i < 10'000; ++i) {
                ALuint source = 0;
                alGenSources(1, &source);
                alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
                alSourcePlay(source);
                alSourceStop(source);
                alDeleteSources(1, &source);
            }
        });
    // Every source is gone by now; OpenAL refuses to delete a buffer that a source still holds.
    alDeleteBuffers(1, &buffer);
    FrameLoop::Shutdown();
}

VELK_BENCHMARK(AudioFrame) {
    StartAudio();
    AudioSystem& system = AudioSystem::Instance();
    constexpr int COUNT = 200;
    std::vector<EventInstance> instances;
    for (int i = 0; i < COUNT; ++i) {
        instances.push_back(system.CreateInstance("event:/Moving"));
        instances.back().Start();
    }
    const ALuint buffer = PlainBuffer();
    std::vector<ALuint> sources(COUNT);
    for (ALuint& source : sources) {
        alGenSources(1, &source);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(source, AL_LOOPING, AL_TRUE);
        alSourcePlay(source);
    }
    float step = 0;
    Compare(
        {.target = 1.5, .noAllocation = true},
        [&] {
            // Both sides advance the same step, so the motion carries on whichever side runs.
            step += 0.01f;
            for (int i = 0; i < COUNT; ++i)
                instances[i].Set3DAttributes({.position = {std::sin(step + i), 0, 2 + std::cos(step) + i * 0.1f}});
            system.Update();
        },
        [&] {
            step += 0.01f;
            for (int i = 0; i < COUNT; ++i)
                alSource3f(sources[i], AL_POSITION, std::sin(step + i), 0, -(2 + std::cos(step) + i * 0.1f));
        });
    // Sources go before the buffer they hold.
    alDeleteSources(COUNT, sources.data());
    alDeleteBuffers(1, &buffer);
    FrameLoop::Shutdown();
}

}  // namespace velk::bench
