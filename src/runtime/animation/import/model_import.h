#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"

namespace velk {

/// Turns a glTF 2.0 model into content: a ".mesh" for each primitive (with bone weights, bind poses and blend
/// shapes), an ".anim" for each animation, a lit ".mat" for each material ("Character/Skin" on skinned meshes,
/// "Standard" on the rest, "Standard/Transparent" where it blends), the images as they are stored, and a
/// ".prefab" of the default scene's hierarchy with its skinned mesh renderers. Space is turned from the model's
/// right-handed one into the runtime's left-handed one by mirroring x.
struct ModelImport {
    struct OutputFile {
        /// A plain file name, made safe and unique.
        std::string name;
        Bytes content;
    };

    /// Reads a file that the model names besides itself, by a name that `Path::IsSafeName` has passed; throws when
    /// it can't.
    using ReadFile = std::function<Bytes(const std::string& name)>;

    /// `source` is ".gltf" text or ".glb" bytes; `modelName` names the template and prefixes the other files.
    /// Without `readFile` a model may only hold its data inside itself; with it, a material file beside the model
    /// that is named like a made one ("MODEL_MATERIAL.mat") is taken in its place. Throws `FormatException` for what
    /// is not a well-formed model, such as counts or indices out of range or bones past the skeleton, and for what
    /// it does not read: points and lines, extensions that the model requires, versions after 2.0. What is left
    /// out on the way, such as a missing image or an extension that is used but not required, is added to
    /// `warnings`.
    static std::vector<OutputFile> Convert(ByteView source, std::string_view modelName, const ReadFile& readFile = {},
                                           std::vector<std::string>* warnings = nullptr);
};

}  // namespace velk
