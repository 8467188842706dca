#pragma once

#include "runtime/graphics/device/command_buffer.h"
#include "runtime/graphics/shadow_settings.h"

namespace velk {

class Camera;

/// The shadows of the main directional light (`Light::Main`): 1, 2 or 4 cascades of a depth map, the first for what is
/// near the camera, as tiles of one texture (one tile, two side by side, or two rows of two). `ShadowSettings` says
/// whether they are drawn, how far, how many cascades, how large and how soft. Main thread only.
struct Shadows {
    static constexpr int MAX_CASCADES = 4;

    /// Adds to `buffer` the commands that draw the cascades for `camera`, from every renderer that casts shadows,
    /// and set the globals that lit shaders read: "_ShadowMap", "_ShadowMatrix0" to "_ShadowMatrix3" (for each
    /// cascade, from world to map coordinates and depth from 0 to 1), "_ShadowParams" (strength, number of cascades,
    /// how far shadows reach, 1 for soft edges), "_ShadowSplits" (where each cascade ends), "_ShadowBias" (each
    /// cascade's push along the normal, a texel and a half of it), "_ShadowLight" (the light's place in the light
    /// table, or -1 when it casts no shadows) and "_ShadowmaskMode" (1 for the distance shadow mask, else 0); and
    /// turns the global keywords "_SHADOWS_ON" (the map is drawn) and "_SHADOWS_SOFT" (its edges are filtered) on or
    /// off, which choose the lit shaders' variants. Without shadows to draw only the globals are set, to no real-time
    /// shadow; a light that casts shadows is still named, so that what the probes baked of its shadow darkens it.
    static void Render(const Camera& camera, CommandBuffer& buffer);

    /// The map for `settings`, made on first use and again when its size changes.
    static Ref<RenderTexture> ShadowMap(const ShadowSettings& settings);
    /// What draws casters into the map, unless the caster's own material clips (see docs/graphics.md).
    static Ref<Material> CasterMaterial();
};

}  // namespace velk
