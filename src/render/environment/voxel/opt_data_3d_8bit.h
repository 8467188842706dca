#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/bytes.h"
#include "base/math/vector.h"

namespace velk {

/// A grid of bytes (x fastest, then y, then z) packed into a tree of 32-bit words in which every 4 x 4 x 4 block that
/// holds one value costs one byte.
///
/// With n = `maxLayer` grid levels above the raw blocks, level 0 is the top grid. A grid is 17 words: word 0 is where
/// its children begin, words 1 to 16 hold its 64 cell codes (cell (x, y, z) is byte x of word 1 + y + 4z). A code up
/// to `MaxValueAllowed` fills its whole cell; `UnitStartOffsetInGrid` + k names the grid's k-th child. The children of
/// the lowest grids are raw blocks of 16 words (byte x of word y + 4z). With n = 0 the words are one raw block.
/// Siblings stand together, followed by the subtree of each in turn.
///
/// Errors go to the error log and are never thrown: results degrade to `Data::Default()`, a record without words or
/// a grid with some cells left 0. A record read from outside is never trusted: every word it follows is checked.
struct OptData3D8Bit {
    static constexpr int MaxValueAllowed = 191;
    static constexpr int UnitStartOffsetInGrid = 192;
    static constexpr int DataHeaderSize = 10;
    /// Deeper trees are refused: beyond this the level shifts would leave 32 bits.
    static constexpr int MaxLayerSupported = 15;
    /// Unpacked grids (with their head and tail) larger than this are refused.
    static constexpr std::int64_t MaxUnpackedBytes = 0x7FFFFFFF;
    /// Words in a grid (where its children begin, then its 64 codes) and in a raw block.
    static constexpr std::uint32_t GridWords = 17;
    static constexpr std::uint32_t BlockWords = 16;

    struct Data {
        Data() = default;
        Data(std::vector<std::uint32_t> words, int maxLayer, Vector3Int size)
            : maxLayer(maxLayer), sizeOri(size), data(std::move(words)) {}

        static Data Default() { return {}; }

        /// The value at `position`; 0 outside the grid or where the words do not lead anywhere.
        std::uint8_t Get(Vector3Int position) const {
            if (position.x < 0 || position.y < 0 || position.z < 0 || position.x >= sizeOri.x ||
                position.y >= sizeOri.y || position.z >= sizeOri.z)
                return 0;
            return GetDataFastImpl(*this, position);
        }
        bool HasWords() const { return !data.empty(); }

        bool operator==(const Data&) const = default;

        int maxLayer = 0;
        Vector3Int sizeOri;
        /// Empty when the record has no words.
        std::vector<std::uint32_t> data;
    };

    /// Packs the `size.x * size.y * size.z` bytes that begin at `start`. Every axis must be a positive multiple of 4.
    static Data ConvertOriDataToOptData(ByteView bytes, int start, Vector3Int size);
    /// The grid with `head` zero bytes before it and `tail` after it; empty when refused. A record is refused when
    /// its layer count is not the one its size packs to, when it lacks the words of the top of its tree (a record read
    /// without words, say) or when the grid would be larger than `MaxUnpackedBytes`.
    static Bytes ConvertOptDataToOriData(const Data& data, int head = 0, int tail = 0);

    static Data ReadFromByteArray(ByteView buffer, int start = 0);
    /// The stored form behind `head` zero bytes and before `tail` zero bytes; nothing for a record without words.
    static std::optional<Bytes> WriteToByteArray(const Data& data, int head = 0, int tail = 0);

    /// `Get` without the test that the position lies inside the grid.
    /// Kept in the header so that a caller's loop of look-ups holds the record's fields in registers.
    static std::uint8_t GetDataFastImpl(const Data& data, Vector3Int position) {
        const std::uint32_t* words = data.data.data();
        const std::size_t count = data.data.size();
        const int layers = data.maxLayer;
        const auto x = static_cast<std::uint32_t>(position.x), y = static_cast<std::uint32_t>(position.y),
                   z = static_cast<std::uint32_t>(position.z);
        if (layers <= 0) {
            const std::size_t at = (y & 3) + 4 * (z & 3);
            return at < count && layers == 0 ? static_cast<std::uint8_t>(words[at] >> (8 * (x & 3))) : 0;
        }
        if (layers > MaxLayerSupported)
            return 0;
        std::uint64_t base = 0;
        for (int level = 0;; ++level) {
            const int shift = 2 * (layers - level);
            const std::uint64_t at = base + 1 + (y >> shift & 3) + 4 * (z >> shift & 3);
            if (at >= count)
                return 0;
            const std::uint32_t code = words[at] >> (8 * (x >> shift & 3)) & 0xFF;
            if (code < UnitStartOffsetInGrid)
                return static_cast<std::uint8_t>(code);
            const std::uint64_t k = code - UnitStartOffsetInGrid;
            if (level < layers - 1) {
                base = words[base] + GridWords * k;
                continue;
            }
            const std::uint64_t word = words[base] + BlockWords * k + (y & 3) + 4 * (z & 3);
            return word < count ? static_cast<std::uint8_t>(words[word] >> (8 * (x & 3))) : 0;
        }
    }

    /// One level up: a quarter of the size, rounded up to a multiple of 4.
    static int NextLayerSize(int size) { return (size / 4 + 3) & ~3; }
    static Vector3Int NextLayerSize(Vector3Int size) {
        return {NextLayerSize(size.x), NextLayerSize(size.y), NextLayerSize(size.z)};
    }
};

}  // namespace velk
