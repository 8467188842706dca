/*
 * Turns the scene's light settings and active lights into shader globals, and picks the most
 * important lights for a draw. `Publish` writes ambient and fog. `BuildLightTable` fills a shared
 * table whose places are the names that `ChooseLights` hands out, so it has to run before lights
 * are chosen, and `Forget` blanks a place without moving the others. `HeldLights` compares the
 * table and limits with those of the last hold and gives them a number, which tells whether an
 * earlier choice still stands.
 */
#include "runtime/graphics/lighting.h"

#include <algorithm>
#include <array>

#include "base/immortal.h"
#include "runtime/graphics/device/command_buffer.h"
#include "runtime/graphics/pipeline/render_pipeline.h"
#include "runtime/graphics/pipeline/render_pipeline_asset.h"
#include "runtime/scene/transform.h"

namespace velk {

SphericalHarmonics Lighting::Ambient() {
    switch (ambientMode) {
        case AmbientMode::Flat: {
            SphericalHarmonics flat;
            flat.AddAmbient(ambientColor);
            return flat * ambientIntensity;
        }
        case AmbientMode::Trilight:
            return SphericalHarmonics::Trilight(ambientSky, ambientEquator, ambientGround) * ambientIntensity;
        case AmbientMode::Skybox: return ambientProbe * ambientIntensity;
    }
    // Reached when the mode holds a number that has no name, such as 2.
    return {};
}

float Lighting::FogVisibility(float distance) {
    if (!fog)
        return 1;
    switch (fogMode) {
        case FogMode::Linear: {
            const float span = fogEndDistance - fogStartDistance;
            // With start 0 and end 300, a distance of 75 gives (300 - 75) / 300 = 0.75. When start
            // and end coincide the division is impossible, so the fog becomes a wall: clear before
            // that distance, opaque from it on.
            return span == 0 ? (distance < fogEndDistance ? 1.0f : 0.0f)
                             : Math::Clamp((fogEndDistance - distance) / span, 0.0f, 1.0f);
        }
        case FogMode::Exponential: return Math::Clamp(std::exp(-fogDensity * distance), 0.0f, 1.0f);
        case FogMode::ExponentialSquared: {
            // Density 0.01 at distance 100 gives an amount of 1 and a visibility of about 0.37.
            // The clamps matter for a negative density in the plain exponential mode, where the
            // result would exceed 1.
            const float amount = fogDensity * distance;
            return Math::Clamp(std::exp(-amount * amount), 0.0f, 1.0f);
        }
    }
    return 1;
}

}  // namespace velk

namespace velk {
namespace {

// Regroups the values from one channel at a time to one vector per coefficient. `Publish` uses the
// fixed array directly, while `ShaderHarmonics` copies it into a vector for its callers.
std::array<Vector4, SphericalHarmonics::COEFFICIENTS> HarmonicsVectors(const SphericalHarmonics& harmonics) {
    std::array<Vector4, SphericalHarmonics::COEFFICIENTS> vectors;
    for (int i = 0; i < SphericalHarmonics::COEFFICIENTS; ++i)
        vectors[static_cast<std::size_t>(i)] = {harmonics.At(0, i), harmonics.At(1, i), harmonics.At(2, i), 0};
    return vectors;
}

}  // namespace

std::vector<Vector4> Lighting::ShaderHarmonics(const SphericalHarmonics& harmonics) {
    const auto vectors = HarmonicsVectors(harmonics);
    return {vectors.begin(), vectors.end()};
}

void Lighting::Publish() {
    static const PropertyId AMBIENT = "_AmbientSH", FOG_COLOR = "_FogColor", FOG_PARAMS = "_FogParams";
    PropertyBlock& globals = Shader::Globals();
    const auto ambient = HarmonicsVectors(Ambient());
    globals.SetVectorArray(AMBIENT, ambient);
    globals.SetColor(FOG_COLOR, fogColor);
    // The first number is both switch and mode: the modes count from 1, which leaves 0 free for no
    // fog, so squared exponential fog is sent as 3.
    globals.SetVector(FOG_PARAMS,
                      {fog ? static_cast<float>(fogMode) : 0.0f, fogDensity, fogStartDistance, fogEndDistance});
}

}  // namespace velk

#include "runtime/graphics/components/light.h"
#include "runtime/scene/transform.h"

namespace velk {
namespace {

// Lights may still be switched off while the program's statics go.
std::vector<Light*>& Table() {
    static Immortal<std::vector<Light*>> table;
    return *table;
}

/// The main light's place in the table, -1 without one.
int& MainIndex() {
    static int index = -1;
    return index;
}

}  // namespace

std::span<Light* const> Lighting::LightTable() {
    return Table();
}

int Lighting::MainLightIndex() {
    return MainIndex();
}

int Lighting::TableIndexOf(const Light* light) {
    const auto found = std::ranges::find(Table(), light);
    return found == Table().end() ? -1 : static_cast<int>(found - Table().begin());
}

// The main index is tested while the pointer is still in the table; after the replacement it could
// no longer be matched. `ChooseLights` uses the main light's place without a null check and relies
// on the -1 set here.
void Lighting::Forget(const Light* light) {
    std::vector<Light*>& table = Table();
    if (const int main = MainIndex();
        main >= 0 && static_cast<std::size_t>(main) < table.size() && table[static_cast<std::size_t>(main)] == light)
        MainIndex() = -1;
    std::ranges::replace(table, light, nullptr);
}

void Lighting::BuildLightTable() {
    static const PropertyId POSITION = "_LightPosition", COLOR = "_LightColor", SPOT = "_LightSpot",
                            COUNT = "_LightCount", ADDITIONAL = "_AdditionalLights";
    std::vector<Light*>& table = Table();
    // Directional lights first, each kind in the order of enabling; two passes need no memory.
    table.clear();
    // Lights beyond the table's size are left out. With 3 directional and 20 point lights, the
    // table takes the 3 and then the first 13 point lights.
    for (const bool directional : {true, false})
        for (Light* light : Light::Active())
            if ((light->type == LightType::Directional) == directional && table.size() < MAX_TABLE_LIGHTS)
                table.push_back(light);

    static std::array<Vector4, MAX_TABLE_LIGHTS> positions, colors, spots;
    // Runs over all places and not just the filled ones, so that the static arrays carry nothing
    // over from an earlier, longer table.
    for (std::size_t i = 0; i < MAX_TABLE_LIGHTS; ++i) {
        const Light* light = i < table.size() ? table[i] : nullptr;
        if (!light) {
            positions[i] = colors[i] = {};
            spots[i] = {0, 0, 1, -2};
            continue;
        }
        const Vector3 forward = light->GetTransform()->Forward();
        positions[i] = light->type == LightType::Directional ? Vector4(forward * -1.0f, 0)
                                                             : Vector4(light->GetTransform()->Position(), 1);
        const Color color = light->FinalColor() * RenderPipeline::LightColorAdjustment(*light);
        // A zero or negative range is raised to 0.0001, so w is positive for a light that is
        // present and 0 for an empty place.
        colors[i] = {color.r, color.g, color.b, std::max(light->range, 1e-4f)};
        // `spotAngle` is the full cone in degrees: 60 gives the cosine of 30, about 0.87. The
        // clamp to 179 keeps the cosine above 0, so it can't be confused with the -2 of lights
        // without a cone.
        spots[i] = light->type == LightType::Spot
                       ? Vector4(forward, std::cos(Math::Clamp(light->spotAngle, 0.0f, 179.0f) / 2 * Math::DEG_TO_RAD))
                       : Vector4(forward, -2);
    }
    PropertyBlock& globals = Shader::Globals();
    globals.SetVectorArray(POSITION, positions);
    globals.SetVectorArray(COLOR, colors);
    globals.SetVectorArray(SPOT, spots);
    globals.SetFloat(COUNT, static_cast<float>(table.size()));
    // The table was filled just now and has no blanked places, so a null main light isn't found
    // and gives -1. A main light that didn't fit gives -1 too.
    MainIndex() = TableIndexOf(Light::Main().Get());
    // The main light's place, and whether the others are lit per pixel (1) or per vertex (2).
    const RenderPipelineAsset* pipeline = RenderPipelineAsset::current.Get();
    const bool perVertex = pipeline && pipeline->m_AdditionalLightsRenderingMode == LightRenderingMode::PerVertex;
    globals.SetVector(ADDITIONAL, {static_cast<float>(MainIndex()), perVertex ? 2.0f : 1.0f, 0, 0});
}

int Lighting::AdditionalLightsLimit() {
    const RenderPipelineAsset* pipeline = RenderPipelineAsset::current.Get();
    if (!pipeline)
        return ObjectLighting::MAX_LIGHTS;
    if (pipeline->m_AdditionalLightsRenderingMode != LightRenderingMode::PerPixel &&
        pipeline->m_AdditionalLightsRenderingMode != LightRenderingMode::PerVertex)
        return 0;
    // The asset's number is forced into range, so -1 counts as 0 and a number above `MAX_LIGHTS`
    // as `MAX_LIGHTS`.
    return std::clamp(pipeline->m_AdditionalLightsPerObjectLimit, 0, ObjectLighting::MAX_LIGHTS);
}

namespace {

/// What a choice of lights reads of each light, and of the rest.
struct LightInputs {
    const Light* light = nullptr;
    LightType type = LightType::Point;
    Color color;
    float range = 0;
    std::uint32_t cullingMask = 0;
    Vector3 position;

    // Compares field by field. Anything else that comes to influence the choice of lights must
    // become a field here or in `LightsInputs`; otherwise the state number stays the same and
    // renderers keep outdated choices.
    bool operator==(const LightInputs&) const = default;
};

struct LightsInputs {
    std::array<LightInputs, Lighting::MAX_TABLE_LIGHTS> lights{};
    std::size_t count = 0;
    int mainIndex = -1;
    int perObjectLimit = 0;
    int additionalLimit = 0;

    bool operator==(const LightsInputs&) const = default;
};

struct HeldState {
    LightsInputs last;
    // Starts at 1 because `LightsState` returns 0 for "nothing held".
    std::uint64_t state = 1;
    int holds = 0;
};

HeldState& Held() {
    static Immortal<HeldState> held;
    return *held;
}

}  // namespace

Lighting::HeldLights::HeldLights() {
    HeldState& held = Held();
    // Holds can nest: only the outermost one takes a snapshot, and the inner ones share its
    // number.
    if (held.holds++ > 0)
        return;
    // Starts from defaults, so blanked places and those past the count compare equal from one hold
    // to the next.
    LightsInputs now;
    const std::span<Light* const> table = LightTable();
    now.count = table.size();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (const Light* light = table[i])
            now.lights[i] = {light,        light->type,        light->FinalColor(),
                             light->range, light->cullingMask, light->GetTransform()->Position()};
    now.mainIndex = MainLightIndex();
    now.perObjectLimit = perObjectLightLimit;
    now.additionalLimit = AdditionalLightsLimit();
    // Only the last snapshot is remembered, so the number counts changes: going from one state to
    // another and back gives three different numbers, such as 2, 3 and 4.
    if (!(now == held.last)) {
        held.last = now;
        ++held.state;
    }
}

Lighting::HeldLights::~HeldLights() {
    // The snapshot and its number outlive the hold, so the next pass gets the same number if
    // nothing changed in between.
    --Held().holds;
}

std::uint64_t Lighting::LightsState() {
    const HeldState& held = Held();
    return held.holds > 0 ? held.state : 0;
}

// Writes only as many places of `lighting.lights` as it finds lights; the rest keep what the
// caller put there. The entries are places in the table, not pointers.
void Lighting::ChooseLights(const Bounds& bounds, int layer, ObjectLighting& lighting) {
    const std::span<Light* const> table = Lighting::LightTable();
    // The main light, the brightest directional one, is the most important of all wherever it reaches; the others
    // are the additional lights, which the pipeline may limit.
    const int mainIndex = MainLightIndex();
    const bool mainLights = mainIndex >= 0 && table[static_cast<std::size_t>(mainIndex)]->ReachesLayer(layer) &&
                            table[static_cast<std::size_t>(mainIndex)]->ImportanceFor(bounds) > 0;
    // The main light doesn't use up the pipeline's limit. With 4 lights per object and 2
    // additional ones, a draw that the main light reaches gets min(4, 2 + 1) = 3, and one that it
    // doesn't reach gets 2.
    const int limit = std::min(std::clamp(Lighting::perObjectLightLimit, 0, ObjectLighting::MAX_LIGHTS),
                               AdditionalLightsLimit() + (mainLights ? 1 : 0));
    std::array<float, ObjectLighting::MAX_LIGHTS> importance{};
    int count = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!table[i] || !table[i]->ReachesLayer(layer))
            continue;
        const float weight = table[i]->ImportanceFor(bounds);
        if (weight <= 0)
            continue;
        // Insertion into a short list kept in order, the most important first.
        int at = 0;
        // While there is room a light joins at the end; after that it must beat the last one,
        // whose place it takes. With a limit of 2, the weights 0.5, 0.9 and 0.7 leave 0.9 and 0.7.
        // Equal weights keep the light that comes first in the table. Testing `limit > 0` avoids
        // reading place -1 when no light is allowed.
        if (count < limit)
            at = count++;
        else if (limit > 0 && weight > importance[static_cast<std::size_t>(limit - 1)])
            at = limit - 1;
        else
            continue;
        while (at > 0 && importance[static_cast<std::size_t>(at - 1)] < weight) {
            importance[static_cast<std::size_t>(at)] = importance[static_cast<std::size_t>(at - 1)];
            lighting.lights[static_cast<std::size_t>(at)] = lighting.lights[static_cast<std::size_t>(at - 1)];
            --at;
        }
        importance[static_cast<std::size_t>(at)] = weight;
        // The narrow type suffices because the table has at most 16 places.
        lighting.lights[static_cast<std::size_t>(at)] = static_cast<std::int8_t>(i);
    }
}

}  // namespace velk
