#pragma once

#include <string>

#include "runtime/assets/asset.h"

namespace velk::Quarv {

/// A data asset for the authoring tools: the folder of the scene textures.
class SceneTextureSettings final : public Asset {
public:
    std::string SceneBasePath = "Assets/Res/Scenebak/";

    static void Describe(TypeBuilder<SceneTextureSettings>& type);
};

}  // namespace velk::Quarv
