#pragma once

namespace velk {

class AnimationClip;
struct AnimationEvent;
class SceneObject;

/// Sends the events of clips to the components of the animated object.
struct ClipEvents {
    /// The most loops of one clip whose events one step sends; the rest of a longer step is passed over.
    static constexpr int MAX_LOOPS = 64;

    /// The events whose times lie after `from` and up to `to` (seconds from the clip's start, unwrapped; with
    /// `includeFrom`, at `from` too), over every loop in between when `loop`, else within one length.
    static void Fire(const AnimationClip& clip, SceneObject& target, float from, float to, bool loop, bool includeFrom);
    /// Calls the event's method on every component of `target` that registers it. What a call throws is logged.
    static void Send(const AnimationEvent& event, SceneObject& target);
};

}  // namespace velk
