/*
 * Registers the effect settings asset with the reflection system and describes its EffectPath
 * field on top of Asset.
 */
#include "render/actor/settings/project_effect_settings.h"

#include "base/reflection/describe.h"

namespace velk::Quarv {

VELK_REGISTER_TYPE(ProjectEffectSettings, "ProjectEffectSettings");

void ProjectEffectSettings::Describe(TypeBuilder<ProjectEffectSettings>& type) {
    type.Base<Asset>().Field("EffectPath", &ProjectEffectSettings::EffectPath);
}

}  // namespace velk::Quarv
