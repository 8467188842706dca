#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/modules/module.h"
#include "base/math/vector.h"
#include "features/home/grid/home_enums.h"
#include "runtime/scene/ref.h"

namespace velk {
class Material;
}

namespace velk::ZoEngine {
class IResLoader;
}

namespace velk::ZoEGame::Message {
class MessageBase;
}

namespace velk::ZoEGame {

class BuildBase;
class GridXZ;

/// The game module of home building in the current scene: the one scene grid, the placed pieces by id, the one piece
/// of each tab whose items are single, the navigation obstacles of pieces, the pieces updated each frame, and the
/// allow and forbid preview materials. Registered last among the game modules; runs only in the normal game state.
/// Whole-run singleton; main thread only.
class GridBuildMgr final : public ZoEModule {
public:
    static GridBuildMgr& Inst();

    void Start() override;
    /// Updates the special-function pieces, from the last to the first, so that a piece removed by an event handler
    /// during its own update makes the walk neither skip nor repeat another.
    void Update() override;
    void Dispose() override;
    /// Clears the home.
    void Clear() override;
    void Reg() {}
    void UnReg() {}
    void OnBuildCreate(const Message::MessageBase& /*msg*/) {}

    /// Clears the previous home, reloads the preview materials and makes the scene grid.
    void InitSceneGridXZ(int length, int width, float cellSize, Vector3 position, Vector3 direction);
    /// A new piece being placed: a grid piece centred on `defaultWorldPos` facing `buildDir`, snapped to the grid, or
    /// a special piece at its configured place; its model starts loading. Null for an unknown item or type. It is not
    /// entered in the module's tables: `RegisterBuilding` does that once it is placed.
    std::shared_ptr<BuildBase> CreateBuildingByClient(int sn, Vector3 defaultWorldPos, EBuildDir buildDir);
    /// Enters a placed piece under its `ID`: in the table of placed pieces; as its tab's single piece when its items
    /// are single; in the per-frame list when it has a special function; and, when its row asks for path finding,
    /// with the navigation obstacle that it adds now (it takes effect at the scene's next obstacle update). A piece
    /// registered again (after a move) gets a new obstacle in place of its old one; another piece under the same id
    /// is first removed as `RemoveBuilding` does.
    void RegisterBuilding(const std::shared_ptr<BuildBase>& piece);
    /// Removes the piece's obstacle (at the scene's next obstacle update), then frees its cells and disposes it.
    void RemoveBuilding(std::int64_t id);
    bool GetBuildByID(std::int64_t id, std::shared_ptr<BuildBase>& piece) const;
    bool HasSameSingle(const BuildBase& piece) const;
    void TryAddSingle(const BuildBase& piece);
    bool GetSameSingleBuildByType(int tab, std::shared_ptr<BuildBase>& piece) const;
    /// Whether a tap on a piece's model selects it; layer 24 of the input module's pick mask follows it.
    bool CheckClick() const { return checkClick; }
    void SetCheckClick(bool value);
    void GridLine(bool show);
    /// Lets everything of the home go: materials, pieces, the grid, the obstacles (with one obstacle update) and the
    /// per-frame list. Pieces are not taken out of the cells one by one: the grid goes as a whole.
    void ClearData();

    const std::shared_ptr<GridXZ>& SceneGridXZ() const { return sceneGridXZ; }
    /// Empty until loaded.
    Ref<Material> AllowMat;
    Ref<Material> ForBidMat;

    int BuildingCount() const { return static_cast<int>(BuildingCache.size()); }
    int DynamicBlockCount() const { return static_cast<int>(DynamicBlockIDs.size()); }
    int UpdateCount() const { return static_cast<int>(UpdateBuildingList.size()); }

private:
    GridBuildMgr() = default;

    void GetAllowMat();
    void ClearAllowMat();
    /// Drops the piece's obstacle, when it has one.
    void RemoveObstacleOf(std::int64_t id);

    bool checkClick = false;
    std::shared_ptr<GridXZ> sceneGridXZ;
    std::unordered_map<std::int64_t, std::shared_ptr<BuildBase>> BuildingCache;
    std::unordered_map<int, std::int64_t> SingleBuilding;
    std::unordered_map<std::int64_t, int> DynamicBlockIDs;
    std::vector<std::shared_ptr<BuildBase>> UpdateBuildingList;
    ZoEngine::IResLoader* allowMatLoader = nullptr;
    ZoEngine::IResLoader* forbidMatLoader = nullptr;
    /// Counts the material loads, so that one that finishes after `ClearAllowMat` is dropped.
    int matGeneration = 0;
};

}  // namespace velk::ZoEGame
