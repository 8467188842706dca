/*
 * Collects material instances in a list without duplicates, looks them up by position and destroys
 * them with the component.
 */
#include "render/actor/render_effects/material_inst_collector.h"

#include <algorithm>

#include "base/reflection/describe.h"

namespace velk::ZoEngine {

VELK_REGISTER_TYPE(MaterialInstCollector, "ZoEngine.MaterialInstCollector").Base<Component>();

// New entries go to the end, so an index follows the order of first registration.
void MaterialInstCollector::RegistMat(const Ref<Material>& material) {
    if (std::ranges::find(materials, material) == materials.end())
        materials.push_back(material);
}

Ref<Material> MaterialInstCollector::GetMat(int index) const {
    return index >= 0 && index < static_cast<int>(materials.size()) ? materials[index] : Ref<Material>();
}

void MaterialInstCollector::OnDestroy() {
    for (const Ref<Material>& material : materials)
        Destroy(material);
    // Empties the list so that GetMat no longer returns destroyed materials.
    materials.clear();
}

}  // namespace velk::ZoEngine
