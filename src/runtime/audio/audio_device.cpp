/*
 * Opens and closes one OpenAL device with its context, either for the speakers or as a loopback
 * that renders into memory. `Open` closes what was open, and each failure ends with nothing held.
 * OpenAL calls elsewhere act on the context made current here, so they need a successful `Open`
 * first.
 */
#include "runtime/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <vector>

namespace velk {
namespace {

ALCdevice* AsDevice(void* device) {
    return static_cast<ALCdevice*>(device);
}

/// Positions below are set in world space with z turned round, so that OpenAL's right-handed space is ours.
std::vector<ALCint> Attributes(AudioOutput output, int sampleRate, int voices) {
    // Room beyond the voices, for whatever else shares the device.
    std::vector<ALCint> attributes{ALC_MONO_SOURCES, voices + 256,  ALC_STEREO_SOURCES,
                                   voices,           ALC_HRTF_SOFT, ALC_FALSE};
    // A loopback device has no hardware to take a format from, so channels, sample type and rate
    // must be given.
    if (output == AudioOutput::Loopback)
        attributes.insert(attributes.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                             ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate});
    // OpenAL reads the list up to this zero.
    attributes.push_back(0);
    return attributes;
}

// Null for `None`, for a device that won't open and where the loopback extension is absent. The
// extension's function has to be fetched by name at run time.
void* OpenDevice(AudioOutput output) {
    if (output == AudioOutput::Speakers)
        return alcOpenDevice(nullptr);
    if (output != AudioOutput::Loopback || !alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        return nullptr;
    const auto open =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    return open ? open(nullptr) : nullptr;
}

}  // namespace

bool AudioDevice::Open(AudioOutput output, int sampleRate, int voices) {
    Close();
    m_device = OpenDevice(output);
    if (!m_device)
        return false;
    m_loopback = output == AudioOutput::Loopback;
    const std::vector<ALCint> attributes = Attributes(output, sampleRate, voices);
    m_context = alcCreateContext(AsDevice(m_device), attributes.data());
    // `m_device` is stored already, so `Close` can give it back when the context fails.
    if (!m_context || !alcMakeContextCurrent(static_cast<ALCcontext*>(m_context))) {
        Close();
        return false;
    }
    if (m_loopback)
        m_renderSamples = reinterpret_cast<void*>(alcGetProcAddress(AsDevice(m_device), "alcRenderSamplesSOFT"));
    // The device may run at another rate than asked for, so the real one is read back.
    ALCint frequency = sampleRate;
    alcGetIntegerv(AsDevice(m_device), ALC_FREQUENCY, 1, &frequency);
    m_sampleRate = frequency;
    // `AudioEngine::Audibility` computes the same falloff to rank voices; change both together.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alDopplerFactor(0);
    return true;
}

// The context must stop being current before it is destroyed, and must go before its device. All
// members are reset, so a second call does nothing.
void AudioDevice::Close() {
    if (m_context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(m_context));
    }
    if (m_device)
        alcCloseDevice(AsDevice(m_device));
    m_device = m_context = m_renderSamples = nullptr;
    m_loopback = false;
    m_sampleRate = 0;
}

void AudioDevice::Render(std::span<float> interleaved) {
    if (!m_renderSamples) {
        std::fill(interleaved.begin(), interleaved.end(), 0.0f);
        return;
    }
    // The call counts stereo frames, not floats: a span of 1024 floats is 512 frames.
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(m_renderSamples)(AsDevice(m_device), interleaved.data(),
                                                              static_cast<ALCsizei>(interleaved.size() / 2));
}

}  // namespace velk
