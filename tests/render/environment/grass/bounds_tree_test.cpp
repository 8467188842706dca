/*
 * Checks the quad tree that sorts item boxes, the box, sphere and plane tests behind culling, and
 * the grass runtime's own steps. The tree and geometry tests run without a scene and hand the tree
 * a null runtime. The `GrassSteps` tests start a grass world over a recording device, then read
 * results such as the runtime's lists, the shader globals or the recorded draws. `detectTS`,
 * `GRASS_QUALITY` and the standing positions are static, so they outlive a single tree or world.
 */
#include "base/errors.h"
#include "render/environment/grass/bounds_nodes.h"
#include "render/environment/grass/culling_geometry.h"
#include "render/environment/grass/instancing_data.h"
#include "render/environment/grass/terrain_grass_runtime.h"
#include "runtime/graphics/device/graphics_device.h"
#include "tests/render/environment/grass/grass_world.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using ItemTree = QuadBoundsTree<InstancingItemBoundsNode>;

// The second triple of the box is its half size, so an item spans 4 m: at x = 28 it runs from 26
// to 30.
std::shared_ptr<InstancingItemBoundsNode> ItemAt(float x, float z) {
    auto item = std::make_shared<InstancingItemBoundsNode>();
    item->bounds = {{x, 0, z}, {2, 2, 2}};
    item->customBounds = CustomBounds(item->bounds);
    item->posi = {Math::ToInt(x), Math::ToInt(z)};
    return item;
}

TEST(QuadBoundsTree, TheNinthItemSplitsANodeExceptAtTheSmallestWidth) {
    ItemTree tree({0, 0, 64, 64}, 16, 8, nullptr);
    for (int i = 0; i < 8; ++i)
        tree.node->Add(ItemAt(1.0f + i, 1), true);
    EXPECT_FALSE(tree.node->HasChildren());
    tree.node->Add(ItemAt(40, 40), true);
    ASSERT_TRUE(tree.node->HasChildren());
    // The split hands all nine items down: the eight near (1, 1) go to child 0 and (40, 40), in
    // the upper half of both axes, to child 3.
    EXPECT_TRUE(tree.node->childrenData.empty());
    EXPECT_EQ(tree.node->children[3]->childrenData.size(), 1u);
    // Four more overfill the first child, and all twelve lie in its 16 m corner, which holds any number.
    for (int i = 0; i < 4; ++i)
        tree.node->Add(ItemAt(2.0f + i, 3), true);
    QuadBoundsNode<InstancingItemBoundsNode>* corner = nullptr;
    tree.node->GetNode({0, 0, 16, 16}, corner);
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->childrenData.size(), 12u);
    EXPECT_FALSE(corner->HasChildren());
    // The tree's box is the union of its items'.
    EXPECT_EQ(tree.node->bounds, Bounds::Between({-1, -2, -1}, {42, 2, 42}));
}

TEST(QuadBoundsTree, AnItemOnAMaximumEdgeBelongsToTheNeighbourAndOneOutsideIsDropped) {
    ItemTree tree({0, 0, 64, 64}, 16, 1, nullptr);
    tree.node->Add(ItemAt(1, 1), true);
    tree.node->Add(ItemAt(32, 1), true);  // on the first child's maximum x edge
    tree.node->Add(ItemAt(70, 1), true);  // outside the root
    ASSERT_TRUE(tree.node->HasChildren());
    // An item is held once, by its centre: the box at x = 32 runs from 30 to 34 and reaches into
    // two children, yet the count is two, with the item at 70 dropped.
    int held = 0;
    tree.node->NodeDo([&](InstancingItemBoundsNode&) { ++held; });
    EXPECT_EQ(held, 2);
    std::vector<GrassRect> leaves;
    tree.node->GetNodes(32, leaves);
    EXPECT_EQ(leaves.size(), 4u);
    EXPECT_EQ(tree.node->children[1]->childrenData.size(), 1u);
}

TEST(CullingGeometry, BoxesSpheresAndPlanes) {
    const CustomBounds box(Bounds::Between({0, 0, 0}, {2, 2, 2}));
    EXPECT_TRUE(box.Intersects(CustomBounds(Bounds::Between({2, 2, 2}, {3, 3, 3}))));  // touching counts
    EXPECT_FALSE(box.Intersects(CustomBounds(Bounds::Between({2.01f, 0, 0}, {3, 1, 1}))));
    EXPECT_TRUE(box.Contains(CustomBounds(Bounds::Between({0, 0, 0}, {2, 1, 1}))));

    CustomBounds grown = box;
    grown.Encapsulate(box);
    EXPECT_EQ(grown.min, box.min);
    EXPECT_EQ(grown.size, box.size);
    // Growing updates `max` and `size` but not `center`, which stays (1, 1, 1) although the middle
    // of 0 to 6 is 3. Use `min` and `max` to place a grown box.
    grown.Encapsulate(CustomBounds(Bounds::Between({5, 5, 5}, {6, 6, 6})));
    EXPECT_EQ(grown.max, Vector3(6, 6, 6));
    EXPECT_EQ(grown.size, Vector3(6, 6, 6));
    EXPECT_EQ(grown.center, box.center) << "the centre is left as it was";

    // A cube test: 49 m off on every axis (about 85 m away) still passes a radius of 50.
    EXPECT_TRUE((CustomSphere{{51, 51, 51}, 50}).Test(box));
    EXPECT_FALSE((CustomSphere{{52, 0, 0}, 50}).Test(box));

    CustomPlane facingX;
    // The plane's normal stays +x and only its point moves: at x = 0 the box from 0 to 2 lies in
    // front, at 1 it is cut, at 3 it is behind.
    facingX.UpdatePlane(Plane({1, 0, 0}, {0, 0, 0}));
    EXPECT_EQ(box.CheckPlaneIntersection(facingX), DetectionInfo::Front) << "touching from the inside";
    facingX.UpdatePlane(Plane({1, 0, 0}, {1, 0, 0}));
    EXPECT_EQ(box.CheckPlaneIntersection(facingX), DetectionInfo::InterSect);
    facingX.UpdatePlane(Plane({1, 0, 0}, {3, 0, 0}));
    EXPECT_EQ(box.CheckPlaneIntersection(facingX), DetectionInfo::Back);
    EXPECT_EQ(facingX.origin, Vector3(3, 0, 0));
    EXPECT_FALSE((CustomSphere{{1, 1, 1}, 100}).PlaneTest(facingX)) << "the radius does not count";

    // The item view test ignores the near and far planes.
    std::array<CustomPlane, 6> planes;
    for (std::size_t i = 0; i < 6; ++i)
        planes[i].UpdatePlane(Plane({0, 0, 1}, {0, 0, -10}));
    // The box from z = 0 to 2 lies behind both of these planes, so it would fail if entries 4 and
    // 5 counted.
    planes[4].UpdatePlane(Plane({0, 0, 1}, {0, 0, 50}));
    planes[5].UpdatePlane(Plane({0, 0, -1}, {0, 0, -50}));
    std::uint32_t mask = 99;
    EXPECT_TRUE(box.CheckIntersectMask(planes, &mask));
    EXPECT_EQ(mask, 0u);
    EXPECT_NE(DetectionInfo::ALL, static_cast<std::uint32_t>(DetectionInfo::PlaneEnum::ALL));
}

/// The runtime's own steps on a recording device.
class GrassSteps : public RuntimeTest {
protected:
    GrassSteps() { world.Start(); }

    RecordingDevice device;
    GraphicsDevice::Scope scope{device};
    GrassWorld world;
};

TEST_F(GrassSteps, ANodeAt26MetresStaysOnOnceOnButIsNotSwitchedOnFromOff) {
    world.runtime->CameraPos = {0, 0, 0};
    world.runtime->UpdateCameraBounds(*world.camera);
    // As wide as its smallest node, the tree stays a single node, so the root's own flags can be
    // tested.
    ItemTree tree({0, 0, 64, 64}, 64, 8, world.runtime.Get());
    tree.node->Add(ItemAt(28, 0), true);  // its box starts 26 m away along x
    tree.node->DetectDist();
    // Between the distances for switching on and off a node keeps its state, which stops flicker
    // at the border: off stays off here, and on stays on below.
    EXPECT_FALSE(tree.node->isActiveByDetect);
    tree.node->isActiveByDetect = true;
    tree.node->DetectDist();
    EXPECT_TRUE(tree.node->isActiveByDetect);
    EXPECT_EQ(tree.node->fadeType, GrassFadeType::None);
}

TEST_F(GrassSteps, FadesRunFromHiddenToShownOverThreeQuartersOfASecond) {
    ItemTree tree({0, 0, 64, 64}, 64, 8, world.runtime.Get());
    tree.node->Add(ItemAt(1, 1), true);
    TerrainGrassRuntime::detectTS = 10;
    tree.node->fadeType = GrassFadeType::Show;
    tree.node->isActiveByDetect = true;
    // The current `detectTS` becomes the fade's start, so the time must be set before this call.
    world.runtime->SetUpdateNode(*tree.node);
    // The share still hidden, 1 at the start and 0 at the end. At 10.75 it is 1 - 0.75 x
    // `FADE_TIME_INV`, and the 0.0024 left puts that factor near 1.33, so the fade ends just after
    // 0.75 s.
    const auto fade = [&](float at) {
        TerrainGrassRuntime::detectTS = at;
        const float start = world.runtime->fadeNodeList.at(0).second;
        return 1 - std::min((at - start) * TerrainGrassRuntime::FADE_TIME_INV, 1.0f);
    };
    EXPECT_NEAR(fade(10.75f), 0.0024f, 0.0002f);
    world.runtime->camChange = false;
    TerrainGrassRuntime::detectTS = 10.76f;
    world.runtime->UpdateActiveNodes();
    EXPECT_EQ(tree.node->fadeType, GrassFadeType::None);
    EXPECT_TRUE(world.runtime->fadeNodeList.empty());
    EXPECT_EQ(world.runtime->activeNodes.size(), 1u);

    // A hide fade ends on the same frame and takes the node out of the active list.
    tree.node->isActiveByDetect = false;
    tree.node->fadeType = GrassFadeType::Hide;
    world.runtime->SetUpdateNode(*tree.node);
    TerrainGrassRuntime::detectTS = 11.6f;
    world.runtime->UpdateActiveNodes();
    EXPECT_TRUE(world.runtime->activeNodes.empty());
}

TEST_F(GrassSteps, StandingPositionsKeepOneEntryEachAndStayPacked) {
    // Entry 0 is already taken and the repeated position adds nothing, so these four calls fill
    // entries 1 to 3 and bring the count to 4.
    TerrainGrassRuntime::AddStandingPos({1, 0, 1});
    TerrainGrassRuntime::AddStandingPos({1, 0, 1});
    TerrainGrassRuntime::AddStandingPos({2, 0, 2});
    TerrainGrassRuntime::AddStandingPos({3, 0, 3});
    EXPECT_EQ(TerrainGrassRuntime::playerStandingCount, 4);
    TerrainGrassRuntime::AddStandingPos({4, 0, 4});
    EXPECT_EQ(TerrainGrassRuntime::playerStandingCount, 4) << "a fifth is ignored";
    // Taking out entry 2 moves the last one, (3, 0, 3), into its place and clears entry 3.
    TerrainGrassRuntime::RemoveStandingPos({2, 0, 2});
    EXPECT_EQ(TerrainGrassRuntime::playerStandingCount, 3);
    EXPECT_EQ(TerrainGrassRuntime::playerStandingPositions[2], Vector4(3, 0, 3, 0));
    EXPECT_EQ(TerrainGrassRuntime::playerStandingPositions[3], Vector4());
    frames.Step();
    const auto written = Shader::Globals().GetVectorArray("_GlobalGrassStandPositions");
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[2], Vector4(3, 0, 3, 0));
    EXPECT_EQ(Shader::Globals().GetInt("_GlobalGrassStandPositionCount"), 3);
}

TEST_F(GrassSteps, BatchesOf512AndAtMost1024InstancesADetail) {
    InstancingData data;
    data.Init(world.lod);
    // Appended, expected draws, expected instances: 513 needs a second draw for one instance, and
    // at 1025 the last one is dropped.
    for (const auto& [appended, draws, instances] :
         {std::tuple{0, 0, 0u}, {512, 1, 512u}, {513, 2, 513u}, {1025, 2, 1024u}}) {
        data.Clear();
        for (int i = 0; i < appended; ++i)
            data.Append({static_cast<float>(i), 0, 0, 0});
        int drawn = 0;
        std::uint32_t total = 0;
        frames.Step();
        data.Draw(0);
        frames.Step();
        for (const auto& command : device.Commands())
            if (const auto* draw = std::get_if<CommandBuffer::DrawIndirect>(&command)) {
                ++drawn;
                total += draw->arguments->ArgumentsAt(0).instanceCount;
            }
        EXPECT_EQ(drawn, draws) << appended;
        EXPECT_EQ(total, instances) << appended;
    }
    EXPECT_EQ(data.GetGrassDistance(), 110);
    world.lod->grassDistance = {30, 60};
    InstancingData::GRASS_QUALITY = 1;
    EXPECT_EQ(data.GetGrassDistance(), 60);
    // Quality picks the entry of the list: 1 gives 60, while 2 is past its end and falls back to
    // 110.
    InstancingData::GRASS_QUALITY = 2;
    EXPECT_EQ(data.GetGrassDistance(), 110);
    // Takes a squared distance: the only LOD ends at 60 m, and 60 x 60 = 3600. Past it the answer
    // is -1.
    EXPECT_EQ(data.GetLodLevel(3599), 0);
    EXPECT_EQ(data.GetLodLevel(3601), -1);
}

TEST_F(GrassSteps, BadCellRecordsAreSkippedAndTheRestKeepTheirPlaces) {
    auto cell = world.Cell(0, 0, {81, 81}, 2);
    DetailData noLods;
    noLods.lodData = MakeRef<DetailLodData>();
    noLods.positions = {{90, 0, 90}};
    // Both bad records go in at the front, so the list reads: empty, no LODs, good. The good one
    // must keep index 2.
    cell->details.insert(cell->details.begin(), noLods);
    cell->details.insert(cell->details.begin(), DetailData{});
    frames.Step();
    world.resources.Deliver(world.AreaName(0, 0), cell);
    frames.RunFor(1);
    const InstancingItemArea* area = world.runtime->settings.Find({0, 0});
    ASSERT_EQ(area->instancingDataList.size(), 3u);
    EXPECT_EQ(area->instancingDataList[0]->lodCount(), 0);
    EXPECT_EQ(area->instancingDataList[2]->count[0], 4);
    EXPECT_EQ(log.errors.size(), 2u);

    // A cell of the culling data outside the domain's areas stays out of the area tree.
    world.culling->cellInfos.push_back({5, 0, Bounds::Between({1280, 0, 0}, {1536, 4, 256}), {}});
    // A second start reads the culling data afresh. The added cell lies 5 x 256 = 1280 m out,
    // which is place (5, 0).
    world.Start();
    frames.Step();
    EXPECT_THAT(log.errors.back(), testing::HasSubstr("(5, 0)"));
}

TEST_F(GrassSteps, LodDistancesAreReadAndWrittenThroughTheFirstDetail) {
    world.lod->lods.push_back({90, world.mesh, world.material, ""});
    frames.Step();
    world.resources.Deliver(world.AreaName(0, 0), world.Cell(0, 0, {81, 81}, 2));
    frames.Step();
    EXPECT_EQ(Shader::Globals().GetFloat("Grass_Lod_Far_End"), 90);
    EXPECT_EQ(world.runtime->GetGrassLOD(), (std::vector<float>{60, 90}));
    world.runtime->SetGrassLOD({20, 40});
    EXPECT_EQ(world.runtime->GetGrassLOD(), (std::vector<float>{20, 40}));
    EXPECT_EQ(Shader::Globals().GetFloat("Grass_Lod_Far_End"), 40);

    // A list shorter than the levels, or none, changes nothing at all.
    for (const std::vector<float>& bad : {std::vector<float>{70}, std::vector<float>{}}) {
        // Nothing may be written before the length is checked; otherwise {70} would leave {70, 40}
        // behind.
        EXPECT_THROW(world.runtime->SetGrassLOD(bad), ArgumentException);
        EXPECT_EQ(world.runtime->GetGrassLOD(), (std::vector<float>{20, 40}));
        EXPECT_EQ(Shader::Globals().GetFloat("Grass_Lod_Far_End"), 40);
    }
}

}  // namespace
}  // namespace velk::test
