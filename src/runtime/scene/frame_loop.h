#pragma once

#include "base/delegate.h"

namespace velk {

/// The places in a frame at which the runtime's other facilities work, in the order they come.
enum class FrameStage {
    /// Finished loads, scene switches, web requests and named messages.
    Loads,
    Input,
    UiEvents,
    /// After the `OnFixedUpdate`s of each fixed step: the physics step.
    FixedStep,
    /// After the updates and routines, before the late updates.
    Animation,
    /// Layout, clipping and meshes, after the late updates.
    Canvas,
    Cameras,
    /// After the end-of-frame routines, which may read the picture.
    Present,
    /// Not part of a frame: inside `Shutdown`, once the scenes are gone.
    Shutdown,
};

/// Runs frames. Pacing them is the caller's business. Main thread only, except for `Post`.
class FrameLoop {
public:
    /// One frame, as long as the clock has run since the last. Nothing that a callback throws leaves it.
    static void RunFrame();

    /// Calls `handler` at `stage` of every frame, after those subscribed before it. A handler is subscribed once
    /// however often this is called.
    static void Subscribe(FrameStage stage, const Action<>& handler);
    static void Unsubscribe(FrameStage stage, const Action<>& handler);

    /// Runs `action` on the main thread at the start of the next frame. Safe on any thread.
    static void Post(Action<> action);

    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);

    /// Tells the components that the program is quitting, destroys every scene and template, joins the workers, and
    /// saves and closes the global preferences.
    static void Shutdown();
};

}  // namespace velk
