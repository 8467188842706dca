/*
 * Emits detected grass instances into the data of their detail type, found through the area grid
 * by area and index. The fade goes into w of the node's own record, which is then appended.
 */
#include "render/environment/grass/bounds_nodes.h"

#include "render/environment/grass/instancing_item_area.h"

namespace velk {
namespace {

// Null for an absent area, an index past its list or data without counters, so callers may read
// count[0].
InstancingData* DataOf(const InstancingItemAreaGrid& grid, Vector2Int areaId, std::size_t index) {
    InstancingItemArea* area = grid.Find(areaId);
    if (!area || index >= area->instancingDataList.size())
        return nullptr;
    InstancingData* data = area->instancingDataList[index].get();
    return data && !data->count.empty() ? data : nullptr;
}

}  // namespace

void InstancingItemBoundsNode::AfterDetection(const InstancingItemAreaGrid& grid, float fade) {
    InstancingData* data = DataOf(grid, areaId, instancingDataIdx);
    if (!data)
        return;
    positionAndRot.w = fade;
    data->Append(positionAndRot);
}

void InstancingItemBoundsNode::AfterDetection(float fade, Vector3 cameraPos) {
    if (!settings)
        return;
    InstancingData* data = DataOf(*settings, areaId, instancingDataIdx);
    // Once count[0] reaches the capacity of all batches, further instances are dropped.
    if (!data || data->count[0] + 1 > InstancingData::BatchSize * InstancingData::BatchCount)
        return;
    const float distance = static_cast<float>(data->GetGrassDistance());
    // Squares are compared to avoid a root: at a distance of 60, an instance 50 away passes with
    // 2500 against 3600.
    if (Vector3::Dot(customBounds.center - cameraPos, customBounds.center - cameraPos) > distance * distance)
        return;
    positionAndRot.w = fade;
    data->Append(positionAndRot);
}

}  // namespace velk
