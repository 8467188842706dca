#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/scene/ref.h"

namespace velk {

class Playable;
class Track;

/// What a marker stands for, to those who receive it.
enum class MarkType { SLOW = 0, JUMP = 1, ANCHOR = 2, ACTIVE = 3, NONE = 100 };

/// How a marker is delivered.
enum class NotificationFlags : std::uint8_t {
    None = 0,
    /// Also delivered when the time jumps past it, or starts beyond it.
    Retroactive = 1,
    /// Delivered only once in the life of the playing sequence, loops and jumps back included.
    TriggerOnce = 2,
    /// Delivered in an editor's preview too; this build has no editor, so it changes nothing here.
    TriggerInEditMode = 4,
};

constexpr NotificationFlags operator|(NotificationFlags a, NotificationFlags b) {
    return static_cast<NotificationFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

constexpr bool HasFlag(NotificationFlags flags, NotificationFlags flag) {
    return (static_cast<std::uint8_t>(flags) & static_cast<std::uint8_t>(flag)) != 0;
}

/// A point in time on a track, delivered to receivers as the sequence passes it. Subclasses register with
/// `.Base<Marker>()` and their fields.
class Marker {
public:
    virtual ~Marker() = default;

    /// Sequence seconds.
    double time = 0;

    /// The track that holds it; null before its sequence is linked, or once the track is gone.
    std::shared_ptr<Track> GetParentTrack() const { return m_parent.lock(); }

    virtual std::string Identifier() const = 0;
    virtual MarkType GetMarkType() const { return MarkType::NONE; }
    virtual NotificationFlags Flags() const { return NotificationFlags::None; }

private:
    friend class SequenceAsset;

    std::weak_ptr<Track> m_parent;
};

/// The marker that a signal track holds: a named signal for whoever receives it.
class SignalMarker final : public Marker {
public:
    std::string signal;
    bool retroactive = false;
    bool emitOnce = false;

    std::string Identifier() const override { return signal; }
    NotificationFlags Flags() const override;
};

/// A component that hears the markers of the tracks bound to its object, or of those bound to nothing when it sits
/// on the director's object. `origin` is the sequence's root playable, and `context` the track's bound object.
class NotificationReceiver {
public:
    virtual void OnNotify(Playable& origin, const Marker& notification, const Ref<Object>& context) = 0;

protected:
    ~NotificationReceiver() = default;
};

}  // namespace velk
