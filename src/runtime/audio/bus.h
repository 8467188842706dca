#pragma once

#include <string>

#include "runtime/audio/audio_types.h"

namespace velk {

/// A group of events that share a volume and a mute, such as "bus:/UI". Buses nest by their paths: "bus:/" is the
/// master, the parent of every other. A copyable handle that stays valid while the system runs. Main thread only.
class Bus {
public:
    Bus() = default;

    bool IsValid() const;
    std::string Path() const;

    AudioResult SetVolume(float volume);
    float GetVolume() const;
    AudioResult SetMute(bool mute);
    bool GetMute() const;
    AudioResult SetPaused(bool paused);
    bool GetPaused() const;
    /// Stops every instance on it and on the buses below it.
    AudioResult StopAllEvents(StopMode mode);

    bool operator==(const Bus&) const = default;

private:
    friend class AudioSystem;
    friend struct AudioSystemAccess;
    explicit Bus(detail::AudioId id) : m_id(id) {}

    detail::AudioId m_id;
};

}  // namespace velk
