// Writes the sample's sounds into the folder given: a click, a tone and a hiss, made here so that nothing is
// downloaded.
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
        Write(folder + "/hiss.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, Noise(0.3f, 1));
    return written ? 0 : 1;
}
