#pragma once

#include <memory>

#include "render/lighting/post_processing/post_process_data_library_base.h"
#include "runtime/assets/asset.h"

namespace velk {

class Shader;

/// Data that the post-processing keeps for the game's effects; the one in use makes the library of each new
/// post-processing step. Main thread only.
class PostProcessCustomData : public Asset {
public:
    /// `data` is the pipeline's own post-processing data, which this system's kind doesn't read.
    virtual std::unique_ptr<PostProcessDataLibraryBase> CreateLibrary(const Object* data) const = 0;

    /// The custom data of the pipeline's post-processing, or none (then effects get no library). Takes effect for
    /// post-processing steps made from now on.
    static void SetCustomData(Ref<PostProcessCustomData> data);
    static const Ref<PostProcessCustomData>& CustomData();
};

/// The game's custom data: the shaders of its screen effects.
class QuarvPostProcessData final : public PostProcessCustomData {
public:
    struct ShaderResources {
        Ref<Shader> uber;
        Ref<Shader> blur;
        Ref<Shader> directionalBlur;
        Ref<Shader> radialBlur;
        Ref<Shader> sandStorm;
        Ref<Shader> volumeLight;
        Ref<Shader> waterWave;
        Ref<Shader> velk_blur;
    };
    struct TextureResources {};

    /// With the built-in shaders of the effects; those that aren't there stay empty.
    static Ref<QuarvPostProcessData> CreateDefault();

    std::unique_ptr<PostProcessDataLibraryBase> CreateLibrary(const Object* data) const override;

    ShaderResources shaders;
    TextureResources textures;
};

/// One material for each shader of the custom data, in the same order; a missing or unusable shader leaves its
/// material null, and the effects that need it then record nothing.
class QuarvPostProcessDataLibrary final : public PostProcessDataLibraryBase {
public:
    explicit QuarvPostProcessDataLibrary(const QuarvPostProcessData& data);

    /// Destroys the eight materials.
    void Cleanup() override;

    Ref<Material> uber;
    Ref<Material> blur;
    Ref<Material> directionalBlur;
    Ref<Material> radialBlur;
    Ref<Material> sandStorm;
    Ref<Material> volumeLight;
    Ref<Material> waterWave;
    Ref<Material> velk_blur;
};

}  // namespace velk
