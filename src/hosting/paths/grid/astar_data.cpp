/*
 * Decodes one tile from bytes and answers cell queries on it. `Parse` fills parallel arrays, and
 * each access by coordinates goes through `FindIndex`, where the bounds are checked. Reads turn a
 * missing index into a default value, while writes go through `IndexOf`, which throws instead.
 */
#include "hosting/paths/grid/astar_data.h"

#include "base/errors.h"
#include "base/io/binary.h"
#include "base/text/format.h"

namespace velk::AStar::astar {
namespace {

constexpr std::size_t HEADER_SIZE = 12;
constexpr std::size_t RECORD_SIZE = 5;

}  // namespace

std::shared_ptr<AStarData> AStarData::Parse(ByteView bytes) {
    if (bytes.size() < HEADER_SIZE)
        return nullptr;
    BinaryReader reader(bytes);
    const auto width = reader.Read<std::int32_t>();
    const auto height = reader.Read<std::int32_t>();
    const auto cellSize = reader.Read<float>();
    if (width < 0 || height < 0)
        throw ArgumentException(Format("A tile cannot have {0} x {1} cells", width, height), "bytes");
    // Widened before the multiplication, since 65536 x 65536 does not fit in 32 bits.
    const std::uint64_t count = static_cast<std::uint64_t>(width) * height;
    // Checked before the arrays are sized, so a huge count in a short buffer allocates nothing.
    // With 12 bytes left 2 records fit, and a count of 3 is refused.
    if (count > reader.Remaining() / RECORD_SIZE)
        return nullptr;

    auto tile = std::make_shared<AStarData>(width, height, cellSize);
    tile->m_obstacleInfo.resize(count);
    tile->m_heightInfo.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        tile->m_obstacleInfo[i] = reader.Read<std::uint8_t>();
        tile->m_heightInfo[i] = reader.Read<float>();
    }
    // Stays as loaded, so that `RemoveObstacle` can tell cells the file blocked from those blocked
    // later.
    tile->m_mapObstacleOriginalInfo = tile->m_obstacleInfo;
    return tile;
}

std::uint8_t AStarData::getObstacle(int x, int y) const {
    const auto index = FindIndex(x, y);
    return index ? m_obstacleInfo[*index] : BLOCKED;
}

float AStarData::getHeight(int x, int y) const {
    const auto index = FindIndex(x, y);
    return index ? m_heightInfo[*index] : 0;
}

void AStarData::SetObstacle(int x, int y) {
    m_obstacleInfo[IndexOf(x, y)] = BLOCKED;
}

void AStarData::RemoveObstacle(int x, int y) {
    const std::size_t index = IndexOf(x, y);
    if (m_mapObstacleOriginalInfo[index] == 0)
        m_obstacleInfo[index] = 0;
}

std::optional<std::size_t> AStarData::FindIndex(int x, int y) const {
    if (m_obstacleInfo.empty() || x < 0 || y < 0 || x >= m_widthInCells || y >= m_heightInCells)
        return std::nullopt;
    // In a tile 10 cells wide, (3, 2) gives 2 * 10 + 3 = 23.
    return static_cast<std::size_t>(y) * m_widthInCells + x;
}

std::size_t AStarData::IndexOf(int x, int y) const {
    if (const auto index = FindIndex(x, y))
        return *index;
    throw IndexOutOfRangeException(Format("The tile has no cell {0},{1}", x, y));
}

}  // namespace velk::AStar::astar
