/*
 * Checks which sounds are requested as a hero or a listener moves through a scene, in three
 * fixtures: footsteps chosen from a ground map, ambience chosen from a voxel grid, and areas that
 * set the ground type underfoot. They move a position, trigger the controller or let a frame pass,
 * and read the outcome from the shared audio object: its table of requested sounds or its current
 * area type. Maps and grids are small and mostly uniform with one odd cell, so that a wrong index
 * or axis order shows.
 */
#include <cmath>
#include <limits>

#include "app/events/hero.h"
#include "app/events/scene.h"
#include "config/tables/actors/conf_foot_step.h"
#include "engine/entity/entity.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "render/environment/voxel/scene_sound_data.h"
#include "render/environment/weather_type.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/instantiate.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "sound/area_audio_controller.h"
#include "sound/foot_step_mgr.h"
#include "sound/voxel_audio_controller.h"
#include "tests/sound/sound_fixture.h"
#include "tests/support/engine/packed_world.h"
#include "tests/support/engine/scripted_resources.h"

namespace velk {
namespace {

using testing::ElementsAre;
using ZoEGame::ConfFootStep;
using ZoEngine::ZoERoot;

// Every comparison with it is false except inequality, so range checks written the wrong way round
// let it through.
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

/// The sound rows that the ground types name: 10 dirt, 20 stone, 60 snow.
void FootstepTables() {
    // Two tables are chained: ground type 20 names voice 5, which is the stone event with the
    // parameter value 2. That value differs for each ground, so StepAt can report it as a second
    // sign of the row used.
    ConfigWriter content;
    content
        .Add<ZoEGame::ConfVoice>({{4, "event:/Steps/Dirt", "Steps", 0, "Ground", 1},
                                  {5, "event:/Steps/Stone", "Steps", 0, "Ground", 2},
                                  {6, "event:/Steps/Snow", "Steps", 0, "Ground", 3}})
        .Add<ConfFootStep>({{10, 4}, {20, 5}, {60, 6}});
    SQLiteLoad::OnLoadFileFromStreamingAsset(content.ToBytes());
}

/// A town whose footstep map is 100 m a side in 4 x 4 cells, all dirt (10) but the stone (20) cell at column 2,
/// row 0, under a started engine root, with a loaded hero.
class Footsteps : public test::SoundFixture<test::RuntimeTest>, protected test::PackedWorld {
protected:
    Footsteps() {
        content.Write("units/box.prefab", R"({"name": "Box"})");
        content.Write("sound/GlobalFootStepType.asset",
                      R"({"$type": "SceneFootStepTypeScriptable", "sceneNames": ["field", "town"]})");
        content.Write("sound/town_SceneFootStepData.asset", R"({"$type": "SceneFootStepDataScriptable",
  "mapSize": 100, "dataSize": 4, "allData": [10, 10, 20, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10]})");
        FootstepTables();
        WriteBank("Steps.bank", BankContents{"Steps"});
        Pack();
        // Starting is asynchronous: frames are run until the callback sets the flag, and the steps
        // below need the engine root to be up.
        bool ready = false;
        Start([&] { ready = true; });
        EXPECT_TRUE(frames.RunUntil([&] { return ready; }, test::FrameDriver::FRAME));
        StartAudio();
        ZoEGame::Functions::Scene::GetSceneName = [] { return std::optional<std::string>("town"); };
        ZoEGame::Functions::Hero::CheckHeroCanPlayFootStep = [] { return true; };
        // Captures the fixture, so a test can change the weather between steps by setting the
        // member.
        ZoEGame::Functions::Weather::GetWeatherType = [this] { return weather; };
        hero = std::static_pointer_cast<ZoEngine::Implement::Entity>(ZoERoot::SceneImp()->AddEntity("box.prefab"));
        hero->Load();
        EXPECT_TRUE(frames.RunUntil([&] { return hero->GetResStatus() != ZoEngine::ResStatus::WAIT; }));
        ZoERoot::SceneImp()->SetHero(hero);
        steps = SceneObject::Create("Steps")->AddComponent<FootStepMgr>();
        steps->Init(true);
        // The map arrives some frames after Init; a width other than zero shows that it is there.
        EXPECT_TRUE(frames.RunUntil([&] { return steps->dataTexWidth != 0; }));
    }

    ~Footsteps() override {
        // The hooks are global and one of them points into this fixture, so they are emptied
        // before it goes.
        ZoEGame::Functions::Scene::GetSceneName = {};
        ZoEGame::Functions::Hero::CheckHeroCanPlayFootStep = {};
        ZoEGame::Functions::Weather::GetWeatherType = {};
    }

    /// The event of the footstep that the hero makes at `position`.
    std::string StepAt(Vector3 position) {
        hero->SetPosition(position);
        // The table's size before the step tells a step that requested a sound from one that did
        // not.
        const std::size_t before = audio.id2SoundInfo().size();
        steps->PlayFootStepSoundFunc();
        if (audio.id2SoundInfo().size() == before)
            return "none";
        // The table is ordered by id, so its last entry is taken as the sound just requested.
        const SoundInfo::Ptr& played = std::prev(audio.id2SoundInfo().end())->second;
        EXPECT_EQ(played->mType, SoundType::_3D);
        EXPECT_EQ(played->mTransform, hero->GetTransform());
        return played->mEventPath + " " + std::to_string(static_cast<int>(played->mParamValue));
    }

    WeatherType weather = WeatherType::Sun;
    std::shared_ptr<ZoEngine::Implement::Entity> hero;
    Ref<FootStepMgr> steps;
};

// A cell is 100 / 4 = 25 m, and a position is divided by it and rounded to the nearest cell, not
// cut down: x 55 gives 2.2 and column 2. Halves go to the even number. Positions that are off the
// map, infinite or not a number fall back to dirt instead of indexing the data.
TEST_F(Footsteps, TheMapPicksTheGroundsEventAndAnythingOffItIsTheDefault) {
    EXPECT_EQ(steps->m_MapSize, 100);
    EXPECT_EQ(StepAt({55, 0, 10}), "event:/Steps/Stone 2") << "column 2.2 rounds to 2, row 0.4 to 0";
    EXPECT_EQ(StepAt({62.5f, 0, 0}), "event:/Steps/Stone 2") << "2.5 rounds to the even 2";
    EXPECT_EQ(StepAt({87.5f, 0, 0}), "event:/Steps/Dirt 1") << "3.5 rounds to 4, off the map";
    for (const Vector3 far : {Vector3{-80, 0, 0}, Vector3{1e30f, 0, 1e30f}, Vector3{NOT_A_NUMBER, 0, 0},
                              Vector3{0, 0, -std::numeric_limits<float>::infinity()}})
        EXPECT_EQ(StepAt(far), "event:/Steps/Dirt 1") << far.ToString();
    // Snow overrides the map: the same spot gave stone a moment ago.
    weather = WeatherType::Snow;
    EXPECT_EQ(StepAt({55, 0, 10}), "event:/Steps/Snow 3");
    steps->Dispose();
    EXPECT_EQ(StepAt({55, 0, 10}), "none") << "no map";
}

/// A grid of 4 x 2 x 3 cells of 10 m (x), 5 m (y) and 20 m (z).
class VoxelAmbience : public test::SoundFixture<test::RuntimeTest> {
protected:
    VoxelAmbience() {
        Tables({{21, "event:/Amb/Wind", "Amb", 0, "", 0},
                {22, "event:/Amb/Birds", "Amb", 0, "", 0},
                {23, "event:/Amb/River", "Amb", 0, "", 0}});
        WriteBank("Amb.bank", BankContents{"Amb"});
        StartAudio({.loadType = BankLoadType::None});
        std::vector<std::uint8_t> cells(4 * 2 * 3, 2);
        // The index is x + z * 4 + y * (4 * 3), here 3 + 8 + 12 = 23, the last of the 24 cells.
        cells[3 + 2 * 4 + 1 * 12] = 5;
        controller = SceneObject::Create("Voxels")->AddComponent<VoxelAudioController>();
        // The cell sizes are passed in the order z, y, x, while the cell counts are in the order
        // x, y, z; swapping either would move the odd cell.
        controller->SetData(20, 5, 10, cells, {4, 2, 3});
        types = MakeRef<SceneVoxelAudioTypeScriptable>();
        types->allAudioType = {{.type = 2, .audioNames = {{21}, {22}}}, {.type = 5, .audioNames = {{23}}}};
        resources.Deliver(SceneVoxelAudioTypeScriptable::AssetName, types);
    }

    std::vector<std::string> Requested() const {
        std::vector<std::string> paths;
        // Lists the paths in the order of their ids, which the tests below depend on when they
        // name two sounds in a row.
        for (const auto& [id, info] : audio.id2SoundInfo())
            paths.push_back(info->mEventPath);
        return paths;
    }

    test::ScriptedResources resources;
    Ref<VoxelAudioController> controller;
    Ref<SceneVoxelAudioTypeScriptable> types;
};

// Positions are divided by the cell size and cut down, then held to the grid: (35, 7, 50) gives x
// 3, y 1, z 2, while x 29.9 still falls in column 2 and z 39.9 in row 1. Too large a coordinate
// lands in the last cell and a negative one in the first. A coordinate that is not a number must
// not reach the last column.
TEST_F(VoxelAmbience, CellsAreReadXThenZThenYAndOutsideTheGridAtItsEdge) {
    // The one type-5 cell is the last: x 3, z 2, y 1.
    const std::pair<Vector3, int> cases[] = {{{35, 7, 50}, 5},    {{-100, 7, 50}, 2},  {{1e30f, 1e30f, 1e30f}, 5},
                                             {{1e30f, 7, 50}, 5}, {{35, 7, -1}, 2},    {{NOT_A_NUMBER, 7, 50}, 2},
                                             {{35, 7, 1e30f}, 5}, {{29.9f, 7, 50}, 2}, {{35, 4.9f, 50}, 2},
                                             {{35, 7, 39.9f}, 2}};
    for (const auto& [position, type] : cases)
        EXPECT_EQ(controller->GetVoxelAudioTypeOfPosition(position), type) << position.ToString();
}

TEST_F(VoxelAmbience, AGridWithoutCellsOrSizesAnswersOne) {
    // The answer 1 is not a type used in the cells, so it can't have been read from the grid.
    for (const Vector3Int size : {Vector3Int{0, 2, 3}, Vector3Int{4, -1, 3}}) {
        controller->SetData(20, 5, 10, std::vector<std::uint8_t>(24, 2), size);
        EXPECT_EQ(controller->GetVoxelAudioTypeOfPosition({1, 1, 1}), 1);
    }
    // A cell size of zero would otherwise be a divisor.
    controller->SetData(0, 5, 10, std::vector<std::uint8_t>(24, 2), {4, 2, 3});
    EXPECT_EQ(controller->GetVoxelAudioTypeOfPosition({1, 1, 1}), 1);
    controller->SetData(20, 5, 10, {}, {4, 2, 3});
    EXPECT_EQ(controller->GetVoxelAudioTypeOfPosition({1, 1, 1}), 1);
    // The sizes promise 24 cells but three bytes are given, so index 23 has to be caught against
    // the data's real length.
    controller->SetData(20, 5, 10, std::vector<std::uint8_t>(3, 2), {4, 2, 3});
    EXPECT_EQ(controller->GetVoxelAudioTypeOfPosition({35, 7, 50}), 1) << "past the bytes";
}

TEST_F(VoxelAmbience, EnteringACellOfAnotherTypeSwapsItsSoundsOnce) {
    // The first argument says whether the listener moves; while it is false, even the first cell
    // requests nothing.
    controller->PlayAudio(false, {1, 1, 1});
    EXPECT_TRUE(Requested().empty()) << "not moving";
    controller->PlayAudio(true, {1, 1, 1});
    EXPECT_THAT(Requested(), ElementsAre("event:/Amb/Wind", "event:/Amb/Birds"));
    // Both x 1 and x 2 lie in the first column, so nothing may be requested a second time.
    controller->PlayAudio(true, {2, 1, 1});
    EXPECT_EQ(Requested().size(), 2u) << "the same type";
    // Crossing from type 2 to type 5 removes both old requests before the river's is listed.
    controller->PlayAudio(true, {35, 7, 50});
    EXPECT_THAT(Requested(), ElementsAre("event:/Amb/River")) << "the waiting ones of the old type dropped";
    controller->PlayAudio(true, {36, 7, 50});
    EXPECT_THAT(Requested(), ElementsAre("event:/Amb/River"));
}

TEST_F(VoxelAmbience, WithoutItsTypesItLogsAndPlaysNothingAndThePackedGridRoundTrips) {
    const Ref<VoxelAudioController> other = SceneObject::Create("Other")->AddComponent<VoxelAudioController>();
    // The controller made last becomes the instance, replacing the fixture's.
    EXPECT_EQ(VoxelAudioController::instance, other.Get());
    other->PlayAudio(true, {1, 1, 1});
    EXPECT_THAT(log.errors, ElementsAre("m_VoxelAudioTypeData is null"));
    EXPECT_TRUE(Requested().empty());

    // A grid given by its template is packed when the controller is made.
    const Ref<SceneObject> source = SceneObject::CreateTemplate("Grid");
    const Ref<VoxelAudioController> stored = source->AddComponent<VoxelAudioController>();
    std::vector<std::uint8_t> cells(4 * 4 * 8, 3);
    // One odd value among equal ones makes a cell that is lost or moved in packing show up in the
    // comparison.
    cells[17] = 9;
    stored->cellDatas = cells;
    stored->cellDataSize = {4, 4, 8};
    // Instantiating is what triggers the packing; the template itself was filled through its plain
    // fields.
    const Ref<VoxelAudioController> made = Instantiate(source)->GetComponent<VoxelAudioController>();
    EXPECT_TRUE(made->data.HasWords());
    EXPECT_EQ(made->GetData(), Bytes(cells.begin(), cells.end()));
}

/// An area round (0, 0, 0): outer box 10 m, inner box 4 m, over a floor collider on the area layer.
class AreaAmbience : public test::SoundFixture<test::RuntimeTest> {
protected:
    AreaAmbience() {
        target = SceneObject::Create("Hero")->GetTransform();
        // The target is set for the class as a whole, before any area exists to follow it.
        AreaAudioController::InitController(target);
        area = SceneObject::Create("Area")->AddComponent<AreaAudioController>();
        area->m_AreaType = AreaAudioController::AreaType::Snow;
        area->m_AreaOutSize = {10, 10, 10};
        area->m_AreaInSize = {4, 4, 4};
        floor = SceneObject::Create("Floor");
        floor->SetLayer(15);
        // The floor spans x from -1 to 5 and z from -3 to 3, with its top at y -0.9. It is off
        // centre on purpose: part of the area's box has no floor below it.
        floor->GetTransform()->SetPosition({2, -1, 0});
        floor->AddComponent<BoxCollider>()->SetSize({6, 0.2f, 6});
    }

    float At(Vector3 position) {
        target->SetPosition(position);
        // The area reacts in its frame update, so the type is read after a step.
        frames.Step();
        return audio.CurFootAreaType;
    }

    Ref<Transform> target;
    Ref<AreaAudioController> area;
    Ref<SceneObject> floor;
};

TEST_F(AreaAmbience, WithoutAColliderTheOuterBoxDecides) {
    frames.Step();
    // The outer box reaches 5 m from the centre on each axis, so 4 is inside and 6 is outside; 2
    // is the answer for this snow area and 0 for none.
    EXPECT_EQ(At({4, 0, 4}), 2);
    EXPECT_EQ(At({6, 0, 0}), 0);
    EXPECT_EQ(area->m_RangeState, AreaAudioController::AreaState::OUT);
    EXPECT_EQ(At({0, 4.9f, 0}), 2);
}

TEST_F(AreaAmbience, WithAColliderTheGroundBelowDecidesAndTheInnerBoxKeepsItWithoutCasting) {
    area->m_Collider = floor->GetComponent<BoxCollider>();
    frames.Step();
    // x -3 is within the outer box but past the floor's edge at -1.
    EXPECT_EQ(At({-3, 0, 0}), 0) << "inside the box, but over no floor";
    EXPECT_EQ(At({4, 0, 0}), 2);
    // With the floor gone a cast finds nothing, which separates the two cases below. At x 1 the
    // inner box, 2 m to each side, keeps the type found at x 4; at x 3 the ground is looked for
    // again and the type is lost.
    floor->SetActive(false);
    EXPECT_EQ(At({1, 0, 0}), 2) << "kept inside the inner box";
    EXPECT_EQ(At({3, 0, 0}), 0) << "cast again outside it";
}

}  // namespace
}  // namespace velk
