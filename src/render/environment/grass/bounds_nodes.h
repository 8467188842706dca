#pragma once

#include <cstdint>
#include <vector>

#include "render/environment/grass/quad_bounds_tree.h"

namespace velk {

/// An item of the area tree: one 256 m area.
struct AreaBoundsNode : IBoundsNodeData {
    /// Appends `areaId` when it is active.
    void AfterDetection(std::vector<Vector2Int>& areaIds) const {
        if (isActiveByDetect)
            areaIds.push_back(areaId);
    }

    /// Area column and row.
    Vector2Int areaId;
};

/// An item of the item tree: one grass instance.
struct InstancingItemBoundsNode : IBoundsNodeData {
    /// Emits the record into its detail's data with `fade` hidden, without the distance test.
    void AfterDetection(const InstancingItemAreaGrid& grid, float fade);
    /// The same, for an instance within its detail's show distance of `cameraPos`.
    void AfterDetection(float fade, Vector3 cameraPos);

    const InstancingItemAreaGrid* settings = nullptr;
    CustomSphere customSphere;
    GrassFadeType fadeType = GrassFadeType::None;
    /// The detail type's index in its area's list.
    std::uint8_t instancingDataIdx = 0;
    /// Position, with the rotation index coded into y; w takes the fade when emitted.
    Vector4 positionAndRot;
    Vector2Int areaId;
};

}  // namespace velk
