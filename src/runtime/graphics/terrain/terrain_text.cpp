/*
 * Turns terrain JSON into a `TerrainData`. `TerrainText::Read` maps the JSON onto a plain source
 * struct, holds the array lengths against the stated resolutions, and only then makes and fills
 * the terrain. The importer at the end ties this to asset loading: what `DecodeJson` yields,
 * `BuildTerrain` reads, names and publishes.
 */
#include "runtime/graphics/terrain/terrain_text.h"

#include "base/errors.h"
#include "base/json/json.h"
#include "base/reflection/describe.h"
#include "base/serialization/json_mapper.h"
#include "runtime/assets/import/importer.h"

namespace velk {
namespace {

struct TerrainSource {
    // Left out together with "heights", 0 passes the length check as 0 x 0, and the `TerrainData`
    // constructor then refuses it for being below 2.
    int heightmapResolution = 0;
    int alphamapResolution = 1;
    Vector3 size;
    std::vector<float> heights;
    std::vector<TerrainLayer> layers;
    std::vector<float> alphamaps;
};

VELK_REGISTER_TYPE(TerrainLayer, "TerrainLayer")
    .Field("diffuseTexture", &TerrainLayer::diffuseTexture)
    .Field("normalMapTexture", &TerrainLayer::normalMapTexture)
    .Field("normalScale", &TerrainLayer::normalScale)
    .Field("tileSize", &TerrainLayer::tileSize)
    .Field("tileOffset", &TerrainLayer::tileOffset);
VELK_REGISTER_TYPE(TerrainSource, "TerrainText")
    .Field("heightmapResolution", &TerrainSource::heightmapResolution)
    .Field("alphamapResolution", &TerrainSource::alphamapResolution)
    .Field("size", &TerrainSource::size)
    .Field("heights", &TerrainSource::heights)
    .Field("layers", &TerrainSource::layers)
    .Field("alphamaps", &TerrainSource::alphamaps);

// Widened before multiplying, since 50000 squared is past the range of a 32-bit int. A negative
// resolution would square to a positive number, so callers rule it out first.
std::size_t Squared(int resolution) {
    return static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution);
}

void BuildTerrain(std::any& decoded, Import& import) {
    const Ref<TerrainData> data = TerrainText::Read(std::any_cast<const Json&>(decoded), import.Mapper());
    data->SetName(import.AssetName());
    import.Publish(data);
}

}  // namespace

Ref<TerrainData> TerrainText::Read(const Json& json, const JsonMapper& mapper) {
    const auto source = mapper.Read<TerrainSource>(json);
    // Every grid is held by the file's own numbers before it is made, so that a small file makes no large terrain.
    if (source.heightmapResolution < 0 || source.heights.size() != Squared(source.heightmapResolution))
        throw FormatException("The terrain's \"heights\" do not fill its height map.");
    // Without weights only the default resolution of 1 is accepted. With them, a resolution of 2
    // and 3 layers need 4 * 3 = 12 weights.
    if (source.alphamaps.empty()
            ? source.alphamapResolution != 1
            : source.alphamapResolution < 0 || source.layers.empty() ||
                  source.alphamaps.size() != Squared(source.alphamapResolution) * source.layers.size())
        throw FormatException("The terrain's \"alphamaps\" do not hold a weight of every layer at every point.");
    const auto data = MakeRef<TerrainData>(source.heightmapResolution, source.alphamapResolution);
    data->SetSize(source.size);
    data->SetHeights(0, 0, source.heightmapResolution, source.heights);
    // Before the weights, because `SetAlphamaps` takes whole points of every layer. It also gives
    // the first layer weight 1, which is what remains when the file has no "alphamaps".
    data->SetLayers(source.layers);
    if (!source.alphamaps.empty())
        data->SetAlphamaps(0, 0, source.alphamapResolution, source.alphamaps);
    return data;
}

const Importer TERRAIN_IMPORTER{DecodeJson, BuildTerrain};

}  // namespace velk
