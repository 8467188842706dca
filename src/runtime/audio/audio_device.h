#pragma once

#include <span>

#include "runtime/audio/audio_types.h"

namespace velk {

/// The OpenAL Soft device and context of the audio system. Main thread only.
class AudioDevice {
public:
    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice() { Close(); }

    /// Opens `output` with room for `voices` sources and makes it current. False, with nothing open, when there is no
    /// such device.
    bool Open(AudioOutput output, int sampleRate, int voices);
    void Close();
    bool IsOpen() const { return m_context != nullptr; }
    int SampleRate() const { return m_sampleRate; }

    /// Stereo float frames of a loopback device; silence otherwise.
    void Render(std::span<float> interleaved);

private:
    void* m_device = nullptr;
    void* m_context = nullptr;
    bool m_loopback = false;
    int m_sampleRate = 0;
    void* m_renderSamples = nullptr;
};

}  // namespace velk
