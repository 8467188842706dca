#pragma once

#include "runtime/graphics/device/command_buffer.h"

namespace velk {

class Camera;

/// The shadows of the main directional light (`Light::Main`): two cascades of a depth map, the first for what is
/// near the camera, side by side in one texture. Main thread only.
struct Shadows {
    static constexpr int CASCADES = 2;

    /// Adds to `buffer` the commands that draw the cascades for `camera`, from every renderer that casts shadows,
    /// and set the globals that lit shaders read: "_ShadowMap", "_ShadowMatrix0" and "_ShadowMatrix1" (for each
    /// cascade, from world to map coordinates and depth from 0 to 1), "_ShadowParams" (strength, where the first
    /// cascade ends, how far shadows reach, 1 for soft edges) and "_ShadowLight" (the light's place in the light table,
    /// or -1). Without a main light that casts shadows only the globals are set, to no shadow.
    static void Render(const Camera& camera, CommandBuffer& buffer);

    /// The map, made on first use.
    static Ref<RenderTexture> ShadowMap();
    /// What draws casters into the map.
    static Ref<Material> CasterMaterial();
};

}  // namespace velk
