#pragma once

namespace velk {

/// The client's own render pipeline: the pipeline asset that the quality settings write, the environment's renderer
/// feature (its values, the weather mask and wet ground reach every camera through it) and the post-processing's
/// custom data (the shaders of the game's screen effects, light shafts among them). Main thread only.
struct RenderSetUp {
    /// Puts the three in place; a second call does nothing. A pipeline asset already in force is kept.
    static void Start();
    /// Takes out what `Start` put in, so that nothing of it outlives the frame loop.
    static void Stop();
};

}  // namespace velk
