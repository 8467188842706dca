#pragma once

#include <vector>

#include "runtime/graphics/resources/material.h"
#include "runtime/scene/component.h"

namespace velk::ZoEngine {

/// Material instances made at run time, destroyed together with the object that this sits on.
class MaterialInstCollector : public Component {
public:
    /// Once each.
    void RegistMat(const Ref<Material>& material);
    /// None for an index outside the list.
    Ref<Material> GetMat(int index) const;

    void OnDestroy() override;

    std::vector<Ref<Material>> materials;
};

}  // namespace velk::ZoEngine
