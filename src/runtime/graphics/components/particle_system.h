#pragma once

#include "base/function_ref.h"
#include "runtime/graphics/components/renderer.h"

namespace velk {

/// Emits particles from its origin, evenly in all directions of its x-y plane; they fade as they age.
/// Each operation also reaches the systems below it, unless told otherwise.
class ParticleSystem final : public Component {
public:
    struct Particle {
        Vector3 velocity;
        float age;
        float size;
        Color color;
    };

    void Play(bool withChildren = true);
    /// Ends the emission; the particles live on.
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    /// Moves on by `seconds`, from the start when `restart`, and leaves the system paused.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    bool IsPlaying() const { return m_playing && (m_emitting || !m_particles.empty()); }
    const std::vector<Particle>& Particles() const { return m_particles; }

    bool loop = true;
    bool playOnEnable = true;
    bool emissionEnabled = true;
    float duration = 5;
    /// Particles a second.
    float emissionRate = 10;
    float lifetime = 1;
    float startSpeed = 1;
    float startSize = 1;
    Color startColor = Color::White();

private:
    void OnAttached() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    void ForEach(bool withChildren, FunctionRef<void(ParticleSystem&)> change);
    void Rewind();
    void Advance(float seconds);

    std::vector<Particle> m_particles;
    float m_time = 0;
    float m_owed = 0;
    bool m_playing = false;
    bool m_emitting = true;
};

/// Draws the particles of its object's system as squares that face the camera.
class ParticleRenderer final : public Renderer {
private:
    Bounds LocalBounds() const override;
    Ref<Mesh> MeshFor(const Camera& camera) override;

    Ref<Mesh> m_mesh;
};

}  // namespace velk
