/*
 * Checks what the drawer submits for the cells it is given, by reading the instanced draws that a
 * recording device kept from the last frame. The fixture borrows the camera, culling cells and
 * LODs of a grass world that it never starts. A test adds details, lists the cell in
 * `terrainCellDatas`, steps one frame and looks at the batch sizes and matrices. The last test
 * works out texture offsets on plain numbers, without a scene.
 */
#include "render/environment/grass/draw_instancer.h"

#include "base/reflection/type_of.h"
#include "render/environment/grass/grass_root.h"
#include "runtime/graphics/device/graphics_device.h"
#include "tests/render/environment/grass/grass_world.h"
#include "tests/support/runtime_test.h"
#include "tests/support/text_library.h"

namespace velk::test {
namespace {

/// A drawer over the walk's culling cells, with a camera at (100, 20, 100) looking down and LODs ending at 30 and 60 m.
class Drawer : public RuntimeTest {
protected:
    Drawer() {
        world.lod->lods.push_back({60, world.mesh, world.material, ""});
        world.lod->lods[0].distance = 30;
        instancer->terrainCullingData = world.culling;
        cell->colorAndMaskTexture = MakeRef<Texture2D>(64, 64);
        cell->grassAndHeightTexture = MakeRef<Texture2D>(64, 64);
        cell->padding = 2;
    }

    /// Instances per draw in the last frame.
    std::vector<std::size_t> Draws() const {
        std::vector<std::size_t> sizes;
        for (const auto& command : device.Commands())
            if (const auto* draw = std::get_if<CommandBuffer::DrawInstanced>(&command))
                sizes.push_back(draw->matrices->size());
        return sizes;
    }

    /// The matrices of the last frame's first instanced draw.
    const std::vector<Matrix4>& FirstMatrices() const {
        // Needs a frame with at least one instanced draw, as the search result is dereferenced as
        // it is; call it after an assertion on `Draws`.
        return *std::get<CommandBuffer::DrawInstanced>(*std::ranges::find_if(device.Commands(), [](const auto& c) {
                    return std::holds_alternative<CommandBuffer::DrawInstanced>(c);
                })).matrices;
    }

    DetailData& Detail() { return cell->details.emplace_back(DetailData{.lodData = world.lod}); }

    // Declaration order matters: the scope refers to the device, and the world is built with both
    // in place. They go in reverse, the device last.
    RecordingDevice device;
    GraphicsDevice::Scope scope{device};
    GrassWorld world;
    Ref<TerrainCellData> cell = MakeRef<TerrainCellData>();
    Ref<DrawInstancer> instancer = SceneObject::Create("Drawer")->AddComponent<DrawInstancer>();
};

TEST_F(Drawer, EveryInstanceIsTestedAndDrawnInBatchesOf128) {
    DetailData& near = Detail();
    // Rows of 12 keep the 129 instances within x 90 to 101 and z 90 to 100, all nearer than 30 m,
    // so that only the batch limit splits them.
    for (int i = 0; i < 129; ++i)
        near.positions.push_back({90 + static_cast<float>(i % 12), 0, 90 + static_cast<float>(i / 12)});
    instancer->terrainCellDatas = {cell};
    frames.Step();
    EXPECT_EQ(Draws(), (std::vector<std::size_t>{128, 1}));

    // Behind the camera's view or beyond the last LOD: nothing.
    near.positions = {{100, 0, 300}, {100, 100, 100}};
    frames.Step();
    EXPECT_TRUE(Draws().empty());
    Detail();                                                                                      // without positions
    cell->details.push_back({.positions = {{100, 0, 100}}, .lodData = MakeRef<DetailLodData>()});  // without LODs
    frames.Step();
    EXPECT_TRUE(Draws().empty());
}

TEST_F(Drawer, AnInstanceOnALodsFarEndBelongsToThatLod) {
    // Straight below the camera, 20 m away, and 30 m away: the first LOD ends at 30.
    Detail().positions = {{100, 0, 100}, {100, -10, 100}, {100, -10.5f, 100}};
    instancer->terrainCellDatas = {cell};
    frames.Step();
    const auto draws = device.Commands();
    std::vector<std::pair<std::size_t, Vector3>> seen;
    for (const auto& command : draws)
        if (const auto* draw = std::get_if<CommandBuffer::DrawInstanced>(&command))
            for (const Matrix4& m : *draw->matrices)
                seen.emplace_back(seen.size(), m.Translation());
    // The distances are 20, 30 and 30.5 m, so the first LOD draws two and the second one. `seen`
    // runs on across the draws, which makes entry 2 the second draw's.
    ASSERT_EQ(Draws(), (std::vector<std::size_t>{2, 1}));
    EXPECT_EQ(seen[1].second.y, -10) << "at 30 m: the first LOD";
    EXPECT_EQ(seen[2].second.y, -10.5f);
}

TEST_F(Drawer, MatricesWinWhereThereAreAndCellsBeyondTheListAreLeftOut) {
    DetailData& detail = Detail();
    detail.positions = {{100, 0, 100}, {101, 0, 100}};
    // One matrix for two positions: instance 0 takes its scale of 3 from it, instance 1 falls back
    // to its position at scale 1.
    detail.matrices = {Matrix4::TRS({100, 0, 100}, {}, {3, 3, 3})};
    instancer->terrainCellDatas = {cell};
    frames.Step();
    ASSERT_EQ(Draws().size(), 1u);
    const auto& drawn = FirstMatrices();
    EXPECT_EQ(drawn[0](0, 0), 3);
    EXPECT_EQ(drawn[1], Matrix4::TRS({101, 0, 100}, {}, {1, 1, 1}));

    // The empty entry is passed over but keeps its place.
    instancer->terrainCellDatas = {{}, cell};  // the second culling cell lies at (256, 0)
    frames.Step();
    EXPECT_EQ(Draws().size(), 1u) << "cells go by their index in the culling data";
    instancer->terrainCellDatas.clear();
    frames.Step();
    EXPECT_TRUE(Draws().empty());
}

// The painting tool's cell asset gives each instance's whole transform, row by row.
TEST_F(Drawer, ACellAssetFromContentDrawsByItsMatrices) {
    TextLibrary library(std::map<std::string, std::string>{
        {"Cell.asset", R"({"$type": "TerrainCellData", "details": [{"positions": [[100, 0, 100], [101, 0, 100]],
            "matrices": [[3, 0, 0, 100, 0, 3, 0, 0, 0, 0, 3, 100, 0, 0, 0, 1], {"m03": 101, "m23": 100}]}]})"}});
    const auto loaded = library.Load("Cell.asset", TypeOf<TerrainCellData>()).As<TerrainCellData>();
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(loaded->IsValid());
    loaded->details[0].lodData = world.lod;
    loaded->colorAndMaskTexture = cell->colorAndMaskTexture;
    loaded->grassAndHeightTexture = cell->grassAndHeightTexture;
    instancer->terrainCellDatas = {loaded};
    frames.Step();
    ASSERT_EQ(Draws(), std::vector<std::size_t>{2});
    const auto& drawn = FirstMatrices();
    EXPECT_EQ(drawn[0], Matrix4::TRS({100, 0, 100}, {}, {3, 3, 3}));
    // The asset's second matrix names only `m03` and `m23`; the rest keep the identity's values,
    // hence the scale of 1.
    EXPECT_EQ(drawn[1], Matrix4::TRS({101, 0, 100}, {}, {1, 1, 1}));
}

TEST(DrawInstancerMaths, PaddingAndLightmapOffsetsMapTheBox) {
    const Bounds box = Bounds::Between({100, 0, 200}, {356, 10, 456});
    // The box's 256 m cover 60 of the 64 texels, from 2 to 62, so the scale is 60 / 64 / 256,
    // about 0.00366. `x` and `z` are scale and offset for world x, `y` and `w` for world z.
    const Vector4 uv = DrawInstancer::ApplyUVPadding(box, 64, 2);
    // The box's corners land on the texels inside the padding.
    EXPECT_NEAR(100 * uv.x + uv.z, 2.0f / 64, 1e-5f);
    EXPECT_NEAR(356 * uv.x + uv.z, 62.0f / 64, 1e-5f);
    EXPECT_NEAR(456 * uv.y + uv.w, 62.0f / 64, 1e-5f);
    // A place n across the box, from 0 to 1, maps to scale x (n + offset): the near edge gives 0.5
    // x 0.1 = 0.05, where adding the offset last would give 0.1.
    const Vector4 lm = DrawInstancer::World2Lightmap(box, {0.5f, 0.25f, 0.1f, 0.2f});
    EXPECT_NEAR(100 * lm.x + lm.z, 0.5f * 0.1f, 1e-5f) << "the offset goes before the scale";
    EXPECT_NEAR(456 * lm.y + lm.w, 0.25f * 1.2f, 1e-5f);
}

}  // namespace
}  // namespace velk::test
