/*
 * Registers the audio and footstep data types with the reflection system and works out the box
 * that a painted voxel grid covers. Each registration pairs a string with a member pointer and
 * names the base type where there is one. The two functions at the end turn the grid's integer
 * dimensions into a position and an extent.
 */
#include "render/environment/voxel/scene_sound_data.h"

#include "base/reflection/describe.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/transform.h"

namespace velk {

// The compiler checks the member pointers but not the strings beside them, so renaming a member
// leaves its registered name behind.
VELK_REGISTER_TYPE(VoxelAudioTypeParam, "VoxelAudioTypeParam").Field("snID", &VoxelAudioTypeParam::snID);
VELK_REGISTER_TYPE(SceneVoxelAudioParam, "SceneVoxelAudioParam")
    .Field("descStr", &SceneVoxelAudioParam::descStr)
    .Field("type", &SceneVoxelAudioParam::type)
    .Field("color", &SceneVoxelAudioParam::color)
    .Field("audioNames", &SceneVoxelAudioParam::audioNames);
VELK_REGISTER_TYPE(SceneVoxelAudioTypeScriptable, "SceneVoxelAudioTypeScriptable")
    .Base<Asset>()
    .Field("allAudioType", &SceneVoxelAudioTypeScriptable::allAudioType);
VELK_REGISTER_TYPE(SceneVoxelAudioCellDataScriptable, "SceneVoxelAudioCellDataScriptable")
    .Base<Asset>()
    .Field("sceneSize", &SceneVoxelAudioCellDataScriptable::sceneSize)
    .Field("cellSize", &SceneVoxelAudioCellDataScriptable::cellSize)
    .Field("cellDataSize", &SceneVoxelAudioCellDataScriptable::cellDataSize)
    .Field("cellTypeList", &SceneVoxelAudioCellDataScriptable::cellTypeList)
    .Field("layerList", &SceneVoxelAudioCellDataScriptable::layerList);
VELK_REGISTER_TYPE(SceneFootStepParam, "SceneFootStepParam")
    .Field("descStr", &SceneFootStepParam::descStr)
    .Field("type", &SceneFootStepParam::type)
    .Field("color", &SceneFootStepParam::color);
VELK_REGISTER_TYPE(SceneFootStepTypeScriptable, "SceneFootStepTypeScriptable")
    .Base<Asset>()
    .Field("allType", &SceneFootStepTypeScriptable::allType)
    .Field("sceneNames", &SceneFootStepTypeScriptable::sceneNames);
// One byte per cell in `allData` means that only ground types 0 to 255 can occur in a map,
// although `SceneFootStepParam::type` is an int. With both sizes at their default of 512 a cell
// covers one metre.
VELK_REGISTER_TYPE(SceneFootStepDataScriptable, "SceneFootStepDataScriptable")
    .Base<Asset>()
    .Field("dataTex", &SceneFootStepDataScriptable::dataTex)
    .Field("mapSize", &SceneFootStepDataScriptable::mapSize)
    .Field("allData", &SceneFootStepDataScriptable::allData)
    .Field("dataSize", &SceneFootStepDataScriptable::dataSize);
VELK_REGISTER_TYPE(VoxelAudioRoot, "VoxelAudioRoot")
    .Base<Component>()
    .Field("voxelAudioTypeDataGUID", &VoxelAudioRoot::voxelAudioTypeDataGUID)
    .Field("curLayer", &VoxelAudioRoot::curLayer)
    .Field("brushSize", &VoxelAudioRoot::brushSize)
    .Field("opacity", &VoxelAudioRoot::opacity)
    .Field("mapWidth", &VoxelAudioRoot::mapWidth)
    .Field("mapHeight", &VoxelAudioRoot::mapHeight)
    .Field("mapLength", &VoxelAudioRoot::mapLength)
    .Field("cellWidth", &VoxelAudioRoot::cellWidth)
    .Field("cellHeight", &VoxelAudioRoot::cellHeight)
    .Field("cellLength", &VoxelAudioRoot::cellLength)
    .Field("curType", &VoxelAudioRoot::curType)
    .Field("showLayer", &VoxelAudioRoot::showLayer)
    .Field("needUpdateCells", &VoxelAudioRoot::needUpdateCells)
    .Field("datas", &VoxelAudioRoot::datas);
VELK_REGISTER_TYPE(SceneVoxelAudioRoot, "SceneVoxelAudioRoot").Base<VoxelAudioRoot>();
VELK_REGISTER_TYPE(FootStepRoot, "FootStepRoot").Base<Component>();

// Treats the object's position as the lowest corner of the grid: the default dimensions put the
// centre (512, 26, 512) away from it. `size()` is virtual, so overriding it moves the centre too.
Vector3 VoxelAudioRoot::center() const {
    return GetTransform()->Position() + size() * 0.5f;
}

// Length runs along x and width along z; swapping them goes unnoticed while both are 1024.
Vector3 VoxelAudioRoot::size() const {
    return {static_cast<float>(mapLength), static_cast<float>(mapHeight), static_cast<float>(mapWidth)};
}

}  // namespace velk
