#include "runtime/graphics/components/particle_system.h"

#include "base/random.h"
#include "base/reflection/describe.h"
#include "runtime/graphics/components/camera.h"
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

Vector3 RandomDirection() {
    const float z = Random::Global().Range(-1.0f, 1.0f), turn = Random::Global().Range(0.0f, 360.0f);
    const float across = std::sqrt(std::max(0.0f, 1 - z * z));
    return {across * std::cos(turn * Math::DEG_TO_RAD), across * std::sin(turn * Math::DEG_TO_RAD), z};
}

/// Where a particle starts and which way it flies, for a speed of 1.
std::pair<Vector3, Vector3> Launch(const ParticleShapeModule& shape) {
    if (!shape.enabled)
        return {{}, Vector3::Forward()};
    switch (shape.shape) {
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            Vector3 direction = RandomDirection();
            if (shape.shape == ParticleShape::Hemisphere)
                direction.z = std::abs(direction.z);
            return {direction * (shape.radius * std::cbrt(Unit())), direction};
        }
        case ParticleShape::Cone: {
            const float turn = Random::Global().Range(0.0f, 360.0f) * Math::DEG_TO_RAD;
            const float out = std::sqrt(Unit());
            const Vector3 across(std::cos(turn), std::sin(turn), 0);
            const float spread = std::tan(Math::Clamp(shape.angle, 0.0f, 89.0f) * Math::DEG_TO_RAD) * out;
            return {across * (shape.radius * out), (across * spread + Vector3::Forward()).Normalized()};
        }
        case ParticleShape::Circle: {
            const Quaternion heading = Quaternion::AngleAxis(Random::Global().Range(0.0f, 360.0f), Vector3::Forward());
            const Vector3 direction = heading * Vector3::Up();
            return {direction * (shape.radius * std::sqrt(Unit())), direction};
        }
        case ParticleShape::Box: {
            const Vector3 at(Unit() - 0.5f, Unit() - 0.5f, Unit() - 0.5f);
            return {Vector3::Scale(at, shape.scale), Vector3::Forward()};
        }
        case ParticleShape::Edge: return {{Random::Global().Range(-1.0f, 1.0f) * shape.radius, 0, 0}, Vector3::Up()};
    }
    return {{}, Vector3::Forward()};
}

}  // namespace

VELK_REGISTER_ENUM(ParticleShape, "ParticleShape",
                   {{"Sphere", ParticleShape::Sphere},
                    {"Hemisphere", ParticleShape::Hemisphere},
                    {"Cone", ParticleShape::Cone},
                    {"Circle", ParticleShape::Circle},
                    {"Box", ParticleShape::Box},
                    {"Edge", ParticleShape::Edge}});
VELK_REGISTER_ENUM(ParticleScalingMode, "ParticleScalingMode",
                   {{"Hierarchy", ParticleScalingMode::Hierarchy},
                    {"Local", ParticleScalingMode::Local},
                    {"Shape", ParticleScalingMode::Shape}});
VELK_REGISTER_TYPE(ParticleSystem, "ParticleSystem")
    .Base<Component>()
    .Field("loop", &ParticleSystem::loop)
    .Field("playOnEnable", &ParticleSystem::playOnEnable)
    .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
    .Field("duration", &ParticleSystem::duration)
    .Field("emissionRate", &ParticleSystem::emissionRate)
    .Field("lifetime", &ParticleSystem::lifetime)
    .Field("startSize3D", &ParticleSystem::startSize3D)
    .Field("colorOverLifetimeEnabled", &ParticleSystem::colorOverLifetimeEnabled)
    .Field("sizeOverLifetimeEnabled", &ParticleSystem::sizeOverLifetimeEnabled)
    .Field("simulationSpeed", &ParticleSystem::simulationSpeed)
    .Field("scalingMode", &ParticleSystem::scalingMode)
    .Field("subEmittersEnabled", &ParticleSystem::subEmittersEnabled)
    .Field("trailsEnabled", &ParticleSystem::trailsEnabled)
    .Field("maxParticles", &ParticleSystem::maxParticles);
VELK_REGISTER_TYPE(ParticleRenderer, "ParticleRenderer").Base<Renderer>();

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        if (!system.m_emitting)
            system.Rewind();
        system.m_playing = true;
        system.m_paused = false;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        system.m_emitting = false;
        if (system.m_paused) {
            system.m_paused = false;
            system.m_particles.clear();
        }
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        system.m_paused = system.m_paused || system.m_playing;
        system.m_playing = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system.m_particles.clear(); });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    ForEach(withChildren, [=](ParticleSystem& system) {
        if (restart) {
            system.m_particles.clear();
            system.Rewind();
        }
        system.m_playing = false;
        system.m_paused = true;
        system.Advance(Sane(seconds));
    });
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

void ParticleSystem::SetParticles(std::span<const Particle> from, int count) {
    const std::size_t kept = std::min({from.size(), static_cast<std::size_t>(std::max(count, 0)),
                                       static_cast<std::size_t>(std::max(maxParticles, 0))});
    m_particles.assign(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(kept));
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.startLifetime; });
}

Vector3 ParticleSystem::SizeOf(const Particle& particle) const {
    const float life = particle.startLifetime > 0 ? particle.age / particle.startLifetime : 1;
    const float scale = sizeOverLifetimeEnabled ? sizeOverLifetime.Evaluate(life, particle.random) : 1;
    return particle.startSize * scale;
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    const float life = particle.startLifetime > 0 ? particle.age / particle.startLifetime : 1;
    if (colorOverLifetimeEnabled)
        return particle.startColor * colorOverLifetime.Evaluate(life, particle.random);
    // Without the module particles fade out as they age.
    return particle.startColor * Color{1, 1, 1, 1 - life};
}

void ParticleSystem::OnAttached() {
    GetSceneObject()->GetOrAddComponent<ParticleRenderer>();
}

void ParticleSystem::OnEnable() {
    m_playing |= playOnEnable;
}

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

void ParticleSystem::Rewind() {
    m_time = m_owed = 0;
    m_emitting = true;
}

ParticleSystem::Particle ParticleSystem::Emit(float age) {
    Particle particle;
    particle.random = Unit();
    const float time = duration > 0 ? m_time / duration : 0;
    const float life = startLifetime.mode == MinMaxCurve::Mode::Constant && startLifetime.constantMax < 0
                           ? lifetime
                           : startLifetime.Evaluate(time, Unit());
    particle.startLifetime = Sane(life);
    const auto [position, direction] = Launch(shape);
    particle.velocity = direction * startSpeed.Evaluate(time, Unit());
    particle.position = position + particle.velocity * age;
    particle.age = age;
    const float size = startSize.Evaluate(time, Unit());
    particle.startSize = startSize3D ? Vector3(startSizeX.Evaluate(time, Unit()), startSizeY.Evaluate(time, Unit()),
                                               startSizeZ.Evaluate(time, Unit()))
                                     : Vector3(size, size, size);
    particle.startColor = startColor.Evaluate(time, Unit());
    return particle;
}

void ParticleSystem::Advance(float seconds) {
    for (Particle& particle : m_particles) {
        particle.age += seconds;
        particle.position = particle.position + particle.velocity * seconds;
    }

    const float rate = Sane(emissionRate);
    const float emitting = !m_emitting ? 0 : loop ? seconds : Math::Clamp(duration - m_time, 0.0f, seconds);
    m_time += seconds;
    m_emitting &= loop || m_time < duration;
    if (loop && duration > 0 && m_time >= duration)
        m_time = std::fmod(m_time, duration);
    m_owed += emissionEnabled ? emitting * rate : 0;
    // The youngest first, each as old as it would be had it left at its own moment.
    const float due = std::floor(m_owed);
    m_owed -= due;
    const auto limit = static_cast<std::size_t>(std::max(maxParticles, 0));
    for (int i = 0; i < due && m_particles.size() < limit; ++i)
        m_particles.push_back(Emit(seconds - emitting + (m_owed + static_cast<float>(i)) / rate));
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.startLifetime; });
}

Bounds ParticleRenderer::LocalBounds() const {
    Bounds bounds;
    if (const Ref<ParticleSystem> system = GetSceneObject()->GetComponent<ParticleSystem>())
        for (const ParticleSystem::Particle& particle : system->Particles())
            bounds.Encapsulate({particle.position, system->SizeOf(particle)});
    return bounds;
}

Ref<Mesh> ParticleRenderer::MeshFor(const Camera& camera) {
    const Ref<ParticleSystem> system = GetSceneObject()->GetComponent<ParticleSystem>();
    if (!system || system->Particles().empty())
        return {};

    const Quaternion facing = GetTransform()->Rotation().Inverse() * camera.GetTransform()->Rotation();
    m_data.Clear();
    for (const ParticleSystem::Particle& particle : system->Particles()) {
        const Vector3 size = system->SizeOf(particle);
        m_data.AddRect({-size.x / 2, -size.y / 2, size.x, size.y}, Color32::From(system->ColorOf(particle)));
        for (Vertex& vertex : std::span(m_data.vertices).last(4))
            vertex.position = particle.position + facing * vertex.position;
    }
    if (!m_mesh)
        m_mesh = MakeRef<Mesh>();
    m_mesh->SetData(m_data);
    return m_mesh;
}

}  // namespace velk
