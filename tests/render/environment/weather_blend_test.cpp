/*
 * Feeds a weather driver flat grey environments and checks the grey that comes out as a shader
 * global. The fixture hands in rain overlays, base scenes and clear-weather overlays between
 * PreUpdate and PostUpdate, and the two static percentages of EnvironmentDriver set the weights.
 * DoApply then records the result into a command buffer, where the tests read it back. Further
 * tests watch the sky material, the node pool and the heap. For the last, the global allocation
 * operators are replaced with counting ones, unless the address sanitizer is on.
 */
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>

#include "render/environment/blend/weather_driver.h"
#include "render/environment/environment_driver.h"
#include "runtime/graphics/components/skybox.h"
#include "runtime/graphics/lighting.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/scene_object.h"
#include "tests/render/environment/recorded_globals.h"
#include "tests/support/runtime_test.h"

// The sanitizers keep allocators of their own, and a replacement here would pair theirs with ours.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool COUNTS_ALLOCATIONS = false;
namespace {
// Nothing raises this one; it lets the allocation test compile under the sanitizer as well.
long s_allocations = 0;
}  // namespace
#else
constexpr bool COUNTS_ALLOCATIONS = true;

namespace {

// One count per thread, so allocations made by other threads during the measured frames don't
// disturb the test's own figure.
thread_local long s_allocations = 0;

}  // namespace

// Replaces the global operator for the whole program. malloc may return null for a size of 0,
// which new must not, so an empty request takes one byte.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++s_allocations;
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}

// The sized form has to be replaced along with the plain one, so that memory from the malloc above
// goes back through free whichever form is called.
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#endif

namespace velk::test {
namespace {

using ES::ComEnvir;
using ES::EnvironmentDriver;
using ES::WeatherDriver;

// Equal red, green and blue let a single channel tell the whole blend. Queue 0 stands for a base
// environment, and other numbers for an overlay of that queue.
ComEnvir Scene(float grey, int queue = 0) {
    ComEnvir set = queue ? ComEnvir::DefaultQueue(queue) : ComEnvir::DefaultBase();
    set.m_EnvColor.m_SceneColor = {grey, grey, grey, 1};
    return set;
}

class WeatherBlend : public RuntimeTest {
protected:
    void SetUp() override {
        blend.Init(nullptr, {}, {}, {}, {});
        blend.Enable(true);
    }

    /// One update: the rain's overlays first, then the base and no-weather overlays, as the drivers' slots run.
    void Update(bool withWeather = true) {
        blend.PreUpdate();
        if (withWeather)
            blend.SetWeatherEnvir(rainDay, rainNight);
        blend.SetBaseEnvir(day, night);
        blend.SetWeatherDefaultEnvir(clearDay, clearNight);
        blend.PostUpdate();
    }

    float SceneGrey() {
        CommandBuffer buffer;
        blend.DoApply(buffer);
        return GlobalIn(buffer, "_GlobalSceneColor")->x;
    }

    WeatherDriver blend;
    // The night keeps a fifth of the day's grey. Clear overlays of 1 leave the base as it is,
    // while rain overlays of 0.5 halve it.
    ComEnvir day = Scene(1), night = Scene(0.2f);
    ComEnvir clearDay = Scene(1, 1), clearNight = Scene(1, 1);
    ComEnvir rainDay = Scene(0.5f, 2), rainNight = Scene(0.5f, 2);
};

TEST_F(WeatherBlend, WeighsDayAgainstNightAndTheWeatherAgainstNone) {
    struct Case {
        float night, weather, grey;
    };
    // Scene grey = lerp(lerp(1, 0.2, night), 0.5 × that, weather).
    const Case cases[] = {{0, 0, 1}, {1, 0, 0.2f}, {0.5f, 0, 0.6f}, {0, 1, 0.5f}, {0.5f, 0.5f, 0.45f}, {1, 1, 0.1f}};
    // With both weights at 0.5 the base is 0.6, rain makes it 0.3, and halfway between them lies
    // 0.45.
    for (const Case& c : cases) {
        EnvironmentDriver::Day2NightPercentage = c.night;
        EnvironmentDriver::MainWeatherFadePercentage = c.weather;
        Update();
        Update();
        EXPECT_NEAR(SceneGrey(), c.grey, 1e-5f) << c.night << " " << c.weather;
    }
}

TEST_F(WeatherBlend, WeightsThatAreNotNumbersCountAsDayWithoutWeather) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Only the first element names its type; the braced ones after it take the type deduced from
    // that.
    for (const auto& [night, weather] : {std::pair{nan, 0.0f}, {0.0f, nan}, {nan, nan}}) {
        EnvironmentDriver::Day2NightPercentage = night;
        EnvironmentDriver::MainWeatherFadePercentage = weather;
        Update();
        EXPECT_FLOAT_EQ(SceneGrey(), 1) << night << " " << weather;
    }
}

TEST_F(WeatherBlend, KeepsTheLastValuesWhenNothingIsHandedIn) {
    EnvironmentDriver::Day2NightPercentage = 1;
    Update();
    // An update with no environment set in between must leave the night's 0.2 standing.
    blend.PreUpdate();
    blend.PostUpdate();
    EXPECT_NEAR(SceneGrey(), 0.2f, 1e-6f);

    // Without a day-and-night driver the bases stay the defaults and the weather alone is applied in full.
    WeatherDriver alone;
    // This driver never gets an Init or a base. If the fade of 0.3 below counted, a white base
    // would come out at 0.85 and not at 0.5.
    alone.Enable(true);
    EnvironmentDriver::MainWeatherFadePercentage = 0.3f;
    alone.PreUpdate();
    alone.SetWeatherEnvir(rainDay, rainNight);
    alone.PostUpdate();
    CommandBuffer buffer;
    alone.DoApply(buffer);
    EXPECT_NEAR(GlobalIn(buffer, "_GlobalSceneColor")->x, 0.5f, 1e-6f);
}

TEST_F(WeatherBlend, NodesBeyondThePoolWorkAndTheTreeEmptiesEachUpdate) {
    WeatherDriver::ComEnvirMgr pool;
    std::vector<WeatherDriver::ComEnvirNode*> nodes;
    for (int i = 0; i < 10; ++i)
        nodes.push_back(pool.CreateComEnvirNode(Scene(0.1f * static_cast<float>(i))));
    // The first node is black, so a root brighter than 0 shows that later nodes were blended in.
    for (WeatherDriver::ComEnvirNode* node : nodes)
        pool.AddRightComEnvirNodes(node, 0.5f);
    ASSERT_NE(pool.Root(), nullptr);
    EXPECT_GT(pool.Root()->m_Envir.m_EnvColor.m_SceneColor.r, 0);
    EXPECT_EQ(pool.Root()->m_End, nodes.back());
    pool.Reset();
    EXPECT_EQ(pool.Root(), nullptr);
}

TEST_F(WeatherBlend, TwoSkiesGoToTheSkyMaterialOncePerChange) {
    const auto sky = SceneObject::Create("Sky")->AddComponent<Skybox>();
    sky->material = MakeRef<Material>(Shader::Find("Skybox/Environment"));
    // Initialises the fixture's driver a second time, now with a sky in the first of the three
    // places.
    blend.Init(nullptr, {}, {}, {sky, {}, {}}, {});
    blend.Enable(true);
    EXPECT_EQ(Lighting::skybox, sky->material);
    // Two separate textures, so that the checks can tell which sky landed in which slot.
    day.m_SkyBox.m_SkyTex = MakeRef<Texture2D>(1, 1);
    night.m_SkyBox.m_SkyTex = MakeRef<Texture2D>(1, 1);
    EnvironmentDriver::Day2NightPercentage = 0.3f;
    EnvironmentDriver::MainWeatherFadePercentage = 0;
    Update(false);
    Update(false);
    const Ref<Material>& material = sky->material;
    EXPECT_TRUE(material->IsKeywordEnabled("_BLEND_2_SKY"));
    EXPECT_EQ(material->GetTexture("_Tex"), day.m_SkyBox.m_SkyTex);
    EXPECT_EQ(material->GetTexture("_Tex1"), night.m_SkyBox.m_SkyTex);
    // The rate is the weight of the second slot, the night, so 0.3 of night arrives unchanged.
    EXPECT_FLOAT_EQ(material->GetFloat("_SkyBlendRate"), 0.3f);

    // The same input again writes nothing: a value changed behind its back stays.
    material->SetFloat("_SkyBlendRate", 7);
    Update(false);
    EXPECT_FLOAT_EQ(material->GetFloat("_SkyBlendRate"), 7);
    // At full night one sky is left: the keyword goes off and the night's texture moves from the
    // second slot to the first.
    EnvironmentDriver::Day2NightPercentage = 1;
    Update(false);
    EXPECT_FALSE(material->IsKeywordEnabled("_BLEND_2_SKY"));
    EXPECT_EQ(material->GetTexture("_Tex"), night.m_SkyBox.m_SkyTex);
}

TEST_F(WeatherBlend, SixHundredFramesOfBlendAllocateNothingAndLandOnTheTarget) {
    CommandBuffer buffer;
    EnvironmentDriver::MainWeatherFadePercentage = 0;
    // Three unmeasured frames let the driver and the buffer get the storage they need before
    // counting starts.
    for (int frame = 0; frame < 3; ++frame) {
        Update();
        buffer.Reset();
        blend.DoApply(buffer);
    }
    const long before = s_allocations;
    for (int frame = 1; frame <= 600; ++frame) {
        EnvironmentDriver::Day2NightPercentage = static_cast<float>(frame) / 600;
        EnvironmentDriver::MainWeatherFadePercentage = static_cast<float>(frame) / 600;
        Update();
        buffer.Reset();
        blend.DoApply(buffer);
    }
    // Without the counting operators the difference is 0 whatever happens, so comparing it would
    // tell nothing.
    if (COUNTS_ALLOCATIONS) {
        EXPECT_EQ(s_allocations - before, 0);
    }
    // Frame 600 brings both weights to 1, hence 0.2 × 0.5.
    EXPECT_NEAR(GlobalIn(buffer, "_GlobalSceneColor")->x, 0.1f, 1e-6f);
}

}  // namespace
}  // namespace velk::test
