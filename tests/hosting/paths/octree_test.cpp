/*
 * Tests the voxel octree in its two forms, the nodes that AddBlock builds and the flat image that
 * Save writes and load reads, and the rays and path searches that run on them. Small cases are
 * traced by hand; a larger random one is checked voxel by voxel and ray by ray against a dense
 * grid. World positions become voxels by subtracting Offset. Files and images are refused as a
 * whole: a failed load leaves the tree as it was.
 */
#include <flat_oct_node_generated.h>

#include "base/random.h"
#include "tests/support/log_capture.h"
#include "tests/support/paths/dense_voxels.h"
#include "tests/support/vector_matchers.h"

namespace velk::SpOctree {
namespace {

using test::IsNear;
using testing::ElementsAre;
using testing::IsEmpty;

/// Calls `visit` for each voxel from `low` up to, but without, `high`.
void ForEachVoxel(Position low, Position high, auto visit) {
    for (int x = low.X; x < high.X; ++x)
        for (int y = low.Y; y < high.Y; ++y)
            for (int z = low.Z; z < high.Z; ++z)
                visit(x, y, z);
}

void Fill(Octree& tree, Position low, Position high) {
    ForEachVoxel(low, high, [&](int x, int y, int z) { tree.AddBlock(x, y, z); });
}

Octree EmptyCube(int side) {
    Octree tree;
    tree.Init(side, side, side);
    return tree;
}

Bytes Saved(Octree& tree) {
    BinaryWriter writer;
    tree.Save(writer);
    return writer.Take();
}

void Load(Octree& tree, ByteView image) {
    BinaryReader reader(image);
    tree.load(reader);
}

/// The offset (1, 2, -3), and then `numbers`: the count, the records and the trailer.
Bytes ColumnFile(const std::vector<std::int32_t>& numbers) {
    BinaryWriter file;
    file.WriteBytes(Bytes{0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0x40, 0xC0});
    for (const std::int32_t number : numbers)
        file.Write(number);
    return file.Take();
}

// clang-format off
const Bytes IMAGE{
    2, 0, 0, 0,  1, 0, 0, 0,  2, 0, 0, 0,  1, 0,         // 2 x 1 x 2 voxels, depth 1
    0, 0, 0x80, 0x3F,  0, 0, 0, 0x40,  0, 0, 0x40, 0xC0, // at (1, 2, -3)
    20, 0, 0, 0,  0, 0, 0, 0,                            // 20 bytes, all used
    12, 0, 0, 0,  8, 0, 8, 0, 4, 0, 6, 0,                // the root's offset and field table
    8, 0, 0, 0,  8, 0,  1, 0};                           // voxel (1, 1, 0) is blocked; height 1
// clang-format on
constexpr std::size_t SIZE_AT = 26, DATA_START_AT = 30, BUFFER_AT = 34;

/// A root of `height` over `levels` levels of `count` children each, which all are one table.
Bytes ImageOfSharedNodes(int height, int levels, int count, int heightStep = 1) {
    // Children are made before their parents, as FlatBuffers requires. One node serves as all the
    // children of the next, so the file stays small while the paths multiply: 14 levels of 8 give
    // 15 tables but 8^14 paths.
    flatbuffers::FlatBufferBuilder builder;
    auto node = CreateFlatOctNode(builder, 255, height - levels * heightStep);
    // levels is already one lower inside the loop: for height 3 and one level, the leaf gets 2 and
    // the root 3.
    while (levels-- > 0)
        node = CreateFlatOctNode(builder, 255, height - levels * heightStep,
                                 builder.CreateVector(std::vector(count, node)));
    builder.Finish(node);
    BinaryWriter image;
    image.WriteBytes(ByteView(IMAGE).first(SIZE_AT));
    image.Write<std::int32_t>(builder.GetSize());
    image.Write<std::int32_t>(0);
    image.WriteBytes({builder.GetBufferPointer(), builder.GetSize()});
    return image.Take();
}

TEST(ColumnFile, FillsMirroredColumnsAndLeavesRoomUnderASecondSurface) {
    test::LogCapture log;
    Octree tree;
    // 12 numbers make four records of x, height and z; the trailer gives width 4, greatest height
    // 6 and depth 5. x is mirrored, so record x = 1 fills column 3, and x = 3 fills column 1. The
    // second surface at 6 marks only its own voxel and leaves 3 to 5 free. INT32_MAX is cut at the
    // top, and the column at INT32_MIN is dropped.
    tree.loadFromNav(ColumnFile({12, 1, 2, 1, 1, 6, 1, 3, INT32_MAX, 0, INT32_MIN, 3, 0, 4, 6, 5}));
    EXPECT_THAT(log.infos, ElementsAre("start convert", "12", "w 4 maxH 6 h 5", "TreeDeep 3", "RootSize 0",
                                       "MaxRtIndexX 0", "MaxRtIndexZ 0"));
    EXPECT_EQ((Position{tree.Length, tree.Height, tree.Width}), (Position{4, 7, 5}));
    EXPECT_THAT(tree.Offset, IsNear({-5, 2, -3}));
    ForEachVoxel({0, 0, 0}, {4, 7, 5}, [&](int x, int y, int z) {
        const bool blocked = y == 0 || (x == 3 && z == 1 && (y <= 2 || y == 6)) || (x == 1 && z == 0);
        EXPECT_EQ(tree.IsBlock(Position{x, y, z}.ToVector3() + Vector3(-4.5f, 2.5f, -2.5f)), blocked)
            << Position{x, y, z}.ToString();
    });
}

TEST(ColumnFile, IsRefusedWholeWhenShortOrAbsurd) {
    Octree tree = EmptyCube(4);
    EXPECT_THROW(tree.loadFromNav(ColumnFile({3, 1, 1, 1, 4, 4})), EndOfStreamException);
    // A count beyond the bytes at hand ends as a short file does, however large it is.
    EXPECT_THROW(tree.loadFromNav(ColumnFile({INT32_MAX, 4, 4, 4})), EndOfStreamException);
    EXPECT_THROW(tree.loadFromNav(ColumnFile({-3, 4, 4, 4})), FormatException);
    EXPECT_THROW(tree.loadFromNav(ColumnFile({0, 32769, 4, 4})), InvalidOperationException);
    // Each number is in range by itself, but 100 columns of 32768 voxels would turn little more
    // than 1 KB of file into over 3 million voxels.
    std::vector<std::int32_t> needles{3 * 100};
    for (int i = 0; i < 100; ++i)
        needles.insert(needles.end(), {i * 300, 32767, 0});
    needles.insert(needles.end(), {32768, 32767, 1});
    EXPECT_THROW(tree.loadFromNav(ColumnFile(needles)), FormatException);
    EXPECT_EQ(tree.Length, 4);
}

TEST(OctreeImage, HasItsLayoutAndMayStartAnywhereInItsBuffer) {
    Octree tree;
    EXPECT_THROW(Saved(tree), InvalidOperationException);
    // Init takes the height last: 2 along x, 1 along z, 2 high.
    tree.Init(2, 1, 2);
    tree.Offset = {1, 2, -3};
    tree.AddBlock(1, 1, 0);
    EXPECT_EQ(Saved(tree), IMAGE);
    // After Save the tree answers from its image, so a block added now is not seen.
    tree.AddBlock(0, 1, 0);
    EXPECT_FALSE(tree.IsBlock(0, 1, 0, 0));

    Bytes padded = IMAGE;
    // Three filler bytes push the buffer to an odd start, where its numbers are not aligned; the
    // size and the start grow by 3 to match.
    padded.insert(padded.begin() + BUFFER_AT, 3, 0xEE);
    padded[SIZE_AT] += 3;
    padded[DATA_START_AT] = 3;
    Octree loaded;
    Load(loaded, padded);
    EXPECT_EQ(loaded.RootSize(), 2);
    EXPECT_TRUE(loaded.IsBlock({2.5f, 3.5f, -2.5f}));
    EXPECT_FALSE(loaded.IsBlock({1.5f, 3.5f, -2.5f}));
}

TEST(OctreeImage, ChangesNothingWhenItIsBad) {
    const auto with = [](std::size_t index, std::uint8_t value) {
        Bytes image = IMAGE;
        image[index] = value;
        return image;
    };
    const std::pair<const char*, Bytes> cases[] = {
        {"short", Bytes(IMAGE.begin(), IMAGE.end() - 1)},
        {"huge buffer", with(SIZE_AT + 3, 0x7F)},
        {"start at the end", with(DATA_START_AT, 20)},
        {"negative start", with(DATA_START_AT + 3, 0x80)},
        {"root outside", with(BUFFER_AT, 200)},
        {"root too high", ImageOfSharedNodes(16, 0, 0)},
        {"seven children", ImageOfSharedNodes(3, 1, 7)},
        {"level skipped", ImageOfSharedNodes(3, 1, 8, 2)},
        {"endless sharing", ImageOfSharedNodes(15, 14, 8)},
    };
    Octree tree = EmptyCube(4);
    for (const auto& [name, image] : cases) {
        EXPECT_THROW(Load(tree, image), Exception) << name;
        EXPECT_TRUE(tree.Length == 4 && !tree.UseLoadData) << name;
    }
    // The counterpart to the refused images: eight children, one level down, are accepted, so
    // sharing alone is no reason to refuse.
    EXPECT_NO_THROW(Load(tree, ImageOfSharedNodes(3, 1, 8)));
}

TEST(OctreeImage, HoldsTheDeepestTreeAndMoreThanAMillionTables) {
    Octree tree = EmptyCube(1 << Octree::MAX_DEEP);
    // 25^3 = 15625 voxels, 1024 apart, so below that size each one has a chain of nodes of its
    // own.
    ForEachVoxel({0, 0, 0}, {25, 25, 25},
                 [&](int x, int y, int z) { tree.AddBlock(x * 1024, y * 1024 + 1, z * 1024); });
    Octree loaded;
    Load(loaded, Saved(tree));
    EXPECT_TRUE(loaded.IsBlock(24 * 1024, 1025, 0, 0));
    EXPECT_FALSE(loaded.IsBlock(24 * 1024, 1026, 0, 0));
}

void ExpectSameVoxels(const Octree& tree, const test::DenseVoxels& dense) {
    ForEachVoxel({0, 1, 0}, {28, 20, 28}, [&](int x, int y, int z) {
        // Level 1 asks for the aligned 2 x 2 x 2 cube that holds the voxel, blocked if one of its
        // eight is: (5, 3, 8) belongs to the cube at (4, 2, 8).
        const Position corner{x & ~1, y & ~1, z & ~1};
        bool coarse = false;
        ForEachVoxel(corner, corner + Position{2, 2, 2}, [&](int i, int j, int k) { coarse |= dense.IsSet(i, j, k); });
        ASSERT_EQ(tree.IsBlock(x, y, z, 0), dense.IsSet(x, y, z));
        ASSERT_EQ(tree.IsBlock(x, y, z, 1), coarse);
    });
}

void ExpectSameRays(Octree& tree, const test::DenseVoxels& dense) {
    Random random(4);
    const auto along = [&] { return random.Range(0, 5) == 0 ? 0 : random.Range(-1.0f, 1.0f); };
    for (int i = 0; i < 3000; ++i) {
        const Vector3 start{random.Range(0.0f, 27.9f), random.Range(0.0f, 19.9f), random.Range(0.0f, 27.9f)};
        const Vector3 dir = Vector3{along(), along(), along()}.Normalized();
        if (dir == Vector3::Zero())
            continue;
        const std::optional<float> expected = dense.Raycast(start, dir);
        Vector3 hitPos, normal;
        ASSERT_EQ(tree.Raycast(start, dir, hitPos, normal), expected.has_value()) << i;
        // An empty optional is less than any number, so misses are skipped here. A hit is pulled
        // back 0.2 from the face; hits close to the start can be cut shorter and have their own
        // test.
        if (expected > 1.21f) {
            ASSERT_THAT(hitPos, IsNear(start + dir * (*expected - 0.2f))) << i;
        }
    }
}

TEST(Octree, AgreesWithADenseGridInMemoryAndAsAnImage) {
    Random random(3);
    Octree tree;
    tree.Init(28, 28, 20);
    test::DenseVoxels dense(28, 20);
    for (int i = 0; i < 120; ++i) {
        // A cube of side 9 holds at least one aligned cube of side 4, so some nodes fill up whole.
        const int side = i < 8 ? 9 : random.Range(1, 3);
        const Position low{random.Range(0, 29 - side), random.Range(0, 21 - side), random.Range(0, 29 - side)};
        ForEachVoxel(low, low + Position{side, side, side}, [&](int x, int y, int z) { dense.Mark(tree, x, y, z); });
    }
    const auto check = [&](Octree& form) {
        ExpectSameVoxels(form, dense);
        ExpectSameRays(form, dense);
    };
    check(tree);
    Octree loaded;
    Load(loaded, Saved(tree));
    check(loaded);
}

TEST(Octree, KeepsAFullRootFullAndHitsIt) {
    Octree tree = EmptyCube(4);
    Fill(tree, {0, 0, 0}, {4, 4, 4});
    // Adding to a full root succeeds and must not open it up again; a voxel outside the cube is
    // refused.
    EXPECT_TRUE(tree.AddBlock(0, 0, 0));
    EXPECT_FALSE(tree.AddBlock(4, 0, 0));
    EXPECT_TRUE(tree.root->IsAllBlock());
    Vector3 hitPos, normal;
    EXPECT_TRUE(tree.Raycast({-3, 2, 2}, {1, 0, 0}, hitPos, normal));
    EXPECT_THAT(hitPos, IsNear({-0.2f, 2, 2}));

    Octree single = EmptyCube(1);
    single.AddBlock(0, 0, 0);
    EXPECT_TRUE(single.Raycast({0.5f, 3, 0.5f}, {0, -1, 0}, hitPos, normal));
}

TEST(OctNode, FindsAndPrunesEmptyNodes) {
    OctNode node(3);
    node.AddBlock(1, 1, 1);
    // An empty child is put in by hand at index 1, the part from x = 4 on; childrens owns it and
    // air only borrows it.
    const OctNode* air = ((*node.childrens)[1] = std::make_unique<OctNode>(2)).get();
    EXPECT_EQ(node.GetNode(1, 1, 1, 0)->TreeH, 1);
    EXPECT_EQ(node.GetNode(1, 1, 1, 2)->TreeH, 2);
    EXPECT_EQ(node.GetWalkableNode(4, 0, 0, 0), nullptr);
    EXPECT_EQ(air->GetWalkableNode(4, 0, 0, 0), air);
    std::vector<const OctNode*> found;
    node.GetWalkableNodeByDir(1, 0, found);
    node.GetWalkableNodeByDir(1, 1, found);
    EXPECT_THAT(found, ElementsAre(air));
    // Removes the empty child, so air must not be used from here on.
    node.CutAir();
    EXPECT_EQ(node.GetNode(4, 0, 0, 0), nullptr);
    EXPECT_TRUE(node.IsBlock(1, 1, 1, 0));
}

TEST(OctreeRay, PullsBackFromFacesAndCorners) {
    Octree tree = EmptyCube(32);
    Fill(tree, {10, 0, 0}, {14, 8, 12});
    Fill(tree, {0, 0, 10}, {10, 8, 12});
    tree.Offset = {100, 0, 0};
    // With the offset, the block starts at x = 110, and a wall at z = 10 to 12 leads up to it. A
    // hit stops 0.2 before the face but not behind the start: a gap of 8 gives 7.8, one of 0.1
    // gives 0. Beside the wall the face is 1 away, yet only 0.4 is left. Leaving the cube is no
    // hit and reports the way to its border, 30 from x = 102.
    const struct {
        const char* name;
        Vector3 start, dir;
        bool hit;
        float distance;
        Vector3 normal;
    } cases[] = {
        {"far face", {102, 4.5f, 4.5f}, {3, 0, 0}, true, 7.8f, {}},
        {"touching", {109.75f, 4.5f, 4.5f}, {1, 0, 0}, true, 0.05f, {-1, 0, 0}},
        {"from above", {111.5f, 8.1f, 4.5f}, {0, -1, 0}, true, 0, {0, 1, 0}},
        {"inside", {111.5f, 4.5f, 4.5f}, {1, 0, 0}, true, 0, {}},
        {"near a corner", {109, 4.5f, 9.4f}, {1, 0, 0}, true, 0.4f, {}},
        {"in a corner", {109.5f, 4.5f, 9.7f}, {1, 0, 0}, true, 0, {-1, 0, -1}},
        {"far wall", {102, 20, 20}, {1, 0, 0}, false, 30, {}},
        {"floor first", {102, 4, 20}, {3, -4, 0}, false, 5, {}},
        {"no direction", {102, 20, 20}, {}, false, 10000, {}},
    };
    for (const auto& ray : cases) {
        SCOPED_TRACE(ray.name);
        // Starts as ones, so a zero normal shows that Raycast has written it.
        Vector3 hitPos, normal = Vector3::One();
        EXPECT_EQ(tree.Raycast(ray.start, ray.dir, hitPos, normal), ray.hit);
        EXPECT_NEAR(tree.Distance(), ray.distance, 1e-4);
        EXPECT_THAT(hitPos, IsNear(ray.start + ray.dir.Normalized() * ray.distance));
        EXPECT_THAT(normal, IsNear(ray.normal));
    }
}

TEST(OctreeSearch, GoesStraightOrTakesTheParentAtEachTurn) {
    // One level of air, with a wall that leaves a corridor along z = 0 and then along x = 7.
    Octree tree;
    tree.Init(8, 8, 2);
    Fill(tree, {0, 1, 1}, {7, 2, 8});
    tree.Offset = {0, 10, 0};
    test::LogCapture log;
    // With a clear line no search runs: the path is just the target, and nothing is logged.
    EXPECT_TRUE(tree.findPath({0.5f, 11.5f, 0.5f}, {6.5f, 11.5f, 0.5f}, 0));
    EXPECT_THAT(tree.ResultPath, ElementsAre(Vector3(6.5f, 11.5f, 0.5f)));
    EXPECT_TRUE(tree.findPath({0.5f, 11.5f, 0.5f}, {7.5f, 11.5f, 7.5f}, 0));
    EXPECT_THAT(tree.ResultPath,
                ElementsAre(Vector3(5, 11, 0), Vector3(6, 11, 0), Vector3(7, 11, 4), Vector3(7, 11, 5)));
    // The target lies in the wall, 2 voxels from the start. That is near enough to succeed at
    // once, with 0 search steps.
    EXPECT_TRUE(tree.findPath({0.5f, 11.5f, 0.5f}, {0.5f, 11.5f, 2.5f}, 0));
    EXPECT_THAT(tree.ResultPath, ElementsAre(Vector3(0, 11, 0)));
    EXPECT_THAT(log.infos, ElementsAre("Search Result:32, search times:11", "Search Result:32, search times:0"));

    // Here no air comes closer to the target than 7 voxels, so the search fails.
    EXPECT_FALSE(tree.findPath({0.5f, 11.5f, 0.5f}, {0.5f, 11.5f, 7.5f}, 0));
    EXPECT_FALSE(tree.findPath({0.5f, 11.5f, 0.5f}, {std::nanf(""), 11.5f, 0.5f}, 0));
    EXPECT_THAT(tree.ResultPath, IsEmpty());
    EXPECT_THROW(tree.findPath({}, {}, 40), ArgumentOutOfRangeException);
}

TEST(OctreeSearch, StepsCoarselyAndGivesUpAtItsCap) {
    Octree tree = EmptyCube(64);
    Fill(tree, {20, 0, 20}, {32, 16, 32});
    // Called for its side effect: the searches below run on the image.
    Saved(tree);
    EXPECT_TRUE(tree.findPath({10, 8, 26}, {44, 8, 26}, 1));
    for (const Vector3 point : tree.ResultPath) {
        const auto [x, y, z] = Position::Truncate(point);
        // One odd number among the three would set the lowest bit of x | y | z; at level 1 the
        // path keeps to even corners.
        EXPECT_TRUE((x | y | z) % 2 == 0 && !tree.IsBlock(point)) << point.ToString();
    }
    EXPECT_LE(Vector3::Distance(tree.ResultPath.back(), {44, 8, 26}), 4);

    test::LogCapture log;
    // The target is deep in the block. The nearest air is 5 voxels off, at x = 19, and the search
    // gives up after 1000 steps with that as the end of its path.
    EXPECT_FALSE(tree.findPath({10, 8, 26}, {24, 8, 26}, 0));
    EXPECT_THAT(tree.ResultPath.back(), IsNear({19, 8, 26}));
    EXPECT_THAT(log.infos, ElementsAre("Search Result:80, search times:1000"));
}

TEST(OctreeSearch, EstimatesAndOrdersItsNodes) {
    Octree tree;
    tree.CurrentNode = tree.getSearchNode(5, 4, 0);
    // The estimate counts 16 for each voxel of the way to (0, 0, 0) along the axes: 3 + 3 gives
    // 96. (5, 3, 0) costs one voxel more than its 8 * 16 = 128, while (5, -3, 0) does not.
    EXPECT_EQ(tree.CaculateH(5, 3, 0), 144);
    EXPECT_EQ(tree.CaculateH(3, 3, 0), 96);
    EXPECT_EQ(tree.CaculateH(5, 4, 0), 144);
    EXPECT_EQ(tree.CaculateH(5, -3, 0), 128);
    // Each coordinate takes 15 bits: 32767 << 30, 2 << 15 and 3.
    EXPECT_EQ(Octree::GetNodeID(32767, 2, 3), 0x1FFF'C001'0003);

    // The smaller sum comes first, 9 before 10. At equal sums 6 + 4 goes before 5 + 5, and after
    // that the higher ID goes first.
    const SearchNode ordered[] = {
        {.ID = 0, .G = 0, .H = 9}, {.ID = 1, .G = 6, .H = 4}, {.ID = 3, .G = 5, .H = 5}, {.ID = 2, .G = 5, .H = 5}};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(ordered[i].CompareTo(&ordered[i + 1]) < 0 && ordered[i + 1].CompareTo(&ordered[i]) > 0) << i;
}

}  // namespace
}  // namespace velk::SpOctree
