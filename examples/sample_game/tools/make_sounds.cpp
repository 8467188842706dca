// Writes the sample's sounds into the folder given, made here so that nothing is downloaded: for the lobby a click, a
// tone and a hiss; for the valley two footsteps, rain, a tune and the skill's rising chirp.
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int RATE = 48000;

bool Write(const std::string& path, int format, const std::vector<float>& samples) {
    SF_INFO info{};
    info.samplerate = RATE;
    info.channels = 1;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    const bool written = sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size())) ==
                         static_cast<sf_count_t>(samples.size());
    sf_close(file);
    return written;
}

/// A sine at `frequency`, dying away with the time constant `decay` (0 for a steady one).
std::vector<float> Tone(float frequency, float amplitude, float seconds, float decay) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * RATE));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double envelope = decay > 0 ? std::exp(-t / decay) : 1.0;
        samples[i] = static_cast<float>(amplitude * envelope * std::sin(2 * std::numbers::pi * frequency * t));
    }
    return samples;
}

std::vector<float> Noise(float amplitude, float seconds) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> sample(-amplitude, amplitude);
    std::vector<float> samples(static_cast<std::size_t>(seconds * RATE));
    for (float& value : samples)
        value = sample(random);
    return samples;
}

/// A thud: a low sine and a burst of smoothed noise, both dying within a tenth of a second.
std::vector<float> Footstep(float frequency, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> noise(-1, 1);
    std::vector<float> samples(static_cast<std::size_t>(0.15 * RATE));
    float smoothed = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        smoothed += 0.2f * (noise(random) - smoothed);
        samples[i] = static_cast<float>(0.5 * std::exp(-t / 0.04) * std::sin(2 * std::numbers::pi * frequency * t) +
                                        0.6 * std::exp(-t / 0.015) * smoothed);
    }
    return samples;
}

/// Notes of `seconds` each that swell in and out, so that the tune has no sudden onsets, looping seamlessly.
std::vector<float> Tune(const std::vector<float>& notes, float seconds, float amplitude) {
    const auto each = static_cast<std::size_t>(seconds * RATE);
    std::vector<float> samples(each * notes.size());
    for (std::size_t n = 0; n < notes.size(); ++n)
        for (std::size_t i = 0; i < each; ++i) {
            const double t = static_cast<double>(i) / RATE;
            const double swell = std::sin(std::numbers::pi * t / seconds);
            const double phase = 2 * std::numbers::pi * notes[n] * t;
            samples[n * each + i] =
                static_cast<float>(amplitude * swell * swell * (std::sin(phase) + 0.3 * std::sin(2 * phase)));
        }
    return samples;
}

/// A sine gliding from `from` to `to` Hz, dying away.
std::vector<float> Chirp(float from, float to, float amplitude, float seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * RATE));
    double phase = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        phase += 2 * std::numbers::pi * (from + (to - from) * t / seconds) / RATE;
        samples[i] = static_cast<float>(amplitude * std::exp(-t / (seconds / 2)) * std::sin(phase));
    }
    return samples;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_sounds FOLDER\n");
        return 1;
    }
    const std::string folder = argv[1];
    const bool written =
        Write(folder + "/click.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, Tone(1200, 0.6f, 0.08f, 0.015f)) &&
        Write(folder + "/tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, Tone(440, 0.5f, 1, 0)) &&
        Write(folder + "/hiss.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, Noise(0.3f, 1)) &&
        Write(folder + "/step_a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, Footstep(80, 11)) &&
        Write(folder + "/step_b.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, Footstep(95, 12)) &&
        Write(folder + "/rain.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, Noise(0.15f, 2)) &&
        Write(folder + "/tune.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS,
              Tune({440, 523.25f, 587.33f, 523.25f, 659.25f, 587.33f, 440, 392}, 1, 0.12f)) &&
        Write(folder + "/skill.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, Chirp(300, 1200, 0.5f, 0.6f));
    return written ? 0 : 1;
}
