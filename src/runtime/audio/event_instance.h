#pragma once

#include <string>
#include <string_view>

#include "runtime/audio/audio_types.h"
#include "runtime/scene/ref.h"

namespace velk {

class EventDescription;
class Transform;

/// One playing (or ready) copy of an event, as a copyable handle. It turns invalid when released or when its bank is
/// unloaded; calls on an invalid one do nothing and read as stopped. A released one-shot plays to its end first, and
/// an instance started from a one-shot event ends by itself. Main thread only.
class EventInstance {
public:
    EventInstance() = default;

    bool IsValid() const;
    /// Its event's path; empty when invalid.
    std::string Path() const;
    EventDescription GetDescription() const;

    /// Starts again from the beginning when it plays already, picking its sound anew by the sounds' weights.
    AudioResult Start();
    AudioResult Stop(StopMode mode = StopMode::ALLOWFADEOUT);
    PlaybackState GetPlaybackState() const;
    AudioResult SetPaused(bool paused);
    bool GetPaused() const;

    /// Its own gain, times the event's and the bus's: 0 or more.
    AudioResult SetVolume(float volume);
    float GetVolume() const;
    /// A rate factor above 0.
    AudioResult SetPitch(float pitch);
    float GetPitch() const;
    /// Clamped to the parameter's range; it moves the volume and pitch by the event's curves.
    AudioResult SetParameterByName(std::string_view name, float value);
    /// The parameter's default when never set, and 0 for an unknown name.
    float GetParameterByName(std::string_view name) const;

    /// Full volume up to the minimum distance, then falling with the distance, and no further fall beyond the
    /// maximum. Start with the event's.
    AudioResult SetMinimumDistance(float distance);
    AudioResult SetMaximumDistance(float distance);
    float MinimumDistance() const;
    float MaximumDistance() const;
    /// Only 3D events are placed; the listener hears 2D ones in the middle.
    AudioResult Set3DAttributes(const Attributes3D& attributes);
    Attributes3D Get3DAttributes() const;
    /// Follows the transform at each update from now on, until it is destroyed; an empty one detaches.
    AudioResult AttachTo(const Ref<Transform>& transform);

    /// Frees it once it has stopped; the handle turns invalid now.
    AudioResult Release();

    /// Silent for want of a voice, while louder instances play. It keeps time and is heard again when there is room.
    bool IsVirtual() const;

    bool operator==(const EventInstance&) const = default;

private:
    friend class AudioSystem;
    friend struct AudioSystemAccess;
    explicit EventInstance(detail::AudioId id) : m_id(id) {}

    detail::AudioId m_id;
};

}  // namespace velk
