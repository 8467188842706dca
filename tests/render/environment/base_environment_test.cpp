/*
 * Exercises the request reading, fade arithmetic, keyword switching and particle shrinking that
 * environment drivers share, through a small subclass that opens the inherited helpers to the
 * tests. Most tests set the driver's fields or call its methods directly and advance no frames, so
 * each result follows from the values just written. The last test leaves the driver aside and
 * checks the static current marker of the main light and the colour it gives.
 */
#include "render/environment/base_environment.h"
#include "render/environment/light_shafts/ovel_main_light.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/render/environment/recorded_globals.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using ES::BaseEnvironment;

/// Reads its request's arguments as a weather request does, and counts its finish callbacks.
class ProbeDriver final : public BaseEnvironment {
public:
    // The list is dereferenced here without a check and read up to index 2, so callers pass a
    // non-null list of at least three values.
    void DoEnable(Action<> callback, const std::vector<Value>* args) override {
        BaseEnvironment::DoEnable(std::move(callback), args);
        fadeIn = SafeGetArg(m_FadeIn, *args, 0, "m_FadeIn");
        seconds = SafeGetArg(m_TotalFadeTime, *args, 1, "m_TotalFadeTime");
        light = SafeGetArg(target, *args, 2, "target");
    }

    using BaseEnvironment::ApplyDisappearPS;
    using BaseEnvironment::InitDisappearPSBuffer;
    using BaseEnvironment::InvokeFadeFinished;

    // Whether each read of the latest request was accepted; a refused read leaves the field it was
    // meant for as it was.
    bool fadeIn = false, seconds = false, light = false;
    Ref<Light> target;
};

class BaseDriver : public RuntimeTest {
protected:
    // Base classes are constructed before members, so the test runtime is already up when this
    // initializer creates the object.
    Ref<ProbeDriver> driver = SceneObject::Create("Region")->AddComponent<ProbeDriver>();
};

TEST_F(BaseDriver, BoxedArgumentsOfAnotherTypeAreLoggedAndLeaveTheTarget) {
    const auto lamp = SceneObject::Create("Lamp")->AddComponent<Light>();
    struct Case {
        std::vector<Value> args;
        bool fadeIn, seconds, light;
        // Null means that the request must log no error at all.
        const char* error;
    };
    // Types must match exactly: the int 10 and the double 0.3 are both refused for a float. An
    // empty value passes as a light reference but not as a bool. In the last row two reads fail,
    // the flag and the light, and only the flag's message is looked for.
    const Case cases[] = {
        {{true, 2.5f, lamp}, true, true, true, nullptr},
        {{true, 2.5f, Value()}, true, true, true, nullptr},
        {{0.3f, 2.5f, Value()},
         false,
         true,
         true,
         "m_FadeIn : Specified cast is not valid,expected 'Boolean' but 'Single'!"},
        {{true, 10, Value()},
         true,
         false,
         true,
         "m_TotalFadeTime : Specified cast is not valid,expected 'Single' but 'Int32'!"},
        {{true, 0.3, Value()},
         true,
         false,
         true,
         "m_TotalFadeTime : Specified cast is not valid,expected 'Single' but 'Double'!"},
        {{Value(), 1.0f, std::string("sun")},
         false,
         true,
         false,
         "m_FadeIn : Specified cast is not valid,expected 'Boolean' but 'null'!"},
    };
    for (const Case& c : cases) {
        log.errors.clear();
        // Known starting values, put back for each row so that an earlier row's result can't pass
        // for this one's. No row sends -1 as a time, so finding it afterwards proves that nothing
        // was written.
        driver->m_FadeIn = false;
        driver->m_TotalFadeTime = -1;
        driver->DoEnable({}, &c.args);
        EXPECT_EQ(driver->fadeIn, c.fadeIn);
        EXPECT_EQ(driver->seconds, c.seconds);
        EXPECT_EQ(driver->light, c.light);
        if (!c.fadeIn) {
            EXPECT_FALSE(driver->m_FadeIn);
        }
        if (!c.seconds) {
            EXPECT_EQ(driver->m_TotalFadeTime, -1);
        }
        if (c.error)
            EXPECT_THAT(log.errors, testing::Contains(c.error));
        else
            EXPECT_THAT(log.errors, testing::IsEmpty());
    }
    // The caller checks the count: an index past the end throws rather than reads.
    const std::vector<Value> two{true, 1.0f};
    EXPECT_THROW(driver->DoEnable({}, &two), std::exception);
}

TEST_F(BaseDriver, FadePercentageFollowsTheTimeLeft) {
    // A driver that was never enabled reports 0, whatever its other fields hold.
    EXPECT_EQ(driver->GetFadePercentage(), 0);
    driver->m_Enable = true;
    // The numbers fit ticks of 0.01: 4 ticks are 0.04 of 0.1, so 0.4 of the fade is left. Fading
    // in gives 1 - 0.4 = 0.6, and fading out gives the 0.4 itself.
    driver->m_TotalFadeTime = 0.1f;
    driver->m_FadeTimeTick = 4;
    EXPECT_FLOAT_EQ(driver->GetFadePercentage(), 0.6f);
    driver->m_FadeIn = false;
    EXPECT_FLOAT_EQ(driver->GetFadePercentage(), 0.4f);
    // With no ticks left both directions must land exactly on their ends, hence the exact
    // comparisons.
    driver->m_FadeTimeTick = 0;
    EXPECT_EQ(driver->GetFadePercentage(), 0);
    driver->m_FadeIn = true;
    EXPECT_EQ(driver->GetFadePercentage(), 1);
}

TEST_F(BaseDriver, AFinishCallbackRunsOnceAndMayStartTheNextRequest) {
    int finished = 0, changes = 0;
    driver->onEnvironmentChg += [&](BaseEnvironment&) { ++changes; };
    const std::vector<Value> args{true, 1.0f, Value()};
    Action<> again;
    // The lambda refers to the variable that holds it, so it can pass itself on as the next
    // callback. The test on the count ends the chain after one repeat.
    again = [&] {
        if (++finished == 1)
            driver->DoEnable(again, &args);
    };
    driver->DoEnable(again, &args);
    // The first teardown runs the callback, which enables the driver again before it returns. A
    // driver that cleared its stored callback after the call, not before, would lose the new one
    // and the second teardown would count nothing.
    driver->DoDestroy();
    EXPECT_EQ(finished, 1);
    // The request made inside the callback kept its own callback, which teardown runs once.
    driver->DoDestroy();
    EXPECT_EQ(finished, 2);
    driver->DoDestroy();
    EXPECT_EQ(finished, 2);
    // The count matches the two requests, one from outside and one from inside the callback, and
    // not the three teardowns.
    EXPECT_EQ(changes, 2);
}

TEST_F(BaseDriver, WeatherKeywordsExcludeEachOther) {
    // One buffer collects the commands of all three calls, so each check sees the state left by
    // everything recorded so far.
    CommandBuffer buffer;
    BaseEnvironment::EnableSnowKeyword(buffer, true);
    BaseEnvironment::EnableRainKeyword(buffer, true);
    EXPECT_EQ(KeywordIn(buffer, "WEATHER_RAIN_ON"), true);
    EXPECT_EQ(KeywordIn(buffer, "WEATHER_SNOW_ON"), false);
    BaseEnvironment::EnableDustKeyword(buffer, true);
    EXPECT_EQ(KeywordIn(buffer, "WEATHER_RAIN_ON"), false);
}

TEST_F(BaseDriver, ParticlesShrinkFromTheirAuthoredSizeAndAreStoredOnce) {
    const auto effect = SceneObject::Create("Fireflies");
    const auto system = effect->AddComponent<ParticleSystem>();
    system->startSize = MinMaxCurve(2, 4);
    const auto child = SceneObject::Create("Sparks", effect->GetTransform())->AddComponent<ParticleSystem>();
    child->startSize3D = true;
    child->startSizeX = child->startSizeY = child->startSizeZ = 3;
    // The child is listed itself and also sits below the listed effect, so a search through
    // children meets it twice; the size of 2 below shows that it is kept once.
    const std::vector<Ref<SceneObject>> objects{effect, child->GetSceneObject()};
    std::vector<Ref<ParticleSystem>> particles;
    std::vector<ES::PSStartSize> sizes;
    ProbeDriver::InitDisappearPSBuffer(&objects, &particles, &sizes);
    ASSERT_EQ(particles.size(), 2u);
    // The first argument is the share that has gone: 1 - 0.75 leaves a quarter, so 2 to 4 becomes
    // 0.5 to 1 and 3 becomes 0.75. The later call with 0 gives 4 again, which works only because
    // the stored sizes are scaled and not the current ones.
    ProbeDriver::ApplyDisappearPS(0.75f, &particles, &sizes);
    EXPECT_FLOAT_EQ(system->startSize.constantMin, 0.5f);
    EXPECT_FLOAT_EQ(system->startSize.constantMax, 1);
    EXPECT_FLOAT_EQ(child->startSizeY.constantMax, 0.75f);
    ProbeDriver::ApplyDisappearPS(0, &particles, &sizes);
    EXPECT_FLOAT_EQ(system->startSize.constantMax, 4);
    ProbeDriver::InitDisappearPSBuffer(nullptr, &particles, &sizes);
    EXPECT_THAT(log.errors, testing::ElementsAre("InitDisappearPSBuffer: List is null!"));
}

TEST_F(BaseDriver, AnotherMarkersDisablingLeavesTheCurrentOne) {
    // The marker added last becomes the current one. Disabling a marker clears the static only if
    // it still points to that marker.
    const auto first = SceneObject::Create("Old Sun")->AddComponent<Ovel::OvelMainLight>();
    const auto second = SceneObject::Create("New Sun")->AddComponent<Ovel::OvelMainLight>();
    EXPECT_EQ(Ovel::OvelMainLight::mainLight, second);
    first->SetEnabled(false);
    EXPECT_EQ(Ovel::OvelMainLight::mainLight, second);
    second->SetEnabled(false);
    EXPECT_FALSE(Ovel::OvelMainLight::mainLight);

    // The shafts' colour: saturation 0.5 becomes 0.75 and value 1 becomes 1.5.
    const auto lit = SceneObject::Create("Lit Sun");
    lit->AddComponent<Light>()->color = {1, 0.5f, 0.5f, 1};
    const auto marker = lit->AddComponent<Ovel::OvelMainLight>();
    // Red is the new value, 1.5; green and blue are 1.5 × (1 - 0.75) = 0.375.
    const Color shafts = marker->lightingColor();
    EXPECT_NEAR(shafts.r, 1.5f, 1e-5f);
    EXPECT_NEAR(shafts.g, 0.375f, 1e-5f);
    EXPECT_NEAR(shafts.b, 0.375f, 1e-5f);
}

}  // namespace
}  // namespace velk::test
