#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/math/vector.h"
#include "render/environment/grass/instancing_data.h"
#include "runtime/scene/ref.h"

namespace velk {

class Object;
class PropertyBlock;
class TerrainCellData;
class TerrainGrassRuntime;

namespace ZoEngine {
class IResLoader;
}

/// One 256 m area of grass: its cell asset, and one `InstancingData` per detail type.
class InstancingItemArea {
public:
    enum class Status { Empty = 0, Loading = 1, Loaded = 2, Unloading = 3 };

    /// Seconds in `Unloading` before the area is emptied.
    static constexpr float UnloadDelay = 15;

    explicit InstancingItemArea(TerrainGrassRuntime* controller) : controllerV2(controller) {}
    InstancingItemArea(const InstancingItemArea&) = delete;
    InstancingItemArea& operator=(const InstancingItemArea&) = delete;
    ~InstancingItemArea();

    void Load(const std::string& name);
    /// Soft: the items are hidden and the area can come back within 15 s without a new load.
    void Unload();
    void UnloadImmediately();
    void Update();
    void OnLoadFinish(const std::string& name, const Ref<Object>& asset);
    void SetMatererialBlock(PropertyBlock& block) const;

    /// One per detail type, by detail index; an entry without LODs stands for a detail that could not be used.
    std::vector<std::unique_ptr<InstancingData>> instancingDataList;
    TerrainGrassRuntime* controllerV2;
    Ref<TerrainCellData> setting;
    std::string assetName;
    Status status = Status::Empty;
    Vector2Int position;
    Vector2 positionf;
    float unloadTime = 0;
    bool show = false;
    ZoEngine::IResLoader* resLoader = nullptr;
    /// Whether the area's items are in the item tree, so that a return adds none again.
    bool itemsInTree = false;

private:
    /// What a pending load's callback holds: it is cleared when the area goes.
    std::shared_ptr<InstancingItemArea*> m_self = std::make_shared<InstancingItemArea*>(this);
    /// Counts the loads, so that a result for an earlier one is ignored.
    int m_loadNumber = 0;
};

/// The areas of a grass domain by column and row, created on demand, in column-then-row order.
struct InstancingItemAreaGrid {
    InstancingItemArea* Find(Vector2Int id) const {
        const auto found = areas.find({id.x, id.y});
        return found == areas.end() ? nullptr : found->second.get();
    }

    int xCount = 0;
    int yCount = 0;
    std::map<std::pair<int, int>, std::unique_ptr<InstancingItemArea>> areas;
};

}  // namespace velk
