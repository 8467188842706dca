#include "runtime/graphics/components/particle_system.h"

#include "base/random.h"
#include "base/reflection/describe.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"

namespace velk {
namespace {

constexpr std::size_t MAX_PARTICLES = 1000;

}  // namespace

VELK_REGISTER_TYPE(ParticleSystem, "ParticleSystem")
    .Base<Component>()
    .Field("loop", &ParticleSystem::loop)
    .Field("playOnEnable", &ParticleSystem::playOnEnable)
    .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
    .Field("duration", &ParticleSystem::duration)
    .Field("emissionRate", &ParticleSystem::emissionRate)
    .Field("lifetime", &ParticleSystem::lifetime)
    .Field("startSpeed", &ParticleSystem::startSpeed)
    .Field("startSize", &ParticleSystem::startSize)
    .Field("startColor", &ParticleSystem::startColor);
VELK_REGISTER_TYPE(ParticleRenderer, "ParticleRenderer").Base<Renderer>();

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        if (!system.m_emitting)
            system.Rewind();
        system.m_playing = true;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system.m_emitting = false; });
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
        system.Advance(seconds);
    });
}

void ParticleSystem::OnAttached() {
    GetSceneObject()->GetOrAddComponent<ParticleRenderer>();
}

void ParticleSystem::OnEnable() {
    m_playing |= playOnEnable;
}

void ParticleSystem::OnDisable() {
    Simulate(0, false);
}

void ParticleSystem::OnUpdate() {
    if (m_playing)
        Advance(Time::DeltaTime());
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

void ParticleSystem::Advance(float seconds) {
    for (Particle& particle : m_particles)
        particle.age += seconds;

    const float emitting = !m_emitting ? 0 : loop ? seconds : Math::Clamp(duration - m_time, 0.0f, seconds);
    m_time += seconds;
    m_emitting &= loop || m_time < duration;
    m_owed += emissionEnabled ? emitting * emissionRate : 0;
    // The youngest first, each as old as it would be had it left at its own moment.
    const float due = std::floor(m_owed);
    m_owed -= due;
    for (int i = 0; i < due && m_particles.size() < MAX_PARTICLES; ++i) {
        const Quaternion heading = Quaternion::AngleAxis(Random::Global().Range(0.0f, 360.0f), Vector3::Forward());
        m_particles.push_back({heading * Vector3::Up() * startSpeed, seconds - emitting + (m_owed + i) / emissionRate,
                               startSize, startColor});
    }
    std::erase_if(m_particles, [this](const Particle& particle) { return particle.age >= lifetime; });
}

Bounds ParticleRenderer::LocalBounds() const {
    Bounds bounds;
    if (const Ref<ParticleSystem> system = GetSceneObject()->GetComponent<ParticleSystem>())
        for (const ParticleSystem::Particle& particle : system->Particles())
            bounds.Encapsulate({particle.velocity * particle.age, Vector3::One() * std::abs(particle.size)});
    return bounds;
}

Ref<Mesh> ParticleRenderer::MeshFor(const Camera& camera) {
    const Ref<ParticleSystem> system = GetSceneObject()->GetComponent<ParticleSystem>();
    if (!system || system->Particles().empty())
        return {};

    const Quaternion facing = GetTransform()->Rotation().Inverse() * camera.GetTransform()->Rotation();
    MeshData data;
    for (const auto& [velocity, age, size, color] : system->Particles()) {
        data.AddRect({-size / 2, -size / 2, size, size},
                     Color32::From(color * Color{1, 1, 1, 1 - age / system->lifetime}));
        for (Vertex& vertex : std::span(data.vertices).last(4))
            vertex.position = velocity * age + facing * vertex.position;
    }
    if (!m_mesh)
        m_mesh = MakeRef<Mesh>();
    m_mesh->SetData(data);
    return m_mesh;
}

}  // namespace velk
