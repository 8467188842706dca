#pragma once

#include <string>

#include "runtime/assets/asset.h"

namespace velk::Quarv {

/// A data asset for the authoring tools: the folder of the effect templates.
class ProjectEffectSettings final : public Asset {
public:
    std::string EffectPath = "Assets/Res/Effect/Effect/";

    static void Describe(TypeBuilder<ProjectEffectSettings>& type);
};

}  // namespace velk::Quarv
