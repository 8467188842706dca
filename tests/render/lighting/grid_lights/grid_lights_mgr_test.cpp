/*
 * Runs the grid light manager through whole frames and judges it by the commands recorded on the
 * graphics device and by the state of its table. An indicator registers its light as soon as it is
 * added, which switches the engine light off; the next frame builds the table and publishes it
 * around the camera's drawing. Later changes of position go into a second table that is swapped in
 * after a delay. The manager is shared by all tests in the run, so counts such as its guids carry
 * over from one test to the next.
 */
#include <cmath>
#include <random>

#include "render/lighting/grid_lights/grid_light_indicator.h"
#include "render/lighting/grid_lights/grid_table.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using GridTable = GridLightsMgr::GridTable;

/// What the frame's cameras were last given of one global.
template <class T>
std::optional<T> LastGlobal(std::string_view name) {
    // A later command overwrites an earlier one, and a value of another type than T is passed
    // over; the result is empty if nothing matched. The cast is unchecked, so both helpers need
    // the recording device to be the current one.
    std::optional<T> last;
    for (const auto& command : static_cast<RecordingDevice&>(GraphicsDevice::Current()).Commands())
        if (const auto* set = std::get_if<CommandBuffer::SetGlobal>(&command); set && set->id == PropertyId(name))
            if (const T* value = std::get_if<T>(&set->value))
                last = *value;
    return last;
}

/// The keyword's switches over the frame, in order.
std::string KeywordSwitches() {
    // "10" means switched on and then off again, "0" only switched off, and an empty string that
    // the keyword was not touched.
    std::string switches;
    for (const auto& command : static_cast<RecordingDevice&>(GraphicsDevice::Current()).Commands())
        if (const auto* set = std::get_if<CommandBuffer::SetGlobalKeyword>(&command);
            set && set->keyword == "_GRID_LIGHT_TABLE")
            switches += set->on ? '1' : '0';
    return switches;
}

class GridLights : public RuntimeTest {
protected:
    GridLights() {
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({64, 40, -60});
        // The camera looks down at the middle of the 128 by 128 area over which the first test
        // scatters its lights.
        camera->GetTransform()->SetRotation(Quaternion::LookRotation(Vector3(64, 0, 64) - Vector3(64, 40, -60)));
        camera->farClip = 500;
    }

    Ref<GridLightIndicator> AddLight(Vector3 at, float range, LightType type = LightType::Point) {
        // Names count up from Lamp0 in the order of adding; the expected error messages rely on
        // them.
        const Ref<SceneObject> object = SceneObject::Create("Lamp" + std::to_string(indicators.size()));
        object->GetTransform()->SetPosition(at);
        const Ref<Light> light = object->AddComponent<Light>();
        light->type = type;
        light->range = range;
        // The indicator comes last because it acts on the light as soon as it is added: it
        // registers it, or disables itself for a directional one, so the type has to be set by
        // then.
        indicators.push_back(object->AddComponent<GridLightIndicator>());
        return indicators.back();
    }

    // The manager must stay declared before the table, since members are initialised in the order
    // of their declaration and the table is fetched from it.
    GridLightsMgr& manager = GridLightsMgr::Instance();
    const GridTable& table = manager.Table();
    Ref<Camera> camera;
    std::vector<Ref<GridLightIndicator>> indicators;
};

TEST_F(GridLights, RebuildsAMovedLightAfterTwoSecondsAndSwapsItInLater) {
    // A fixed seed gives the same lights in each run.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> across(0, 128), range(4, 20);
    for (int i = 0; i < 300; ++i)
        AddLight({across(random), across(random) / 8, across(random)}, range(random));
    EXPECT_TRUE(manager.IsSubscribed());
    EXPECT_FALSE(indicators[0]->Light->Enabled());
    frames.Step();
    ASSERT_TRUE(table.CheckCurrentEnable());
    // Of the 300 lights the first 255 are placed, so 254 is the last index in the table.
    EXPECT_EQ(table.CurrentLightCount(), 255);
    EXPECT_TRUE(indicators[254]->GridEnable);
    EXPECT_EQ(KeywordSwitches(), "10");
    // The last value set is the black texture, so the real table does not stay bound once the
    // camera is done.
    EXPECT_EQ(LastGlobal<Ref<Texture>>("_LightsTable"), Ref<Texture>(Texture2D::Black()));
    const auto positions = LastGlobal<std::vector<Vector4>>("_GridLightsPositionCSS");
    ASSERT_TRUE(positions);
    ASSERT_EQ(positions->size(), 255u);
    const Vector3 light3 = indicators[3]->Light->GetTransform()->Position(), eye = camera->GetTransform()->Position();
    // Positions are relative to the camera and in cells of 8 units, so a light 16 units to the
    // right has x = 2.
    EXPECT_EQ((*positions)[3], Vector4((light3 - eye) * 0.125f, 1));
    // The camera's place in the grid, in blocks of 32 units, with 8 / 32 as the factor from cells
    // to blocks. For a point p, (p - eye) / 8 * 0.25 + (eye - min) / 32 = (p - min) / 32, its
    // block.
    EXPECT_EQ(LastGlobal<Vector4>("_LightsTableTransform"), Vector4((eye - table.AreaMin()) / 32, 0.25f));
    const float built = Time::RealTime();

    frames.RunFor(0.5);
    indicators[200]->Light->GetTransform()->SetPosition(light3 + Vector3(1, 0, 0));
    // Only the address is kept, to notice the frame in which another texture takes over.
    const Texture* inUse = table.CurrentTexture().Get();
    float rebuiltAt = 0, swappedAt = 0;
    // The bound ends the loop if no swap comes; swappedAt is then still 0 and the checks below
    // fail.
    for (int frame = 0; frame < 128 && !swappedAt; ++frame) {
        frames.Step();
        if (!rebuiltAt && table.HasNext())
            rebuiltAt = Time::RealTime();
        if (table.CurrentTexture().Get() != inUse)
            swappedAt = Time::RealTime();
    }
    ASSERT_GT(rebuiltAt, 0);
    // Moving the light after half a second does not hurry the rebuild: it is due two seconds after
    // the first build, with two frames of tolerance. The swap follows at least 0.06 seconds after
    // that, with the same tolerance.
    EXPECT_GE(rebuiltAt, built + 2);
    EXPECT_LT(rebuiltAt, built + 2 + 2 * FrameDriver::FRAME);
    EXPECT_GE(swappedAt, rebuiltAt + 0.06f);
    EXPECT_LT(swappedAt, rebuiltAt + 0.06f + 2 * FrameDriver::FRAME);
    EXPECT_EQ(table.Lights()[200].pos, light3 + Vector3(1, 0, 0));
}

TEST_F(GridLights, SwitchedOffGivesTheEngineLightsBack) {
    AddLight({10, 0, 10}, 6);
    AddLight({20, 0, 10}, 6);
    frames.Step();
    ASSERT_TRUE(table.CheckCurrentEnable());

    manager.SetEnable(false);
    // The engine lights are back at once, before another frame is drawn.
    EXPECT_TRUE(indicators[0]->Light->Enabled() && indicators[1]->Light->Enabled());
    EXPECT_FALSE(manager.IsSubscribed());
    EXPECT_FALSE(table.CheckCurrentEnable());
    frames.Step();
    // Switched off, the manager records nothing for the camera, not even a "0".
    EXPECT_EQ(KeywordSwitches(), "");

    manager.SetEnable(true);
    // The indicators are still known to the manager, so switching it on takes their lights over
    // again without a new registration.
    EXPECT_FALSE(indicators[0]->Light->Enabled());
    frames.Step();
    EXPECT_EQ(KeywordSwitches(), "10");

    // The last light leaving unsubscribes and destroys the table.
    indicators[0]->SetEnabled(false);
    // A light leaves either by its indicator being disabled or by its object going inactive.
    indicators[1]->GetSceneObject()->SetActive(false);
    EXPECT_TRUE(indicators[1]->Light->Enabled() || !indicators[1]->Light->IsActiveAndEnabled());
    EXPECT_FALSE(manager.IsSubscribed());
    EXPECT_EQ(manager.LightCount(), 0u);
    EXPECT_FALSE(table.CurrentTexture());
    EXPECT_TRUE(indicators[0]->Light->Enabled());
    // A guid of 0 marks an indicator that is not registered.
    EXPECT_EQ(indicators[0]->Guid, 0u);
}

TEST_F(GridLights, PublishSpotConesAndRebuildNotForATurnAlone) {
    const Ref<GridLightIndicator> spot = AddLight({10, 4, 10}, 8, LightType::Spot);
    spot->Light->spotAngle = 60;
    spot->Light->innerSpotAngle = 30;
    spot->Light->color = {0.5f, 1, 0, 1};
    spot->Light->intensity = 2;
    AddLight({20, 0, 10}, 6);
    frames.Step();
    const auto colors = LastGlobal<std::vector<Vector4>>("_GridLightsColor");
    const auto cones = LastGlobal<std::vector<Vector4>>("_GridLightsSpotDir");
    ASSERT_TRUE(colors && cones);
    // Linear colour times intensity, and the plain pipeline's term 1 / range².
    EXPECT_NEAR((*colors)[0].x, 2 * 0.214041f, 1e-5f);
    // Green is 1 in linear colour too, so the intensity alone makes it 2.
    EXPECT_NEAR((*colors)[0].y, 2, 1e-6f);
    EXPECT_NEAR((*colors)[0].w, 1 / 64.0f, 1e-7f);
    // Half angles are used, 30 degrees outside and 15 inside, so k = 0.9659 - 0.8660 = 0.0999. The
    // unturned spot faces +z; its reversed direction divided by k gives z = -10.01, and w = -8.67.
    // The cosine to the axis divided by k, plus w, is then 0 at the outer edge and 1 at the inner.
    const float outer = std::cos(30 * Math::DEG_TO_RAD), k = std::cos(15 * Math::DEG_TO_RAD) - outer;
    EXPECT_NEAR((*cones)[0].z, -1 / k, 1e-3f);
    EXPECT_NEAR((*cones)[0].w, -outer / k, 1e-3f);
    // A point light has no direction and an offset of 1, so the same term gives 1 on every side.
    EXPECT_EQ((*cones)[1], Vector4(0, 0, 0, 1));

    // Cells are filled by position and range, so turning a light must neither produce a next table
    // nor shift the time of the next build.
    spot->Light->GetTransform()->SetRotation(Quaternion::Euler({90, 0, 0}));
    const float built = table.NextBuildTime();
    for (int frame = 0; frame < 100; ++frame) {
        frames.Step();
        ASSERT_FALSE(table.HasNext());
    }
    EXPECT_EQ(table.NextBuildTime(), built);
}

TEST_F(GridLights, ServesOnlySceneCamerasAndOnlyWhereTheGridIsSeen) {
    AddLight({10, 0, 10}, 6);
    struct Case {
        CameraType type;
        int uiRenderType;
        Vector3 lookAt;
        const char* switches;
    };
    // The camera stays where it is and only turns. UI render types 1 and 2 get the keyword
    // switched off although the light is in view, and so does the last case, which looks away from
    // the grid.
    for (const Case& c :
         {Case{CameraType::Game, 0, {10, 0, 10}, "10"}, Case{CameraType::Game, 1, {10, 0, 10}, "0"},
          Case{CameraType::Game, 2, {10, 0, 10}, "0"}, Case{CameraType::Game, 0, {64, 40, -200}, "0"}}) {
        SCOPED_TRACE(c.uiRenderType);
        camera->cameraType = c.type;
        camera->uiRenderType = c.uiRenderType;
        camera->GetTransform()->SetRotation(Quaternion::LookRotation(c.lookAt - camera->GetTransform()->Position()));
        frames.Step();
        EXPECT_EQ(KeywordSwitches(), c.switches);
    }
}

TEST_F(GridLights, ReportsDoubleRegistrationsAndDropsWhatWentAway) {
    // The manager lives for the run, so its count goes on from the tests before.
    const std::uint32_t nextGuid = manager.AllocGuid() + 1;
    const Ref<GridLightIndicator> first = AddLight({10, 0, 10}, 6);
    AddLight({12, 0, 10}, 6, LightType::Directional);
    EXPECT_FALSE(indicators[1]->Enabled());
    // AllocGuid uses up the number it returns, so the first light gets the one after it. The
    // directional light disabled itself.
    EXPECT_EQ(first->Guid, nextGuid);
    manager.OnLightEnable(first);
    // The directional one disabled itself without a word; only the second registration is reported.
    EXPECT_THAT(log.errors, testing::ElementsAre("Light already added! Lamp0"));
    const Ref<GridLightIndicator> second = AddLight({14, 0, 10}, 6);
    frames.Step();
    // Neither the directional light nor the repeated registration adds an entry.
    EXPECT_EQ(table.Lights().size(), 2u);

    // One destroyed with its object leaves, and its light goes out of the next table.
    Destroy(second->GetSceneObject());
    // Just over the two seconds between builds, so the table has been rebuilt without the
    // destroyed light.
    frames.RunFor(2.1);
    EXPECT_EQ(manager.LightCount(), 1u);
    EXPECT_EQ(table.Lights().size(), 1u);
    EXPECT_EQ(log.errors.size(), 1u);

    // A removal without a registration is still reported.
    manager.OnLightDisable(indicators[1]);
    EXPECT_THAT(log.errors, testing::Contains("Light already removed! Lamp1"));
}

}  // namespace
}  // namespace velk::test
