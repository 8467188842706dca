/*
 * Simulates particles and builds the mesh that shows them. Advance is the core: it ages and moves
 * the living, pays out what emission owes for the step, then drops the dead. Spawn makes a
 * particle from the shape and the start values, Add stores it, gives it a ribbon and fires birth
 * links, and Fire hands events to other systems through TakeFrom. Positions stay in the system's
 * simulation space, so the renderer converts them to its own before it appends ribbons and quads.
 * Flags for moving and firing keep a list from growing while it is walked.
 */
#include "runtime/graphics/components/particle_system.h"

#include <algorithm>
#include <numeric>

#include "base/random.h"
#include "base/reflection/describe.h"
#include "base/text/format.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/physics/physics.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"

namespace velk {
namespace {

/// NaN, infinities and negative values stop time rather than run it backwards or without end.
float Sane(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

float Unit() {
    return Random::Global().Range(0.0f, 1.0f);
}

/// A value of `curve` at `time`, drawing a random number only for the forms that take one.
float Pick(const MinMaxCurve& curve, float time) {
    const bool random = curve.mode == MinMaxCurve::Mode::TwoConstants || curve.mode == MinMaxCurve::Mode::TwoCurves;
    return curve.Evaluate(time, random ? Unit() : 1);
}

Color Pick(const MinMaxGradient& gradient, float time) {
    const bool random =
        gradient.mode == MinMaxGradient::Mode::TwoColors || gradient.mode == MinMaxGradient::Mode::TwoGradients;
    return gradient.Evaluate(time, random ? Unit() : 1);
}

bool Chance(float probability) {
    return probability >= 1 || Unit() < probability;
}

Vector3 RandomDirection() {
    // An even height z with an even turn about the axis covers the sphere evenly; two even angles
    // would crowd the poles. The max guards the square root against a tiny negative from rounding.
    const float z = Random::Global().Range(-1.0f, 1.0f), turn = Random::Global().Range(0.0f, 360.0f);
    const float across = std::sqrt(std::max(0.0f, 1 - z * z));
    return {across * std::cos(turn * Math::DEG_TO_RAD), across * std::sin(turn * Math::DEG_TO_RAD), z};
}

/// A turn about +z within the shape's arc, in radians.
float Turn(const ParticleShapeModule& shape) {
    return Random::Global().Range(0.0f, Math::Clamp(shape.arc, 0.0f, 360.0f)) * Math::DEG_TO_RAD;
}

/// A smooth field of directions, each coordinate from -1 to 1.
Vector3 NoiseAt(Vector3 p) {
    return {std::sin(p.y * 1.7f + std::cos(p.z * 2.3f)) * std::cos(p.z * 1.3f + p.x * 0.7f),
            std::sin(p.z * 1.9f + std::cos(p.x * 2.1f)) * std::cos(p.x * 1.1f + p.y * 0.9f),
            std::sin(p.x * 1.5f + std::cos(p.y * 2.7f)) * std::cos(p.y * 1.2f + p.z * 0.8f)};
}

Vector3 Evaluate(const ParticleVectorOverLifetime& module, float life, float random) {
    return {module.x.Evaluate(life, random), module.y.Evaluate(life, random), module.z.Evaluate(life, random)};
}

/// The velocity after meeting a surface of `normal`: the part into it turned back by `bounce`, all of it dampened.
Vector3 Bounce(Vector3 velocity, Vector3 normal, const ParticleCollisionModule& collision) {
    // With velocity (2, -4, 0), normal (0, 1, 0) and bounce 0.5, the part into the surface is (0,
    // -4, 0); taking it away one and a half times gives (2, 2, 0). A dampen of 0.25 then leaves
    // (1.5, 1.5, 0). The normal has to be of unit length.
    const Vector3 into = normal * Vector3::Dot(velocity, normal);
    return (velocity - into - into * collision.bounce) * (1 - collision.dampen);
}

/// How far a particle is kept off a surface that it met.
constexpr float SKIN = 1e-3f;

}  // namespace

VELK_REGISTER_ENUM(ParticleShape, "ParticleShape",
                   {{"Sphere", ParticleShape::Sphere},
                    {"Hemisphere", ParticleShape::Hemisphere},
                    {"Cone", ParticleShape::Cone},
                    {"Circle", ParticleShape::Circle},
                    {"Box", ParticleShape::Box},
                    {"Edge", ParticleShape::Edge},
                    {"Mesh", ParticleShape::Mesh}});
VELK_REGISTER_ENUM(ParticleScalingMode, "ParticleScalingMode",
                   {{"Hierarchy", ParticleScalingMode::Hierarchy},
                    {"Local", ParticleScalingMode::Local},
                    {"Shape", ParticleScalingMode::Shape}});
VELK_REGISTER_ENUM(ParticleSimulationSpace, "ParticleSimulationSpace",
                   {{"Local", ParticleSimulationSpace::Local}, {"World", ParticleSimulationSpace::World}});
VELK_REGISTER_ENUM(ParticleCollisionType, "ParticleCollisionType",
                   {{"Planes", ParticleCollisionType::Planes}, {"World", ParticleCollisionType::World}});
VELK_REGISTER_ENUM(ParticleSubEmitterType, "ParticleSubEmitterType",
                   {{"Birth", ParticleSubEmitterType::Birth},
                    {"Collision", ParticleSubEmitterType::Collision},
                    {"Death", ParticleSubEmitterType::Death}});
VELK_REGISTER_ENUM(TrailTextureMode, "TrailTextureMode",
                   {{"Stretch", TrailTextureMode::Stretch}, {"Tile", TrailTextureMode::Tile}});
VELK_REGISTER_ENUM(ParticleRenderMode, "ParticleRenderMode",
                   {{"Billboard", ParticleRenderMode::Billboard},
                    {"Stretch", ParticleRenderMode::Stretch},
                    {"HorizontalBillboard", ParticleRenderMode::HorizontalBillboard},
                    {"VerticalBillboard", ParticleRenderMode::VerticalBillboard},
                    {"Mesh", ParticleRenderMode::Mesh}});
VELK_REGISTER_ENUM(ParticleSortMode, "ParticleSortMode",
                   {{"None", ParticleSortMode::None},
                    {"Distance", ParticleSortMode::Distance},
                    {"OldestInFront", ParticleSortMode::OldestInFront},
                    {"YoungestInFront", ParticleSortMode::YoungestInFront}});

VELK_REGISTER_TYPE(ParticleShapeModule, "ParticleShapeModule")
    .Field("enabled", &ParticleShapeModule::enabled)
    .Field("shape", &ParticleShapeModule::shape)
    .Field("radius", &ParticleShapeModule::radius)
    .Field("angle", &ParticleShapeModule::angle)
    .Field("arc", &ParticleShapeModule::arc)
    .Field("scale", &ParticleShapeModule::scale)
    .Field("mesh", &ParticleShapeModule::mesh)
    .Field("randomDirection", &ParticleShapeModule::randomDirection);
VELK_REGISTER_TYPE(ParticleBurst, "ParticleBurst")
    .Field("time", &ParticleBurst::time)
    .Field("count", &ParticleBurst::count)
    .Field("cycles", &ParticleBurst::cycles)
    .Field("interval", &ParticleBurst::interval)
    .Field("probability", &ParticleBurst::probability);
VELK_REGISTER_TYPE(ParticleVectorOverLifetime, "ParticleVectorOverLifetime")
    .Field("enabled", &ParticleVectorOverLifetime::enabled)
    .Field("x", &ParticleVectorOverLifetime::x)
    .Field("y", &ParticleVectorOverLifetime::y)
    .Field("z", &ParticleVectorOverLifetime::z)
    .Field("space", &ParticleVectorOverLifetime::space);
VELK_REGISTER_TYPE(ParticleNoiseModule, "ParticleNoiseModule")
    .Field("enabled", &ParticleNoiseModule::enabled)
    .Field("strength", &ParticleNoiseModule::strength)
    .Field("frequency", &ParticleNoiseModule::frequency)
    .Field("scrollSpeed", &ParticleNoiseModule::scrollSpeed);
VELK_REGISTER_TYPE(ParticleCollisionModule, "ParticleCollisionModule")
    .Field("enabled", &ParticleCollisionModule::enabled)
    .Field("type", &ParticleCollisionModule::type)
    .Field("planes", &ParticleCollisionModule::planes)
    .Field("collidesWith", &ParticleCollisionModule::collidesWith)
    .Field("bounce", &ParticleCollisionModule::bounce)
    .Field("dampen", &ParticleCollisionModule::dampen)
    .Field("lifetimeLoss", &ParticleCollisionModule::lifetimeLoss)
    .Field("minKillSpeed", &ParticleCollisionModule::minKillSpeed);
VELK_REGISTER_TYPE(ParticleTextureSheetModule, "ParticleTextureSheetModule")
    .Field("enabled", &ParticleTextureSheetModule::enabled)
    .Field("tilesX", &ParticleTextureSheetModule::tilesX)
    .Field("tilesY", &ParticleTextureSheetModule::tilesY)
    .Field("frameOverTime", &ParticleTextureSheetModule::frameOverTime)
    .Field("cycles", &ParticleTextureSheetModule::cycles);
VELK_REGISTER_TYPE(ParticleTrailModule, "ParticleTrailModule")
    .Field("lifetime", &ParticleTrailModule::lifetime)
    .Field("minVertexDistance", &ParticleTrailModule::minVertexDistance)
    .Field("widthOverTrail", &ParticleTrailModule::widthOverTrail)
    .Field("colorOverTrail", &ParticleTrailModule::colorOverTrail)
    .Field("inheritParticleColor", &ParticleTrailModule::inheritParticleColor)
    .Field("textureMode", &ParticleTrailModule::textureMode);
VELK_REGISTER_TYPE(ParticleSubEmitter, "ParticleSubEmitter")
    .Field("system", &ParticleSubEmitter::system)
    .Field("type", &ParticleSubEmitter::type)
    .Field("inheritColor", &ParticleSubEmitter::inheritColor)
    .Field("inheritSize", &ParticleSubEmitter::inheritSize)
    .Field("inheritRotation", &ParticleSubEmitter::inheritRotation)
    .Field("inheritLifetime", &ParticleSubEmitter::inheritLifetime)
    .Field("inheritVelocity", &ParticleSubEmitter::inheritVelocity)
    .Field("probability", &ParticleSubEmitter::probability);

VELK_REGISTER_TYPE(ParticleSystem, "ParticleSystem")
    .Base<Component>()
    .Field("loop", &ParticleSystem::loop)
    .Field("playOnEnable", &ParticleSystem::playOnEnable)
    .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
    .Field("duration", &ParticleSystem::duration)
    .Field("startDelay", &ParticleSystem::startDelay)
    .Field("prewarm", &ParticleSystem::prewarm)
    .Field("emissionRate", &ParticleSystem::emissionRate)
    .Field("rateOverDistance", &ParticleSystem::rateOverDistance)
    .Field("bursts", &ParticleSystem::bursts)
    .Field("lifetime", &ParticleSystem::lifetime)
    .Field("startLifetime", &ParticleSystem::startLifetime)
    .Field("startSpeed", &ParticleSystem::startSpeed)
    .Field("startSize", &ParticleSystem::startSize)
    .Field("startSize3D", &ParticleSystem::startSize3D)
    .Field("startSizeX", &ParticleSystem::startSizeX)
    .Field("startSizeY", &ParticleSystem::startSizeY)
    .Field("startSizeZ", &ParticleSystem::startSizeZ)
    .Field("startRotation", &ParticleSystem::startRotation)
    .Field("startColor", &ParticleSystem::startColor)
    .Field("gravityModifier", &ParticleSystem::gravityModifier)
    .Field("simulationSpace", &ParticleSystem::simulationSpace)
    .Field("shape", &ParticleSystem::shape)
    .Field("velocityOverLifetime", &ParticleSystem::velocityOverLifetime)
    .Field("forceOverLifetime", &ParticleSystem::forceOverLifetime)
    .Field("colorOverLifetimeEnabled", &ParticleSystem::colorOverLifetimeEnabled)
    .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
    .Field("sizeOverLifetimeEnabled", &ParticleSystem::sizeOverLifetimeEnabled)
    .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
    .Field("rotationOverLifetimeEnabled", &ParticleSystem::rotationOverLifetimeEnabled)
    .Field("rotationOverLifetime", &ParticleSystem::rotationOverLifetime)
    .Field("noise", &ParticleSystem::noise)
    .Field("collision", &ParticleSystem::collision)
    .Field("textureSheet", &ParticleSystem::textureSheet)
    .Field("simulationSpeed", &ParticleSystem::simulationSpeed)
    .Field("scalingMode", &ParticleSystem::scalingMode)
    .Field("subEmittersEnabled", &ParticleSystem::subEmittersEnabled)
    .Field("subEmitters", &ParticleSystem::subEmitters)
    .Field("trailsEnabled", &ParticleSystem::trailsEnabled)
    .Field("trails", &ParticleSystem::trails)
    .Field("maxParticles", &ParticleSystem::maxParticles);
VELK_REGISTER_TYPE(ParticleRenderer, "ParticleRenderer");
[[maybe_unused]] static const bool particleContentChecked = CheckedContent::Register(
    TypeOf<ParticleSystem>(), [](Object& system) { return static_cast<ParticleSystem&>(system).CheckFields(); });
[[maybe_unused]] static const bool rendererContentChecked =
    CheckedContent::Register(TypeOf<ParticleRenderer>(), [](Object&) { return std::vector<ContentFault>(); });

void ParticleRenderer::Describe(TypeBuilder<ParticleRenderer>& type) {
    type.Base<Renderer>()
        .Field("renderMode", &ParticleRenderer::renderMode)
        .Field("sortMode", &ParticleRenderer::sortMode)
        .Field("lengthScale", &ParticleRenderer::lengthScale)
        .Field("velocityScale", &ParticleRenderer::velocityScale)
        .Field("mesh", &ParticleRenderer::mesh);
}

// Resumes a paused system where it was, because one that is still emitting isn't rewound. One that
// was stopped, or whose single cycle ended, starts its clocks again while the particles already in
// the air stay.
void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        if (!system.m_emitting)
            system.Rewind();
        system.m_playing = true;
        system.m_paused = false;
    });
}

// Ends emission but leaves m_playing alone, so that the living particles go on until they die.
// OnUpdate doesn't move those of a paused system, so they would hang there and are cleared at
// once.
void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        system.m_emitting = false;
        if (system.m_paused) {
            system.m_paused = false;
            system.Clear(false);
        }
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        // The old flag is kept so that a second Pause, which finds m_playing false, doesn't lose
        // it. This line has to come before m_playing is cleared; a system that wasn't playing
        // doesn't become paused.
        system.m_paused = system.m_paused || system.m_playing;
        system.m_playing = false;
    });
}

// The three lists go together: particles hold indices into m_trails and m_freeTrails holds the
// unused ones, so clearing one alone would leave indices to ribbons that are gone. The clocks and
// the play state stay as they are.
void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        system.m_particles.clear();
        system.m_trails.clear();
        system.m_freeTrails.clear();
    });
}

// Advances by hand and leaves the system paused, so that OnUpdate adds nothing until it is played
// again. The seconds aren't scaled by simulationSpeed, unlike those of OnUpdate. Bad seconds count
// as 0, which still runs Advance and with it a pending prewarm.
void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    ForEach(withChildren, [=](ParticleSystem& system) {
        if (restart) {
            system.Clear(false);
            system.Rewind();
        }
        system.m_playing = false;
        system.m_paused = true;
        system.Advance(Sane(seconds));
    });
}

// Works whether or not the system plays or emission is enabled, but the limit on particles still
// holds. A negative maxParticles counts as 0 instead of becoming a huge unsigned number.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && m_particles.size() < static_cast<std::size_t>(std::max(maxParticles, 0)); ++i)
        Add(Spawn(0));
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    const auto alive = [](const ParticleSystem& system) {
        return (system.m_playing && system.m_emitting) || !system.m_particles.empty();
    };
    if (!withChildren)
        return alive(*this);
    for (const Ref<ParticleSystem>& system : GetSceneObject()->GetComponentsInChildren<ParticleSystem>())
        if (alive(*system))
            return true;
    return false;
}

void ParticleSystem::SetTime(float seconds) {
    m_time = Sane(seconds);
}

int ParticleSystem::GetParticles(std::span<Particle> into) const {
    const std::size_t count = std::min(into.size(), m_particles.size());
    std::copy_n(m_particles.begin(), count, into.begin());
    return static_cast<int>(count);
}

// Takes the smallest of the span's length, count and maxParticles, with negatives as 0. `from` has
// to lie outside this system's own list, which is emptied before the copy. Entries already at the
// end of their lifetime are dropped without firing death links.
void ParticleSystem::SetParticles(std::span<const Particle> from, int count) {
    const std::size_t kept = std::min({from.size(), static_cast<std::size_t>(std::max(count, 0)),
                                       static_cast<std::size_t>(std::max(maxParticles, 0))});
    Clear(false);
    m_particles.assign(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(kept));
    // Ribbons stay with the particles that made them.
    for (Particle& particle : m_particles)
        particle.trail = -1;
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.startLifetime; });
}

float ParticleSystem::RotationOf(const Particle& particle) const {
    return particle.rotation;
}

int ParticleSystem::FrameOf(const Particle& particle) const {
    if (!textureSheet.enabled)
        return 0;
    const int frames = std::max(textureSheet.tilesX, 1) * std::max(textureSheet.tilesY, 1);
    const float life = particle.startLifetime > 0 ? particle.age / particle.startLifetime : 1;
    const float cycles = std::max(textureSheet.cycles, 0.0f);
    // With 4 by 4 tiles, 2 cycles and a curve at 0.75, run is 1.5 and within 0.5, which gives
    // frame 8. A curve at 1 makes run equal to cycles, so within is 1 and the resulting 16 is
    // clamped to 15.
    const float run = textureSheet.frameOverTime.Evaluate(life, particle.random) * cycles;
    if (!std::isfinite(run) || run <= 0)
        return 0;
    // The end of the last cycle shows the last frame rather than the first again.
    const float within = run >= cycles ? 1 : run - std::floor(run);
    return std::clamp(Math::ToInt<int>(std::floor(within * static_cast<float>(frames))), 0, frames - 1);
}

Matrix4 ParticleSystem::SimulationToWorld() const {
    return simulationSpace == ParticleSimulationSpace::World ? Matrix4() : GetTransform()->LocalToWorld();
}

std::vector<ContentFault> ParticleSystem::CheckFields() {
    std::vector<ContentFault> faults;
    const auto within = [&](std::string field, auto& value, auto low, auto high, auto fallback) {
        using Number = std::remove_reference_t<decltype(value)>;
        CheckWithin<Number>(faults, std::move(field), value, static_cast<Number>(low), static_cast<Number>(high),
                            static_cast<Number>(fallback));
    };
    constexpr float ANY = 1e9f;
    // Fallbacks come from a freshly made system, so they follow the members' own initialisers and
    // needn't be repeated here.
    const ParticleSystem defaults;
    within("duration", duration, 0, ANY, defaults.duration);
    within("startDelay", startDelay, 0, ANY, defaults.startDelay);
    within("emissionRate", emissionRate, 0, 1e6f, defaults.emissionRate);
    within("rateOverDistance", rateOverDistance, 0, 1e6f, defaults.rateOverDistance);
    within("lifetime", lifetime, 0, ANY, defaults.lifetime);
    within("simulationSpeed", simulationSpeed, 0, 1000, defaults.simulationSpeed);
    within("maxParticles", maxParticles, 0, 100000, defaults.maxParticles);
    within("shape.radius", shape.radius, 0, ANY, defaults.shape.radius);
    within("shape.angle", shape.angle, 0, 90, defaults.shape.angle);
    within("shape.arc", shape.arc, 0, 360, defaults.shape.arc);
    within("shape.randomDirection", shape.randomDirection, 0, 1, defaults.shape.randomDirection);
    for (std::size_t i = 0; i < bursts.size(); ++i) {
        const std::string at = Format("bursts[{0}].", i);
        const ParticleBurst burst;
        within(at + "time", bursts[i].time, 0, ANY, burst.time);
        within(at + "count", bursts[i].count, 0, 100000, burst.count);
        within(at + "cycles", bursts[i].cycles, 1, 1000, burst.cycles);
        within(at + "interval", bursts[i].interval, 0, ANY, burst.interval);
        within(at + "probability", bursts[i].probability, 0, 1, burst.probability);
    }
    within("noise.frequency", noise.frequency, 0, ANY, defaults.noise.frequency);
    within("collision.bounce", collision.bounce, 0, ANY, defaults.collision.bounce);
    within("collision.dampen", collision.dampen, 0, 1, defaults.collision.dampen);
    within("collision.lifetimeLoss", collision.lifetimeLoss, 0, 1, defaults.collision.lifetimeLoss);
    within("collision.minKillSpeed", collision.minKillSpeed, 0, ANY, defaults.collision.minKillSpeed);
    within("textureSheet.tilesX", textureSheet.tilesX, 1, 256, defaults.textureSheet.tilesX);
    within("textureSheet.tilesY", textureSheet.tilesY, 1, 256, defaults.textureSheet.tilesY);
    within("textureSheet.cycles", textureSheet.cycles, 0, 1000, defaults.textureSheet.cycles);
    within("trails.lifetime", trails.lifetime, 0, 1, defaults.trails.lifetime);
    within("trails.minVertexDistance", trails.minVertexDistance, 0, ANY, defaults.trails.minVertexDistance);
    for (std::size_t i = 0; i < subEmitters.size(); ++i) {
        const std::string at = Format("subEmitters[{0}].", i);
        const ParticleSubEmitter link;
        within(at + "probability", subEmitters[i].probability, 0, 1, link.probability);
        within(at + "inheritVelocity", subEmitters[i].inheritVelocity, -ANY, ANY, link.inheritVelocity);
        // Fire and ClaimSubEmitters skip such a link too, so one set after this check does
        // nothing.
        if (subEmitters[i].system.Get() == this) {
            faults.push_back({at + "system", "A system can't be its own sub-emitter."});
            subEmitters[i].system = {};
        }
    }
    return faults;
}

void ParticleSystem::OnAttached() {
    GetSceneObject()->GetOrAddComponent<ParticleRenderer>();
}

void ParticleSystem::OnEnable() {
    // The |= keeps a Play that was called while the component was disabled. Forgetting the last
    // position keeps a move made meanwhile from emitting by distance in one jump.
    m_playing |= playOnEnable;
    m_hasLastPosition = false;
}

void ParticleSystem::OnStart() {
    ClaimSubEmitters();
}

// A marked system skips its own emission and prewarm in Advance. Advance calls this on each step,
// so links added after the start are picked up; the function sets marks and takes none back.
void ParticleSystem::ClaimSubEmitters() {
    if (subEmittersEnabled)
        for (const ParticleSubEmitter& link : subEmitters)
            if (link.system && link.system.Get() != this)
                link.system->m_isSubEmitter = true;
}

// Simulate leaves the system paused, so the flag is cleared after it: the system ends up neither
// playing nor paused, and OnEnable sets it going again only if playOnEnable is set.
void ParticleSystem::OnDisable() {
    Simulate(0, false);
    m_paused = false;
}

void ParticleSystem::OnUpdate() {
    if (m_playing)
        Advance(Time::DeltaTime() * Sane(simulationSpeed));
}

void ParticleSystem::ForEach(bool withChildren, FunctionRef<void(ParticleSystem&)> change) {
    if (!withChildren)
        return change(*this);
    for (const Ref<ParticleSystem>& system : GetSceneObject()->GetComponentsInChildren<ParticleSystem>())
        change(*system);
}

// Particles stay; only clocks and owed amounts restart. m_fresh lets the next Advance prewarm, and
// without a last position the first step can't emit for a distance covered before the rewind.
void ParticleSystem::Rewind() {
    m_time = m_owed = m_owedDistance = m_delay = m_elapsed = 0;
    m_emitting = true;
    m_fresh = true;
    m_hasLastPosition = false;
}

// Gives a start position and direction in the system's local space; Spawn takes them to the world
// if need be. A disabled shape launches from the origin straight forward.
std::pair<Vector3, Vector3> ParticleSystem::Launch() {
    if (!shape.enabled)
        return {{}, Vector3::Forward()};
    switch (shape.shape) {
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            Vector3 direction = RandomDirection();
            // A partial arc keeps z and the distance from the axis and replaces just the turn, so
            // the remaining wedge is still covered evenly.
            if (shape.arc < 360) {
                const float turn = Turn(shape),
                            across = std::sqrt(direction.x * direction.x + direction.y * direction.y);
                direction = {across * std::cos(turn), across * std::sin(turn), direction.z};
            }
            if (shape.shape == ParticleShape::Hemisphere)
                direction.z = std::abs(direction.z);
            // The cube root spreads particles evenly through the volume: half the radius holds an
            // eighth of it, and a draw of 0.125 lands right at half the radius.
            return {direction * (shape.radius * std::cbrt(Unit())), direction};
        }
        case ParticleShape::Cone: {
            const float turn = Turn(shape);
            // The square root spreads particles evenly over the base disc. The same number tilts
            // the direction, so the centre goes straight on and the rim leans by the full angle:
            // at 45 degrees and out 0.5, spread is 0.5, a lean of about 27 degrees.
            const float out = std::sqrt(Unit());
            const Vector3 across(std::cos(turn), std::sin(turn), 0);
            // The tangent grows without end towards 90 degrees, hence the limit of 89.
            const float spread = std::tan(Math::Clamp(shape.angle, 0.0f, 89.0f) * Math::DEG_TO_RAD) * out;
            return {across * (shape.radius * out), (across * spread + Vector3::Forward()).Normalized()};
        }
        case ParticleShape::Circle: {
            const Quaternion heading = Quaternion::AngleAxis(Turn(shape) * Math::RAD_TO_DEG, Vector3::Forward());
            const Vector3 direction = heading * Vector3::Up();
            return {direction * (shape.radius * std::sqrt(Unit())), direction};
        }
        case ParticleShape::Box: {
            const Vector3 at(Unit() - 0.5f, Unit() - 0.5f, Unit() - 0.5f);
            return {Vector3::Scale(at, shape.scale), Vector3::Forward()};
        }
        case ParticleShape::Edge: return {{Random::Global().Range(-1.0f, 1.0f) * shape.radius, 0, 0}, Vector3::Up()};
        case ParticleShape::Mesh: {
            if (!shape.mesh)
                return {{}, Vector3::Forward()};
            const MeshData& data = shape.mesh->Data();
            // The table holds running totals of the triangles' areas and is kept between launches,
            // so that most spawns need one search and no walk over the mesh. It is rebuilt when
            // another mesh is set or its size no longer fits the index count.
            if (m_areaMesh != shape.mesh.Get() || m_areas.size() * 3 != data.indices.size()) {
                m_areaMesh = shape.mesh.Get();
                m_areas.clear();
                float total = 0;
                for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3) {
                    const Vector3 a = data.vertices[data.indices[i]].position;
                    const Vector3 b = data.vertices[data.indices[i + 1]].position;
                    const Vector3 c = data.vertices[data.indices[i + 2]].position;
                    total += Vector3::Cross(b - a, c - a).Magnitude() / 2;
                    m_areas.push_back(total);
                }
            }
            if (m_areas.empty() || m_areas.back() <= 0)
                return {{}, Vector3::Forward()};
            // Picks a triangle in proportion to its area. Areas of 1 and 3 are stored as 1 and 4;
            // a draw of 0.5 looks for 2 and finds the second. A triangle without area repeats the
            // total before it and is passed over. The min keeps a draw of exactly 1, which finds
            // no greater total, on the last triangle.
            const auto pick = std::ranges::upper_bound(m_areas, Unit() * m_areas.back());
            const std::size_t triangle = std::min<std::size_t>(pick - m_areas.begin(), m_areas.size() - 1) * 3;
            const Vertex& a = data.vertices[data.indices[triangle]];
            const Vertex& b = data.vertices[data.indices[triangle + 1]];
            const Vertex& c = data.vertices[data.indices[triangle + 2]];
            // Two free numbers cover a parallelogram; the half beyond the triangle is folded back,
            // so (0.8, 0.7) becomes (0.2, 0.3) and the spread stays even.
            float u = Unit(), v = Unit();
            if (u + v > 1)
                u = 1 - u, v = 1 - v;
            const Vector3 normal = Vector3::Cross(b.position - a.position, c.position - a.position).Normalized();
            return {a.position + (b.position - a.position) * u + (c.position - a.position) * v,
                    normal == Vector3::Zero() ? Vector3::Forward() : normal * -1};
        }
    }
    return {{}, Vector3::Forward()};
}

// Makes a particle that left `age` seconds ago but doesn't store it; callers hand it to Add, some
// after changing it. The age lets emission within a long step put each particle where it would be
// by now.
ParticleSystem::Particle ParticleSystem::Spawn(float age) {
    Particle particle;
    // Drawn once and kept for life, so that the particle follows one path between two curves
    // instead of jumping at every step.
    particle.random = Unit();
    const float time = duration > 0 ? m_time / duration : 0;
    // A negative constant in startLifetime falls back to the plain lifetime. Sane then turns a
    // negative or NaN result into 0, and such a particle goes in the next clean-up pass.
    const float life = startLifetime.mode == MinMaxCurve::Mode::Constant && startLifetime.constantMax < 0
                           ? lifetime
                           : Pick(startLifetime, time);
    particle.startLifetime = Sane(life);
    auto [position, direction] = Launch();
    // The blend of two unit vectors is mostly shorter than either, so it is normalised to keep the
    // start speed unchanged.
    if (shape.enabled && shape.randomDirection > 0)
        direction = (direction + (RandomDirection() - direction) * std::min(shape.randomDirection, 1.0f)).Normalized();
    const Vector3 velocity = direction * Pick(startSpeed, time);
    if (simulationSpace == ParticleSimulationSpace::World) {
        const Matrix4& toWorld = GetTransform()->LocalToWorld();
        particle.position = toWorld.MultiplyPoint(position);
        particle.velocity = toWorld.MultiplyVector(velocity);
    } else {
        particle.position = position;
        particle.velocity = velocity;
    }
    const float size = startSize3D ? 0 : Pick(startSize, time);
    particle.startSize = startSize3D ? Vector3(Pick(startSizeX, time), Pick(startSizeY, time), Pick(startSizeZ, time))
                                     : Vector3(size, size, size);
    particle.rotation = Pick(startRotation, time);
    particle.startColor = Pick(startColor, time);
    particle.age = age;
    // Age is set before Move, as in Advance, because Move reads its curves at the particle's
    // current age. The whole age is covered in one step.
    if (age > 0)
        Move(particle, age, SimulationToWorld());
    return particle;
}

// Works on a copy because the ribbon's index is added. A ribbon freed by a dead particle is reused
// with its count set to 0, so its old points don't show; m_trails grows only when none is free.
// The particle is stored before the birth links fire.
void ParticleSystem::Add(const Particle& born) {
    Particle particle = born;
    if (trailsEnabled) {
        if (m_freeTrails.empty()) {
            particle.trail = static_cast<int>(m_trails.size());
            m_trails.emplace_back();
        } else {
            particle.trail = m_freeTrails.back();
            m_freeTrails.pop_back();
            m_trails[static_cast<std::size_t>(particle.trail)].count = 0;
        }
    }
    m_particles.push_back(particle);
    Fire(ParticleSubEmitterType::Birth, particle);
}

// Hands the ribbon's slot back for Add to reuse. Call it once for each dead particle, or two new
// ones would share a slot. The index is -1 for a particle without a ribbon.
void ParticleSystem::Release(const Particle& particle) {
    if (particle.trail >= 0 && static_cast<std::size_t>(particle.trail) < m_trails.size())
        m_freeTrails.push_back(particle.trail);
}

// Moves one particle by one step: forces change the stored velocity first, and the position then
// uses the new one. With an acceleration of 10 over 0.1 seconds, the velocity gains 1 and this
// same step already goes 0.1 further.
void ParticleSystem::Move(Particle& particle, float seconds, const Matrix4& toWorld) {
    const float life = particle.startLifetime > 0 ? particle.age / particle.startLifetime : 1;
    const float time = duration > 0 ? m_time / duration : 0;
    const bool local = simulationSpace == ParticleSimulationSpace::Local;
    // Gravity and the world's axes reach a local system turned and scaled as its transform is.
    const auto fromWorld = [&](Vector3 vector) {
        return local ? GetTransform()->InverseTransformVector(vector) : vector;
    };
    const auto inSpace = [&](Vector3 vector, ParticleSimulationSpace space) {
        if (space == simulationSpace)
            return vector;
        return local ? fromWorld(vector) : toWorld.MultiplyVector(vector);
    };

    Vector3 acceleration;
    const bool weightless = gravityModifier.mode == MinMaxCurve::Mode::Constant && gravityModifier.constantMax == 0;
    if (const float gravity = weightless ? 0 : gravityModifier.Evaluate(time, particle.random); gravity != 0)
        acceleration = fromWorld(Physics::Gravity() * gravity);
    if (forceOverLifetime.enabled)
        acceleration =
            acceleration + inSpace(Evaluate(forceOverLifetime, life, particle.random), forceOverLifetime.space);
    particle.velocity = particle.velocity + acceleration * seconds;

    // A copy for this step: velocity over lifetime and noise add to the movement but not to the
    // stored velocity, so they don't build up from step to step, and bounces and stretched quads
    // don't see them.
    Vector3 velocity = particle.velocity;
    if (velocityOverLifetime.enabled)
        velocity =
            velocity + inSpace(Evaluate(velocityOverLifetime, life, particle.random), velocityOverLifetime.space);
    if (noise.enabled && noise.strength != 0) {
        // The field scrolls by m_elapsed, which doesn't go back to 0 with each cycle as m_time
        // does, so a loop makes no jump. The particle's random number then sends neighbours along
        // different paths.
        const Vector3 at = particle.position * noise.frequency + Vector3::One() * (noise.scrollSpeed * m_elapsed);
        velocity = velocity + NoiseAt(at + Vector3::One() * (particle.random * 17)) * noise.strength;
    }
    if (rotationOverLifetimeEnabled)
        particle.rotation += rotationOverLifetime.Evaluate(life, particle.random) * seconds;

    const Vector3 from = particle.position;
    particle.position = particle.position + velocity * seconds;
    if (collision.enabled)
        Collide(particle, from, toWorld);
}

// Tests the step from `from` to the particle's new position and corrects position, velocity and
// age on a hit. The work is done in world space, where the planes and the physics scene are, and
// is taken back only after a hit, which spares the others a matrix inverse.
void ParticleSystem::Collide(Particle& particle, Vector3 from, const Matrix4& toWorld) {
    const bool local = simulationSpace == ParticleSimulationSpace::Local;
    const Vector3 worldFrom = local ? toWorld.MultiplyPoint(from) : from;
    Vector3 worldTo = local ? toWorld.MultiplyPoint(particle.position) : particle.position;
    Vector3 worldVelocity = local ? toWorld.MultiplyVector(particle.velocity) : particle.velocity;
    bool hit = false;
    const auto meet = [&](Vector3 point, Vector3 normal) {
        worldTo = point + normal * SKIN;
        worldVelocity = Bounce(worldVelocity, normal, collision);
        hit = true;
    };

    if (collision.type == ParticleCollisionType::Planes) {
        for (const Ref<Transform>& plane : collision.planes) {
            if (!plane)
                continue;
            const Vector3 normal = plane->Up(), origin = plane->Position();
            const float below = Vector3::Dot(worldTo - origin, normal);
            if (below >= 0)
                continue;
            // From 3 above the plane to 1 below it, the step crosses at 3 / (3 + 1), three
            // quarters of the way.
            const float above = Vector3::Dot(worldFrom - origin, normal);
            // Where the step crossed the plane, or straight up from where it ended when it began below too.
            const Vector3 point =
                above > 0 ? worldFrom + (worldTo - worldFrom) * (above / (above - below)) : worldTo - normal * below;
            meet(point, normal);
        }
    } else if (const Vector3 step = worldTo - worldFrom; step.SqrMagnitude() > 0) {
        // The ray is just as long as the step, so only surfaces crossed within it count. A step of
        // no length has no direction and is kept out by the test above.
        RaycastHit contact;
        if (Physics::Raycast(worldFrom, step.Normalized(), contact, step.Magnitude(), collision.collidesWith,
                             TriggerPolicy::Ignore))
            meet(contact.point, contact.normal);
    }
    if (!hit)
        return;

    const Matrix4 toLocal = local ? toWorld.Inverse() : Matrix4();
    particle.position = toLocal.MultiplyPoint(worldTo);
    particle.velocity = toLocal.MultiplyVector(worldVelocity);
    // Links fire before the age is raised, so they see the particle as it was at the contact,
    // already off the surface and with its bounced velocity.
    Fire(ParticleSubEmitterType::Collision, particle);
    // With a lifetime of 4 and a loss of 0.25, a hit costs 1 second. Death is only marked here, by
    // an age at or past the lifetime; the last pass of Advance removes the particle and fires its
    // death links. A minKillSpeed of 0 kills nothing, as no speed lies below it.
    particle.age += collision.lifetimeLoss * particle.startLifetime;
    if (worldVelocity.Magnitude() < collision.minKillSpeed)
        particle.age = particle.startLifetime;
}

// Runs after Move, so the point recorded is where this step ended. Points are ordered from newest
// to oldest, which lets the outlived ones be cut off by lowering count. A particle still close to
// its newest point adds none, but the old points have aged all the same.
void ParticleSystem::AddTrailPoint(Particle& particle, float seconds) {
    if (particle.trail < 0)
        return;
    Trail& trail = m_trails[static_cast<std::size_t>(particle.trail)];
    const float last = Sane(trails.lifetime) * particle.startLifetime;
    for (int i = 0; i < trail.count; ++i)
        trail.points[static_cast<std::size_t>(i)].age += seconds;
    while (trail.count > 0 && trail.points[static_cast<std::size_t>(trail.count - 1)].age > last)
        --trail.count;
    if (trail.count > 0 &&
        Vector3::Distance(trail.points[0].position, particle.position) < Sane(trails.minVertexDistance))
        return;
    // The newest goes first; the oldest falls off a full ribbon.
    trail.count = std::min(trail.count + 1, TRAIL_POINTS);
    // Count has been raised already, so the shift has room for one more point; on a full ribbon
    // the last point is overwritten.
    std::shift_right(trail.points.begin(), trail.points.begin() + trail.count, 1);
    trail.points[0] = {particle.position, 0};
}

void ParticleSystem::Fire(ParticleSubEmitterType type, const Particle& particle) {
    if (!subEmittersEnabled || m_firing)
        return;
    // While this is set, TakeFrom on this system refuses particles, so the list that `particle`
    // may lie in can't grow under it, and a loop of links comes to an end.
    m_firing = true;
    for (const ParticleSubEmitter& link : subEmitters)
        if (link.type == type && link.system && link.system.Get() != this && Chance(link.probability))
            link.system->TakeFrom(link, *this, particle);
    m_firing = false;
}

void ParticleSystem::TakeFrom(const ParticleSubEmitter& link, const ParticleSystem& parentSystem,
                              const Particle& parent) {
    // A system that is moving its own particles, or whose own sub-emitters are emitting, takes none from a chain of
    // sub-emitters that leads back to it.
    if (m_advancing || m_firing)
        return;
    m_isSubEmitter = true;
    // OnUpdate moves the new particles only while the system plays; a paused one stays paused and
    // holds them still.
    if (!m_paused)
        m_playing = true;
    // Bursts count here only by their size: two of 5 and 3 give 8 particles, whatever their times,
    // cycles or probabilities.
    int count = bursts.empty() ? 1 : 0;
    for (const ParticleBurst& burst : bursts)
        count += std::max(burst.count, 0);

    const bool local = simulationSpace == ParticleSimulationSpace::Local;
    // The two systems may simulate in different spaces, so the parent's position and velocity go
    // through the world into this one's.
    const Matrix4 parentToWorld = parentSystem.SimulationToWorld();
    const Matrix4 toHere = local ? GetTransform()->WorldToLocal() : Matrix4();
    const Vector3 at = toHere.MultiplyPoint(parentToWorld.MultiplyPoint(parent.position));
    const Vector3 handed = toHere.MultiplyVector(parentToWorld.MultiplyVector(parent.velocity));
    // Where the shape's origin lies in this system's space, to lay the shape about the parent instead.
    const Vector3 origin = local ? Vector3::Zero() : GetTransform()->Position();
    const auto limit = static_cast<std::size_t>(std::max(maxParticles, 0));
    for (int i = 0; i < count && m_particles.size() < limit; ++i) {
        Particle particle = Spawn(0);
        // In world space, a system at (10, 0, 0) whose shape spawns at (11, 0, 0) has an offset of
        // (1, 0, 0); with the parent at (3, 2, 0) the particle starts at (4, 2, 0).
        particle.position = at + (particle.position - origin);
        particle.velocity = particle.velocity + handed * link.inheritVelocity;
        if (link.inheritColor)
            particle.startColor = particle.startColor * parentSystem.ColorOf(parent);
        if (link.inheritSize)
            particle.startSize = Vector3::Scale(particle.startSize, parentSystem.SizeOf(parent));
        if (link.inheritRotation)
            particle.rotation += parent.rotation;
        if (link.inheritLifetime)
            particle.startLifetime = parent.startLifetime;
        Add(particle);
    }
}

// Emits for a stretch of `seconds` that ends `after` seconds before the step does. It has to run
// before m_time is moved on, since bursts are looked up from m_time onwards. Fractions of a
// particle stay in m_owed, so a low rate still adds up over many short steps.
void ParticleSystem::EmitOver(float seconds, float after) {
    if (!emissionEnabled)
        return;
    const auto limit = static_cast<std::size_t>(std::max(maxParticles, 0));
    const float rate = Sane(emissionRate);
    m_owed += seconds * rate;
    // The youngest first, each as old as it would be had it left at its own moment.
    const float due = std::floor(m_owed);
    // At a rate of 10 over 0.25 seconds with nothing owed before, two leave, aged `after` plus
    // 0.05 and 0.15 seconds, and 0.5 stays owed. At a rate of 0 nothing comes due, so the division
    // below isn't reached. Particles that the limit refuses aren't made up later.
    m_owed -= due;
    for (int i = 0; i < due && m_particles.size() < limit; ++i)
        Add(Spawn(after + (m_owed + static_cast<float>(i)) / rate));

    const float end = m_time + seconds;
    for (const ParticleBurst& burst : bursts)
        for (int cycle = 0; cycle < std::clamp(burst.cycles, 0, 1000); ++cycle) {
            const float at = burst.time + static_cast<float>(cycle) * Sane(burst.interval);
            // The stretch includes its start but not its end, so a burst on the border between two
            // stretches fires once. Each repeat draws its own chance.
            if (at < m_time || at >= end || !Chance(burst.probability))
                continue;
            for (int i = 0; i < burst.count && m_particles.size() < limit; ++i)
                Add(Spawn(after + end - at));
        }
}

// Runs one step in an order that matters: the living move first, then new particles join with
// their age already covered by Spawn, so none moves twice, and last the dead are taken out.
void ParticleSystem::Advance(float seconds) {
    if (m_fresh) {
        // Cleared before the nested call, which would otherwise prewarm again without end.
        m_fresh = false;
        if (prewarm && loop && duration > 0 && m_emitting && !m_isSubEmitter) {
            // A cycle before the start, so that the system begins as it goes on.
            m_delay = Sane(startDelay);
            // The delay counts as served, both for this nested step and for the one that goes on
            // after it. A full duration from 0 brings m_time back to 0.
            Advance(duration);
        }
    }
    ClaimSubEmitters();
    // While this is set, TakeFrom refuses particles, so the reference into m_particles stays valid
    // when a collision fires links that lead back here.
    m_advancing = true;
    m_elapsed += seconds;
    const Matrix4 toWorld = SimulationToWorld();
    for (std::size_t i = 0; i < m_particles.size(); ++i) {
        Particle& particle = m_particles[i];
        particle.age += seconds;
        Move(particle, seconds, toWorld);
        if (particle.trail >= 0)
            AddTrailPoint(particle, seconds);
    }

    float run = seconds;
    // The delay uses up the start of the step and emission gets the rest: with a startDelay of 0.5
    // and steps of 0.2, the third step waits 0.1 and emits over 0.1.
    if (m_emitting && m_delay < startDelay) {
        const float wait = std::min(Sane(startDelay - m_delay), run);
        m_delay += wait;
        run -= wait;
    }
    const Vector3 here = GetTransform()->Position();
    if (m_emitting && !m_isSubEmitter && run > 0) {
        if (m_hasLastPosition && emissionEnabled && rateOverDistance > 0) {
            const Vector3 moved = here - m_lastPosition;
            m_owedDistance += moved.Magnitude() * Sane(rateOverDistance);
            const float due = std::floor(m_owedDistance);
            m_owedDistance -= due;
            const auto limit = static_cast<std::size_t>(std::max(maxParticles, 0));
            for (int i = 0; i < due && m_particles.size() < limit; ++i) {
                // Spread along the way the system came, the first of them furthest back.
                const float back = 1 - (static_cast<float>(i) + 1) / due;
                Particle particle = Spawn(run * back);
                // Spawn has used the system's present position, so a world particle is set back
                // along the way; with four due, the shares are 0.75, 0.5, 0.25 and 0. A local
                // particle moves with the system and needs no shift.
                if (simulationSpace == ParticleSimulationSpace::World)
                    particle.position = particle.position - moved * back;
                Add(particle);
            }
        }
        // Cycles far in the past leave nothing alive; they are skipped rather than run.
        if (loop && duration > 0 && run > duration * 64)
            run = std::fmod(run, duration) + duration * 63;
        // Cuts the step at the end of each cycle. With a duration of 5, m_time at 4 and 3 seconds
        // to go, it emits for 1 second that ended 2 seconds ago, then for 2 seconds that end now.
        // The cap above keeps the place within the cycle: at a duration of 1, 100.25 seconds
        // become 63.25.
        while (run > 0 && m_emitting) {
            const float chunk = duration > 0 ? std::min(run, duration - m_time) : run;
            run -= chunk;
            EmitOver(chunk, run);
            m_time += chunk;
            if (duration > 0 && m_time >= duration) {
                if (loop)
                    m_time = 0;
                else
                    m_emitting = false;
            }
            // Without a duration there is no cycle's end to stop at, so a system that doesn't loop
            // emits for one step and ends.
            if (duration <= 0 && !loop)
                m_emitting = false;
        }
    }
    // Adds what the loop left over: the rest of the step after a single cycle ended, or all of it
    // for a system that isn't emitting or takes its particles from a parent.
    m_time += run;
    // Noted even when nothing was emitted, so that the next step measures its own move alone.
    m_lastPosition = here;
    m_hasLastPosition = true;
    m_advancing = false;

    // The dead leave, in one pass that moves each run of the living at once: the oldest die first, so most frames
    // move all but a few at the front. Their sub-emitters can't add to this list while it fires them.
    const auto living = [](const Particle& particle) { return particle.age < particle.startLifetime; };
    const auto all = m_particles.begin();
    const auto count = static_cast<std::ptrdiff_t>(m_particles.size());
    std::ptrdiff_t kept = 0, at = 0;
    // For living, living, dead, living: the first two stay in place, the dead one is released and
    // fired, and the last is copied to index 2, so kept ends at 3. A forward copy works because a
    // run moves only towards the front.
    while (at < count) {
        std::ptrdiff_t end = at;
        while (end < count && living(all[end]))
            ++end;
        if (kept != at)
            std::copy(all + at, all + end, all + kept);
        kept += end - at;
        for (at = end; at < count && !living(all[at]); ++at) {
            Release(all[at]);
            Fire(ParticleSubEmitterType::Death, all[at]);
        }
    }
    m_particles.resize(static_cast<std::size_t>(kept));
}

Bounds ParticleRenderer::LocalBounds() const {
    Bounds bounds;
    const Ref<ParticleSystem> system = GetSceneObject()->GetComponent<ParticleSystem>();
    if (!system || system->Particles().empty())
        return bounds;
    const Matrix4 toLocal =
        system->simulationSpace == ParticleSimulationSpace::World ? GetTransform()->WorldToLocal() : Matrix4();
    bool first = true;
    const auto take = [&](Vector3 position, Vector3 size) {
        const Bounds around{toLocal.MultiplyPoint(position), size};
        // The first box replaces the default one, which would otherwise stretch the bounds to the
        // origin.
        if (first)
            bounds = around;
        else
            bounds.Encapsulate(around);
        first = false;
    };
    for (const ParticleSystem::Particle& particle : system->Particles()) {
        // A stretched or turned quad reaches no further than its diagonal, and a mesh no further than its bounds.
        const Vector3 size = system->SizeOf(particle);
        // A size of magnitude 2 with lengthScale 3, and a speed of 4 at velocityScale 0.5, reach
        // 8. A lengthScale below 1 counts as 1, since the other modes don't shrink by it.
        float reach = size.Magnitude() * std::max(lengthScale, 1.0f) + particle.velocity.Magnitude() * velocityScale;
        if (renderMode == ParticleRenderMode::Mesh && mesh)
            reach *= mesh->GetBounds().extents.Magnitude() * 2;
        take(particle.position, Vector3::One() * reach);
        if (particle.trail >= 0)
            for (int i = 0; i < system->TrailOf(particle).count; ++i)
                take(system->TrailOf(particle).points[static_cast<std::size_t>(i)].position,
                     Vector3::One() * system->trails.widthOverTrail.Evaluate(0, 1));
    }
    return bounds;
}

// Puts all particles into one buffer whose order is the order of drawing. The same mesh is
// refilled on each call, so it fits the camera asked for last.
Ref<Mesh> ParticleRenderer::MeshFor(const Camera& camera) {
    const Ref<ParticleSystem> system = GetSceneObject()->GetComponent<ParticleSystem>();
    if (!system || system->Particles().empty())
        return {};

    const std::vector<ParticleSystem::Particle>& particles = system->Particles();
    const Matrix4 toLocal =
        system->simulationSpace == ParticleSimulationSpace::World ? GetTransform()->WorldToLocal() : Matrix4();
    const Vector3 eye = GetTransform()->InverseTransformPoint(camera.GetTransform()->Position());
    m_order.resize(particles.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    const auto at = [&](int index) -> const ParticleSystem::Particle& {
        return particles[static_cast<std::size_t>(index)];
    };
    switch (sortMode) {
        case ParticleSortMode::None: break;
        case ParticleSortMode::Distance:
            // The furthest first, so that the nearer are drawn over them.
            std::ranges::sort(m_order, std::greater<>(), [&](int index) {
                return (toLocal.MultiplyPoint(at(index).position) - eye).SqrMagnitude();
            });
            break;
        // Ascending age puts the oldest last, and what is added last is drawn over the rest.
        case ParticleSortMode::OldestInFront:
            std::ranges::sort(m_order, std::less<>(), [&](int index) { return at(index).age; });
            break;
        case ParticleSortMode::YoungestInFront:
            std::ranges::sort(m_order, std::greater<>(), [&](int index) { return at(index).age; });
            break;
    }

    m_data.Clear();
    for (const int index : m_order) {
        // The ribbon goes first so that its particle is drawn over it.
        if (at(index).trail >= 0)
            AddRibbon(*system, at(index), toLocal, eye);
        AddParticle(*system, at(index), toLocal, camera);
    }
    if (!m_mesh)
        m_mesh = MakeRef<Mesh>();
    m_mesh->SetData(m_data);
    return m_mesh;
}

void ParticleRenderer::AddParticle(const ParticleSystem& system, const ParticleSystem::Particle& particle,
                                   const Matrix4& toLocal, const Camera& camera) {
    const Vector3 size = system.SizeOf(particle);
    const Color32 color = Color32::From(system.ColorOf(particle));
    const Vector3 center = toLocal.MultiplyPoint(particle.position);
    // Takes world rotations into the renderer's space, so that the object's own rotation doesn't
    // turn the quads away from the camera.
    const Quaternion toRenderer = GetTransform()->Rotation().Inverse();
    const float rotation = system.RotationOf(particle);

    if (renderMode == ParticleRenderMode::Mesh) {
        if (!mesh)
            return;
        const MeshData& shape = mesh->Data();
        // Read before any vertex is added: the shape's indices count from its own first vertex, so
        // with 100 vertices present its index 2 becomes 102.
        const auto base = static_cast<std::uint32_t>(m_data.vertices.size());
        const Quaternion turn = Quaternion::AngleAxis(rotation, Vector3::Up());
        for (Vertex vertex : shape.vertices) {
            vertex.position = center + turn * Vector3::Scale(vertex.position, size);
            vertex.normal = turn * vertex.normal;
            vertex.color = Color32::From(vertex.color.ToColor() * color.ToColor());
            m_data.vertices.push_back(vertex);
        }
        for (const std::uint32_t index : shape.indices)
            m_data.indices.push_back(base + index);
        return;
    }

    // The quad's right and up axes in the renderer's space, each half as long as that side.
    Vector3 right, up;
    const Quaternion facing = toRenderer * camera.GetTransform()->Rotation();
    switch (renderMode) {
        case ParticleRenderMode::Billboard:
        case ParticleRenderMode::Mesh: {
            // Turning about the view's own axis spins the quad while it goes on facing the camera.
            const Quaternion turned = facing * Quaternion::AngleAxis(rotation, Vector3::Forward());
            right = turned * Vector3::Right() * (size.x / 2);
            up = turned * Vector3::Up() * (size.y / 2);
            break;
        }
        case ParticleRenderMode::Stretch: {
            const Vector3 velocity = toLocal.MultiplyVector(particle.velocity);
            const float speed = velocity.Magnitude();
            const Vector3 along = speed > 1e-5f ? velocity / speed : facing * Vector3::Up();
            const Vector3 view = (center - GetTransform()->InverseTransformPoint(camera.GetTransform()->Position()));
            // Lies across both the path and the line of sight, so that the quad shows its full
            // width. Looking straight along the path leaves no such direction, and the camera's
            // right is used.
            Vector3 across = Vector3::Cross(along, view).Normalized();
            if (across == Vector3::Zero())
                across = facing * Vector3::Right();
            right = across * (size.x / 2);
            up = along * ((size.y * lengthScale + speed * velocityScale) / 2);
            break;
        }
        case ParticleRenderMode::HorizontalBillboard: {
            const Quaternion flat = toRenderer * Quaternion::AngleAxis(rotation, Vector3::Up());
            right = flat * Vector3::Right() * (size.x / 2);
            up = flat * Vector3::Forward() * (size.y / 2);
            break;
        }
        case ParticleRenderMode::VerticalBillboard: {
            // Only the turn about the world's up follows the camera, so the quads stay upright
            // when it looks down at them.
            const Vector3 upright = toRenderer * Vector3::Up();
            const Vector3 toEye = GetTransform()->InverseTransformPoint(camera.GetTransform()->Position()) - center;
            Vector3 across = Vector3::Cross(upright, toEye).Normalized();
            if (across == Vector3::Zero())
                across = facing * Vector3::Right();
            right = across * (-size.x / 2);
            up = upright * (size.y / 2);
            break;
        }
    }

    Rect uv{0, 0, 1, 1};
    if (system.textureSheet.enabled) {
        // With 4 columns and 2 rows, frame 5 lies in the second column of the lower row, so x is
        // 0.25 and y is 1 - 2 * 0.5 = 0.
        const int columns = std::max(system.textureSheet.tilesX, 1), rows = std::max(system.textureSheet.tilesY, 1);
        const int frame = system.FrameOf(particle);
        const float width = 1.0f / static_cast<float>(columns), height = 1.0f / static_cast<float>(rows);
        // Frames run from the top row of the image, whose coordinates start at its bottom.
        uv = {static_cast<float>(frame % columns) * width, 1 - static_cast<float>(frame / columns + 1) * height, width,
              height};
    }
    const Vertex corners[] = {
        {center - right - up, color, {uv.x, uv.y}},
        {center - right + up, color, {uv.x, uv.y + uv.height}},
        {center + right + up, color, {uv.x + uv.width, uv.y + uv.height}},
        {center + right - up, color, {uv.x + uv.width, uv.y}},
    };
    m_data.AddQuad(corners[0], corners[1], corners[2], corners[3]);
}

// Collects the ribbon's points in m_band, gives each its place along the texture and hands them to
// AddBand. Starting at the particle itself closes the gap to the newest recorded point, which may
// lag behind by up to minVertexDistance.
void ParticleRenderer::AddRibbon(const ParticleSystem& system, const ParticleSystem::Particle& particle,
                                 const Matrix4& toLocal, Vector3 eye) {
    const ParticleSystem::Trail& trail = system.TrailOf(particle);
    const ParticleTrailModule& module = system.trails;
    // Turns ages into 0 at the particle and 1 at the tail; the floor keeps a lifetime of 0 from
    // dividing by zero.
    const float last = std::max(module.lifetime * particle.startLifetime, 1e-6f);
    const Color tint = module.inheritParticleColor ? system.ColorOf(particle) : Color::White();
    // From the particle back along the points that it left.
    m_band.clear();
    const auto add = [&](Vector3 position, float age) {
        const float t = std::min(age / last, 1.0f);
        m_band.push_back({toLocal.MultiplyPoint(position), module.widthOverTrail.Evaluate(t, particle.random),
                          Color32::From(module.colorOverTrail.Evaluate(t, particle.random) * tint), 0});
    };
    add(particle.position, 0);
    for (int i = 0; i < trail.count; ++i)
        add(trail.points[static_cast<std::size_t>(i)].position, trail.points[static_cast<std::size_t>(i)].age);

    float length = 0;
    for (std::size_t i = 1; i < m_band.size(); ++i)
        length += Vector3::Distance(m_band[i - 1].position, m_band[i].position);
    // Points that all lie in one place make no ribbon, and the division by length below needs more
    // than 0.
    if (length <= 0)
        return;
    float along = 0;
    for (std::size_t i = 0; i < m_band.size(); ++i) {
        if (i > 0)
            along += Vector3::Distance(m_band[i - 1].position, m_band[i].position);
        // Tile repeats the texture once per width: 3 units along a ribbon 0.5 wide give 6, where
        // Stretch on a ribbon 6 long gives 0.5. The floor on the width avoids a division by zero.
        m_band[i].u =
            module.textureMode == TrailTextureMode::Tile ? along / std::max(m_band[i].width, 1e-6f) : along / length;
    }
    AddBand(m_data, m_band, eye);
}

}  // namespace velk
