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

    struct Data {
        Data() = default;
        Data(std::vector<std::uint32_t> words, int maxLayer, Vector3Int size)
            : maxLayer(maxLayer), sizeOri(size), data(std::move(words)) {}

        static Data Default() { return {}; }

        /// The value at `position`; 0 outside the grid or where the words do not lead anywhere.
        std::uint8_t Get(Vector3Int position) const;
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
    static std::uint8_t GetDataFastImpl(const Data& data, Vector3Int position);

    /// One level up: a quarter of the size, rounded up to a multiple of 4.
    static int NextLayerSize(int size) { return (size / 4 + 3) & ~3; }
    static Vector3Int NextLayerSize(Vector3Int size) {
        return {NextLayerSize(size.x), NextLayerSize(size.y), NextLayerSize(size.z)};
    }
};

}  // namespace velk
