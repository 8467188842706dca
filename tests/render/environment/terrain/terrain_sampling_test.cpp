/*
 * Checks the sampling side of the terrain: the seeded random numbers, the noise, and the helper
 * that answers questions about heights, layer weights and tilings at a position. The helper is
 * constructed without arguments and finds the active terrain itself, so the fixture creates one
 * before any helper exists. Heights are chosen so that the expected values can be worked out from
 * the corners of a cell.
 */
#include <cmath>

#include "base/errors.h"
#include "render/environment/terrain/terrain_algorithm.h"
#include "render/environment/terrain/terrain_data_helper.h"
#include "render/environment/terrain/terrain_rand.h"
#include "runtime/graphics/terrain/terrain.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

TEST(TerrainRand, SeedsAndSequencesAreFixed) {
    // Each word of the state is the one before times 1812433253 plus 1, modulo 2^32. From seed 0
    // this gives 0, 1, 1812433254 and 1900727103, so a changed constant or order shows at once.
    TerrainRand zero(0);
    EXPECT_EQ(zero.x, 0u);
    EXPECT_EQ(zero.y, 1u);
    EXPECT_EQ(zero.z, 1812433254u);
    EXPECT_EQ(zero.w, 1900727103u);
    TerrainRand a(77), b(5);
    // `b` begins with another seed, so equal sequences show that `SetSeed` replaces the whole
    // state and not just a part of it.
    b.SetSeed(77);
    for (int i = 0; i < 100; ++i) {
        const float f = a.GetFloat();
        EXPECT_EQ(f, b.GetFloat());
        EXPECT_GE(f, 0);
        EXPECT_LT(f, 1);
    }
    // In spite of the name, 16 bits are kept and not 8.
    EXPECT_EQ(TerrainRand::GetByteFromInt(0xFFFFFFFFu), 0xFFFF);
    EXPECT_FLOAT_EQ(TerrainRand::GetFloatFromInt(0x7FFFFF), 0x7FFFFF * 1.192093e-7f);
}

TEST(TerrainAlgorithm, NoiseVanishesOnTheLatticeAndIsMirrored) {
    for (int x = -3; x <= 3; ++x)
        for (int y = 0; y <= 3; ++y)
            EXPECT_EQ(TerrainAlgorithm::Noise(static_cast<float>(x), static_cast<float>(y)), 0);
    // The largest value seen is recorded because a function that returned 0 everywhere would pass
    // the other checks of this loop.
    float spread = 0;
    for (float x = 0.1f; x < 8; x += 0.37f) {
        EXPECT_EQ(TerrainAlgorithm::Noise(-x, 2.3f), TerrainAlgorithm::Noise(x, 2.3f));
        EXPECT_LE(std::abs(TerrainAlgorithm::Noise(x, 2.3f)), 1.0f);
        spread = std::max(spread, std::abs(TerrainAlgorithm::Noise(x, 2.3f)));
    }
    EXPECT_GT(spread, 0.1f);
    EXPECT_FLOAT_EQ(TerrainAlgorithm::NoiseNormalized(0, 0), 0.69f / 1.483f);
    // The table goes on past 255 with its first value again, so an index of 256 reads the same as
    // 0.
    EXPECT_EQ(TerrainAlgorithm::p[256], TerrainAlgorithm::p[0]);
    EXPECT_EQ(TerrainAlgorithm::kDitherTable[7], 64);
    EXPECT_EQ(TerrainAlgorithm::kDitherTable[63], 22);
}

/// A 100 x 100 m terrain of 5 x 5 heights, 25 m apart, 40 m high, with two layers.
class TerrainSampling : public RuntimeTest {
protected:
    TerrainSampling() {
        data->SetSize({100, 40, 100});
        std::vector<float> heights(25);
        // Height fractions are 0.1 x + 0.05 z², so sample (2, 1) is 0.25 of 40 m, or 10 m. As x
        // and z are only added, the four corners of a cell lie in one plane.
        for (int z = 0; z < 5; ++z)
            for (int x = 0; x < 5; ++x)
                heights[static_cast<std::size_t>(z * 5 + x)] =
                    0.1f * static_cast<float>(x) + 0.05f * static_cast<float>(z * z);
        data->SetHeights(0, 0, 5, heights);
        TerrainLayer first, second;
        second.tileSize = {10, 20};
        second.tileOffset = {2, 4};
        data->SetLayers({first, second});
        std::vector<float> weights(4 * 4 * 2);
        for (int z = 0; z < 4; ++z)
            for (int x = 0; x < 4; ++x) {
                // Layer 1 has the right half and layer 0 the left, with no mixed texels. A value
                // between 0 and 1 can therefore come only from interpolation.
                const float right = x >= 2 ? 1.0f : 0.0f;
                weights[static_cast<std::size_t>((z * 4 + x) * 2)] = 1 - right;
                weights[static_cast<std::size_t>((z * 4 + x) * 2 + 1)] = right;
            }
        data->SetAlphamaps(0, 0, 4, weights);
        terrain->terrainData = data;
    }

    Ref<TerrainData> data = MakeRef<TerrainData>(5, 4);
    Ref<Terrain> terrain = SceneObject::Create("Terrain")->AddComponent<Terrain>();
};

TEST_F(TerrainSampling, HeightsOnSamplesAndAcrossTheTwoTrianglesOfACell) {
    const TerrainDataHelper helper;
    EXPECT_EQ(helper.heightmapScale, Vector3(25, 40, 25));
    EXPECT_FLOAT_EQ(helper.GetHeight(2, 1), (0.2f + 0.05f) * 40);
    EXPECT_FLOAT_EQ(helper.GetHeight(9, -3), 0.4f * 40) << "clamped to the map";
    EXPECT_FLOAT_EQ(helper.GetMapHeight(50, 25), helper.GetHeight(2, 1));
    for (const float t : {0.0f, 0.3f, 0.8f}) {
        const float x = 25 + 25 * t, z = 25 + 25 * t;
        // On the diagonal both triangles give the line between the two corners.
        EXPECT_NEAR(helper.GetMapHeight(x, z),
                    helper.GetHeight(1, 1) + t * (helper.GetHeight(2, 2) - helper.GetHeight(1, 1)), 1e-4f);
    }
    // The point lies 0.5 along x and 0.1 along z in cell (1, 1). With corners of 6, 10 and 16 m
    // the height is 6 + 0.5 × 4 + 0.1 × 6 = 8.6 m.
    EXPECT_NEAR(helper.GetMapHeight(37.5f, 27.5f),
                helper.GetHeight(1, 1) + 0.5f * (helper.GetHeight(2, 1) - helper.GetHeight(1, 1)) +
                    0.1f * (helper.GetHeight(2, 2) - helper.GetHeight(2, 1)),
                1e-4f);
    EXPECT_EQ(helper.GetTerrainPos(50, 25), Vector3(50, helper.GetHeight(2, 1), 25));

    // A raised corner (2, 1) belongs to the cell's lower triangle only, so the two halves of the cell differ.
    const float raised = 0.9f;
    // In the flat cells used so far both triangles give the same height, so a wrong choice would
    // go unnoticed. Raising one corner to 36 m bends the cell.
    data->SetHeights(2, 1, 1, std::vector<float>{raised});
    const TerrainDataHelper bent;
    const float h11 = bent.GetHeight(1, 1), h21 = raised * 40, h12 = bent.GetHeight(1, 2), h22 = bent.GetHeight(2, 2);
    // Below the diagonal the raised corner counts: 6 + 0.5 × 30 - 0.1 × 20 = 19 m. The next point,
    // above the diagonal, stays at 6 + 0.4 + 3 = 9.4 m.
    EXPECT_NEAR(bent.GetMapHeight(37.5f, 27.5f), h11 + 0.5f * (h21 - h11) + 0.1f * (h22 - h21), 1e-4f);
    EXPECT_NEAR(bent.GetMapHeight(27.5f, 37.5f), h11 + 0.1f * (h22 - h12) + 0.5f * (h12 - h11), 1e-4f);
    const Vector3 normal = helper.GetNormal(50, 50);
    EXPECT_NEAR(normal.Magnitude(), 1, 1e-5f);
    EXPECT_LT(normal.x, 0) << "the ground rises towards +x";
    EXPECT_LT(normal.z, 0);
}

TEST_F(TerrainSampling, LayerWeightsKeysAndTilings) {
    const TerrainDataHelper helper;
    // Keys start at 1 for the first layer, which leaves 0 for a position outside the map.
    EXPECT_EQ(helper.GetAlphaKey(10, 10), 1);
    EXPECT_EQ(helper.GetAlphaKey(90, 10), 2);
    EXPECT_EQ(helper.GetAlphaKey(110, 10), 0) << "outside the map";
    EXPECT_EQ(helper.GetAlphaCount(90, 10), 1);
    EXPECT_FLOAT_EQ(helper.GetAlpha(10, 50, 1), 0);
    EXPECT_FLOAT_EQ(helper.GetAlpha(95, 50, 1), 1);
    const float between = helper.GetAlpha(50, 50, 1);
    EXPECT_GT(between, 0);
    EXPECT_LT(between, 1);
    // Unlike the key, the weight of an outside position is taken from the nearest texel, here in
    // the left column.
    EXPECT_FLOAT_EQ(helper.GetAlphaPoint(-5, 99, 1), 0) << "clamped";
    Vector2 scale, offset;
    helper.getSplatUVParam(1, scale, offset);
    // The scale is 4 divided by the tile size of 10 and 20. The offset comes to 0.2 on both axes,
    // which is the tile offset divided by the tile size.
    EXPECT_EQ(scale, Vector2(0.4f, 0.2f));
    EXPECT_EQ(offset, Vector2(0.4f * 2 / 4, 0.2f * 4 / 4));
    EXPECT_THROW(helper.GetAlpha(10, 10, 2), IndexOutOfRangeException);
    EXPECT_THROW(helper.getSplatUVParam(-1, scale, offset), IndexOutOfRangeException);
}

TEST_F(TerrainSampling, WithoutAnActiveTerrainItThrows) {
    // The object is destroyed at once, so that the constructor on the next line no longer finds a
    // terrain.
    DestroyNow(terrain->GetSceneObject());
    EXPECT_THROW(TerrainDataHelper(), Exception);
}

}  // namespace
}  // namespace velk::test
