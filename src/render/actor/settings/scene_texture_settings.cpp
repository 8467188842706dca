/*
 * Registers the scene texture settings asset with the reflection system and describes its
 * SceneBasePath field on top of Asset.
 */
#include "render/actor/settings/scene_texture_settings.h"

#include "base/reflection/describe.h"

namespace velk::Quarv {

VELK_REGISTER_TYPE(SceneTextureSettings, "SceneTextureSettings");

void SceneTextureSettings::Describe(TypeBuilder<SceneTextureSettings>& type) {
    type.Base<Asset>().Field("SceneBasePath", &SceneTextureSettings::SceneBasePath);
}

}  // namespace velk::Quarv
