/*
 * Checks a packed form of 3D byte grids against the plain bytes they were made from. Packing
 * builds a tree in 32-bit words: a grid takes 17 words, one for where its children begin and 16
 * for its 4 x 4 x 4 cells, and a lowest block is 16 words of raw bytes. A cell below 192 is the
 * value of its whole region, and from 192 up it names a child. The tests follow data through
 * packing, storing, reading, single lookups and unpacking, and then give each step input that
 * doesn't fit.
 */
#include "render/environment/voxel/opt_data_3d_8bit.h"

#include <gmock/gmock.h>

#include "base/random.h"
#include "tests/support/runtime_test.h"

namespace velk {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using Data = OptData3D8Bit::Data;

class OptData3D8BitTest : public test::RuntimeTest {
protected:
    static Bytes Grid(Vector3Int size, std::uint8_t fill = 0) {
        return Bytes(static_cast<std::size_t>(size.x * size.y * size.z), fill);
    }

    // x runs fastest, then y, then z. In a grid of 16 a side, (9, 5, 13) is 9 + 16 × (5 + 16 × 13)
    // = 3417. Positions aren't checked, so they must lie within the size.
    static std::size_t Index(Vector3Int size, int x, int y, int z) {
        return static_cast<std::size_t>(x + size.x * (y + size.y * z));
    }

    // `from` is included and `to` is not, so a block of 4 goes from 8 to 12.
    static void FillBox(Bytes& grid, Vector3Int size, Vector3Int from, Vector3Int to, std::uint8_t value) {
        for (int z = from.z; z < to.z; ++z)
            for (int y = from.y; y < to.y; ++y)
                for (int x = from.x; x < to.x; ++x)
                    grid[Index(size, x, y, z)] = value;
    }

    /// Every position reads back through `Get`, and the whole grid through unpacking.
    static void ExpectSame(const Data& packed, const Bytes& grid, Vector3Int size) {
        // The first wrong position ends this helper, which skips the unpacking check, but the
        // calling test carries on after it.
        for (int z = 0; z < size.z; ++z)
            for (int y = 0; y < size.y; ++y)
                for (int x = 0; x < size.x; ++x)
                    ASSERT_EQ(packed.Get({x, y, z}), grid[Index(size, x, y, z)]) << x << ", " << y << ", " << z;
        EXPECT_EQ(OptData3D8Bit::ConvertOptDataToOriData(packed), grid);
    }

    std::vector<std::string> Errors() const { return log.errors; }
};

TEST_F(OptData3D8BitTest, SingleBlockIsItsOwnBytes) {
    const Vector3Int size{4, 4, 4};
    Bytes grid = Grid(size);
    // The values wrap round at 256 (250, 253, 0, 3 and so on), so some are 192 or more. In a
    // lowest block these are plain values and don't name children.
    for (std::size_t i = 0; i < grid.size(); ++i)
        grid[i] = static_cast<std::uint8_t>(i * 3 + 250);
    const Data packed = OptData3D8Bit::ConvertOriDataToOptData(grid, 0, size);
    EXPECT_EQ(packed.maxLayer, 0);
    ASSERT_EQ(packed.data.size(), 16u);
    EXPECT_EQ(std::memcmp(packed.data.data(), grid.data(), 64), 0);
    ExpectSame(packed, grid, size);
}

TEST_F(OptData3D8BitTest, OneOddBlockGivesTheTopGridAndThatBlock) {
    const Vector3Int size{16, 16, 16};
    Bytes grid = Grid(size, 5);
    // The box fills exactly one cell of the top grid, and the single 1 written into it keeps that
    // cell from being uniform. It therefore needs a block of its own: 17 words for the top grid
    // and 16 for the block make 33.
    FillBox(grid, size, {8, 4, 12}, {12, 8, 16}, 9);
    grid[Index(size, 9, 5, 13)] = 1;
    const Data packed = OptData3D8Bit::ConvertOriDataToOptData(grid, 0, size);
    EXPECT_EQ(packed.maxLayer, 1);
    ASSERT_EQ(packed.data.size(), 33u);
    EXPECT_EQ(packed.data[0], 17u);
    // Cell (2, 1, 3) is byte 2 of word 1 + 1 + 12.
    EXPECT_EQ(packed.data[14], 0x05C00505u);
    // The row of cells at y = 0 and z = 0 is uniform, so its word holds the value 5 four times and
    // no child.
    EXPECT_EQ(packed.data[1], 0x05050505u);
    ExpectSame(packed, grid, size);
}

TEST_F(OptData3D8BitTest, SiblingsStandTogetherBeforeTheirSubtrees) {
    const Vector3Int size{64, 64, 64};
    Bytes grid = Grid(size);
    grid[Index(size, 1, 1, 1)] = 1;     // top cell (0, 0, 0), block (0, 0, 0) of it
    grid[Index(size, 17, 33, 50)] = 2;  // top cell (1, 2, 3), block (0, 0, 0) of it
    const Data packed = OptData3D8Bit::ConvertOriDataToOptData(grid, 0, size);
    EXPECT_EQ(packed.maxLayer, 2);
    // Three grids, the top one and two below it, and two blocks. Both grids come first, at 17 and
    // 34, and then their blocks at 51 and 67. Children of one grid are adjacent, so a single start
    // and a child's number are enough to find any of them.
    ASSERT_EQ(packed.data.size(), 17u * 3 + 16 * 2);
    EXPECT_EQ(packed.data[0], 17u);   // the two grids
    EXPECT_EQ(packed.data[17], 51u);  // the first grid's block
    EXPECT_EQ(packed.data[34], 67u);  // the second grid's block
    // The number of a child is its cell minus 192. A grid has 64 cells, so the numbers 0 to 63
    // just fill the range from 192 to 255.
    EXPECT_EQ(packed.data[1] & 0xFF, 192u);
    EXPECT_EQ(packed.data[1 + 2 + 12] >> 8 & 0xFF, 193u);
    ExpectSame(packed, grid, size);
}

TEST_F(OptData3D8BitTest, GridsThatAreNotWholeGrids) {
    const Vector3Int size{20, 8, 4};
    Bytes grid = Grid(size, 3);
    FillBox(grid, size, {16, 0, 0}, {20, 4, 4}, 7);
    grid[Index(size, 5, 6, 2)] = 8;
    const Data packed = OptData3D8Bit::ConvertOriDataToOptData(grid, 0, size);
    // A tree reaches 4^(maxLayer + 1) positions a side. 20 is more than the 16 of layer 1, so a
    // third level is needed although the grid fills little of its 64. Positions outside the
    // original size read as 0, even those inside the tree's reach.
    EXPECT_EQ(packed.maxLayer, 2);
    EXPECT_EQ(packed.Get({20, 0, 0}), 0);
    EXPECT_EQ(packed.Get({19, 0, 0}), 7);
    EXPECT_EQ(packed.Get({-1, 0, 0}), 0);
    ExpectSame(packed, grid, size);
}

TEST_F(OptData3D8BitTest, GridOfOneValueStoresAndReadsBack) {
    // In the second size the cells of the top grid reach past the data. The part outside must not
    // make them look mixed, or the result would have more than 17 words.
    for (const Vector3Int size : {Vector3Int{16, 16, 16}, Vector3Int{20, 8, 4}}) {
        const Bytes grid = Grid(size, 42);
        const Data packed = OptData3D8Bit::ConvertOriDataToOptData(grid, 0, size);
        ASSERT_EQ(packed.data.size(), 17u);
        // The start of the children is one past the last word here, because there are none.
        // Reading and unpacking have to accept this.
        EXPECT_EQ(packed.data[0], 17u);
        const auto stored = OptData3D8Bit::WriteToByteArray(packed);
        ASSERT_TRUE(stored);
        const Data read = OptData3D8Bit::ReadFromByteArray(*stored);
        EXPECT_EQ(read, packed);
        ExpectSame(read, grid, size);
    }
    EXPECT_THAT(Errors(), testing::IsEmpty());
}

TEST_F(OptData3D8BitTest, UniformValuesAboveTheLimitAreLoggedOnceAndReadAsZero) {
    const Vector3Int size{16, 4, 4};
    Bytes grid = Grid(size, 1);
    // Cells 0 and 2 along x are uniform, but 200 and 250 in a cell would be taken for children 8
    // and 58. They are dropped, and only the first is logged.
    FillBox(grid, size, {0, 0, 0}, {4, 4, 4}, 200);
    FillBox(grid, size, {8, 0, 0}, {12, 4, 4}, 250);
    grid[Index(size, 13, 1, 1)] = 200;
    const Data packed = OptData3D8Bit::ConvertOriDataToOptData(grid, 0, size);
    EXPECT_THAT(Errors(), ElementsAre("OptData3D8Bit index overflow: 200"));
    EXPECT_EQ(packed.Get({1, 1, 1}), 0);
    EXPECT_EQ(packed.Get({9, 1, 1}), 0);
    // The same value survives in a mixed block, where bytes are stored as they are.
    EXPECT_EQ(packed.Get({13, 1, 1}), 200);
    EXPECT_EQ(packed.Get({13, 1, 2}), 1);
}

TEST_F(OptData3D8BitTest, PackingRefusesSizesAndSourcesThatDoNotFit) {
    const Bytes grid = Grid({8, 8, 8}, 1);
    struct Case {
        Vector3Int size;
        int start;
        const char* error;
    };
    // The grid has 512 bytes. 8 x 8 x 12 needs 768, a start of 1 leaves 511, and a negative start
    // is refused with the same message. The first three sizes fail before the length matters: 6 is
    // no multiple of 4, and neither 0 nor a negative side is allowed.
    for (const Case& c : {Case{{6, 4, 4}, 0, "ConvertSrcDataToOptData src data size not supported! (6, 4, 4)"},
                          Case{{4, 0, 4}, 0, "ConvertSrcDataToOptData src data size not supported! (4, 0, 4)"},
                          Case{{4, 4, -4}, 0, "src data size not supported"}, Case{{8, 8, 12}, 0, "src data too short"},
                          Case{{8, 8, 8}, 1, "src data too short"}, Case{{4, 4, 4}, -1, "src data too short"}}) {
        log.errors.clear();
        EXPECT_EQ(OptData3D8Bit::ConvertOriDataToOptData(grid, c.start, c.size), Data::Default());
        EXPECT_THAT(Errors(), ElementsAre(HasSubstr(c.error)));
    }
}

TEST_F(OptData3D8BitTest, PackingStartsAtTheOffset) {
    const Vector3Int size{8, 4, 4};
    Bytes source(3 + 128, 9);
    source[3 + 5] = 4;
    const Data packed = OptData3D8Bit::ConvertOriDataToOptData(source, 3, size);
    EXPECT_EQ(packed.Get({5, 0, 0}), 4);
    EXPECT_EQ(packed.Get({6, 0, 0}), 9);
    // The two numbers are the bytes left free before and after the grid. They come back as zeros,
    // and position 5 of the grid moves to byte 7.
    const Bytes framed = OptData3D8Bit::ConvertOptDataToOriData(packed, 2, 5);
    ASSERT_EQ(framed.size(), 2u + 128 + 5);
    EXPECT_EQ(framed[0], 0);
    EXPECT_EQ(framed[2 + 5], 4);
    EXPECT_EQ(framed[2 + 127], 9);
    EXPECT_EQ(framed.back(), 0);
}

TEST_F(OptData3D8BitTest, StoredFormReadsBackAtItsOffset) {
    const Vector3Int size{32, 8, 16};
    Bytes grid = Grid(size);
    Random random(7);
    // The seed is fixed, so a failure can be repeated with the same grid.
    for (auto& value : grid)
        value = random.Range(0, 3) == 0 ? static_cast<std::uint8_t>(random.Range(0, 256)) : 0;
    const Data packed = OptData3D8Bit::ConvertOriDataToOptData(grid, 0, size);
    const auto stored = OptData3D8Bit::WriteToByteArray(packed, 6, 3);
    ASSERT_TRUE(stored);
    // Ahead of the words stand 10 bytes: the layer count in one, the number of words in three, and
    // the three sides in two each, low byte first. The offset of 6 and the 3 spare bytes at the
    // end come on top.
    ASSERT_EQ(stored->size(), 6u + 10 + 4 * packed.data.size() + 3);
    EXPECT_EQ((*stored)[6], packed.maxLayer);
    EXPECT_EQ((*stored)[6 + 4], 32);
    EXPECT_EQ((*stored)[6 + 6], 8);
    const Data read = OptData3D8Bit::ReadFromByteArray(*stored, 6);
    EXPECT_EQ(read, packed);
    ExpectSame(read, grid, size);

    // Three calls give nothing, yet only two errors are logged. The last one fails because a side
    // of 70000 doesn't fit into its 16 bits.
    EXPECT_FALSE(OptData3D8Bit::WriteToByteArray(Data::Default()));
    EXPECT_FALSE(OptData3D8Bit::WriteToByteArray(packed, -1, 0));
    EXPECT_FALSE(OptData3D8Bit::WriteToByteArray(Data(packed.data, 1, {70000, 4, 4})));
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("Write opt data error"), HasSubstr("Write opt data error")));
}

TEST_F(OptData3D8BitTest, ShortBuffersGiveTheDefaultOrNoWords) {
    const Bytes header = {1, 40, 0, 0, 16, 0, 8, 0, 4, 0, 1, 2, 3};
    // Nine bytes are one short of a header. An offset of 4 also leaves 9 of the 13, and a negative
    // offset or an empty buffer is refused in the same way.
    EXPECT_EQ(OptData3D8Bit::ReadFromByteArray(ByteView(header).first(9)), Data::Default());
    EXPECT_EQ(OptData3D8Bit::ReadFromByteArray(header, 4), Data::Default());
    EXPECT_EQ(OptData3D8Bit::ReadFromByteArray(header, -2), Data::Default());
    EXPECT_EQ(OptData3D8Bit::ReadFromByteArray({}), Data::Default());
    // A complete header that announces no words is not an error: the size is kept and nothing is
    // logged.
    const Bytes noCount = {0, 0, 0, 0, 4, 0, 4, 0, 4, 0};
    EXPECT_EQ(OptData3D8Bit::ReadFromByteArray(noCount), Data({}, 0, {4, 4, 4}));
    // The header announces 40 words, but only 3 bytes follow. Size and layer count are still
    // returned, so a caller has to ask `HasWords` before it relies on the contents.
    const Data noWords = OptData3D8Bit::ReadFromByteArray(header);
    EXPECT_EQ(noWords.maxLayer, 1);
    EXPECT_EQ(noWords.sizeOri, (Vector3Int{16, 8, 4}));
    EXPECT_FALSE(noWords.HasWords());
    EXPECT_EQ(noWords.Get({1, 1, 1}), 0);
    EXPECT_TRUE(OptData3D8Bit::ConvertOptDataToOriData(noWords).empty());
    EXPECT_THAT(Errors(), ElementsAre("Read opt data header error", "Read opt data header error",
                                      "Read opt data header error", "Read opt data header error", "Read opt data error",
                                      HasSubstr("ConvertOptDataToOriData words do not fit the size")));
}

TEST_F(OptData3D8BitTest, StoredHeadersThatDoNotFitTheirWordsAllocateNoGrid) {
    // 14 stored bytes: one word under a header that claims a grid of 1024 x 1024 x 1024.
    const Bytes oneWord = {4, 1, 0, 0, 0, 4, 0, 4, 0, 4, 0xC0, 0, 0, 0};
    // Reading succeeds, since the one word announced is there. The size isn't compared with the
    // words until unpacking, which would otherwise reserve 1 GiB for these 14 bytes.
    const Data claimed = OptData3D8Bit::ReadFromByteArray(oneWord);
    ASSERT_EQ(claimed.data.size(), 1u);
    EXPECT_EQ(claimed.Get({5, 5, 5}), 0);

    const Vector3Int size{16, 16, 16};
    Bytes grid = Grid(size, 3);
    grid[Index(size, 2, 2, 2)] = 9;
    const Data good = OptData3D8Bit::ConvertOriDataToOptData(grid, 0, size);
    const std::vector<Data> refused = {
        claimed,
        Data(good.data, 2, size),                                              // layer count of another size
        Data(good.data, 1, {1024, 16, 16}),                                    // size of another layer count
        Data({good.data.begin(), good.data.begin() + 16}, 1, size),            // less than a top grid
        Data({good.data.begin() + 17, good.data.begin() + 32}, 0, {4, 4, 4}),  // less than a block
    };
    for (const Data& data : refused)
        EXPECT_TRUE(OptData3D8Bit::ConvertOptDataToOriData(data).empty()) << data.sizeOri.ToString();
    // Each refused tree logs exactly one error. The count is taken before the calls below, which
    // are expected to succeed.
    EXPECT_EQ(log.errors.size(), refused.size());
    EXPECT_EQ(OptData3D8Bit::ConvertOptDataToOriData(good), grid);
    // The default is a valid empty grid, so only the 2 + 1 bytes of the frame are returned.
    EXPECT_EQ(OptData3D8Bit::ConvertOptDataToOriData(Data::Default(), 2, 1), Bytes(3, 0));
}

TEST_F(OptData3D8BitTest, BrokenTreesReadAsZeroWhereTheyLeadNowhere) {
    const Vector3Int size{16, 16, 16};
    Bytes grid = Grid(size, 5);
    grid[Index(size, 1, 1, 1)] = 1;
    grid[Index(size, 9, 9, 9)] = 2;
    const Data good = OptData3D8Bit::ConvertOriDataToOptData(grid, 0, size);

    Data farChild = good;
    // The start of the children is moved far beyond the words. Child 1 lies 16 words further on,
    // and 0xFFFFFFF0 + 16 is 0 in 32 bits, which would lead back to the top grid. Both children
    // must read as 0, not just the first.
    farChild.data[0] = 0xFFFFFFF0u;
    EXPECT_EQ(farChild.Get({1, 1, 1}), 0);
    // Uniform cells don't follow the start, so they keep their values in a broken tree.
    EXPECT_EQ(farChild.Get({0, 8, 0}), 5);
    Bytes expected = grid;
    FillBox(expected, size, {0, 0, 0}, {4, 4, 4}, 0);
    FillBox(expected, size, {8, 8, 8}, {12, 12, 12}, 0);
    EXPECT_EQ(OptData3D8Bit::ConvertOptDataToOriData(farChild), expected);

    Data skipped = good;  // the second child is named first: the count goes wrong, nothing goes outside
    // The low byte changes from 0xC0 to 0xC1, so the first cell now names child 1, which a later
    // cell names too. Unpacking logs this but still returns a grid of full size.
    skipped.data[1] = 0x050505C1u;
    EXPECT_EQ(OptData3D8Bit::ConvertOptDataToOriData(skipped).size(), grid.size());
    EXPECT_THAT(Errors(), Contains("FillOriDataByGridGroupRec grids count error"));

    // Calls the lookup directly with a layer count that fits no size; it has to give 0 instead of
    // descending 200 levels.
    EXPECT_EQ(OptData3D8Bit::GetDataFastImpl(Data(good.data, 200, size), {1, 1, 1}), 0);
    EXPECT_TRUE(OptData3D8Bit::ConvertOptDataToOriData(Data(good.data, 200, size)).empty());
    // The product of these sides is far beyond 32 bits, so the size must be refused before it is
    // used to reserve memory.
    EXPECT_TRUE(OptData3D8Bit::ConvertOptDataToOriData(Data(good.data, 1, {65535, 65535, 65535})).empty());
    EXPECT_TRUE(OptData3D8Bit::ConvertOptDataToOriData(good, -1, 0).empty());
}

}  // namespace
}  // namespace velk
