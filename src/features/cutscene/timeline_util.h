#pragma once

#include <memory>
#include <string>

#include "runtime/scene/ref.h"

namespace velk {
class Director;
class Marker;
class NotificationReceiver;
class SceneObject;
class Track;
class Transform;
struct SequenceOutput;
}  // namespace velk

namespace velk::ZoEGame {

/// How the game code is playing its cut-scenes; the client only keeps it.
enum class TimelinePlayMode { EDITOR = 0, PREVIEWPLAYING = 1, RUNPLAYING = 2 };

/// Helpers over the sequencer for the game code. Main thread only.
struct TimelineUtil {
    static TimelinePlayMode playMode() { return _playMode; }
    static void SetPlayMode(TimelinePlayMode mode) { _playMode = mode; }
    /// A notification hook of the game code, kept and handed back unchanged; not owned.
    static NotificationReceiver* Interface() { return m_Interface; }
    static void SetInterface(NotificationReceiver* receiver) { m_Interface = receiver; }

    /// The first director of the loaded scenes, searched again once the one found has gone.
    static Ref<Director> GetDirector();
    /// The topmost track above the marker: the one whose parent is the sequence of `GetDirector`, or none. Null when
    /// the climb ends at another sequence.
    static std::shared_ptr<Track> GetRootTrack(const Marker* marker);
    /// The transform that the director binds the track to: an animator's or an animation's, or a scene object's.
    static Ref<Transform> FetchAttachOfTrack(const Track* track, const Ref<Director>& director);
    /// Gives the animation track's clips the animator controller's clips of the same names (a later one winning).
    /// False for a track that is not an animation track and for an object without an animator; true, and nothing
    /// changed, for an animator without a controller.
    static bool SetTrackClips(const SequenceOutput& output, const Ref<SceneObject>& gameObject);
    /// The name of an animation track's group, or of its sequence; empty for anything else.
    static std::string GetAnimationTrackParent(const Track* track);

private:
    static inline Ref<Director> s_director;
    static inline NotificationReceiver* m_Interface = nullptr;
    static inline TimelinePlayMode _playMode = TimelinePlayMode::EDITOR;
};

}  // namespace velk::ZoEGame
