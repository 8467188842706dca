/*
 * Looks up the ambience type of the grid cell under a moving position and swaps the sounds when
 * that type changes. `OnCreate` starts loading the table that maps types to Voice rows;
 * `PlayAudio` finds the cell, compares its type with `curType` and goes through that table,
 * stopping and starting rows through `SoundMod`. Until the table has arrived, a moving position
 * only produces an error in the log.
 */
#include "sound/voxel_audio_controller.h"

#include <algorithm>
#include <cmath>

#include "base/math/scalar.h"
#include "base/reflection/describe.h"
#include "engine/core/zoe_root.h"
#include "render/environment/voxel/scene_sound_data.h"
#include "runtime/system/log.h"
#include "sound/sound_mod.h"

namespace velk {

VELK_REGISTER_TYPE(SceneVoxelAudioSettingScriptable, "SceneVoxelAudioSettingScriptable")
    .Base<Asset>()
    .Field("width", &SceneVoxelAudioSettingScriptable::width)
    .Field("height", &SceneVoxelAudioSettingScriptable::height)
    .Field("length", &SceneVoxelAudioSettingScriptable::length)
    .Field("voxelWNum", &SceneVoxelAudioSettingScriptable::voxelWNum)
    .Field("voxelHNum", &SceneVoxelAudioSettingScriptable::voxelHNum)
    .Field("voxelLNum", &SceneVoxelAudioSettingScriptable::voxelLNum);

VELK_REGISTER_TYPE(VoxelAudioController, "VoxelAudioController")
    .Base<Component>()
    .Field("voxelAudioTypePath", &VoxelAudioController::voxelAudioTypePath)
    .Field("cellWidth", &VoxelAudioController::cellWidth)
    .Field("cellHeight", &VoxelAudioController::cellHeight)
    .Field("cellLength", &VoxelAudioController::cellLength)
    .Field("cellDataSize", &VoxelAudioController::cellDataSize)
    .Field("cellDatas", &VoxelAudioController::cellDatas);

namespace {

/// The cell along one axis: the floor of `position / cell`, held within `0 .. count - 1` before it becomes an
/// integer, so that a huge or not-a-number position (they come from the server) reads an edge cell.
std::int64_t CellOf(float position, int cell, int count) {
    // With cells of 64 and a count of 4, 130 gives 2, -5 gives -1 and is raised to 0, and 300
    // gives 4 and is lowered to 3. The caller must pass a positive cell size and count.
    const double at = std::floor(static_cast<double>(position) / cell);
    // Tested on its own because `std::clamp` passes a NaN through unchanged.
    if (std::isnan(at))
        return 0;
    return Math::ToInt<std::int64_t>(std::clamp(at, 0.0, static_cast<double>(count - 1)));
}

}  // namespace

void VoxelAudioController::OnCreate() {
    instance = this;
    loader = ZoEngine::ZoERoot::ResMgr().LoadAssetAsync(
        SceneVoxelAudioTypeScriptable::AssetName, TypeOf<SceneVoxelAudioTypeScriptable>(),
        {this, &VoxelAudioController::OnTypeLoaded}, ZoEngine::LoadPriority::Prior);
    if (!cellDatas.empty())
        data = OptData3D8Bit::ConvertOriDataToOptData(cellDatas, 0, cellDataSize);
}

void VoxelAudioController::OnDestroy() {
    // A newer controller may already have taken `instance`, and destroying an older one must not
    // clear it.
    if (instance == this)
        instance = nullptr;
    if (ZoEngine::IResLoader* held = std::exchange(loader, nullptr))
        held->Release();
}

void VoxelAudioController::OnTypeLoaded(const std::string& /*name*/, const Ref<Object>& asset) {
    m_VoxelAudioTypeData = asset.As<SceneVoxelAudioTypeScriptable>();
}

void VoxelAudioController::SetData(int w, int h, int l, std::vector<std::uint8_t> d1, Vector3Int size) {
    cellWidth = w;
    cellHeight = h;
    cellLength = l;
    cellDatas = std::move(d1);
    cellDataSize = size;
}

Bytes VoxelAudioController::GetData() const {
    return OptData3D8Bit::ConvertOptDataToOriData(data);
}

std::uint8_t VoxelAudioController::GetVoxelAudioTypeOfPosition(Vector3 pos) const {
    if (cellDatas.empty() || cellDataSize.x <= 0 || cellDataSize.y <= 0 || cellDataSize.z <= 0 || cellWidth <= 0 ||
        cellHeight <= 0 || cellLength <= 0)
        return 1;
    const std::int64_t x = CellOf(pos.x, cellLength, cellDataSize.x);
    const std::int64_t y = CellOf(pos.y, cellHeight, cellDataSize.y);
    const std::int64_t z = CellOf(pos.z, cellWidth, cellDataSize.z);
    const std::int64_t alongX = cellDataSize.x, alongZ = cellDataSize.z;
    // For a grid of 4, 2 and 3 cells in x, y and z, cell (1, 1, 2) has index 1 + 2 * 4 + 1 * 3 * 4
    // = 21, where the last is 23.
    const std::int64_t index = x + z * alongX + y * alongZ * alongX;
    // A cell array shorter than the size promises gives 1 here instead of a read past its end.
    return index < static_cast<std::int64_t>(cellDatas.size()) ? cellDatas[static_cast<std::size_t>(index)] : 1;
}

void VoxelAudioController::PlayAudio(bool isMoving, Vector3 pos) {
    if (!isMoving)
        return;
    if (!m_VoxelAudioTypeData) {
        Log::Error("m_VoxelAudioTypeData is null");
        return;
    }
    const std::uint8_t type = GetVoxelAudioTypeOfPosition(pos);
    if (type == curType)
        return;
    ZoEGame::SoundMod& sounds = ZoEGame::SoundMod::Inst();
    for (const SceneVoxelAudioParam& entry : m_VoxelAudioTypeData->allAudioType) {
        if (entry.type == curType)
            for (const VoxelAudioTypeParam& sound : entry.audioNames)
                sounds.StopBySn(sound.snID);
        if (entry.type == type)
            for (const VoxelAudioTypeParam& sound : entry.audioNames)
                sounds.PlaySound(sound.snID, {}, 0, -1);
    }
    // Set only after the loop, which needs the old type to find what to stop. Entering a type
    // without an entry in the table stops the old sounds and starts none.
    curType = type;
}

}  // namespace velk
