#include <cstring>

#include "base/io/binary.h"
#include "fuzz/support/target.h"
#include "render/environment/voxel/opt_data_3d_8bit.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/scene_object.h"
#include "sound/foot_step_mgr.h"
#include "sound/voxel_audio_controller.h"
#include "tests/support/engine/scripted_resources.h"

namespace velk {
namespace {

/// Positions as the server may send them: any float, NaN and infinities included.
Vector3 PositionFrom(BinaryReader& reader) {
    return {reader.Read<float>(), reader.Read<float>(), reader.Read<float>()};
}

}  // namespace

/// A footstep map and a voxel grid whose sizes need not match their bytes, read at positions from the input, and the
/// packed voxel form as it would be stored, unpacked again.
VELK_FUZZ_TARGET(input) {
    test::ScriptedResources resources;
    // Also when the input runs out: the components give their loads back while the resources still exist.
    const struct Teardown {
        ~Teardown() { FrameLoop::Shutdown(); }
    } teardown;
    BinaryReader reader(input);
    const Ref<FootStepMgr> steps = SceneObject::Create("Steps")->AddComponent<FootStepMgr>();
    steps->m_MapSize = reader.Read<float>();
    steps->dataTexWidth = reader.Read<std::int16_t>();
    const std::size_t mapBytes = reader.Read<std::uint8_t>();
    const ByteView map = reader.ReadBytes(std::min(mapBytes, reader.Remaining()));
    steps->dataTexColor.assign(map.begin(), map.end());

    const Ref<VoxelAudioController> voxels = SceneObject::Create("Voxels")->AddComponent<VoxelAudioController>();
    const int cellWidth = reader.Read<std::int8_t>(), cellHeight = reader.Read<std::int8_t>(),
              cellLength = reader.Read<std::int8_t>();
    const Vector3Int size{reader.Read<std::int16_t>(), reader.Read<std::int16_t>(), reader.Read<std::int16_t>()};
    const std::size_t cellBytes = reader.Read<std::uint8_t>();
    const ByteView cells = reader.ReadBytes(std::min(cellBytes, reader.Remaining()));
    voxels->SetData(cellWidth, cellHeight, cellLength, {cells.begin(), cells.end()}, size);

    while (reader.Remaining() >= 12) {
        const Vector3 position = PositionFrom(reader);
        const int ground = steps->GroundTypeAt(position);
        fuzz::Expect(ground == FootStepMgr::DEFAULT_GROUND || std::memchr(map.data(), ground, map.size()) != nullptr);
        const std::uint8_t type = voxels->GetVoxelAudioTypeOfPosition(position);
        fuzz::Expect(type == 1 || std::memchr(cells.data(), type, cells.size()) != nullptr);
    }

    // The whole input as a stored record of the packed form. A few words may stand for a grid of any size that the
    // format allows; the grids unpacked here are held to the 64 MiB that a scene's sound grid would ever take.
    const OptData3D8Bit::Data stored = OptData3D8Bit::ReadFromByteArray(input);
    if (static_cast<std::int64_t>(stored.sizeOri.x) * stored.sizeOri.y * stored.sizeOri.z > (std::int64_t{64} << 20))
        return;
    const Bytes grid = OptData3D8Bit::ConvertOptDataToOriData(stored);
    fuzz::Expect(grid.empty() || static_cast<std::int64_t>(grid.size()) ==
                                     static_cast<std::int64_t>(stored.sizeOri.x) * stored.sizeOri.y * stored.sizeOri.z);
}

}  // namespace velk
