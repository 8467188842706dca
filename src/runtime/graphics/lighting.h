#pragma once

#include <span>
#include <vector>

#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/spherical_harmonics.h"

namespace velk {

class Light;
struct ObjectLighting;

/// The numbers appear in stored data.
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3 };
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

/// The light maps of a scene: one colour texture each, which renderers name by index.
struct LightMap {
    Ref<Texture> color;
};

/// The scene's light that comes from no light component: ambient, fog, sky and light maps, and the cascades' split.
/// The renderer writes them into shader globals before each camera draws. Main thread only.
struct Lighting {
    /// `Flat` lights everything with `ambientColor`; `Trilight` blends sky, equator and ground by the surface's
    /// facing; `Skybox` uses `ambientProbe`, the spherical harmonics of the sky.
    static inline AmbientMode ambientMode = AmbientMode::Skybox;
    static inline Color ambientColor{0.21f, 0.23f, 0.26f, 1};
    static inline Color ambientSky{0.21f, 0.23f, 0.26f, 1};
    static inline Color ambientEquator{0.11f, 0.12f, 0.13f, 1};
    static inline Color ambientGround{0.05f, 0.04f, 0.03f, 1};
    static inline float ambientIntensity = 1;
    static inline SphericalHarmonics ambientProbe = [] {
        SphericalHarmonics probe;
        probe.AddAmbient({0.21f, 0.23f, 0.26f, 1});
        return probe;
    }();
    /// The ambient light of the present mode, as spherical harmonics.
    static SphericalHarmonics Ambient();

    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
    /// For the exponential modes.
    static inline float fogDensity = 0.01f;
    /// For the linear mode, in distance from the camera.
    static inline float fogStartDistance = 0;
    static inline float fogEndDistance = 300;
    /// What fog lets through at `distance`, from 1 (none) to 0 (all fog).
    static float FogVisibility(float distance);

    /// Drawn behind everything by cameras that clear to the sky; empty for none.
    static inline Ref<Material> skybox;

    static inline std::vector<LightMap> lightMaps;
    static bool HasLightMaps() { return !lightMaps.empty(); }

    /// The most lights that one draw is lit by, at most `ObjectLighting::MAX_LIGHTS`.
    static inline int perObjectLightLimit = 4;
    /// How deep each cascade of the main light's shadows reaches, as a part of the next one's reach (the last one
    /// reaches the shadow distance of `ShadowSettings`).
    static inline float cascadeSplit = 0.3f;

    /// The lights that shaders can see this frame, directional ones first, at most `MAX_TABLE_LIGHTS`; a draw names
    /// them by their place. Built by the frame before the cameras draw.
    static constexpr int MAX_TABLE_LIGHTS = 16;
    static std::span<Light* const> LightTable();
    /// -1 when it is not in the table.
    static int TableIndexOf(const Light* light);
    /// Empties `light`'s place in the table, keeping the places of the others, so that nothing reads a light that
    /// was disabled or destroyed after the table was built. An empty place lights nothing.
    static void Forget(const Light* light);
    /// Rebuilds the table from the active lights and writes it into the globals "_LightPosition" (direction
    /// towards the light with w 0, or position with w 1), "_LightColor" (w: range), "_LightSpot" (direction, cosine
    /// of half the angle; w -2 for no cone), "_LightCount" and "_AdditionalLights" (the main light's place, and 2
    /// when the pipeline lights the others per vertex, else 1).
    static void BuildLightTable();
    /// Fills `lighting.lights` with the table's most important lights for things on `layer` within `bounds`, at
    /// most `perObjectLightLimit`: the main light where it reaches, and as many others as `AdditionalLightsLimit`.
    static void ChooseLights(const Bounds& bounds, int layer, ObjectLighting& lighting);
    /// While a pass collects its draws nothing changes the lights, so one of these, held for that while, names their
    /// state: the table, each of its lights' kind, colour, range, layers and place, the main light and the limits.
    /// A renderer keeps the lights that it chose while neither its bounds nor that state changed.
    class HeldLights {
    public:
        HeldLights();
        ~HeldLights();
        HeldLights(const HeldLights&) = delete;
        HeldLights& operator=(const HeldLights&) = delete;
    };
    /// The state of the lights while a `HeldLights` is held, the same number for the same state in a row; 0
    /// otherwise, when no choice is kept.
    static std::uint64_t LightsState();
    /// The place in the table of `Light::Main`, the brightest directional light; -1 without one.
    static int MainLightIndex();
    /// How many lights besides the main one light a draw: none while the pipeline's additional lights are off,
    /// else its per-object limit (0 to 8); `ObjectLighting::MAX_LIGHTS` without a pipeline.
    static int AdditionalLightsLimit();

    /// Writes ambient and fog into `Shader::Globals`: "_AmbientSH" (nine vectors, see `ShaderHarmonics`),
    /// "_FogColor" and "_FogParams" (mode or 0 when off, density, start, end).
    static void Publish();
    /// The form in which shaders read spherical harmonics: a vector (red, green, blue, 0) for each coefficient.
    static std::vector<Vector4> ShaderHarmonics(const SphericalHarmonics& harmonics);
};

}  // namespace velk
