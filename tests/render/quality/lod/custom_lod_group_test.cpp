/*
 * Drives a CustomLODGroup frame by frame against scripted loads, which finish when a test delivers
 * them. Moving the target chooses a level, turning the camera takes the group out of view, and
 * running the clock lets hidden levels reach their release. Request and release counts then tell
 * whether an instance was reused or loaded again. The weather type and fly distance are static, so
 * the fixture resets them when it is destroyed.
 */
#include "render/quality/lod/custom_lod_group.h"

#include <gmock/gmock.h>

#include "render/environment/environment_driver.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/engine/scripted_resources.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using namespace CLOD;
using testing::ElementsAre;
using testing::IsEmpty;

/// A group 50 m ahead of a camera at the origin, with three loaded levels shown up to 50, 100 and 200 m from the
/// target.
class CustomGroups : public RuntimeTest {
protected:
    CustomGroups() {
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        CustomLODGroup::EnableCustomLODGroup(target->GetTransform(), camera);
        const Ref<SceneObject> object = SceneObject::Create("Group");
        // The object stays inactive until bounds, levels and lightmaps are filled in, so the
        // component does not become active with an empty level list.
        object->SetActive(false);
        group = object->AddComponent<CustomLODGroup>();
        group->m_Bounds = {{0, 0, 50}, {5, 5, 5}};
        for (int lod = 0; lod < 3; ++lod) {
            CustomLOD& level = group->m_LODS.emplace_back();
            level.m_ShowDistance = 50.0f * static_cast<float>(1 << lod);
            level.m_Prefabs.push_back({.m_LODPrefabName = Name(lod), .m_Position = {1, 2, 3}});
            const float half = 10.0f * static_cast<float>(lod + 1);
            // The corners are given as maximum, then minimum: for level 0, x runs from 10 down to
            // -10 and z from 60 down to 40.
            level.m_Bounds = {{half, 5, 50 + half}, {-half, -5, 50 - half}};
        }
        group->m_LightmapInfoArray = {{"rock", 7, {1, 2, 3, 4}}};
        object->SetActive(true);
    }
    ~CustomGroups() override {
        ES::EnvironmentDriver::MainWeatherType = ES::EnvironmentType::None;
        CustomLODGroup::SetFlyViewDistance(0);
    }

    static std::string Name(int lod) { return "rock_lod" + std::to_string(lod) + ".prefab"; }

    /// The target `distance` m from the group's centre, then one frame.
    void At(float distance) {
        // The camera stays where it is, so distance can change without affecting the view. At(30)
        // puts the target at z 20.
        target->GetTransform()->SetPosition({0, 0, 50 - distance});
        frames.Step();
    }
    int Requests(int lod) const {
        // Loads stay listed after delivery and release, so this counts every request made for the
        // level so far.
        return static_cast<int>(
            std::ranges::count_if(resources.loads, [&](const auto& load) { return load.name == Name(lod); }));
    }
    /// A loaded instance of a level: a renderer and a particle system of start size 2.
    Ref<SceneObject> Deliver(int lod) {
        const Ref<SceneObject> instance = SceneObject::Create("Rock_LOD" + std::to_string(lod));
        instance->AddComponent<MeshRenderer>();
        const auto particles = SceneObject::Create("Sparks", instance->GetTransform())->AddComponent<ParticleSystem>();
        particles->startSize = MinMaxCurve(1, 2);
        resources.Deliver(Name(lod), instance);
        return instance;
    }
    void Look(float yaw) {
        camera->GetTransform()->SetLocalEulerAngles({0, yaw, 0});
        frames.Step();
    }

    ScriptedResources resources;
    Ref<SceneObject> target = SceneObject::Create("Target");
    Ref<Camera> camera;
    Ref<CustomLODGroup> group;
};

TEST_F(CustomGroups, TheDistanceOrFlyModeChoosesTheLevel) {
    // At exactly 50 m level 0 still holds, so a show distance includes its end; -1 means that no
    // level is shown.
    const std::pair<float, int> walk[] = {{30, 0}, {50, 0}, {75, 1}, {150, 2}, {250, -1}, {40, 0}};
    for (const auto& [distance, lod] : walk) {
        At(distance);
        EXPECT_EQ(group->CurLODLevel(), lod) << distance;
    }
    CustomLODGroup::SetFlyViewDistance(500);
    // The fly distance stretches the last level past its own 200 m: 250 and 300 still give level
    // 2, and 600 gives none.
    for (const auto& [distance, lod] : {std::pair{250.0f, 2}, {600.0f, -1}, {300.0f, 2}}) {
        At(distance);
        EXPECT_EQ(group->CurLODLevel(), lod) << distance;
    }
}

TEST_F(CustomGroups, RangeBoxesChooseTheInnermostLevelWithinItsShowDistance) {
    group->m_JudgeOnlyByRange = true;
    struct Case {
        Vector3 at;
        int lod;
    };
    // Box i reaches 10 (i + 1) m round the centre in x and z.
    const Case cases[] = {{{0, 40, 45}, 0}, {{15, 0, 50}, 1}, {{25, 0, 50}, 2}, {{0, 0, 0}, -1}, {{2, 0, 48}, 0}};
    for (const Case& c : cases) {
        target->GetTransform()->SetPosition(c.at);
        frames.Step();
        EXPECT_EQ(group->CurLODLevel(), c.lod) << c.at.x << ' ' << c.at.z;
    }
    group->m_IgnoreY = false;
    target->GetTransform()->SetPosition({0, 40, 49});
    frames.Step();
    EXPECT_EQ(group->CurLODLevel(), -1);  // above every box
}

TEST_F(CustomGroups, ALevelLeftForLessThanItsDelayComesBackWithoutLoading) {
    At(30);
    ASSERT_EQ(Requests(0), 1);
    const Ref<SceneObject> rock = Deliver(0);
    EXPECT_TRUE(rock->ActiveSelf());
    EXPECT_EQ(rock->GetTransform()->Position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(rock->GetComponent<MeshRenderer>()->lightmapIndex, 7);

    Look(180);  // out of view: hidden at once, given back later
    EXPECT_EQ(group->CurLODLevel(), -1);
    EXPECT_FALSE(rock->ActiveSelf());
    // 9 s falls short of the release delay, while the 10.5 s further down exceeds it. Coming back
    // in time keeps the instance, so the request count stays at 1.
    frames.RunFor(9);
    Look(0);
    EXPECT_EQ(group->CurLODLevel(), 0);
    EXPECT_TRUE(rock->ActiveSelf());
    EXPECT_EQ(Requests(0), 1);

    Look(180);
    frames.RunFor(10.5);
    EXPECT_EQ(resources.loads.front().releases, 1);
    EXPECT_THAT(group->WaitForRelease(), IsEmpty());
    Look(0);
    EXPECT_EQ(Requests(0), 2);
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(CustomGroups, AnObjectStillLoadingIsAskedForOnceAndArrivesHiddenWhenItsLevelWasLeft) {
    At(30);
    At(75);
    At(30);
    EXPECT_EQ(Requests(0), 1);
    At(75);
    const Ref<SceneObject> late = Deliver(0);
    // The late object is accepted but hidden, and then waits out the usual delay before it is
    // given back.
    EXPECT_FALSE(late->ActiveSelf());
    frames.RunFor(10.5);
    EXPECT_EQ(resources.loads.front().releases, 1);
    At(30);
    EXPECT_EQ(Requests(0), 2);

    // An answer with nothing lets the next showing ask again.
    resources.Deliver(Name(0), {});
    // Level 0 is current when the empty answer arrives, so the target has to leave and return to
    // make the new showing that asks a third time.
    At(75);
    At(30);
    EXPECT_EQ(Requests(0), 3);

    // A level kept loaded (no release delay) that is left while loading shows nothing when its object comes.
    group->m_LODS[1].m_DelayReleaseTime = 0;
    At(75);
    At(150);
    EXPECT_FALSE(Deliver(1)->ActiveSelf());
}

TEST_F(CustomGroups, WeatherShrinksAndHidesTheShownLevelAndAReleasedInstanceGoesBackLookingNormal) {
    group->m_WeatherRainShow = false;
    At(30);
    const Ref<SceneObject> rock = Deliver(0);
    const auto renderer = rock->GetComponent<MeshRenderer>();
    const auto particles = rock->GetComponentInChildren<ParticleSystem>();
    // A second system sized per axis, the x size a range: only the recorded constants are scaled.
    const auto axes = SceneObject::Create("Dust", rock->GetTransform())->AddComponent<ParticleSystem>();
    axes->startSize3D = true;
    axes->startSizeX = MinMaxCurve(0.5f, 3);
    axes->startSizeY = MinMaxCurve(4);
    // Dust was added after delivery yet is scaled below, so the particle systems are gathered no
    // earlier than the first rainy frame.
    ES::EnvironmentDriver::MainWeatherType = ES::EnvironmentType::Rain;
    struct Step {
        float fade;
        float size;
        bool shown;
    };
    // Sizes are worked out from the recorded values, not from the last frame: 2 * (1 - 0.6) = 0.8,
    // then 2 * (1 - 0.4) = 1.2, although the size had just been 0.8. The renderer is off at 0.6
    // and 0.9 but on at 0.4, so hiding depends on how far the fade has come.
    for (const Step& step : {Step{0.6f, 0.8f, false}, Step{0.4f, 1.2f, true}, Step{0.9f, 0.2f, false}}) {
        ES::EnvironmentDriver::MainWeatherFadePercentage = step.fade;
        frames.Step();
        EXPECT_NEAR(particles->startSize.constantMax, step.size, 1e-5) << step.fade;
        EXPECT_NEAR(particles->startSize.constantMin, step.size / 2, 1e-5) << step.fade;
        EXPECT_EQ(renderer->Enabled(), step.shown) << step.fade;
        EXPECT_NEAR(axes->startSizeX.constantMax, 1.5f * step.size, 1e-5) << step.fade;
        EXPECT_NEAR(axes->startSizeY.Evaluate(0), 2 * step.size, 1e-5) << step.fade;
    }
    Look(180);
    frames.RunFor(10.5);
    // The rain still stands at 0.9 here, so it is the release that restores the instance, not
    // clearing weather.
    EXPECT_TRUE(renderer->Enabled());
    EXPECT_FLOAT_EQ(particles->startSize.constantMax, 2);
    EXPECT_EQ(axes->startSizeX.mode, MinMaxCurve::Mode::TwoConstants);
    EXPECT_FLOAT_EQ(axes->startSizeX.constantMin, 0.5f);
    EXPECT_FLOAT_EQ(axes->startSizeX.constantMax, 3);
    EXPECT_FLOAT_EQ(axes->startSizeY.Evaluate(0), 4);
    ES::EnvironmentDriver::MainWeatherFadePercentage = 0;
    frames.Step();
    EXPECT_TRUE(renderer->Enabled());
    EXPECT_FLOAT_EQ(particles->startSize.constantMax, 2);

    // Shown again, then more rain: the new instance is gathered anew.
    ES::EnvironmentDriver::MainWeatherFadePercentage = 0.9f;
    Look(0);
    const Ref<SceneObject> again = Deliver(0);
    ES::EnvironmentDriver::MainWeatherFadePercentage = 0.8f;
    frames.Step();
    EXPECT_FALSE(again->GetComponent<MeshRenderer>()->Enabled());
    // The first renderer staying on shows that the group no longer acts on the instance it gave
    // back.
    EXPECT_TRUE(renderer->Enabled());
}

TEST(CustomLODGroupNames, LowerCaseLevelSuffixesAreStripped) {
    // Suffixes are stripped repeatedly, not just once, and the match is case-sensitive.
    const std::pair<const char*, const char*> cases[] = {
        {"rock_lod1", "rock"}, {"rock_lod1_lod1", "rock"}, {"rock_LOD1", "rock_LOD1"}, {"rock", "rock"}};
    for (const auto& [name, key] : cases)
        EXPECT_EQ(CustomLODGroup::GetKeyName(name), key) << name;
}

}  // namespace
}  // namespace velk::test
