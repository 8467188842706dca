/*
 * Drives `ParticleSystem` through its public settings and reads the result from its live
 * particles, its clock and its state flags. The tests set fields, start particles by rate, burst,
 * `Emit` or `Simulate`, let `frames` advance the time, then compare with values worked out by
 * hand. Two fixtures share one `system` member: the first leaves its settings at their defaults,
 * the second silences it so that a test can follow single particles. Sections within a test reuse
 * that system, so they call `Clear` and switch off earlier settings before the next part.
 * Tolerances absorb the frame on which something happens to fall.
 */
#include "runtime/graphics/components/particle_system.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/physics.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using testing::SizeIs;

// Holds one system, built anew for each test once the `RuntimeTest` base is constructed, since the
// member's initializer already creates a scene object.
class Particles : public RuntimeTest {
protected:
    Ref<ParticleSystem> system = SceneObject::Create("Effect")->AddComponent<ParticleSystem>();
};

TEST_F(Particles, CurvesAndGradientsGiveTheirValuesAtATime) {
    // Runs from value 0 at time 0 to value 1 at time 2. At time 1 it gives 0.5, times the
    // multiplier 10 makes 5; time 5 lies past the last key and holds its value, giving 10.
    const Curve rising = Curve::Linear(0, 0, 2, 1);
    // Each row is a curve, the time, the random number and the expected value. The random number
    // picks between two constants: 2 + 0.25 * (4 - 2) = 2.5. It has no effect on a single
    // constant.
    const std::tuple<MinMaxCurve, float, float, float> curves[] = {
        {MinMaxCurve(3), 1, 0.5f, 3},
        {MinMaxCurve(2, 4), 1, 0.25f, 2.5f},
        {MinMaxCurve(10, rising), 1, 0, 5},
        {MinMaxCurve(10, rising), 5, 0, 10},
    };
    for (const auto& [curve, time, random, expected] : curves)
        EXPECT_NEAR(curve.Evaluate(time, random), expected, 1e-5f) << time;

    // Colour keys and alpha keys are separate lists: red turns to blue while alpha falls from 1 to
    // 0, so halfway all three checked channels are 0.5.
    Gradient fade{{{{1, 0, 0, 1}, 0}, {{0, 0, 1, 1}, 1}}, {{1, 0}, {0, 1}}};
    const Color middle = fade.Evaluate(0.5f);
    EXPECT_NEAR(middle.r, 0.5f, 1e-5f);
    EXPECT_NEAR(middle.b, 0.5f, 1e-5f);
    EXPECT_NEAR(middle.a, 0.5f, 1e-5f);
    // A time before the first key gives the first key's colour.
    EXPECT_EQ(fade.Evaluate(-1).r, 1);
    EXPECT_EQ(MinMaxGradient(Color{0, 1, 0, 1}).Evaluate(0.3f).g, 1);
}

TEST_F(Particles, PausingHoldsThemAndPlayGoesOnWhereItStopped) {
    system->emissionRate = 10;
    // Outlasts the second and a half the test runs, so no particle dies of age and an unchanged
    // count really means a held system.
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
    // About half a second was on the clock when it paused. Had `Play` started over, one frame
    // would leave the time far below that.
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

    // Filled in by hand and never added to the system: `SizeOf` and `ColorOf` work from the
    // particle passed in. Age 1 of 2 is half a life, where the size curve gives 0.5 and 2 * 0.5 =
    // 1, and green is halfway from 1 to 0.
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
    // Five are offered but `maxParticles` is 3, so the rest are dropped.
    system->SetParticles(five, 5);
    EXPECT_THAT(system->Particles(), SizeIs(3));
    std::vector<ParticleSystem::Particle> two(2);
    // The array has room for two of the three live particles; the return value is the number
    // written.
    EXPECT_EQ(system->GetParticles(two), 2);
    // A negative count acts as zero and empties the system.
    system->SetParticles(five, -1);
    EXPECT_EQ(system->ParticleCount(), 0);

    system->maxParticles = 1000;
    system->emissionRate = 100;
    frames.RunFor(0.5);
    EXPECT_LE(system->ParticleCount(), 1000);
    // Speeds that cannot scale a time step must leave the system standing still: the clock keeps
    // its exact value, and a rate of 100 emits nothing.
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
    // Empties the system before simulating, so the particles returned all come from the shape just
    // set.
    const auto launched = [&](ParticleShape shape) {
        system->shape = {.shape = shape, .radius = 2, .angle = 0, .scale = {2, 2, 2}};
        system->Clear();
        system->Simulate(0.5f);
        return system->Particles();
    };
    // With an angle of 0 the cone does not spread, so the whole speed of 1 goes along z.
    for (const auto& particle : launched(ParticleShape::Cone))
        EXPECT_NEAR(particle.velocity.z, 1, 1e-4f);
    for (const auto& particle : launched(ParticleShape::Sphere))
        EXPECT_NEAR(particle.velocity.Magnitude(), 1, 1e-4f);
    // A scale of 2 reaches 1 to either side of the centre, and the flight since launch must not
    // add to x.
    for (const auto& particle : launched(ParticleShape::Box))
        EXPECT_LE(std::abs(particle.position.x), 1.0f);
    for (const auto& particle : launched(ParticleShape::Edge))
        EXPECT_EQ(particle.velocity, Vector3::Up());
}

/// A system that emits only what a test asks for, from the origin along +z at a speed of 1.
class ParticleModules : public Particles {
protected:
    // The rate is zeroed before the first frame runs, so each test begins with an empty system.
    // The lifetime of 10 outlasts the runs between clears, so counts do not fall through ageing.
    ParticleModules() {
        system->emissionRate = 0;
        system->shape.enabled = false;
        system->lifetime = 10;
        frames.Step();
    }

    // A wrong count is reported but does not end the test. The reference points into the system's
    // particles, so read it before the next frame, `Emit` or `Clear`.
    const ParticleSystem::Particle& Only() {
        EXPECT_EQ(system->ParticleCount(), 1);
        return system->Particles().at(0);
    }
};

TEST_F(ParticleModules, EmissionWaitsItsDelayFollowsTheDistanceAndRepeatsBursts) {
    system->startDelay = 0.5f;
    system->emissionRate = 32;
    // Stopping and playing again starts the system over, so the delay set above applies. The first
    // half second is all delay; the second emits 32 * 0.5 = 16.
    system->Stop();
    system->Play();
    frames.RunFor(0.5);
    EXPECT_EQ(system->ParticleCount(), 0);
    frames.RunFor(0.5);
    EXPECT_NEAR(system->ParticleCount(), 16, 1);

    system->emissionRate = 0;
    system->rateOverDistance = 2;
    system->Clear();
    // Ten moves of one unit at 2 particles a unit make 20. The rate over time is 0, so distance is
    // the sole source.
    for (int step = 1; step <= 10; ++step) {
        system->GetTransform()->SetPosition({static_cast<float>(step), 0, 0});
        frames.Step();
    }
    EXPECT_NEAR(system->ParticleCount(), 20, 1);
    system->rateOverDistance = 0;

    system->Clear();
    system->startDelay = 0;
    // Bursts fall at 0, 0.25 and 0.5 s of each one-second loop. The checks at 0.125, 0.625 and
    // 1.125 s therefore see one, three and four bursts of 5.
    system->bursts = {{.time = 0, .count = 5, .cycles = 3, .interval = 0.25f}};
    system->duration = 1;
    system->Stop();
    system->Play();
    frames.RunFor(0.125);
    EXPECT_EQ(system->ParticleCount(), 5);
    frames.RunFor(0.5);
    EXPECT_EQ(system->ParticleCount(), 15);
    frames.RunFor(0.5);
    EXPECT_EQ(system->ParticleCount(), 20) << "the next cycle bursts again";

    // A prewarmed loop starts as full as it will be.
    const auto warm = SceneObject::Create("Warm")->AddComponent<ParticleSystem>();
    warm->playOnEnable = false;
    warm->prewarm = true;
    warm->duration = 1;
    warm->lifetime = 1;
    warm->emissionRate = 64;
    // Played after the settings are made, so that the warm-up uses them. 64 a second living for 1
    // s level off at 64, reached here after a single frame.
    warm->Play();
    frames.Step();
    EXPECT_NEAR(warm->ParticleCount(), 64, 2);
}

TEST_F(ParticleModules, GravityForcesAndVelocitiesMoveThemInTheirSpaces) {
    system->GetTransform()->SetEulerAngles({0, 90, 0});
    system->gravityModifier = 1;
    system->startSpeed = 0;
    system->Emit(1);
    // From rest, one second of constant acceleration covers half of it, hence `Gravity().y / 2`.
    frames.RunFor(1);
    // Gravity pulls down the world, whatever way the system faces.
    EXPECT_NEAR(system->GetTransform()->TransformPoint(Only().position).y, Physics::Gravity().y / 2, 0.2f);
    system->gravityModifier = 0;

    system->Clear();
    system->forceOverLifetime = {.enabled = true, .x = 2};
    system->velocityOverLifetime = {.enabled = true, .y = 3, .space = ParticleSimulationSpace::World};
    system->Emit(1);
    frames.RunFor(1);
    // The force builds a speed of 2 along the system's x, the world's -z; the velocity adds 3 upwards unbuilt.
    const Vector3 world = system->GetTransform()->TransformPoint(Only().position);
    // A force of 2 for one second moves a particle 2 / 2 = 1 from rest.
    EXPECT_NEAR(world.z, -1, 0.1f);
    EXPECT_NEAR(world.y, 3, 0.01f);
    // The stored velocity holds what the force built up and not the 3 of the velocity module; with
    // both it would be about 3.6.
    EXPECT_NEAR(Only().velocity.Magnitude(), 2, 0.01f);
    system->forceOverLifetime.enabled = system->velocityOverLifetime.enabled = false;

    // Particles of the world stay behind when their system moves; local ones go along.
    system->Clear();
    system->GetTransform()->SetEulerAngles({});
    system->simulationSpace = ParticleSimulationSpace::World;
    system->startSpeed = 1;
    system->Emit(1);
    // Moved after the launch, so the particle's start stays at x = 0. In world space `position` is
    // already a world position and needs no `TransformPoint`.
    system->GetTransform()->SetPosition({5, 0, 0});
    frames.RunFor(1);
    EXPECT_NEAR(Only().position.x, 0, 1e-4f);
    EXPECT_NEAR(Only().position.z, 1, 0.01f);
}

TEST_F(ParticleModules, RotationAndNoiseChangeEachParticleAsItLives) {
    system->startRotation = 30;
    system->rotationOverLifetimeEnabled = true;
    system->rotationOverLifetime = 90;
    system->Emit(1);
    frames.RunFor(1);
    // 30 at the start plus 90 a second for one second.
    EXPECT_NEAR(system->RotationOf(Only()), 120, 0.5f);

    system->Clear();
    system->noise = {.enabled = true, .strength = 2, .frequency = 1};
    system->Emit(20);
    frames.RunFor(1);
    float apart = 0;
    for (const ParticleSystem::Particle& particle : system->Particles()) {
        // Straight on, each would be at (0, 0, 1); the field moves it by at most its strength a second.
        const float off = (particle.position - Vector3{0, 0, 1}).Magnitude();
        // The strength of 2 applies to each axis, so the furthest drift in one second is the
        // diagonal, 2 * sqrt(3), about 3.46.
        EXPECT_LE(off, 2 * std::sqrt(3.0f) + 0.01f);
        apart = std::max(apart, off);
    }
    // Without this, noise that moved nothing would pass the bound above.
    EXPECT_GT(apart, 0.2f);
}

TEST_F(ParticleModules, TheWorldsCollidersBounceThemAndLifetimeLossKills) {
    const auto wall = SceneObject::Create("Wall")->AddComponent<BoxCollider>();
    wall->GetTransform()->SetPosition({0, 0, 3});
    wall->SetSize({4, 4, 1});
    system->startSpeed = 4;
    system->collision = {.enabled = true, .type = ParticleCollisionType::World, .bounce = 0.5f};
    system->Emit(1);
    frames.RunFor(1);
    // It met the wall's face at z = 2.5 after 0.625 s and came back at half its speed.
    EXPECT_LT(Only().position.z, 2.5f);
    EXPECT_NEAR(Only().velocity.z, -2, 0.01f);
    // After the hit 0.375 s remain at a speed of 2, which puts it 0.75 in front of the face, at
    // 1.75.
    EXPECT_NEAR(Only().position.z, 2.5f - 2 * 0.375f, 0.15f);

    // Hits take their share of the life; a whole share kills, and a collision sub-emitter fires there.
    const auto sparks = SceneObject::Create("Sparks")->AddComponent<ParticleSystem>();
    sparks->shape.enabled = false;
    // Sparks at rest stay where they were born, so their position shows the point of the hit.
    sparks->startSpeed = 0;
    sparks->startColor = Color{0, 1, 0, 1};
    system->startColor = Color{1, 0, 0, 1};
    system->subEmittersEnabled = true;
    system->subEmitters = {
        {.system = sparks, .type = ParticleSubEmitterType::Collision, .inheritColor = true, .inheritLifetime = true}};
    system->collision.lifetimeLoss = 1;
    system->Clear();
    system->Emit(1);
    frames.RunFor(1);
    EXPECT_EQ(system->ParticleCount(), 0);
    // Must end the test on failure, as the next line takes the first element.
    ASSERT_EQ(sparks->ParticleCount(), 1);
    const ParticleSystem::Particle& spark = sparks->Particles()[0];
    EXPECT_NEAR(spark.position.z, 2.5f, 0.01f);
    // Green times the parent's red, as faded as the parent was when it hit.
    EXPECT_EQ(spark.startColor.r + spark.startColor.g, 0);
    // The hit comes 0.625 s into a life of 10, so 0.9375 of the parent's alpha is left.
    EXPECT_NEAR(spark.startColor.a, 1 - 0.625f / 10, 0.01f);
    EXPECT_EQ(spark.startLifetime, 10);
}

TEST_F(ParticleModules, BirthSubEmittersTakeWhatTheirParentHandsThem) {
    const auto sparks = SceneObject::Create("Sparks")->AddComponent<ParticleSystem>();
    sparks->shape.enabled = false;
    sparks->startSpeed = 0;
    sparks->bursts = {{.count = 3}};
    sparks->lifetime = 5;
    // Makes the sparks' positions and velocities world values, so the parent's height of 2 shows
    // directly in them.
    sparks->simulationSpace = ParticleSimulationSpace::World;
    system->GetTransform()->SetPosition({0, 2, 0});
    system->startSize = 2;
    system->startRotation = 45;
    system->subEmittersEnabled = true;
    system->subEmitters = {{.system = sparks,
                            .type = ParticleSubEmitterType::Birth,
                            .inheritSize = true,
                            .inheritRotation = true,
                            .inheritVelocity = 0.5f}};
    // Chains back to the parent end there.
    sparks->subEmittersEnabled = true;
    sparks->subEmitters = {{.system = system, .type = ParticleSubEmitterType::Birth}};
    system->Emit(1);
    // Checked before any frame runs: birth sub-emitters fire within `Emit` itself, so the sparks
    // have not moved or aged.
    ASSERT_EQ(sparks->ParticleCount(), 3);
    for (const ParticleSystem::Particle& spark : sparks->Particles()) {
        EXPECT_EQ(spark.position, Vector3(0, 2, 0));
        // Half of the parent's speed of 1 along z; the sparks add none of their own.
        EXPECT_EQ(spark.velocity, Vector3(0, 0, 0.5f));
        EXPECT_EQ(spark.startSize, Vector3(2, 2, 2));
        EXPECT_EQ(spark.rotation, 45);
    }
    EXPECT_LE(system->ParticleCount(), system->maxParticles);
    frames.RunFor(1);
    EXPECT_EQ(sparks->ParticleCount(), 3) << "a sub-emitter emits nothing of its own";
}

TEST_F(ParticleModules, ShapesKeepToTheirArcAndMeshesLaunchFromTheirSurface) {
    // Replaces the whole shape, including the fixture's `enabled = false`.
    system->shape = {.shape = ParticleShape::Circle, .radius = 1, .arc = 90};
    system->startSpeed = 1;
    system->Emit(50);
    for (const ParticleSystem::Particle& particle : system->Particles()) {
        // The arc starts at +y and turns towards -x.
        EXPECT_LE(particle.velocity.x, 1e-4f);
        EXPECT_GE(particle.velocity.y, -1e-4f);
    }

    system->Clear();
    MeshData floor;
    floor.AddRect({0, 0, 4, 2}, Color32{255, 255, 255, 255});
    const auto mesh = MakeRef<Mesh>();
    mesh->SetData(floor);
    system->shape = {.shape = ParticleShape::Mesh, .mesh = mesh};
    system->Emit(50);
    for (const ParticleSystem::Particle& particle : system->Particles()) {
        EXPECT_NEAR(particle.position.z, 0, 1e-4f);
        EXPECT_TRUE(particle.position.x >= -1e-4f && particle.position.x <= 4 && particle.position.y <= 2);
        // The rectangle lies flat at z = 0, so its normal is along z; either side is accepted.
        EXPECT_NEAR(std::abs(particle.velocity.z), 1, 1e-4f) << "along the surface's normal";
    }

    system->Clear();
    system->shape = {.shape = ParticleShape::Cone, .angle = 0, .randomDirection = 1};
    system->Emit(50);
    // An angle of 0 alone would send all 50 along +z, so one flying backwards proves that the
    // direction was randomized.
    EXPECT_TRUE(std::ranges::any_of(system->Particles(), [](const auto& particle) { return particle.velocity.z < 0; }));
}

}  // namespace
}  // namespace velk::test
