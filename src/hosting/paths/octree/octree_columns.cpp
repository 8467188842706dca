#include "base/errors.h"
#include "base/text/format.h"
#include "hosting/paths/octree/octree.h"
#include "runtime/system/log.h"

namespace velk::SpOctree {
namespace {

// Twelve bytes can ask for 32,768 voxels, so a small file could take gigabytes. These bound the voxels by the size
// of the file, far above what a landscape needs.
constexpr std::int64_t VOXELS_PER_FILE = 1 << 18;
constexpr std::int64_t VOXELS_PER_RECORD = 2048;

constexpr std::size_t RECORD_SIZE = 12;

/// The voxels from `bottom` to `top`, both included. `x` is mirrored.
struct Column {
    int x, top, z;
    int bottom = 0;
};

/// A record that repeats the one before is a second surface, such as a bridge: it does not reach the ground.
std::vector<Column> ReadColumns(BinaryReader& reader, int count) {
    std::vector<Column> columns(reader.CheckCount(count, RECORD_SIZE));
    const Column* previous = nullptr;
    for (Column& column : columns) {
        column = {reader.Read<std::int32_t>(), reader.Read<std::int32_t>(), reader.Read<std::int32_t>()};
        if (previous && previous->x == column.x && previous->z == column.z)
            column.bottom = column.top;
        previous = &column;
    }
    return columns;
}

void CheckVolume(const std::vector<Column>& columns, int side) {
    std::int64_t voxels = 0;
    for (const Column& column : columns)
        voxels += std::clamp(column.top, 0, side) - std::clamp(column.bottom, 0, side);
    if (voxels > VOXELS_PER_FILE + VOXELS_PER_RECORD * std::ssize(columns))
        throw FormatException(Format("{0} columns cannot hold {1} voxels", columns.size(), voxels));
}

}  // namespace

void Octree::loadFromNav(ByteView file) {
    Log::Info("start convert");
    BinaryReader reader(file);
    const Vector3 origin{reader.Read<float>(), reader.Read<float>(), reader.Read<float>()};
    const auto count = reader.Read<std::int32_t>();
    Log::Info(ToText(count));
    const std::vector<Column> columns = ReadColumns(reader, count / 3);
    const auto length = reader.Read<std::int32_t>();
    const auto highestTop = reader.Read<std::int32_t>();
    const auto width = reader.Read<std::int32_t>();
    Log::Info(Format("w {0} maxH {1} h {2}", length, highestTop, width));

    const int height = Math::ToInt(highestTop + 1.0);
    if (std::min({length, width, height}) < 0)
        throw FormatException("The column file's box has a negative side");
    const int depth = DepthFor(length, width, height);
    if (depth > MAX_DEEP)
        throw InvalidOperationException("The column file's box is too large for an octree");
    CheckVolume(columns, 1 << depth);

    Init(length, width, height);
    Offset = {static_cast<float>(-length) - origin.x, origin.y, origin.z};
    for (const Column& column : columns) {
        const int x = Math::ToInt(static_cast<double>(length) - column.x);
        for (int y = std::max(column.bottom, 0); y <= column.top; ++y)
            if (!AddBlock(x, y, column.z))
                break;
    }
}

}  // namespace velk::SpOctree
