#pragma once

#include "base/function_ref.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/resources/gradient.h"

namespace velk {

enum class ParticleShape { Sphere, Hemisphere, Cone, Circle, Box, Edge };
/// What the transform's scale changes: the whole hierarchy's, its own, or only the shape.
enum class ParticleScalingMode { Hierarchy, Local, Shape };

/// Where particles are born and which way they fly. Without the module, all leave from the origin along +z.
struct ParticleShapeModule {
    bool enabled = true;
    /// `Circle` lies in the x-y plane, as the system always did; `Cone` opens along +z.
    ParticleShape shape = ParticleShape::Circle;
    float radius = 0;
    /// The cone's half angle, in degrees.
    float angle = 25;
    /// The box's size.
    Vector3 scale = Vector3::One();
};

/// Emits particles from its shape; they fly on, take their colour and size over their life, and die at its end.
/// Each operation that takes `withChildren` also reaches the systems below it, unless told otherwise.
/// Speeds and times that are not finite or are negative count as 0. Main thread only.
class ParticleSystem final : public Component {
public:
    struct Particle {
        /// In the system's space.
        Vector3 position;
        Vector3 velocity;
        float age = 0;
        float startLifetime = 1;
        Vector3 startSize = Vector3::One();
        Color startColor = Color::White();
        /// From 0 to 1, for the random forms of the curves and gradients.
        float random = 0;

        float RemainingLifetime() const { return startLifetime - age; }
    };

    void Play(bool withChildren = true);
    /// Ends the emission; the particles live on.
    void Stop(bool withChildren = true);
    /// Holds everything where it is until `Play`.
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    /// Moves on by `seconds`, from the start when `restart`, and leaves the system paused.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    /// Playing and either emitting or with live particles.
    bool IsPlaying() const { return m_playing && (m_emitting || !m_particles.empty()); }
    bool IsPaused() const { return m_paused; }
    bool IsEmitting() const { return m_playing && m_emitting; }
    bool IsStopped() const { return !m_playing && !m_paused; }
    /// Whether it, or with `withChildren` one below it, still emits or has live particles.
    bool IsAlive(bool withChildren = true) const;

    /// Seconds into the present cycle of its duration.
    float Time() const { return m_time; }
    void SetTime(float seconds);
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& Particles() const { return m_particles; }
    /// Copies as many live particles as fit into `into`, and gives how many.
    int GetParticles(std::span<Particle> into) const;
    /// Replaces the live particles by the first `count` of `from`, at most `maxParticles`.
    void SetParticles(std::span<const Particle> from, int count);

    /// Its size and colour now, with the modules over its life applied.
    Vector3 SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;

    bool loop = true;
    bool playOnEnable = true;
    bool emissionEnabled = true;
    float duration = 5;
    /// Particles a second.
    float emissionRate = 10;
    /// The start lifetime when `startLifetime` is left alone.
    float lifetime = 1;
    MinMaxCurve startLifetime = MinMaxCurve(-1);
    MinMaxCurve startSpeed = 1;
    MinMaxCurve startSize = 1;
    /// When on, the sizes along x, y and z come from `startSizeX`, `startSizeY` and `startSizeZ`.
    bool startSize3D = false;
    MinMaxCurve startSizeX = 1;
    MinMaxCurve startSizeY = 1;
    MinMaxCurve startSizeZ = 1;
    MinMaxGradient startColor;
    ParticleShapeModule shape;

    bool colorOverLifetimeEnabled = false;
    /// Over the age divided by the lifetime.
    MinMaxGradient colorOverLifetime;
    bool sizeOverLifetimeEnabled = false;
    /// Over the age divided by the lifetime.
    MinMaxCurve sizeOverLifetime = 1;

    /// How fast its time runs.
    float simulationSpeed = 1;
    ParticleScalingMode scalingMode = ParticleScalingMode::Local;
    /// Sub-emitters are never played.
    bool subEmittersEnabled = false;
    bool trailsEnabled = false;
    int maxParticles = 1000;

private:
    void OnAttached() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    void ForEach(bool withChildren, FunctionRef<void(ParticleSystem&)> change);
    void Rewind();
    void Advance(float seconds);
    Particle Emit(float age);

    std::vector<Particle> m_particles;
    float m_time = 0;
    float m_owed = 0;
    bool m_playing = false;
    bool m_paused = false;
    bool m_emitting = true;
};

/// Draws the particles of its object's system as squares that face the camera, in their own colour and size.
class ParticleRenderer final : public Renderer {
private:
    Bounds LocalBounds() const override;
    Ref<Mesh> MeshFor(const Camera& camera) override;

    Ref<Mesh> m_mesh;
    MeshData m_data;
};

}  // namespace velk
