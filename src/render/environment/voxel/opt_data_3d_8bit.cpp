/*
 * Packs a 3D grid of bytes into a tree of 4 x 4 x 4 nodes in which a region of one value costs a
 * single code, unpacks it, and stores the tree as a byte record. Packer first walks the grid and
 * stages the nodes to keep, level by level, then writes them in the same order with their
 * positions. Unpacker follows those positions back into a zeroed grid. Both must scan z, then y,
 * then x, because a child is found by its number in that order. Bad input is logged and gives a
 * default, empty or partial result.
 */
#include "render/environment/voxel/opt_data_3d_8bit.h"

#include <cstring>

#include "base/text/format.h"
#include "runtime/system/clock.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

constexpr std::uint32_t GridWords = OptData3D8Bit::GridWords;
constexpr std::uint32_t BlockWords = OptData3D8Bit::BlockWords;
constexpr std::uint32_t ChildCode = OptData3D8Bit::UnitStartOffsetInGrid;

// Sixteen words hold the 64 codes of a node: y + 4 * z picks the word and x the byte, so (2, 1, 3)
// is bits 16 to 23 of word 13.
std::uint32_t CodeOf(const std::uint32_t* codeWords, int x, int y, int z) {
    return codeWords[y + 4 * z] >> (8 * x) & 0xFF;
}

// Adds bits without clearing old ones, so the words must start at zero and a cell may be set once.
void SetCode(std::uint32_t* codeWords, int x, int y, int z, std::uint32_t code) {
    codeWords[y + 4 * z] |= code << (8 * x);
}

// memcpy can read from unaligned places. FillBlock takes voxel x from bits 8 * x, which matches
// this on a little-endian processor.
std::uint32_t Load4(const std::uint8_t* bytes) {
    std::uint32_t word = 0;
    std::memcpy(&word, bytes, 4);
    return word;
}

std::int64_t Volume(Vector3Int size) {
    return std::int64_t{size.x} * size.y * size.z;
}

// Counts the grid levels above the raw 4 x 4 x 4 blocks. The longest axis decides; a size of 4
// gives 0, a single block without a grid.
int LayerCount(Vector3Int size) {
    int largest = std::max({size.x, size.y, size.z});
    int layers = 0;
    while (largest > 4) {
        largest = OptData3D8Bit::NextLayerSize(largest);
        ++layers;
    }
    return layers;
}

std::int64_t CeilDiv(std::int64_t value, std::int64_t by) {
    return (value + by - 1) / by;
}

/// The analysis and the emission of one packing. Every staging list is reserved at its largest size first.
class Packer {
public:
    // Keeps a view, so the bytes must outlive the packer. The axes must be multiples of 4 and the
    // bytes must cover the size, as ConvertOriDataToOptData checks.
    Packer(ByteView source, Vector3Int size)
        : m_source(source),
          m_size(size),
          m_rowStride(size.x),
          m_planeStride(std::int64_t{size.x} * size.y),
          m_layers(LayerCount(size)) {
        InitFillOptDataParam();
    }

    /// One staging list a level, each reserved at the most that the level can hold.
    void InitFillOptDataParam() {
        const Vector3Int size = m_size;
        m_rawBlocks.reserve(static_cast<std::size_t>(Volume(size) / 64));
        m_grids.resize(static_cast<std::size_t>(m_layers));
        m_cursors.assign(static_cast<std::size_t>(m_layers) + 1, 0);
        for (int level = 0; level < m_layers; ++level) {
            // The side in voxels of one grid at this level. With 3 layers, level 1 spans 64
            // voxels, so a size of 80 x 16 x 16 needs at most 2 x 1 x 1 grids there.
            const std::int64_t reach = std::int64_t{4} << (2 * (m_layers - level));
            const std::int64_t grids = CeilDiv(size.x, reach) * CeilDiv(size.y, reach) * CeilDiv(size.z, reach);
            m_grids[static_cast<std::size_t>(level)].reserve(static_cast<std::size_t>(grids * GridWords));
        }
    }

    OptData3D8Bit::Data Pack() {
        // A size of 4 x 4 x 4 is one raw block. It holds bytes and no codes, so the limit on
        // values doesn't apply.
        if (m_layers == 0) {
            std::vector<std::uint32_t> words(BlockWords);
            CopyBlock(0, words.data());
            return {std::move(words), 0, m_size};
        }
        std::uint32_t topCodes[BlockWords];
        if (const int value = GetOptGridDataBufRec(0, {0, 0, 0}, topCodes); value >= 0)
            return UniformTop(static_cast<std::uint32_t>(value));

        std::size_t total = m_rawBlocks.size() * BlockWords;
        for (const auto& list : m_grids)
            total += list.size();
        m_words.assign(total, 0);
        const std::size_t end = FillOptDataGridsGroupRec(0, 0, 1);
        if (end != total)
            Log::Error("CreateAndFillOptData dst size error!");
        // Each cursor must have used up its list. Grid lists count words while their cursors count
        // grids, hence the step. A mismatch is logged and the words are still returned.
        for (int level = 0; level <= m_layers; ++level) {
            const std::size_t size =
                level < m_layers ? m_grids[static_cast<std::size_t>(level)].size() : m_rawBlocks.size();
            const std::size_t step = level < m_layers ? GridWords : 1;
            if (m_cursors[static_cast<std::size_t>(level)] * step != size)
                Log::Error(Format("CreateAndFillOptData buf cur error! {0}", level));
        }
        return {std::move(m_words), m_layers, m_size};
    }

private:
    std::size_t Offset(Vector3Int at) const {
        return static_cast<std::size_t>(at.x + m_rowStride * at.y + m_planeStride * at.z);
    }

    bool Inside(Vector3Int at) const { return at.x < m_size.x && at.y < m_size.y && at.z < m_size.z; }

    /// The value of a 4 x 4 x 4 block that holds one, else -1.
    int CheckAndGetGridUniformLastLayer(std::size_t offset) const {
        const std::uint8_t* first = m_source.data() + offset;
        const std::uint32_t row = Load4(first);
        // Multiplying by 0x01010101 repeats the byte, 7 giving 0x07070707, so one comparison tests
        // four voxels and the first row then serves as the pattern for all sixteen.
        if (row != first[0] * 0x01010101u)
            return -1;
        for (int z = 0; z < 4; ++z)
            for (int y = 0; y < 4; ++y)
                if (Load4(first + y * m_rowStride + z * m_planeStride) != row)
                    return -1;
        return first[0];
    }

    /// Fills the codes of the grid at `level` and `origin`. Gives its value when it holds one, else keeps it in the
    /// level's list (child count, then codes) and gives -1.
    int GetOptGridDataBufRec(int level, Vector3Int origin, std::uint32_t* codes) {
        std::fill_n(codes, BlockWords, 0u);
        // Side of one cell in voxels: 4 on the lowest grid level and four times as much on each
        // level above.
        const int cell = 1 << (2 * (m_layers - level));
        std::uint32_t children = 0;
        int common = -1;
        bool uniform = true;
        for (int z = 0; z < 4; ++z)
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) {
                    const Vector3Int at{origin.x + x * cell, origin.y + y * cell, origin.z + z * cell};
                    // A cell outside the size keeps code 0 and has no say in whether the grid is
                    // uniform; the unpacker skips it too.
                    if (!Inside(at))
                        continue;
                    int value = -1;
                    if (level == m_layers - 1) {
                        const std::size_t offset = Offset(at);
                        value = CheckAndGetGridUniformLastLayer(offset);
                        // A uniform block's value shares its byte with the child codes, so one
                        // above the limit can't be kept: it becomes 0 and is reported once a
                        // packing. Mixed blocks keep their bytes as they are.
                        if (value > OptData3D8Bit::MaxValueAllowed) {
                            if (!m_overflowReported)
                                Log::Error(Format("OptData3D8Bit index overflow: {0}", value));
                            m_overflowReported = true;
                            value = 0;
                        } else if (value < 0) {
                            m_rawBlocks.push_back(offset);
                        }
                    } else {
                        std::uint32_t childCodes[BlockWords];
                        value = GetOptGridDataBufRec(level + 1, at, childCodes);
                    }
                    // Cells reading 5, mixed, 5, mixed get the codes 5, ChildCode, 5, ChildCode +
                    // 1. The number is the child's place among its siblings, and up to 64 of them
                    // must fit in the byte.
                    const std::uint32_t code = value >= 0 ? static_cast<std::uint32_t>(value) : ChildCode + children++;
                    SetCode(codes, x, y, z, code);
                    if (value < 0 || (common >= 0 && value != common))
                        uniform = false;
                    common = value;
                }
        // The cell at the origin lies inside, so common is set here. Uniform also means that no
        // child was staged below, so folding the grid into one code leaves nothing behind in the
        // lists.
        if (uniform)
            return common;
        // The grid is staged after its children but in its own level's list, so each list stays in
        // scan order, which is the order in which FillOptDataGridsGroupRec takes it.
        auto& list = m_grids[static_cast<std::size_t>(level)];
        list.push_back(children);
        list.insert(list.end(), codes, codes + BlockWords);
        return -1;
    }

    /// A grid that holds one value throughout still keeps its top grid, so that it stores and reads back.
    OptData3D8Bit::Data UniformTop(std::uint32_t value) const {
        std::vector<std::uint32_t> words(GridWords, 0);
        words[0] = GridWords;
        const int cell = 1 << (2 * m_layers);
        for (int z = 0; z < 4; ++z)
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    if (Inside({x * cell, y * cell, z * cell}))
                        SetCode(words.data() + 1, x, y, z, value);
        return {std::move(words), m_layers, m_size};
    }

    void CopyBlock(std::size_t offset, std::uint32_t* to) const {
        for (int z = 0; z < 4; ++z)
            for (int y = 0; y < 4; ++y)
                to[y + 4 * z] = Load4(m_source.data() + offset + y * m_rowStride + z * m_planeStride);
    }

    /// Writes `count` siblings of `level` at `position`, then their subtrees; gives the first word after them.
    std::size_t FillOptDataGridsGroupRec(int level, std::size_t position, std::size_t count) {
        std::size_t& cursor = m_cursors[static_cast<std::size_t>(level)];
        if (level == m_layers) {
            for (std::size_t i = 0; i < count && cursor < m_rawBlocks.size(); ++i)
                CopyBlock(m_rawBlocks[cursor++], m_words.data() + position + i * BlockWords);
            return position + count * BlockWords;
        }
        const auto& list = m_grids[static_cast<std::size_t>(level)];
        // Siblings lie side by side, so a child's position is the group's start plus its number
        // times its length; the subtrees follow in turn. A root with two grid children takes words
        // 0 to 16, the children start at 17 and 34, and the first child's own group starts at 51.
        // If that is 3 raw blocks, the second child's group starts at 51 + 3 * 16 = 99.
        std::size_t free = position + count * GridWords;
        for (std::size_t i = 0; i < count && (cursor + 1) * GridWords <= list.size(); ++i) {
            const std::uint32_t* entry = list.data() + cursor++ * GridWords;
            std::uint32_t* grid = m_words.data() + position + i * GridWords;
            grid[0] = static_cast<std::uint32_t>(free);
            std::copy_n(entry + 1, BlockWords, grid + 1);
            free = FillOptDataGridsGroupRec(level + 1, free, entry[0]);
        }
        return free;
    }

    ByteView m_source;
    Vector3Int m_size;
    std::int64_t m_rowStride;
    std::int64_t m_planeStride;
    int m_layers;
    /// Source offsets of the blocks that are kept.
    std::vector<std::size_t> m_rawBlocks;
    /// For each grid level, the kept grids: child count and 16 code words each.
    std::vector<std::vector<std::uint32_t>> m_grids;
    std::vector<std::size_t> m_cursors;
    std::vector<std::uint32_t> m_words;
    bool m_overflowReported = false;
};

/// Writes a tree into a grid, checking every word that it follows.
class Unpacker {
public:
    // Refers to the record's words, which must outlive it. The grid must have room for the whole
    // size and start as zeros, because FillBox leaves out regions of value 0.
    Unpacker(const OptData3D8Bit::Data& data, std::uint8_t* grid)
        : m_words(data.data), m_size(data.sizeOri), m_layers(data.maxLayer), m_grid(grid) {}

    void Run() {
        if (m_layers == 0)
            FillBlock(0, {0, 0, 0});
        else
            FillOriDataByGridGroupRec(0, 0, {0, 0, 0});
    }

private:
    void FillBox(Vector3Int origin, std::int64_t extent, std::uint8_t value) {
        if (value == 0)
            return;
        // A cell may reach past the size: with a cell of 16 at 16 on an axis of 20, the box ends
        // at 20 and not at 32.
        const std::int64_t endX = std::min<std::int64_t>(origin.x + extent, m_size.x);
        const std::int64_t endY = std::min<std::int64_t>(origin.y + extent, m_size.y);
        const std::int64_t endZ = std::min<std::int64_t>(origin.z + extent, m_size.z);
        for (std::int64_t z = origin.z; z < endZ; ++z)
            for (std::int64_t y = origin.y; y < endY; ++y)
                std::memset(m_grid + Index(origin.x, y, z), value, static_cast<std::size_t>(endX - origin.x));
    }

    std::size_t Index(std::int64_t x, std::int64_t y, std::int64_t z) const {
        return static_cast<std::size_t>(x + m_size.x * (y + std::int64_t{m_size.y} * z));
    }

    void FillBlock(std::uint64_t base, Vector3Int origin) {
        if (base + BlockWords > m_words.size()) {
            Log::Error("FillOriDataByGridGroupRec block out of range");
            return;
        }
        // A record may name a size that is no multiple of 4, so the block is cut at the border.
        for (int z = 0; z < 4 && origin.z + z < m_size.z; ++z)
            for (int y = 0; y < 4 && origin.y + y < m_size.y; ++y) {
                const std::uint32_t word = m_words[static_cast<std::size_t>(base) + y + 4 * z];
                for (int x = 0; x < 4 && origin.x + x < m_size.x; ++x)
                    m_grid[Index(origin.x + x, origin.y + y, origin.z + z)] =
                        static_cast<std::uint8_t>(word >> (8 * x));
            }
    }

    // The depth comes from m_layers and not from the stored positions, so a word that points back
    // to an earlier grid can't make the recursion endless.
    void FillOriDataByGridGroupRec(int level, std::uint64_t base, Vector3Int origin) {
        if (base + GridWords > m_words.size()) {
            Log::Error("FillOriDataByGridGroupRec grid out of range");
            return;
        }
        const std::uint32_t* grid = m_words.data() + base;
        const std::int64_t cell = std::int64_t{1} << (2 * (m_layers - level));
        const bool lowest = level + 1 == m_layers;
        const std::uint64_t stride = lowest ? BlockWords : GridWords;
        std::uint64_t child = grid[0];
        std::uint32_t expected = 0;
        for (int z = 0; z < 4; ++z)
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) {
                    const std::int64_t cx = origin.x + x * cell, cy = origin.y + y * cell, cz = origin.z + z * cell;
                    if (cx >= m_size.x || cy >= m_size.y || cz >= m_size.z)
                        continue;
                    const Vector3Int at{static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(cz)};
                    const std::uint32_t code = CodeOf(grid + 1, x, y, z);
                    if (code < ChildCode) {
                        FillBox(at, cell, static_cast<std::uint8_t>(code));
                        continue;
                    }
                    const std::uint32_t k = code - ChildCode;
                    // Packed children are numbered 0, 1, 2 in scan order. A gap skips the words of
                    // the missing ones: 3 where 1 was expected moves on by 2 * 16 words for raw
                    // blocks. A lower number is logged and the next child in line is read.
                    if (k != expected) {
                        Log::Error("FillOriDataByGridGroupRec grids count error");
                        if (k < expected) {
                            Log::Error("FillOriDataByGridGroupRec grids count error +1");
                        } else {
                            child += (k - expected) * stride;
                            expected = k;
                        }
                    }
                    if (lowest)
                        FillBlock(child, at);
                    else
                        FillOriDataByGridGroupRec(level + 1, child, at);
                    child += stride;
                    ++expected;
                }
    }

    const std::vector<std::uint32_t>& m_words;
    Vector3Int m_size;
    int m_layers;
    std::uint8_t* m_grid;
};

bool ValidSize(int axis) {
    return axis >= 4 && axis % 4 == 0;
}

/// Whether the record's layer count is the one its size packs to and its words hold at least the top of such a tree.
/// The grid is only allocated for such a record, so a few stored bytes with a broken header claim no memory.
bool DescribesItsSize(const OptData3D8Bit::Data& data) {
    const std::size_t leastWords = data.maxLayer == 0 ? BlockWords : GridWords;
    return LayerCount(data.sizeOri) == data.maxLayer && data.data.size() >= leastWords;
}

}  // namespace

OptData3D8Bit::Data OptData3D8Bit::ConvertOriDataToOptData(ByteView bytes, int start, Vector3Int size) {
    if (!ValidSize(size.x) || !ValidSize(size.y) || !ValidSize(size.z)) {
        Log::Error("ConvertSrcDataToOptData src data size not supported! " + size.ToString());
        return Data::Default();
    }
    // start is tested for its sign first, as a negative one would turn huge in the unsigned sum.
    // Bytes beyond the grid are allowed and ignored.
    if (start < 0 || static_cast<std::uint64_t>(start) + static_cast<std::uint64_t>(Volume(size)) > bytes.size()) {
        Log::Error(Format("ConvertSrcDataToOptData src data too short! {0} bytes from {1} for {2}", bytes.size(), start,
                          size.ToString()));
        return Data::Default();
    }
    const double began = Clock::Current().Elapsed();
    Data packed = Packer(bytes.subspan(static_cast<std::size_t>(start)), size).Pack();
    Log::Info(Format("ConvertOriDataToOptDataImpl time: {0}", Clock::Current().Elapsed() - began));
    return packed;
}

Bytes OptData3D8Bit::ConvertOptDataToOriData(const Data& data, int head, int tail) {
    const Vector3Int size = data.sizeOri;
    if (head < 0 || tail < 0 || size.x < 0 || size.y < 0 || size.z < 0) {
        Log::Error(
            Format("ConvertOptDataToOriData bad request: size {0}, head {1}, tail {2}", size.ToString(), head, tail));
        return {};
    }
    const std::int64_t total = Volume(size) + head + tail;
    if (total > MaxUnpackedBytes) {
        Log::Error(Format("ConvertOptDataToOriData size too large: {0} bytes", total));
        return {};
    }
    // The unpacker shifts by twice the layer count, so the count is bounded before it runs.
    if (data.maxLayer < 0 || data.maxLayer > MaxLayerSupported) {
        Log::Error(Format("ConvertOptDataToOriData layer count not supported: {0}", data.maxLayer));
        return {};
    }
    if (Volume(size) > 0 && !DescribesItsSize(data)) {
        Log::Error(Format("ConvertOptDataToOriData words do not fit the size: {0} words, layers {1}, size {2}",
                          data.data.size(), data.maxLayer, size.ToString()));
        return {};
    }
    const double began = Clock::Current().Elapsed();
    Bytes grid(static_cast<std::size_t>(total), 0);
    // An empty size yields just the zeros of head and tail. The added head lets the unpacker count
    // from the first voxel.
    if (Volume(size) > 0)
        Unpacker(data, grid.data() + head).Run();
    Log::Info(Format("ConvertOptDataToOriData time: {0}", Clock::Current().Elapsed() - began));
    return grid;
}

OptData3D8Bit::Data OptData3D8Bit::ReadFromByteArray(ByteView buffer, int start) {
    Data data;
    if (start < 0 || buffer.size() < static_cast<std::size_t>(start) + DataHeaderSize) {
        Log::Error("Read opt data header error");
        return data;
    }
    const std::uint8_t* header = buffer.data() + start;
    const auto u16 = [&](int at) { return header[at] | header[at + 1] << 8; };
    data.maxLayer = header[0];
    const std::size_t words = header[1] | header[2] << 8 | header[3] << 16;
    data.sizeOri = {u16(4), u16(6), u16(8)};
    // The subtraction can't go below zero after the header test above. A record cut short comes
    // back with its layer count and size but no words, which ConvertOptDataToOriData refuses
    // unless the size is empty.
    if (buffer.size() - static_cast<std::size_t>(start) - DataHeaderSize < words * 4) {
        Log::Error("Read opt data error");
        return data;
    }
    data.data.resize(words);
    if (words > 0)
        std::memcpy(data.data.data(), header + DataHeaderSize, words * 4);
    return data;
}

std::optional<Bytes> OptData3D8Bit::WriteToByteArray(const Data& data, int head, int tail) {
    if (data.data.empty())
        return std::nullopt;
    const auto fits16 = [](int axis) { return axis >= 0 && axis <= 0xFFFF; };
    // The upper limits are the widths of the header fields: 24 bits for the word count, 8 for the
    // layers and 16 an axis. Beyond them the casts below would drop the high bits.
    if (head < 0 || tail < 0 || data.data.size() > 0xFFFFFF || data.maxLayer < 0 || data.maxLayer > 0xFF ||
        !fits16(data.sizeOri.x) || !fits16(data.sizeOri.y) || !fits16(data.sizeOri.z)) {
        Log::Error(Format("Write opt data error: {0} words, layers {1}, size {2}, head {3}, tail {4}", data.data.size(),
                          data.maxLayer, data.sizeOri.ToString(), head, tail));
        return std::nullopt;
    }
    const std::size_t count = data.data.size();
    // Head and tail stay zero for the caller to fill; head is then the start to pass to
    // ReadFromByteArray.
    Bytes bytes(static_cast<std::size_t>(head) + DataHeaderSize + count * 4 + static_cast<std::size_t>(tail), 0);
    std::uint8_t* header = bytes.data() + head;
    const auto put16 = [&](int at, int value) {
        header[at] = static_cast<std::uint8_t>(value);
        header[at + 1] = static_cast<std::uint8_t>(value >> 8);
    };
    header[0] = static_cast<std::uint8_t>(data.maxLayer);
    // Low byte first, as ReadFromByteArray puts it together: 70000 words are stored as 112, 17, 1.
    header[1] = static_cast<std::uint8_t>(count);
    header[2] = static_cast<std::uint8_t>(count >> 8);
    header[3] = static_cast<std::uint8_t>(count >> 16);
    put16(4, data.sizeOri.x);
    put16(6, data.sizeOri.y);
    put16(8, data.sizeOri.z);
    std::memcpy(header + DataHeaderSize, data.data.data(), count * 4);
    return bytes;
}

}  // namespace velk
