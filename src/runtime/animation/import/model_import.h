#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"

namespace velk {

/// Turns a glTF 2.0 model into content: a ".mesh" for each primitive (with bone weights, bind poses and blend
/// shapes), an ".anim" for each animation, a ".mat" for each material, the images as they are stored, and a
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
    /// Without `readFile` a model may only hold its data inside itself. Throws `FormatException` for what is not a
    /// well-formed model, such as counts or indices out of range or bones past the skeleton.
    static std::vector<OutputFile> Convert(ByteView source, std::string_view modelName, const ReadFile& readFile = {});
};

}  // namespace velk
