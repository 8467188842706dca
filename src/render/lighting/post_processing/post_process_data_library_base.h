#pragma once

#include "runtime/graphics/post_processing/custom_post_process.h"
#include "runtime/scene/ref.h"

namespace velk {

class Material;
class Shader;

/// The materials that the game's screen effects share, made when the post-processing first runs and kept until the
/// game's data changes.
class PostProcessDataLibraryBase : public PostProcessLibrary {
public:
    /// A new material for `shader`; null when the reference is empty or the shader has no program here.
    static Ref<Material> Load(const Ref<Shader>& shader);
};

}  // namespace velk
