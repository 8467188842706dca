#pragma once

#include <any>
#include <string>

#include "base/bytes.h"
#include "base/serialization/json_mapper.h"
#include "runtime/scene/ref.h"

namespace velk {

/// What an importer is given to build one asset.
class Import {
public:
    /// The file's name without its folder and ending.
    virtual std::string AssetName() const = 0;
    /// Hands over the result. It comes before the first `Resolve`, so that assets may refer to each other, and so
    /// that the result is destroyed if the import fails.
    virtual void Publish(const Ref<Object>& asset) = 0;
    /// Follows a reference to another asset. Throws when it leads to no `type`.
    virtual Ref<Object> Resolve(const std::string& reference, const Type& type) = 0;

    /// Makes, names and publishes the result.
    template <class T, class... Args>
    Ref<T> Make(Args&&... args) {
        const Ref<T> asset = MakeRef<T>(std::forward<Args>(args)...);
        asset->SetName(AssetName());
        Publish(asset);
        return asset;
    }

    /// One that follows references by `Resolve`.
    JsonMapper Mapper();

protected:
    ~Import() = default;
};

/// Turns one kind of file into an object.
struct Importer {
    /// By the name's ending. Whatever has no importer of its own is a `TextAsset`.
    static const Importer& For(std::string_view name);

    /// The costly part, which touches no object and is safe on any thread.
    std::any (*decode)(Bytes content);
    void (*build)(std::any& decoded, Import& import);
    /// Optional. Makes what else the asset can be asked for as: the `part` that follows '#' in a reference, or with
    /// an empty `part` another `type`. Empty when there is no such thing.
    Ref<Object> (*derive)(const Ref<Object>& asset, std::string_view part, const Type& type) = nullptr;
};

/// Whether `object` is alive and a `type`.
bool IsOfType(const Ref<Object>& object, const Type& type);

std::any DecodeJson(Bytes content);

extern const Importer TEMPLATE_IMPORTER;
extern const Importer IMAGE_IMPORTER;
extern const Importer ATLAS_IMPORTER;
extern const Importer MATERIAL_IMPORTER;
/// The source of a shader, with the header lines of those in assets/shaders.
extern const Importer SHADER_IMPORTER;
extern const Importer SEQUENCE_IMPORTER;
extern const Importer AUDIO_CLIP_IMPORTER;
/// Checks a bank file and keeps its bytes as a `TextAsset`.
extern const Importer BANK_IMPORTER;
extern const Importer ANIMATION_CLIP_IMPORTER;
extern const Importer ANIMATOR_CONTROLLER_IMPORTER;
extern const Importer MESH_IMPORTER;
extern const Importer TERRAIN_IMPORTER;

}  // namespace velk
