#pragma once

#include <string>
#include <vector>

#include "runtime/audio/audio_types.h"

namespace velk {

class EventInstance;

/// An event of a loaded bank, as a copyable handle that turns invalid when its bank is unloaded. Main thread only.
class EventDescription {
public:
    EventDescription() = default;

    bool IsValid() const;
    /// Such as "event:/UI/Click".
    std::string Path() const;
    bool Is3D() const;
    /// Not looping: its instances end by themselves.
    bool IsOneShot() const;
    float MinimumDistance() const;
    float MaximumDistance() const;
    /// Seconds of the fade-out that `StopMode::ALLOWFADEOUT` gives.
    float FadeOutTime() const;
    std::vector<std::string> ParameterNames() const;
    /// "bus:/" and the bus it plays on; "bus:/" alone is the master bus.
    std::string BusPath() const;

    /// An instance that is not started yet; invalid when this handle is.
    EventInstance CreateInstance() const;
    /// Instances of it that are not released yet.
    int InstanceCount() const;
    AudioResult ReleaseAllInstances() const;

    /// Decodes the sounds of its bank.
    AudioResult LoadSampleData() const;
    AudioResult UnloadSampleData() const;
    LoadingState GetSampleLoadingState() const;

    bool operator==(const EventDescription&) const = default;

private:
    friend class AudioSystem;
    friend struct AudioSystemAccess;
    explicit EventDescription(detail::AudioId id) : m_id(id) {}

    detail::AudioId m_id;
};

}  // namespace velk
