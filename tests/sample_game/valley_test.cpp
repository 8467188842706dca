// The sample's valley as its publishing made it: the generated scene, loaded from its folder, and the navigation file
// built from it.

#include "logic/valley.h"
#include "base/io/file.h"
#include "base/io/path.h"
#include "base/reflection/type_of.h"
#include "base/text/format.h"
#include "engine/entity/navigation/detour_mgr.h"
#include "engine/entity/navigation/i_detour_sender.h"
#include "render/environment/environment_driver.h"
#include "render/environment/grass/grass_data.h"
#include "render/environment/grass/terrain_grass_runtime.h"
#include "render/environment/rain_driver.h"
#include "render/environment/snow_driver.h"
#include "render/environment/weather_mask/weather_mask_renderer.h"
#include "runtime/assets/content_library.h"
#include "runtime/assets/scene_content.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/terrain/terrain.h"
#include "runtime/scene/transform.h"
#include "tests/support/content_folder.h"
#include "tests/support/runtime_test.h"

namespace velk {
namespace {

using sample::ValleyContent;
using ZoEngine::DetourFlags;
using ZoEngine::SamplePolyFlags;

const std::string FOLDER = Path::Combine(SAMPLE_GAME, "content/valley");

class Valley : public test::RuntimeTest {
protected:
    Valley() {
        LoadSceneFrom(folder, Path::FileNameWithoutExtension(ValleyContent::SCENE), SceneLoadMode::Single);
        navigation.RegisterErrorCallBack();
        navigation.LoadNavMesh(File::ReadBytes(Path::Combine(FOLDER, ValleyContent::NAVIGATION)));
        // As the game scene sets them.
        navigation.SetPolyPickExtern(2, 4, 2);
    }

    ~Valley() override { navigation.UnLoad(); }

    static Vector3 PositionOf(std::string_view path) { return Scene::FindObject(path)->GetTransform()->Position(); }

    /// The centre of the home grid's cells.
    static Vector3 GridCentre() {
        const Vector3 corner = PositionOf(ValleyContent::HOME_GRID);
        return corner + Vector3{ValleyContent::HOME_GRID_LENGTH, 0, ValleyContent::HOME_GRID_WIDTH} *
                            (ValleyContent::HOME_GRID_CELL / 2);
    }

    test::ContentFolder folder{FOLDER};
    ZoEngine::Implement::DetourMgr navigation;
    const DetourFlags walker{SamplePolyFlags::SAMPLE_POLYFLAGS_WALK};
    const DetourFlags swimmer{SamplePolyFlags::SAMPLE_POLYFLAGS_SWIM};
};

TEST_F(Valley, TheHeroStartsOnFlatGroundFromWhichPathsLeadToTheHomeGridAndThePond) {
    const Ref<Terrain> ground = Terrain::Active();
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->GetSceneObject()->Name(), ValleyContent::GROUND);
    EXPECT_EQ(ground->GetSceneObject()->Layer(), ValleyContent::GROUND_LAYER);
    EXPECT_EQ(ground->terrainData->AlphamapLayers(), 2);
    // Flat round the start, and under every corner of the home grid, so that furniture stands level.
    for (const Vector3 at :
         {ValleyContent::HERO_SPAWN, ValleyContent::HERO_SPAWN + Vector3{3, 0, 3}, PositionOf(ValleyContent::HOME_GRID),
          GridCentre() * 2 - PositionOf(ValleyContent::HOME_GRID)})
        EXPECT_NEAR(ground->SampleHeight(at), 0, 0.01f) << at.ToString();

    std::vector<Vector3> path;
    EXPECT_TRUE(navigation.FindPath(&walker, ValleyContent::HERO_SPAWN, GridCentre(), path, false));
    EXPECT_GE(path.size(), 2u);
    // The pond is water: it is crossed by swimming, not walking.
    const Vector3 pond = PositionOf("Pond");
    EXPECT_FALSE(navigation.IsPositionWalkable(&walker, pond, true));
    EXPECT_TRUE(navigation.IsPositionWalkable(&swimmer, pond, true));
    EXPECT_TRUE(navigation.FindPath(&walker, ValleyContent::HERO_SPAWN, pond + Vector3{0, 0, -9}, path, false));
}

TEST_F(Valley, TheHouseAndTheTreesStandInTheWay) {
    // From before the door to behind the house, the way goes round it.
    const Vector3 house = PositionOf("House");
    std::vector<Vector3> path;
    ASSERT_TRUE(navigation.FindPath(&walker, house + Vector3{0, 0, -5}, house + Vector3{0, 0, 5}, path, false));
    EXPECT_GT(path.size(), 2u);
    int trees = 0;
    for (const Ref<SceneObject>& root : Scene::Active()->Roots())
        if (root->Name().starts_with("Tree")) {
            ++trees;
            EXPECT_FALSE(navigation.IsPositionWalkable(&walker, root->GetTransform()->Position(), true))
                << root->Name();
        }
    EXPECT_GT(trees, 10);
}

TEST_F(Valley, ItsWeatherAndGrassFindWhatTheyWorkOn) {
    const ES::EnvironmentDriver* environment = ES::EnvironmentDriver::GetInstance();
    ASSERT_TRUE(environment);
    EXPECT_EQ(environment->m_LightData.m_MainLight->GetSceneObject()->Name(), "Sun");
    EXPECT_TRUE(environment->m_SkyBoxData.m_Skybox);
    const auto rain = Scene::FindComponents<ES::RainDriver>();
    ASSERT_EQ(rain.size(), 1u);
    ASSERT_EQ(rain[0]->m_RainCameraPS.size(), 1u);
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
    EXPECT_EQ(flakes->startSpeed.mode, MinMaxCurve::Mode::TwoConstants);

    // The roof keeps the rain off: the weather mask sees it.
    const Ref<Renderer> roof = Scene::FindObject("House/Roof")->GetComponent<Renderer>();
    EXPECT_TRUE(roof->renderingLayerMask & Quarv::Rendering::RenderingLayerMaskDef::WeatherMask);

    // The grass of each area is found by the scene's name.
    const auto grass = Scene::FindComponents<TerrainGrassRuntime>();
    ASSERT_EQ(grass.size(), 1u);
    for (const CellCullingInfo& area : grass[0]->cullingData->cellInfos) {
        const std::string cell = Format(TerrainGrassRuntime::AreaNameFormat, ValleyContent::SCENE_NAME, area.x, area.y);
        const auto data = folder.Load(cell, TypeOf<TerrainCellData>()).As<TerrainCellData>();
        ASSERT_TRUE(data) << cell;
        for (const DetailData& detail : data->details) {
            EXPECT_TRUE(detail.lodData);
            EXPECT_FALSE(detail.positions.empty());
        }
    }
}

}  // namespace
}  // namespace velk
