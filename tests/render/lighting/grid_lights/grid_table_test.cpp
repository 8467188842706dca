#include <cmath>
#include <limits>
#include <random>

#include "render/lighting/grid_lights/grid_table.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/light_grid_oracle.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using GridTable = GridLightsMgr::GridTable;
using Cell = std::array<std::uint8_t, 4>;

Ref<Light> MakeLight(Vector3 at, float range, float intensity = 1, Color color = Color::White()) {
    const Ref<Light> light = SceneObject::Create("Light")->AddComponent<Light>();
    light->GetTransform()->SetPosition(at);
    light->range = range;
    light->intensity = intensity;
    light->color = color;
    return light;
}

/// Reads the table the way the lit shader does: the block's texel, and through a pointer the cell's.
class Decoder {
public:
    explicit Decoder(const GridTable& table)
        : m_texture(*table.NextTexture()), m_origin(table.AreaMin()), m_blocks(table.AreaTopGridCount()) {}

    Cell At(int x, int y, int z) const {
        Color32 texel = Texel(x / 4 + z / 4 * m_blocks[0], y / 4);
        if (texel.a == 255)
            texel = Texel(texel.r * 64 + x % 4 + 4 * (z % 4) + 16 * (y % 4), texel.b + 256 * (texel.g >> 2));
        Cell cell{texel.r, texel.g, texel.b, texel.a};
        std::ranges::sort(cell);
        return cell;
    }

    Color32 Texel(int column, int row) const {
        EXPECT_LT(column, m_texture.Width());
        EXPECT_LT(row, m_texture.Height());
        const std::size_t at = (static_cast<std::size_t>(row) * m_texture.Width() + column) * 4;
        const Bytes& bytes = m_texture.RawData();
        return {bytes.at(at), bytes.at(at + 1), bytes.at(at + 2), bytes.at(at + 3)};
    }

private:
    const Texture2D& m_texture;
    Vector3 m_origin;
    GridTable::Int3 m_blocks;
};

class LightGridTable : public RuntimeTest {
protected:
    /// Every cell decoded from the texture against the plain binning of the placed lights.
    void ExpectCellsMatchBruteForce() {
        std::vector<BinnedLight> placed;
        for (const GridTable::LightData& light : table.Lights())
            placed.push_back({light.pos, light.rangeAddSQ, light.intensity});
        const GridTable::Int3 cells = table.AreaGridCount();
        const auto expected = BinLights(placed, table.AreaMin(), cells);
        const Decoder decoder(table);
        int lit = 0, differing = 0;
        for (int y = 0; y < cells[1]; ++y)
            for (int z = 0; z < cells[2]; ++z)
                for (int x = 0; x < cells[0]; ++x) {
                    const Cell& want = expected[static_cast<std::size_t>(x + cells[0] * (z + cells[2] * y))];
                    lit += want[3] != 0;
                    if (decoder.At(x, y, z) != want && ++differing < 5)
                        ADD_FAILURE() << "cell " << x << " " << y << " " << z;
                }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(lit, 0);
    }

    /// Without a ranking to compare by, at least every index names a placed light.
    void ExpectIndicesInRange() {
        const GridTable::Int3 cells = table.AreaGridCount();
        const Decoder decoder(table);
        for (int y = 0; y < cells[1]; ++y)
            for (int z = 0; z < cells[2]; ++z)
                for (int x = 0; x < cells[0]; ++x)
                    for (const std::uint8_t index : decoder.At(x, y, z))
                        ASSERT_LE(index, table.Lights().size());
    }

    std::vector<Ref<Light>> lights;
    GridTable table;
};

TEST_F(LightGridTable, OneLightOfRange6AtTheOriginGetsOneCellBlock) {
    lights = {MakeLight({0, 0, 0}, 6)};
    table.CreateGridTable(lights);
    EXPECT_EQ(table.AreaMin(), Vector3(-41, -41, -41));
    EXPECT_EQ(table.AreaGridCount(), (GridTable::Int3{12, 12, 12}));
    EXPECT_EQ(table.AreaTopGridCount(), (GridTable::Int3{3, 3, 3}));
    EXPECT_EQ(table.GridTableSize(), (GridTable::Int2{128, 4}));
    const Decoder decoder(table);
    EXPECT_EQ(decoder.Texel(4, 1), (Color32{0, 0, 3, 255}));
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 9; ++column)
            if (row != 1 || column != 4) {
                EXPECT_EQ(decoder.Texel(column, row), Color32{}) << column << " " << row;
            }
    for (int b = 0; b < 4; ++b)
        for (int c = 0; c < 4; ++c)
            for (int a = 0; a < 4; ++a) {
                const Vector3 min = Vector3(-41, -41, -41) + Vector3(32 + 8.0f * a, 32 + 8.0f * b, 32 + 8.0f * c);
                const float d = GridTable::CalculatePosToGridDis2({}, min, {8, 8, 8});
                EXPECT_EQ(decoder.Texel(a + 4 * c + 16 * b, 3).r, d < 64 ? 1 : 0) << a << b << c;
            }
    ExpectCellsMatchBruteForce();
}

TEST_F(LightGridTable, ThreeHundredLightsDecodeToTheBruteForceBinning) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(0, 128), up(0, 24), range(4, 20), bright(0.2f, 3);
    for (int i = 0; i < 300; ++i)
        lights.push_back(MakeLight({across(random), up(random), across(random)}, range(random), bright(random),
                                   {bright(random) / 3, 1, 0.5f, 1}));
    table.CreateGridTable(lights);
    ASSERT_EQ(table.Lights().size(), 255u);
    EXPECT_EQ(table.Lights()[254].light, lights[254]);
    EXPECT_THAT(log.errors, testing::Contains("Map lights count exceed! "));
    ExpectCellsMatchBruteForce();

    // The same lights again give the same bytes in the same texture.
    const Bytes first = table.NextTexture()->RawData();
    const Texture2D* texture = table.NextTexture().Get();
    table.CreateGridTable(lights);
    EXPECT_EQ(table.NextTexture().Get(), texture);
    EXPECT_EQ(table.NextTexture()->RawData(), first);
}

TEST_F(LightGridTable, ABlockThatAllItsCellsShareIsWrittenIntoTheTopLayer) {
    // Lights 0..250 far off; 251..254 together at the centre of one block, each reaching all of it.
    for (int i = 0; i < 251; ++i)
        lights.push_back(
            MakeLight({300 + 10.0f * static_cast<float>(i % 16), 0, 300 + 10.0f * static_cast<float>(i / 16)}, 2));
    for (int i = 0; i < 4; ++i)
        lights.push_back(MakeLight({static_cast<float>(i), 0, 0}, 40));
    table.CreateGridTable(lights);
    ASSERT_EQ(table.Lights().size(), 255u);
    const Vector3 origin = table.AreaMin();
    const int bx = static_cast<int>(std::floor(-origin.x / 32)), by = static_cast<int>(std::floor(-origin.y / 32)),
              bz = static_cast<int>(std::floor(-origin.z / 32));
    const Decoder decoder(table);
    // Index 254 in the fourth slot moves to B, and A takes the former B.
    EXPECT_EQ(decoder.Texel(bx + bz * table.AreaTopGridCount()[0], by), (Color32{252, 253, 255, 254}));
    ExpectCellsMatchBruteForce();
}

TEST_F(LightGridTable, ACrowdedCellKeepsItsBrightestAndReplacesOnlyAWeakerOne) {
    // Six lights in the cell round the origin, all at distance 0, so each ranks by its intensity alone. The fifth
    // (1.5) replaces the weaker of the two equal first ones, which is the second slot; the sixth (1) equals the
    // weakest left and replaces nothing.
    for (const float intensity : {1.0f, 1.0f, 2.0f, 2.0f, 1.5f, 1.0f})
        lights.push_back(MakeLight({0, 0, 0}, 6, intensity));
    table.CreateGridTable(lights);
    ASSERT_EQ(table.AreaMin(), Vector3(-41, -41, -41));
    EXPECT_EQ(Decoder(table).At(5, 5, 5), (Cell{1, 3, 4, 5}));
}

TEST_F(LightGridTable, RejectsAndClampsWithTheirErrors) {
    lights = {MakeLight({3073, 0, 0}, 5), MakeLight({10, 0, 10}, 100)};
    table.CreateGridTable(lights);
    ASSERT_EQ(table.Lights().size(), 1u);
    EXPECT_EQ(table.Lights()[0].light, lights[1]);
    EXPECT_EQ(table.Lights()[0].range, 64);
    EXPECT_THAT(log.errors, testing::ElementsAre(testing::StartsWith("Light position exceed area limit: Light, "),
                                                 "Light range exceed area light max range: Light, 100"));

    // Nothing left to place, or only lights that reach less than nothing, clears the table.
    for (const float range : {5.0f, -1e30f}) {
        table.CreateGridTable(lights);
        table.UpdateGridTableNextParamsToCur(true);
        ASSERT_TRUE(table.CheckCurrentEnable());
        const std::vector<Ref<Light>> none = {MakeLight({range > 0 ? -2000.0f : 0.0f, 0, 0}, range)};
        table.CreateGridTable(none);
        EXPECT_FALSE(table.CheckCurrentEnable());
    }
}

TEST_F(LightGridTable, AnAreaTooLargeIsCutAroundTheMean) {
    for (const float x : {0.0f, 10.0f, 20.0f, 30.0f, 2000.0f})
        lights.push_back(MakeLight({x, 0, 0}, 4));
    table.CreateGridTable(lights);
    EXPECT_THAT(log.errors, testing::Contains("Map light area exceed area limit, min: float3(-6f, -6f, -6f), max: "
                                              "float3(2006f, 6f, 6f), avg: float3(412f, 0f, 0f)"));
    // x is cut to -6..1018 around the mean, and grown by the margins of the grid.
    EXPECT_EQ(table.AreaMin().x, -41);
    EXPECT_EQ(table.AreaGridCount()[0], 140);
    ExpectCellsMatchBruteForce();
}

/// Random lists with lights that are not numbers, infinitely far or bright, negative, or more than fit: the table
/// is either cleared or decodes to the plain binning of what it placed, and every pointer stays in the texture.
TEST_F(LightGridTable, BadLightListsGiveABoundedTable) {
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN(), INF = std::numeric_limits<float>::infinity();
    const float odd[] = {NaN, INF, -INF, 1e30f, -1e30f, 0, -5, 3e38f};
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(-600, 600), range(0, 30), unit(0, 1);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        lights.clear();
        const int count = round * 37 % 320;
        for (int i = 0; i < count; ++i) {
            const auto pick = [&](float normal) {
                return unit(random) < 0.1f ? odd[static_cast<std::size_t>(random() % std::size(odd))] : normal;
            };
            lights.push_back(MakeLight({pick(across(random)), pick(across(random) / 8), pick(across(random))},
                                       pick(range(random)), pick(unit(random) * 2)));
        }
        lights.push_back({});
        table.CreateGridTable(lights);
        for (const GridTable::LightData& light : table.Lights()) {
            EXPECT_TRUE(std::isfinite(light.pos.x) && std::isfinite(light.pos.y) && std::isfinite(light.pos.z));
            EXPECT_LE(light.range, 64);
        }
        const bool ranked =
            std::ranges::all_of(table.Lights(), [](const auto& l) { return std::isfinite(l.intensity); });
        if (!table.Lights().empty() && ranked)
            ExpectCellsMatchBruteForce();
        else if (!table.Lights().empty())
            ExpectIndicesInRange();
    }
}

}  // namespace
}  // namespace velk::test
