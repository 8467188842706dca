#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/math/vector.h"
#include "render/environment/voxel/opt_data_3d_8bit.h"
#include "runtime/assets/asset.h"
#include "runtime/scene/component.h"

namespace velk {

class SceneVoxelAudioTypeScriptable;

namespace ZoEngine {
class IResLoader;
}

/// How a scene's voxel audio grid is laid out: its extent and cell counts. Nothing reads it at run time.
class SceneVoxelAudioSettingScriptable final : public Asset {
public:
    float width = 0, height = 0, length = 0;
    int voxelWNum = 0, voxelHNum = 0, voxelLNum = 0;
};

/// The scene's grid of ambience types: when the moving position enters a cell of another type, the sounds of the
/// old type stop and those of the new one start, in 2D through the sound module. Main thread only.
class VoxelAudioController final : public Component {
public:
    /// The live one.
    static inline VoxelAudioController* instance = nullptr;

    /// Cell sizes in metres along z, y and x; cells along x, y and z; one type a cell, x first, then z, then y.
    void SetData(int w, int h, int l, std::vector<std::uint8_t> d1, Vector3Int size);
    /// The packed grid unpacked again.
    Bytes GetData() const;
    /// The type of the cell at the position, the nearest edge cell outside the grid; 1 without a usable grid.
    std::uint8_t GetVoxelAudioTypeOfPosition(Vector3 pos) const;
    void PlayAudio(bool isMoving, Vector3 pos);

    std::string voxelAudioTypePath;
    int cellWidth = 64;
    int cellHeight = 8;
    int cellLength = 64;
    Vector3Int cellDataSize;
    std::vector<std::uint8_t> cellDatas;
    OptData3D8Bit::Data data;
    std::uint8_t curType = 0;
    Ref<SceneVoxelAudioTypeScriptable> m_VoxelAudioTypeData;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnTypeLoaded(const std::string& name, const Ref<Object>& asset);

    ZoEngine::IResLoader* loader = nullptr;
};

}  // namespace velk
