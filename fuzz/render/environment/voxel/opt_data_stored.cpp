#include "fuzz/support/target.h"
#include "render/environment/voxel/opt_data_3d_8bit.h"

namespace velk {

// A stored voxel map from outside, read, looked up and unpacked; and the same bytes taken as a grid, packed, stored,
// read back and compared.
VELK_FUZZ_TARGET(input) {
    using Opt = OptData3D8Bit;
    const int start = input.empty() ? 0 : input[0] % 4;
    const Opt::Data read = Opt::ReadFromByteArray(input, start);
    const Vector3Int size = read.sizeOri;
    for (int i = 0; i + 6 <= static_cast<int>(input.size()) && i < 600; i += 6) {
        const Vector3Int at{input[static_cast<std::size_t>(i)] | input[static_cast<std::size_t>(i) + 1] << 8,
                            input[static_cast<std::size_t>(i) + 2] | input[static_cast<std::size_t>(i) + 3] << 8,
                            input[static_cast<std::size_t>(i) + 4] | input[static_cast<std::size_t>(i) + 5] << 8};
        const std::uint8_t value = read.Get(at);
        fuzz::Expect(value == Opt::GetDataFastImpl(read, at) || at.x >= size.x || at.y >= size.y || at.z >= size.z);
    }
    const std::int64_t volume = std::int64_t{size.x} * size.y * size.z;
    if (volume <= 1 << 22) {
        const Bytes grid = Opt::ConvertOptDataToOriData(read, 1, 2);
        fuzz::Expect(grid.size() == static_cast<std::size_t>(volume + 3) || grid.empty());
    }

    // Round trip: the input as a grid of 4 x 4 x 4 blocks in a row, with a few values kept small so that blocks repeat.
    const int blocks = static_cast<int>(std::min<std::size_t>(input.size() / 64, 16));
    if (blocks == 0)
        return;
    Bytes source(static_cast<std::size_t>(blocks) * 64);
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = input[i] < 128 ? input[i] % 3 : input[i] % 192;
    const Vector3Int gridSize{4 * blocks, 4, 4};
    const Opt::Data packed = Opt::ConvertOriDataToOptData(source, 0, gridSize);
    fuzz::Expect(Opt::ConvertOptDataToOriData(packed) == source);
    const auto stored = Opt::WriteToByteArray(packed, 3, 1);
    fuzz::Expect(stored.has_value());
    fuzz::Expect(Opt::ReadFromByteArray(*stored, 3) == packed);
    for (int x = 0; x < gridSize.x; ++x)
        fuzz::Expect(packed.Get({x, 1, 2}) == source[static_cast<std::size_t>(x + gridSize.x * (1 + 4 * 2))]);
}

}  // namespace velk
