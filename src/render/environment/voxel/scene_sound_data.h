#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/math/color.h"
#include "base/math/vector.h"
#include "runtime/assets/asset.h"
#include "runtime/scene/component.h"

namespace velk {

class Texture2D;

/// One sound of a voxel audio type.
struct VoxelAudioTypeParam {
    /// The sound number that the sound module plays and stops.
    int snID = 0;
};

/// An audio-area type: the value that the voxel grid holds, and its sounds.
struct SceneVoxelAudioParam {
    std::string descStr;
    std::uint8_t type = 0;
    Color color;
    std::vector<VoxelAudioTypeParam> audioNames;
};

/// All audio-area types: the global asset "GlobalVoxelAudioType.asset".
class SceneVoxelAudioTypeScriptable final : public Asset {
public:
    static constexpr const char* AssetName = "GlobalVoxelAudioType.asset";

    std::vector<SceneVoxelAudioParam> allAudioType;
};

/// How a scene's voxel audio grid was cut into cells by the painting tool. The client does not read the lists.
class SceneVoxelAudioCellDataScriptable final : public Asset {
public:
    Vector3Int sceneSize;
    Vector3Int cellSize;
    Vector3Int cellDataSize;
    std::vector<std::uint8_t> cellTypeList;
    std::vector<int> layerList;
};

/// A ground type for footsteps.
struct SceneFootStepParam {
    std::string descStr;
    int type = 0;
    Color color;
};

/// All ground types and the scenes that have a footstep map: the global asset "GlobalFootStepType.asset".
class SceneFootStepTypeScriptable final : public Asset {
public:
    static constexpr const char* AssetName = "GlobalFootStepType.asset";

    std::vector<SceneFootStepParam> allType;
    std::vector<std::string> sceneNames;
};

/// The ground types of one scene, "{0}_SceneFootStepData.asset" with the scene's name.
class SceneFootStepDataScriptable final : public Asset {
public:
    static constexpr const char* AssetNamePattern = "{0}_SceneFootStepData.asset";

    /// A preview of the map.
    Ref<Texture2D> dataTex;
    /// Metres covered along x and z.
    int mapSize = 512;
    /// `dataSize` x `dataSize` ground types, index x + z * `dataSize`.
    std::vector<std::uint8_t> allData;
    /// Cells per side.
    int dataSize = 512;
};

/// Where the painting tool keeps a scene's voxel audio grid while it is painted.
class VoxelAudioRoot : public Component {
public:
    /// The object's position plus half of `size()`.
    virtual Vector3 center() const;
    /// (`mapLength`, `mapHeight`, `mapWidth`).
    virtual Vector3 size() const;

    /// Identifies the type asset.
    std::string voxelAudioTypeDataGUID;
    int curLayer = 0;
    float brushSize = 10;
    float opacity = 1;
    int mapWidth = 1024;
    int mapHeight = 52;
    int mapLength = 1024;
    int cellWidth = 64;
    int cellHeight = 8;
    int cellLength = 64;
    int curType = 1;
    int showLayer = 0;
    bool needUpdateCells = false;
    std::vector<std::uint8_t> datas;
};

/// The voxel audio root of a scene.
class SceneVoxelAudioRoot final : public VoxelAudioRoot {};

/// Marks the object under which the painting tool keeps a scene's footstep map.
class FootStepRoot final : public Component {};

}  // namespace velk
