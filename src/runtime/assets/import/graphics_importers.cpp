#include <map>

#include "base/errors.h"
#include "base/reflection/describe.h"
#include "base/text/format.h"
#include "base/text/strings.h"
#include "runtime/assets/import/importer.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/sprite.h"
#include "runtime/graphics/resources/texture.h"

namespace velk {
namespace {

struct MaterialSource {
    std::string shader;
    std::map<std::string, float> floats;
    std::map<std::string, Vector4> vectors;
    std::map<std::string, Color> colors;
    std::map<std::string, Ref<Texture>> textures;
    /// How the texture of a slot is sampled, where it is not as the texture says.
    std::map<std::string, TextureSampler> samplers;
    std::vector<std::string> keywords;
    std::optional<int> queue;
    /// Both faces drawn.
    bool twoSided = false;
};

VELK_REGISTER_TYPE(MaterialSource, "MaterialSource")
    .Field("shader", &MaterialSource::shader)
    .Field("floats", &MaterialSource::floats)
    .Field("vectors", &MaterialSource::vectors)
    .Field("colors", &MaterialSource::colors)
    .Field("textures", &MaterialSource::textures)
    .Field("samplers", &MaterialSource::samplers)
    .Field("keywords", &MaterialSource::keywords)
    .Field("queue", &MaterialSource::queue)
    .Field("twoSided", &MaterialSource::twoSided);

std::any DecodeImage(Bytes content) {
    return Bitmap::Decode(content);
}

void BuildImage(std::any& decoded, Import& import) {
    import.Make<Texture2D>(std::any_cast<const Bitmap&>(decoded));
}

/// The slices of a texture array, from a picture of them one above the other, the first on top: as many as the
/// picture's height holds its width. They repeat, as the layers of a terrain tile, and filter as the picture does.
Ref<Texture2DArray> SlicesOfImage(const Texture2D& image) {
    const int side = image.Width(), slices = side > 0 ? image.Height() / side : 0;
    if (slices < 1 || slices * side != image.Height())
        throw FormatException(
            Format("A picture of {0} by {1} pixels is no texture array: its height must be its "
                   "width times the number of slices.",
                   image.Width(), image.Height()));
    const Bitmap picture = image.ToBitmap();
    const auto array = MakeRef<Texture2DArray>(side, side, slices);
    for (int slice = 0; slice < slices; ++slice) {
        Bitmap square = Bitmap::OfSize(side, side);
        // The bitmap's rows run from the bottom up, so the top slice is the last rows.
        const int bottom = (slices - 1 - slice) * side;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                square.PixelAt(x, y) = picture.PixelAt(x, bottom + y);
        array->SetSlice(slice, square);
    }
    array->SetName(image.Name());
    array->filterMode = image.filterMode;
    array->wrapMode = WrapMode::Repeat;
    array->Apply();
    return array;
}

/// An image may be asked for as a sprite of the whole picture, or as a texture array of its slices.
Ref<Object> DeriveFromImage(const Ref<Object>& image, std::string_view part, const Type& type) {
    if (!part.empty())
        return nullptr;
    if (type.Id() == typeid(Sprite))
        return MakeRef<Sprite>(image.As<Texture>());
    if (type.Id() == typeid(Texture2DArray))
        return SlicesOfImage(*image.As<Texture2D>());
    return nullptr;
}

void BuildAtlas(std::any& decoded, Import& import) {
    import.Mapper().ReadFields(std::any_cast<const Json&>(decoded), import.Make<SpriteAtlas>().BoxedTarget());
}

Ref<Object> SpriteOfAtlas(const Ref<Object>& atlas, std::string_view part, const Type&) {
    return atlas.As<SpriteAtlas>()->GetSprite(part);
}

constexpr std::string_view SHADER_ENDING = ".shader";

/// A shader file of the content, by reference; or one known to `Shader::Find` by name. One that neither gives stands
/// in by name only, and is drawn with the fallback.
Ref<Shader> ShaderNamed(const std::string& name, Import& import) {
    if (name.ends_with(SHADER_ENDING))
        return import.Resolve(name, TypeOf<Shader>()).As<Shader>();
    const Ref<Shader> found = Shader::Find(name);
    return found ? found : MakeRef<Shader>(name);
}

std::any DecodeShader(Bytes content) {
    return std::string(WithoutByteOrderMark(AsText(content)));
}

/// Named by its header, or else by its file; compiled when it is first drawn.
void BuildShader(std::any& decoded, Import& import) {
    const Ref<Shader> shader = MakeRef<Shader>(import.AssetName(), std::any_cast<std::string&&>(std::move(decoded)));
    import.Publish(shader);
    Shader::AddLoaded(shader);
}

void BuildMaterial(std::any& decoded, Import& import) {
    const auto& json = std::any_cast<const Json&>(decoded);
    const Ref<Material> material = import.Make<Material>(ShaderNamed(json["shader"].ToString(), import));
    const auto source = import.Mapper().Read<MaterialSource>(json);

    for (const auto& [name, value] : source.floats)
        material->SetFloat(name.c_str(), value);
    for (const auto& [name, value] : source.vectors)
        material->SetVector(name.c_str(), value);
    for (const auto& [name, value] : source.colors)
        material->SetColor(name.c_str(), value);
    for (const auto& [name, value] : source.textures)
        material->SetTexture(name.c_str(), value);
    for (const auto& [name, sampler] : source.samplers)
        material->SetSampler(name.c_str(), sampler);
    material->keywords.insert(source.keywords.begin(), source.keywords.end());
    material->state.queue = source.queue.value_or(material->state.queue);
    if (source.twoSided)
        material->state.cullBack = false;
}

}  // namespace

const Importer IMAGE_IMPORTER{DecodeImage, BuildImage, DeriveFromImage};
const Importer ATLAS_IMPORTER{DecodeJson, BuildAtlas, SpriteOfAtlas};
const Importer MATERIAL_IMPORTER{DecodeJson, BuildMaterial};
const Importer SHADER_IMPORTER{DecodeShader, BuildShader};

}  // namespace velk
