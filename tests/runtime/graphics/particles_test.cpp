#include "runtime/graphics/components/particle_system.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using testing::SizeIs;

class Particles : public RuntimeTest {
protected:
    Ref<ParticleSystem> system = SceneObject::Create("Effect")->AddComponent<ParticleSystem>();
};

TEST_F(Particles, CurvesAndGradientsGiveTheirValuesAtATime) {
    const Curve rising = Curve::Linear(0, 0, 2, 1);
    const std::tuple<MinMaxCurve, float, float, float> curves[] = {
        {MinMaxCurve(3), 1, 0.5f, 3},
        {MinMaxCurve(2, 4), 1, 0.25f, 2.5f},
        {MinMaxCurve(10, rising), 1, 0, 5},
        {MinMaxCurve(10, rising), 5, 0, 10},
    };
    for (const auto& [curve, time, random, expected] : curves)
        EXPECT_NEAR(curve.Evaluate(time, random), expected, 1e-5f) << time;

    Gradient fade{{{{1, 0, 0, 1}, 0}, {{0, 0, 1, 1}, 1}}, {{1, 0}, {0, 1}}};
    const Color middle = fade.Evaluate(0.5f);
    EXPECT_NEAR(middle.r, 0.5f, 1e-5f);
    EXPECT_NEAR(middle.b, 0.5f, 1e-5f);
    EXPECT_NEAR(middle.a, 0.5f, 1e-5f);
    EXPECT_EQ(fade.Evaluate(-1).r, 1);
    EXPECT_EQ(MinMaxGradient(Color{0, 1, 0, 1}).Evaluate(0.3f).g, 1);
}

TEST_F(Particles, PausingHoldsThemAndPlayGoesOnWhereItStopped) {
    system->emissionRate = 10;
    system->lifetime = 5;
    frames.RunFor(0.5);
    const int before = system->ParticleCount();
    const float time = system->Time();
    system->Pause();
    EXPECT_TRUE(system->IsPaused());
    EXPECT_FALSE(system->IsPlaying());
    frames.RunFor(1);
    EXPECT_EQ(system->ParticleCount(), before);
    system->Play();
    frames.Step();
    EXPECT_GT(system->Time(), time);
    EXPECT_TRUE(system->IsAlive());

    system->Stop();
    system->Clear();
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(Particles, SizeAndColourFollowTheirModulesOverEachLife) {
    system->playOnEnable = false;
    system->lifetime = 2;
    system->startSize = MinMaxCurve(2);
    system->sizeOverLifetimeEnabled = true;
    system->sizeOverLifetime = MinMaxCurve(1, Curve::Linear(0, 1, 1, 0));
    system->colorOverLifetimeEnabled = true;
    system->colorOverLifetime = Gradient{{{{1, 1, 1, 1}, 0}, {{1, 0, 0, 1}, 1}}, {}};

    ParticleSystem::Particle particle;
    particle.startLifetime = 2;
    particle.startSize = {2, 2, 2};
    particle.age = 1;
    EXPECT_EQ(system->SizeOf(particle), Vector3(1, 1, 1));
    EXPECT_NEAR(system->ColorOf(particle).g, 0.5f, 1e-5f);
}

TEST_F(Particles, LiveParticlesAreReadAndReplacedWithinTheCallersArray) {
    system->maxParticles = 3;
    std::vector<ParticleSystem::Particle> five(5);
    system->SetParticles(five, 5);
    EXPECT_THAT(system->Particles(), SizeIs(3));
    std::vector<ParticleSystem::Particle> two(2);
    EXPECT_EQ(system->GetParticles(two), 2);
    system->SetParticles(five, -1);
    EXPECT_EQ(system->ParticleCount(), 0);

    system->maxParticles = 1000;
    system->emissionRate = 100;
    frames.RunFor(0.5);
    EXPECT_LE(system->ParticleCount(), 1000);
    for (const float speed : {std::nanf(""), -3.0f, std::numeric_limits<float>::infinity()}) {
        system->Clear();
        const float time = system->Time();
        system->simulationSpeed = speed;
        frames.Step();
        EXPECT_EQ(system->Time(), time) << speed;
        EXPECT_EQ(system->ParticleCount(), 0) << speed;
    }
}

TEST_F(Particles, ShapesLaunchFromWhereTheySay) {
    system->playOnEnable = false;
    system->lifetime = 10;
    system->startSpeed = MinMaxCurve(1);
    const auto launched = [&](ParticleShape shape) {
        system->shape = {.shape = shape, .radius = 2, .angle = 0, .scale = {2, 2, 2}};
        system->Clear();
        system->Simulate(0.5f);
        return system->Particles();
    };
    for (const auto& particle : launched(ParticleShape::Cone))
        EXPECT_NEAR(particle.velocity.z, 1, 1e-4f);
    for (const auto& particle : launched(ParticleShape::Sphere))
        EXPECT_NEAR(particle.velocity.Magnitude(), 1, 1e-4f);
    for (const auto& particle : launched(ParticleShape::Box))
        EXPECT_LE(std::abs(particle.position.x), 1.0f);
    for (const auto& particle : launched(ParticleShape::Edge))
        EXPECT_EQ(particle.velocity, Vector3::Up());
}

}  // namespace
}  // namespace velk::test
