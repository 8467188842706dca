/*
 * Times drawing a 256 m terrain with an eight-layer texture-array material against drawing another
 * with four splat layers. Terrains builds the whole scene in its constructor: an overhead camera,
 * the two terrains, and the component that ties the array terrain to its packed data. Draw then
 * selects a terrain through the camera's culling mask alone, so both share the camera, screen and
 * frame driver. The random content comes from one seeded generator, so moving a construction step
 * that draws from it changes what the later steps get.
 */
#include <random>

#include "bench/support/comparison.h"
#include "render/environment/terrain/improved_builtin_terrain.h"
#include "render/environment/terrain/terrain_opt.h"
#include "runtime/display/display.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/graphics/terrain/terrain.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "runtime/system/screen.h"
#include "tests/support/frame_driver.h"

namespace velk::bench {
namespace {

constexpr int Side = 256;
constexpr float Metres = 256;
constexpr int SplatLayers = 4;
constexpr int ArrayLayers = 8;

/// A speckled square texture, so that every sample of it counts.
Bitmap Speckled(std::mt19937& random) {
    std::uniform_int_distribution<int> channel(0, 255);
    Bitmap bitmap = Bitmap::OfSize(Side, Side);
    // The channel draws sit in a braced list, which C++ evaluates left to right, so the same seed
    // gives the same pixels on each run.
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            bitmap.PixelAt(x, y) = {static_cast<std::uint8_t>(channel(random)),
                                    static_cast<std::uint8_t>(channel(random)),
                                    static_cast<std::uint8_t>(channel(random)), 255};
    return bitmap;
}

Ref<Texture2D> SpeckledTexture(std::mt19937& random) {
    const auto texture = MakeRef<Texture2D>(Side, Side);
    const Bitmap bitmap = Speckled(random);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            texture->SetPixel(x, y, bitmap.PixelAt(x, y).ToColor());
    texture->wrapMode = WrapMode::Repeat;
    texture->Apply();
    return texture;
}

/// Two terrains of 256 m seen from above, filling the 256 x 256 offscreen screen: one of four splat layers on layer
/// 8, one of eight array layers, four a block, on layer 9.
struct Terrains {
    Terrains() {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> weight(0, 1);
        camera->isMain = true;
        camera->orthographic = true;
        // This is half the height of the view: 128 m either side of the centre at 128 covers 0 to
        // 256, one pixel to a metre.
        camera->orthographicSize = Metres / 2;
        camera->farClip = 200;
        camera->GetTransform()->SetPosition({Metres / 2, 100, Metres / 2});
        camera->GetTransform()->SetEulerAngles({90, 0, 0});

        const auto data = MakeRef<TerrainData>(129, 64);
        data->SetSize({Metres, 20, Metres});
        std::vector<TerrainLayer> layers(SplatLayers);
        for (TerrainLayer& layer : layers)
            layer.diffuseTexture = SpeckledTexture(random);
        data->SetLayers(layers);
        std::vector<float> weights;
        // One weight for each layer of each texel, 64 * 64 * 4 = 16384 in all. They are drawn
        // independently, so the four of a texel need not add up to 1.
        for (int i = 0; i < 64 * 64 * SplatLayers; ++i)
            weights.push_back(weight(random));
        data->SetAlphamaps(0, 0, 64, weights);
        splat = Place(data, 8);

        array = Place(data, 9);
        array->materialTemplate = MakeRef<Material>(Shader::Find("Terrain/Array"));
        const auto opt = MakeRef<TerrainOpt>();
        opt->m_TerrainUnitSize = Side;
        auto& arrays = opt->improvedTerrainLayerData;
        arrays.m_BaseMaps = MakeRef<Texture2DArray>(Side, Side, ArrayLayers);
        arrays.m_NormalMaps = MakeRef<Texture2DArray>(Side, Side, ArrayLayers);
        for (int i = 0; i < ArrayLayers; ++i) {
            arrays.m_BaseMaps->SetSlice(i, Speckled(random));
            arrays.m_NormalMaps->SetSlice(i, Speckled(random));
            arrays.m_BaseColors.push_back({1, 1, 1, 1});
            arrays.m_SplatInfosArray.push_back({0.25f, 0.25f, 0, 0});
            arrays.m_BumpSmoothScales.push_back({1, 1, 0, 0});
        }
        arrays.m_BaseMaps->Apply();
        arrays.m_NormalMaps->Apply();
        auto packed = std::make_shared<ImprovedTerrainData>();
        // 32 blocks to a side, each of four of the eight layers.
        const auto index = MakeRef<Texture2D>(32, 32);
        // Point filtering keeps the indices whole: a blend of channels holding 0 and 4 would read
        // as 2, a layer neither block put there.
        index->filterMode = FilterMode::Point;
        // The first layer is 0 to 4, so the last of a block, f + 3, is at most 7 and stays inside
        // the array. An index is stored as a fraction of 255: layer 4 becomes 4/255.
        std::uniform_int_distribution<int> first(0, ArrayLayers - 4);
        for (int z = 0; z < 32; ++z)
            for (int x = 0; x < 32; ++x) {
                const float f = static_cast<float>(first(random));
                index->SetPixel(x, z, Color{f, f + 1, f + 2, f + 3} * (1.0f / 255));
            }
        index->Apply();
        packed->m_SplatIndex = index;
        const auto control = MakeRef<Texture2D>(64, 64);
        for (int z = 0; z < 64; ++z)
            for (int x = 0; x < 64; ++x)
                control->SetPixel(x, z, {weight(random), weight(random), weight(random), weight(random)});
        control->Apply();
        packed->m_Control = control;
        opt->m_ImprovedTerrainData = packed;
        const auto object = SceneObject::Create("Set-up");
        // Kept inactive until both references are set, so that the component does not become
        // active with either still empty.
        object->SetActive(false);
        const auto setUp = object->AddComponent<ImprovedBuiltinTerrain>();
        setUp->terrain = array;
        setUp->terrainOpt = opt;
        object->SetActive(true);
    }

    ~Terrains() { FrameLoop::Shutdown(); }

    static Ref<Terrain> Place(const Ref<TerrainData>& data, int layer) {
        const auto object = SceneObject::Create("Terrain");
        object->SetLayer(layer);
        const auto terrain = object->AddComponent<Terrain>();
        terrain->terrainData = data;
        return terrain;
    }

    /// A frame of the terrain on `layer`, waited for.
    void Draw(int layer) {
        // Layer 8 gives the mask 256 and layer 9 gives 512, so the other terrain is left out of
        // the frame.
        camera->cullingMask = 1u << layer;
        frames.Step();
        benchmark::DoNotOptimize(GraphicsDevice::Current().ReadScreen());
    }

    // Members are built in this order and destroyed in reverse, so the screen has its size and the
    // display is open before the frame driver and camera are made. The destructor's body runs
    // before any of them goes.
    std::unique_ptr<Display> display = [] {
        Screen::Width = Screen::Height = Side;
        return Display::OpenOffscreen();
    }();
    test::FrameDriver frames;
    Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    Ref<Terrain> splat;
    Ref<Terrain> array;
};

}  // namespace

VELK_BENCHMARK(TerrainArrayDraw) {
    Terrains terrains;
    // Five untimed rounds of both, so that first-use work stays out of the comparison.
    for (int i = 0; i < 5; ++i) {
        terrains.Draw(8);
        terrains.Draw(9);
    }
    Compare(
        {.target = 1.5}, [&] { terrains.Draw(9); }, [&] { terrains.Draw(8); });
}

}  // namespace velk::bench
