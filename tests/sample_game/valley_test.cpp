// The sample's valley as its publishing made it: the generated scene, loaded from its folder, and the navigation file
// built from it.

#include "logic/valley.h"

#include <algorithm>
#include <cmath>

#include "base/io/file.h"
#include "base/io/path.h"
#include "base/reflection/type_of.h"
#include "base/text/format.h"
#include "engine/entity/navigation/detour_mgr.h"
#include "engine/entity/navigation/i_detour_sender.h"
#include "render/environment/day_and_night_driver.h"
#include "render/environment/environment_driver.h"
#include "render/environment/grass/grass_data.h"
#include "render/environment/grass/terrain_grass_runtime.h"
#include "render/environment/rain_driver.h"
#include "render/environment/snow_driver.h"
#include "render/environment/terrain/improved_builtin_terrain.h"
#include "render/environment/terrain/terrain_opt.h"
#include "render/environment/weather_mask/weather_mask_renderer.h"
#include "render/lighting/extra_lights/light_x.h"
#include "render/lighting/extra_lights/light_x_manager.h"
#include "render/lighting/scene/custom_mirror.h"
#include "runtime/assets/content_library.h"
#include "runtime/assets/scene_content.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/lens_flare.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/graphics/components/reflection_probe.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/graphics/terrain/terrain.h"
#include "runtime/scene/transform.h"
#include "tests/support/content_folder.h"
#include "tests/support/runtime_test.h"

namespace velk {
namespace {

using sample::ValleyContent;
using ZoEngine::DetourFlags;
using ZoEngine::SamplePolyFlags;

// Loads the generated valley scene and its navigation mesh, then checks that what they hold fits
// together: ground, paths, terrain layers, weather, grass, lights and reflections. The fixture
// does the loading once for each test, and the tests look objects up by path or component and
// query the mesh with one set of flags for walking and one for swimming. Positions are read from
// the scene's own objects where possible, so the checks follow a valley that is laid out anew.
// Where a later line indexes or dereferences a result, an ASSERT tends to stand before it to end
// the test early.
const std::string FOLDER = Path::Combine(SAMPLE_GAME, "content/valley");

class Valley : public test::RuntimeTest {
protected:
    Valley() {
        LoadSceneFrom(folder, Path::FileNameWithoutExtension(ValleyContent::SCENE), SceneLoadMode::Single);
        // Registered before the mesh is loaded, so that the callback is already in place while
        // loading runs.
        navigation.RegisterErrorCallBack();
        navigation.LoadNavMesh(File::ReadBytes(Path::Combine(FOLDER, ValleyContent::NAVIGATION)));
        // As the game scene sets them.
        navigation.SetPolyPickExtern(2, 4, 2);
    }

    // The destructor's body runs before the members are destroyed, so the mesh is unloaded while
    // the manager and the scene's folder still exist.
    ~Valley() override { navigation.UnLoad(); }

    static Vector3 PositionOf(std::string_view path) { return Scene::FindObject(path)->GetTransform()->Position(); }

    /// The centre of the home grid's cells.
    static Vector3 GridCentre() {
        // The grid's object stands at its corner, not its middle. Half the extent is added on x
        // and z: 20 cells of 0.5 m would put the centre 20 * 0.25 = 5 m along. Twice the centre
        // less this corner therefore gives the opposite corner, which the flatness check relies
        // on.
        const Vector3 corner = PositionOf(ValleyContent::HOME_GRID);
        return corner + Vector3{ValleyContent::HOME_GRID_LENGTH, 0, ValleyContent::HOME_GRID_WIDTH} *
                            (ValleyContent::HOME_GRID_CELL / 2);
    }

    test::ContentFolder folder{FOLDER};
    ZoEngine::Implement::DetourMgr navigation;
    // The two flag sets differ in the kind of polygon they admit, so asking about one position
    // with both tells water from ground that has no mesh at all.
    const DetourFlags walker{SamplePolyFlags::SAMPLE_POLYFLAGS_WALK};
    const DetourFlags swimmer{SamplePolyFlags::SAMPLE_POLYFLAGS_SWIM};
};

TEST_F(Valley, TheHeroStartsOnFlatGroundFromWhichPathsLeadToTheHomeGridAndThePond) {
    const Ref<Terrain> ground = Terrain::Active();
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->GetSceneObject()->Name(), ValleyContent::GROUND);
    EXPECT_EQ(ground->GetSceneObject()->Layer(), ValleyContent::GROUND_LAYER);
    // Flat round the start, and under every corner of the home grid, so that furniture stands level.
    for (const Vector3 at :
         {ValleyContent::HERO_SPAWN, ValleyContent::HERO_SPAWN + Vector3{3, 0, 3}, PositionOf(ValleyContent::HOME_GRID),
          GridCentre() * 2 - PositionOf(ValleyContent::HOME_GRID)})
        EXPECT_NEAR(ground->SampleHeight(at), 0, 0.01f) << at.ToString();

    std::vector<Vector3> path;
    EXPECT_TRUE(navigation.FindPath(&walker, ValleyContent::HERO_SPAWN, GridCentre(), path, false));
    // A path holds at least its start and its end.
    EXPECT_GE(path.size(), 2u);
    // The pond is water: it is crossed by swimming, not walking.
    const Vector3 pond = PositionOf("Pond");
    EXPECT_FALSE(navigation.IsPositionWalkable(&walker, pond, true));
    // The same point must pass for the swimmer; otherwise the walker's refusal could just mean
    // that the mesh has a hole there.
    EXPECT_TRUE(navigation.IsPositionWalkable(&swimmer, pond, true));
    // The goal is 9 m from the pond's position towards -z, which has to be on the shore for a
    // walker to reach it.
    EXPECT_TRUE(navigation.FindPath(&walker, ValleyContent::HERO_SPAWN, pond + Vector3{0, 0, -9}, path, false));
}

TEST_F(Valley, TheGroundIsPaintedWithEightLayersFourABlockAndDrawnFromTheirArrays) {
    const Ref<Terrain> ground = Terrain::Active();
    ASSERT_TRUE(ground);
    const auto setUp = ground->GetSceneObject()->GetComponent<ImprovedBuiltinTerrain>();
    // The chain stops at the first null, so the layout and its data can be dereferenced below.
    ASSERT_TRUE(setUp && setUp->terrainOpt && setUp->terrainOpt->m_ImprovedTerrainData);
    EXPECT_EQ(setUp->terrain, ground);
    ASSERT_TRUE(ground->materialTemplate);
    EXPECT_EQ(ground->materialTemplate->GetShader(), Shader::Find("Terrain/Array"));
    const TerrainOpt& layout = *setUp->terrainOpt;
    // Height samples sit at the ends of the cells, so there is one more of them than there are
    // cells: 513 samples span 512 units.
    EXPECT_EQ(layout.m_TerrainUnitSize, ground->terrainData->HeightmapResolution() - 1);

    // Eight layers, each of its own colour, which the shader reads from the globals that the set-up wrote.
    constexpr int LAYERS = 8;
    EXPECT_EQ(ground->terrainData->AlphamapLayers(), LAYERS);
    const Ref<Texture2DArray> pictures = layout.improvedTerrainLayerData.m_BaseMaps;
    ASSERT_TRUE(pictures);
    ASSERT_EQ(pictures->Slices(), LAYERS);
    // Compares the texture itself, not its contents: the global has to refer to the very array
    // that the layout holds.
    EXPECT_EQ(Shader::Globals().GetTexture("_SplatsArray"), pictures);
    EXPECT_EQ(layout.improvedTerrainLayerData.m_SplatInfosArray.size(), std::size_t{LAYERS});
    std::vector<Color32> middles;
    for (int i = 0; i < LAYERS; ++i) {
        // One pixel from the middle of the slice stands for the layer's colour.
        const Color32 middle = pictures->Slice(i).PixelAt(pictures->Width() / 2, pictures->Height() / 2);
        // The differences of the three channels are summed, and the sum must pass 24. Colours
        // (100, 90, 60) and (110, 100, 65) differ by 10 + 10 + 5 = 25 and count as distinct; one
        // step less would fail.
        for (const Color32 other : middles)
            EXPECT_GT(std::abs(middle.r - other.r) + std::abs(middle.g - other.g) + std::abs(middle.b - other.b), 24)
                << "layer " << i;
        // Added after the comparison, so that a layer is not compared with itself.
        middles.push_back(middle);
    }

    // Every layer is the heaviest somewhere, and every one is among the four of some block.
    const int resolution = ground->terrainData->AlphamapResolution();
    // The weights come as one flat run, with the eight layers of a point next to each other.
    const std::vector<float> weights = ground->terrainData->GetAlphamaps(0, 0, resolution, resolution);
    std::vector<bool> heaviest(LAYERS), painted(LAYERS);
    for (std::size_t point = 0; point < weights.size() / LAYERS; ++point) {
        // Point 3 starts at weight 24; if its largest weight is at 29, layer 5 is marked. On a tie
        // max_element returns the first, so the lower layer is the one marked.
        const auto first = weights.begin() + static_cast<std::ptrdiff_t>(point * LAYERS);
        heaviest[static_cast<std::size_t>(std::max_element(first, first + LAYERS) - first)] = true;
    }
    // Each texel of this texture stands for one block, and its four channels name the four layers
    // that the block blends.
    const auto index = layout.m_ImprovedTerrainData->m_SplatIndex.As<Texture2D>();
    ASSERT_TRUE(index);
    EXPECT_EQ(index->Width(), layout.m_BlockCount());
    for (int z = 0; z < index->Height(); ++z)
        for (int x = 0; x < index->Width(); ++x) {
            const Color four = index->GetPixel(x, z);
            for (const float channel : {four.r, four.g, four.b, four.a}) {
                // A layer number is stored as a fraction of 255, so layer 5 reads as about 0.0196.
                // Rounding matters: a product of 4.9999 would be cut to layer 4 by a plain cast.
                const int layer = static_cast<int>(std::lround(channel * 255));
                // Has to stop the test, since the number is used as an index on the next line.
                ASSERT_LT(layer, LAYERS);
                painted[static_cast<std::size_t>(layer)] = true;
            }
        }
    EXPECT_EQ(std::ranges::count(heaviest, true), LAYERS);
    // A layer missing here would be one that no block can show, however heavy its weights are.
    EXPECT_EQ(std::ranges::count(painted, true), LAYERS);
}

TEST_F(Valley, TheHouseAndTheTreesStandInTheWay) {
    // From before the door to behind the house, the way goes round it.
    const Vector3 house = PositionOf("House");
    std::vector<Vector3> path;
    ASSERT_TRUE(navigation.FindPath(&walker, house + Vector3{0, 0, -5}, house + Vector3{0, 0, 5}, path, false));
    // A straight way has just its two ends, so a third point means that the path bends round
    // something.
    EXPECT_GT(path.size(), 2u);
    int trees = 0;
    // Goes through the scene's root objects alone; a tree nested under another object would not be
    // counted.
    for (const Ref<SceneObject>& root : Scene::Active()->Roots())
        if (root->Name().starts_with("Tree")) {
            ++trees;
            EXPECT_FALSE(navigation.IsPositionWalkable(&walker, root->GetTransform()->Position(), true))
                << root->Name();
        }
    // Without a count the loop would also pass in a valley where no root's name starts with
    // "Tree".
    EXPECT_GT(trees, 10);
}

TEST_F(Valley, ItsWeatherAndGrassFindWhatTheyWorkOn) {
    const ES::EnvironmentDriver* environment = ES::EnvironmentDriver::GetInstance();
    ASSERT_TRUE(environment);
    EXPECT_EQ(environment->m_LightData.m_MainLight->GetSceneObject()->Name(), "Sun");
    EXPECT_TRUE(environment->m_SkyBoxData.m_Skybox);
    const auto rain = Scene::FindComponents<ES::RainDriver>();
    // The sizes are asserted, not just expected, because the first elements are used right after.
    ASSERT_EQ(rain.size(), 1u);
    ASSERT_EQ(rain[0]->m_RainCameraPS.size(), 1u);
    // Being a child of the camera's transform, the rain moves along with the view.
    EXPECT_EQ(rain[0]->m_RainCameraPS[0]->GetTransform()->Parent(),
              Scene::FindObject(ValleyContent::CAMERA)->GetTransform());
    // The drops and the flakes are shaped by their content.
    const auto drops = rain[0]->m_RainCameraPS[0]->GetComponent<ParticleSystem>();
    EXPECT_EQ(drops->shape.shape, ParticleShape::Box);
    EXPECT_EQ(drops->startSpeed.Evaluate(0), 9);
    const auto snow = Scene::FindComponents<ES::SnowDriver>();
    ASSERT_EQ(snow.size(), 1u);
    ASSERT_EQ(snow[0]->m_SnowCameraPS.size(), 1u);
    const auto flakes = snow[0]->m_SnowCameraPS[0]->GetComponent<ParticleSystem>();
    EXPECT_TRUE(flakes->noise.enabled);
    // Two constants give a range of start speeds, where the rain's drops are checked for a single
    // value of 9.
    EXPECT_EQ(flakes->startSpeed.mode, MinMaxCurve::Mode::TwoConstants);

    // The roof keeps the rain off: the weather mask sees it.
    const Ref<Renderer> roof = Scene::FindObject("House/Roof")->GetComponent<Renderer>();
    // The mask holds one bit for each rendering layer, so any overlap with the weather mask's bit
    // is enough, whatever other layers the roof is on.
    EXPECT_TRUE(roof->renderingLayerMask & Quarv::Rendering::RenderingLayerMaskDef::WeatherMask);

    // The grass of each area is found by the scene's name.
    const auto grass = Scene::FindComponents<TerrainGrassRuntime>();
    ASSERT_EQ(grass.size(), 1u);
    for (const CellCullingInfo& area : grass[0]->cullingData->cellInfos) {
        // The name is built with the runtime's own format from the scene's name and the area's x
        // and y, so a scene published under another name would fail to load here.
        const std::string cell = Format(TerrainGrassRuntime::AreaNameFormat, ValleyContent::SCENE_NAME, area.x, area.y);
        const auto data = folder.Load(cell, TypeOf<TerrainCellData>()).As<TerrainCellData>();
        ASSERT_TRUE(data) << cell;
        for (const DetailData& detail : data->details) {
            EXPECT_TRUE(detail.lodData);
            // A detail without positions would load without complaint and yet draw no grass.
            EXPECT_FALSE(detail.positions.empty());
        }
    }
}

TEST_F(Valley, ItsLampPondAndSunFindWhatTheyLightReflectAndFlareIn) {
    // The lamp has a slot of the extra lights, and reaches the house's front wall from beside the door.
    const Ref<LightX> lamp = Scene::FindObject(ValleyContent::LAMP)->GetComponent<LightX>();
    ASSERT_TRUE(LightXManager::Instance());
    // Checked first because the index is handed to LightAt on the next line.
    ASSERT_GE(lamp->index, 0);
    EXPECT_EQ(LightXManager::Instance()->LightAt(lamp->index), lamp);
    const Vector3 house = PositionOf("House");
    // The front wall is 2.5 m from the house's position towards -z. Distance is measured along z
    // alone and must be under half the range: a range of 10 m would ask for less than 5 m.
    EXPECT_LT(std::abs(lamp->Position().z - (house.z - 2.5f)), lamp->range / 2) << "by the front wall";

    // The pond's mirror shows the house and the ground to the main camera, and a probe's box holds the pond.
    const Ref<CustomMirror> mirror = Scene::FindObject("Pond")->GetComponent<CustomMirror>();
    ASSERT_TRUE(mirror);
    // Layers are bits of the mask: an object on layer 8 is reflected if bit 256 is set.
    EXPECT_TRUE(mirror->m_ReflectLayers & (1u << Scene::FindObject("House")->Layer()));
    EXPECT_TRUE(mirror->m_ReflectLayers & (1u << ValleyContent::GROUND_LAYER));
    EXPECT_EQ(mirror->m_TargetCam->GetSceneObject(), Scene::FindObject(ValleyContent::CAMERA));
    const auto probes = Scene::FindComponents<ReflectionProbe>();
    // The count is exact, so a probe added to the valley needs a change here; which of them holds
    // the pond does not matter.
    EXPECT_EQ(probes.size(), 2u);
    EXPECT_TRUE(std::ranges::any_of(
        probes, [&](const Ref<ReflectionProbe>& probe) { return probe->GetBounds().Contains(PositionOf("Pond")); }));

    // The sun's flare is switched by clear day, and drawn by the main camera.
    const auto flares = Scene::FindComponents<ES::LensFlareDriver>();
    ASSERT_EQ(flares.size(), 1u);
    EXPECT_EQ(flares[0]->m_LensFlare->GetSceneObject()->Name(), "Sun");
    EXPECT_TRUE(flares[0]->m_DayDefaultEnabled);
    EXPECT_FALSE(flares[0]->m_NightDefaultEnabled);
    // The flare belongs to the sun, but the camera needs this component for it to be drawn.
    EXPECT_TRUE(Scene::FindObject(ValleyContent::CAMERA)->GetComponent<FlareLayer>());
}

}  // namespace
}  // namespace velk
