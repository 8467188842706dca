#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "base/io/binary.h"
#include "runtime/audio/audio_system.h"
#include "tests/support/frame_driver.h"

// Sounds written and measured without the code under test, for listening on the loopback device.
namespace velk::test {

/// The rate at which the loopback device is opened.
constexpr int LOOPBACK_RATE = 48000;

/// A mono 16-bit WAV file of a sine tone, written here so that the expected sound comes from outside the system.
inline Bytes ToneWav(float frequency, float amplitude, float seconds) {
    const auto frames = static_cast<std::uint32_t>(seconds * LOOPBACK_RATE);
    BinaryWriter writer;
    writer.WriteBytes(AsBytes("RIFF"));
    writer.Write<std::uint32_t>(36 + frames * 2);
    writer.WriteBytes(AsBytes("WAVEfmt "));
    writer.Write<std::uint32_t>(16);
    writer.Write<std::uint16_t>(1);
    writer.Write<std::uint16_t>(1);
    writer.Write<std::uint32_t>(LOOPBACK_RATE);
    writer.Write<std::uint32_t>(LOOPBACK_RATE * 2);
    writer.Write<std::uint16_t>(2);
    writer.Write<std::uint16_t>(16);
    writer.WriteBytes(AsBytes("data"));
    writer.Write<std::uint32_t>(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i)
        writer.Write(static_cast<std::int16_t>(
            std::lround(32767 * amplitude * std::sin(2 * std::numbers::pi * frequency * i / LOOPBACK_RATE))));
    return writer.Take();
}

struct Heard {
    std::vector<float> left;
    std::vector<float> right;
};

inline double Rms(const std::vector<float>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, samples.size());
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += samples[i] * samples[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

/// The strength of one frequency in the samples (the Goertzel filter).
inline double Strength(const std::vector<float>& samples, double frequency) {
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * frequency / LOOPBACK_RATE);
    double previous = 0, older = 0;
    for (const float sample : samples) {
        const double next = sample + coefficient * previous - older;
        older = previous;
        previous = next;
    }
    return previous * previous + older * older - coefficient * previous * older;
}

inline double PeakFrequency(const std::vector<float>& samples) {
    double best = 0, bestStrength = -1;
    for (double frequency = 50; frequency <= 4000; frequency += 5)
        if (const double strength = Strength(samples, frequency); strength > bestStrength) {
            bestStrength = strength;
            best = frequency;
        }
    return best;
}

/// Initialises the audio system on the loopback device, with `settings` otherwise.
inline AudioResult StartLoopbackAudio(AudioSettings settings = {}) {
    // The loopback device needs no backend. Without this OpenAL Soft also starts the sound server's client thread,
    // inside a library that the thread sanitizer can't see into.
    setenv("ALSOFT_DRIVERS", "null", 0);
    settings.output = AudioOutput::Loopback;
    settings.sampleRate = LOOPBACK_RATE;
    return AudioSystem::Instance().Initialize(settings);
}

/// Runs frames and renders what they play, `seconds` long.
inline Heard Listen(FrameDriver& frames, double seconds) {
    Heard heard;
    std::vector<float> block(static_cast<std::size_t>(LOOPBACK_RATE * FrameDriver::FRAME) * 2);
    for (double done = 0; done < seconds; done += FrameDriver::FRAME) {
        frames.Step();
        AudioSystem::Instance().Render(block);
        for (std::size_t i = 0; i < block.size(); i += 2) {
            heard.left.push_back(block[i]);
            heard.right.push_back(block[i + 1]);
        }
    }
    return heard;
}

}  // namespace velk::test
