/*
 * Picks the importer for a file by its ending and holds the plain ones: files kept as bytes, and
 * JSON data assets. An importer's `decode` turns bytes into a `std::any`, and its `build` casts
 * that back to the same type, so the two must agree on it. `Import::Mapper` ties JSON reading to
 * `Import::Resolve`, through which assets refer to each other.
 */
#include "runtime/assets/import/importer.h"

#include "base/io/path.h"
#include "base/text/strings.h"
#include "runtime/assets/font_asset.h"
#include "runtime/assets/text_asset.h"

namespace velk {
namespace {

template <class FileAsset>
constexpr Importer FILE_IMPORTER{
    .decode = [](Bytes content) { return std::any(std::move(content)); },
    .build = [](std::any& decoded,
                Import& import) { import.Make<FileAsset>(std::any_cast<Bytes>(std::move(decoded))); }};

// The JSON itself names the class to create. Publishing precedes `ReadFields`, since reading a
// field may resolve a reference that leads back to this asset.
void BuildDataAsset(std::any& decoded, Import& import) {
    const auto& json = std::any_cast<const Json&>(decoded);
    const auto asset = JsonMapper::NamedType(json, TypeOf<Asset>()).Create().As<Ref<Asset>>();
    asset->SetName(import.AssetName());
    import.Publish(asset);
    import.Mapper().ReadFields(json, asset.BoxedTarget());
}

constexpr Importer DATA_IMPORTER{DecodeJson, BuildDataAsset};

}  // namespace

JsonMapper Import::Mapper() {
    JsonMapper mapper;
    // The lambda holds `this`, so the mapper must not outlive its import.
    mapper.readReference = [this](const Json& json, const Type& type) { return Value(Resolve(json.ToString(), type)); };
    return mapper;
}

const Importer& Importer::For(std::string_view name) {
    static constexpr std::pair<std::string_view, const Importer*> BY_ENDING[] = {
        {".prefab", &TEMPLATE_IMPORTER},     {".scene", &TEMPLATE_IMPORTER},
        {".asset", &DATA_IMPORTER},          {".png", &IMAGE_IMPORTER},
        {".jpg", &IMAGE_IMPORTER},           {".jpeg", &IMAGE_IMPORTER},
        {".spriteatlas", &ATLAS_IMPORTER},   {".mat", &MATERIAL_IMPORTER},
        {".ttf", &FILE_IMPORTER<FontAsset>}, {".otf", &FILE_IMPORTER<FontAsset>},
        {".ttc", &FILE_IMPORTER<FontAsset>}, {".sequence", &SEQUENCE_IMPORTER},
        {".wav", &AUDIO_CLIP_IMPORTER},      {".ogg", &AUDIO_CLIP_IMPORTER},
        {".flac", &AUDIO_CLIP_IMPORTER},     {".bank", &BANK_IMPORTER},
        {".anim", &ANIMATION_CLIP_IMPORTER}, {".controller", &ANIMATOR_CONTROLLER_IMPORTER},
        {".mesh", &MESH_IMPORTER},           {".terrain", &TERRAIN_IMPORTER},
        {".shader", &SHADER_IMPORTER},
    };
    // Lower case lets "Sky.PNG" match ".png".
    const std::string ending = ToLower(Path::Extension(name));
    for (const auto& [known, importer] : BY_ENDING)
        if (known == ending)
            return *importer;
    return FILE_IMPORTER<TextAsset>;
}

// Null gives false; any live object passes for `Object` itself, without a cast.
bool IsOfType(const Ref<Object>& object, const Type& type) {
    return object && (type.Id() == typeid(Object) || object.BoxedTarget().CastTo(type.Id()));
}

std::any DecodeJson(Bytes content) {
    return Json::Parse(WithoutByteOrderMark(AsText(content)));
}

}  // namespace velk
