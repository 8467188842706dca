#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/math/vector.h"
#include "runtime/scene/ref.h"

namespace velk {
class SceneObject;
}

namespace velk::CLOD {

/// Baked light-map data of one renderer, kept by its lower-case name without a level suffix.
struct CustomLightmapInfo {
    std::string m_RenderName;
    int m_LightmapIndex = -1;
    Vector4 m_LightmapScaleOffset;

    static CustomLightmapInfo Default() { return {}; }
};

/// `name` without the first of `suffixes` that it ends with, removed wherever it occurs; a name that ends with none
/// of them comes back unchanged.
std::string RemoveLevelSuffix(const std::string& name, std::initializer_list<std::string_view> suffixes);

/// Gives every renderer under `object`, inactive ones included, the index and scale-offset of the first entry whose
/// name is `keyOf(renderer name)`. Nothing for no object or no entries.
void ApplyLightmapInfos(const Ref<SceneObject>& object, const std::vector<CustomLightmapInfo>& infos,
                        std::string (*keyOf)(const std::string&));

}  // namespace velk::CLOD
