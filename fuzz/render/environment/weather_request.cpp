#include "fuzz/support/input_reader.h"
#include "fuzz/support/target.h"
#include "render/environment/cloud_driver.h"
#include "render/environment/day_and_night_driver.h"
#include "render/environment/dust_driver.h"
#include "render/environment/environment_driver.h"
#include "render/environment/environment_region.h"
#include "render/environment/flash_driver.h"
#include "render/environment/rain_driver.h"
#include "render/environment/snow_driver.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/graphics/device/command_buffer.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk {
namespace {

using ES::EnvironmentDriver;
using ES::EnvironmentType;

/// A boxed value of whatever kind the game's code or a cut-scene track might pass; small times mostly.
Value Boxed(fuzz::InputReader& reader) {
    switch (reader.Byte() % 8) {
        case 0:
        case 1: return reader.Byte() % 2 == 1;
        case 2: return static_cast<float>(reader.Byte()) / 64;
        case 3: return reader.AnyFloat();
        case 4: return static_cast<int>(reader.Byte());
        case 5: return static_cast<double>(reader.Byte());
        case 6: return Value();
        default: return std::string("rain");
    }
}

/// One region with every weather and the time of day, as a scene has it.
struct World {
    World() {
        root->SetActive(false);
        environment = root->AddComponent<EnvironmentDriver>();
        const Ref<SceneObject> regionObject = SceneObject::Create("Region", root->GetTransform());
        const auto rain = regionObject->AddComponent<ES::RainDriver>();
        regionObject->AddComponent<ES::SnowDriver>();
        regionObject->AddComponent<ES::DustDriver>()->m_DustData.m_NoiseTexName.clear();
        regionObject->AddComponent<ES::FlashDriver>();
        regionObject->AddComponent<ES::DayAndNightDriver>();
        regionObject->AddComponent<ES::EnvironmentRegion>();
        const auto drops = SceneObject::Create("Drops")->AddComponent<ParticleSystem>();
        rain->m_RainCameraPS = {drops->GetSceneObject()};
        root->SetActive(true);
    }

    Ref<SceneObject> root = SceneObject::Create("Environment");
    Ref<EnvironmentDriver> environment;
};

}  // namespace

VELK_FUZZ_TARGET(input) {
    static World world;
    fuzz::InputReader reader{input};
    int expected = 0, finished = 0;
    // Each request: a type (the cloud, which throws on a bad request, left out), then its arguments; between
    // requests a few frames of the environment.
    for (int request = 0; request < 6 && !reader.input.empty(); ++request) {
        EnvironmentType type = static_cast<EnvironmentType>(reader.Byte() % 8);
        std::vector<Value> args(reader.Byte() % 6);
        for (Value& arg : args)
            arg = Boxed(reader);
        EnvironmentDriver::EnableEnvironment(
            type, [&finished] { ++finished; }, reader.Byte() % 7 == 0 ? nullptr : &args);
        ++expected;
        for (int frame = reader.Byte() % 4; frame > 0; --frame) {
            static_cast<Component&>(*world.environment).OnUpdate();
            CommandBuffer buffer;
            world.environment->OnApply(buffer);
        }
        if (!(EnvironmentDriver::Day2NightPercentage >= 0 && EnvironmentDriver::Day2NightPercentage <= 1) ||
            !(EnvironmentDriver::MainWeatherFadePercentage >= 0 && EnvironmentDriver::MainWeatherFadePercentage <= 1))
            __builtin_trap();
    }
    // Torn down and started again, every request has been answered at most once.
    world.environment->SetEnabled(false);
    world.environment->SetEnabled(true);
    if (finished > expected)
        __builtin_trap();
}

}  // namespace velk
