#include "render/environment/grass/draw_instancer.h"
#include "runtime/graphics/lighting.h"
#include "runtime/graphics/resources/texture.h"
#include "tests/render/environment/grass/grass_world.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

Ref<Texture2D> Painted(std::initializer_list<Color> texels) {
    const auto texture = MakeRef<Texture2D>(static_cast<int>(texels.size()), 1);
    int x = 0;
    for (const Color& texel : texels)
        texture->SetPixel(x++, 0, texel);
    texture->filterMode = FilterMode::Point;
    texture->Apply();
    return texture;
}

/// The painting tool's drawer over a cell from (90, 90) to (110, 110), seen from above on 16 pixels, with a detail
/// every 2 m that covers its square.
class DetailPixels : public PixelTest {
protected:
    DetailPixels() : PixelTest(16) {
        world.camera->orthographicSize = 10;
        world.culling->cellInfos[0].bounds = Bounds::Between({90, 0, 90}, {110, 4, 110});
        material->SetColor("_Color", {0, 1, 0, 1});
        world.lod->lods[0].material = material;
        cell->colorAndMaskTexture = Painted({{1, 1, 1, 1}, {1, 1, 1, 0}});
        cell->grassAndHeightTexture = Painted({{1, 1, 1, 1}});
        DetailData& detail = cell->details.emplace_back(DetailData{.lodData = world.lod});
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 10; ++j)
                detail.positions.push_back({91.0f + 2 * static_cast<float>(i), 0, 91.0f + 2 * static_cast<float>(j)});
        instancer->terrainCullingData = world.culling;
        instancer->terrainCellDatas = {cell};
    }

    void TearDown() override {
        Lighting::lightMaps.clear();
        PixelTest::TearDown();
    }

    /// The green of the left half's middle, where the mask lets details in, and of the right half's.
    std::pair<float, float> Halves() {
        const Bitmap picture = DrawFrame();
        return {picture.PixelAt(4, 8).ToColor().g, picture.PixelAt(12, 8).ToColor().g};
    }

    GrassWorld world;
    Ref<Material> material = MakeRef<Material>(Shader::Find("Grass/Detail"));
    Ref<TerrainCellData> cell = MakeRef<TerrainCellData>();
    Ref<DrawInstancer> instancer = SceneObject::Create("Drawer")->AddComponent<DrawInstancer>();
};

TEST_F(DetailPixels, TheCellsMaskDensityAndLightMapShapeAndLightTheDetails) {
    const auto [left, right] = Halves();
    EXPECT_NEAR(left, 1, 0.02f);
    EXPECT_EQ(right, 0) << "the mask leaves the right half out";

    // The cell's light map counts only while the scene has light maps, and so the keyword.
    cell->lightmap = Painted({{0.5f, 0.5f, 0.5f, 1}});
    EXPECT_NEAR(Halves().first, 1, 0.02f);
    Lighting::lightMaps = {LightMap{Texture2D::White()}};
    EXPECT_NEAR(Halves().first, 0.5f, 0.02f);
    EXPECT_TRUE(material->IsKeywordEnabled("LIGHTMAP_ON"));

    // No density: nothing; half of it: some of the details.
    cell->grassAndHeightTexture = Painted({{0, 1, 1, 1}});
    EXPECT_EQ(Halves().first, 0);
    cell->grassAndHeightTexture = Painted({{0.5f, 1, 1, 1}});
    int shown = 0;
    const Bitmap picture = DrawFrame();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            shown += picture.PixelAt(x, y).g > 0;
    EXPECT_GT(shown, 16);
    EXPECT_LT(shown, 112);
}

}  // namespace
}  // namespace velk::test
