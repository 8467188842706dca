#pragma once

#include <algorithm>
#include <array>
#include <span>

#include "base/function_ref.h"
#include "runtime/assets/import/checked_content.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/resources/gradient.h"

namespace velk {

enum class ParticleShape { Sphere, Hemisphere, Cone, Circle, Box, Edge, Mesh };
/// What the transform's scale changes: the whole hierarchy's, its own, or only the shape.
enum class ParticleScalingMode { Hierarchy, Local, Shape };
/// Whether live particles move with the system's transform (local) or stay where they were born (world).
enum class ParticleSimulationSpace { Local, World };
enum class ParticleCollisionType { Planes, World };
/// When a sub-emitter emits: as a particle is born, as it hits something, as it dies.
enum class ParticleSubEmitterType { Birth, Collision, Death };
/// How a texture lies along a trail: once along its whole length, or once every unit of its width.
enum class TrailTextureMode { Stretch, Tile };

/// Where particles are born and which way they fly. Without the module, all leave from the origin along +z.
struct ParticleShapeModule {
    bool enabled = true;
    /// `Circle` lies in the x-y plane, as the system always did; `Cone` opens along +z.
    ParticleShape shape = ParticleShape::Circle;
    float radius = 0;
    /// The cone's half angle, in degrees.
    float angle = 25;
    /// How much of the turn about +z that sphere, hemisphere, cone and circle use, in degrees.
    float arc = 360;
    /// The box's size.
    Vector3 scale = Vector3::One();
    /// For `Mesh`: particles leave from points spread evenly over its surface, along its normals.
    Ref<Mesh> mesh;
    /// From 0 (the shape's own direction) to 1 (any direction at random).
    float randomDirection = 0;
};

/// So many particles at a time of the system's cycle, repeated `cycles` times `interval` seconds apart.
struct ParticleBurst {
    float time = 0;
    int count = 30;
    int cycles = 1;
    float interval = 0.01f;
    /// The chance that each cycle fires.
    float probability = 1;
};

/// A velocity or a force along the three axes, over each particle's life.
struct ParticleVectorOverLifetime {
    bool enabled = false;
    MinMaxCurve x = 0;
    MinMaxCurve y = 0;
    MinMaxCurve z = 0;
    /// The space of the three axes.
    ParticleSimulationSpace space = ParticleSimulationSpace::Local;
};

/// Pushes each particle along a smooth field that changes through space and, with `scrollSpeed`, through time.
struct ParticleNoiseModule {
    bool enabled = false;
    /// Units a second that the field moves a particle by at most.
    float strength = 1;
    /// Waves of the field a unit.
    float frequency = 0.5f;
    float scrollSpeed = 0;
};

/// Particles bounce off planes (the x-z planes of transforms, their up side free) or off the physics world.
struct ParticleCollisionModule {
    bool enabled = false;
    ParticleCollisionType type = ParticleCollisionType::Planes;
    std::vector<Ref<Transform>> planes;
    /// The layers that `World` collides with.
    int collidesWith = -1;
    /// The share of the speed into the surface that comes back out of it.
    float bounce = 1;
    /// The share of the whole speed lost at each hit.
    float dampen = 0;
    /// The share of its start lifetime that a particle loses at each hit: 1 kills it there.
    float lifetimeLoss = 0;
    /// A particle that is slower than this after a hit dies.
    float minKillSpeed = 0;
};

/// Draws each particle as one frame of a texture cut into a grid: frames run along the rows from the top left.
struct ParticleTextureSheetModule {
    bool enabled = false;
    int tilesX = 1;
    int tilesY = 1;
    /// Over each life, from 0 (the first frame) to 1 (past the last).
    MinMaxCurve frameOverTime = MinMaxCurve(1, Curve::Linear(0, 0, 1, 1));
    /// Times the frames run through in one life.
    float cycles = 1;
};

/// A ribbon behind each particle, drawn with the particles.
struct ParticleTrailModule {
    /// Seconds that a point of the ribbon lasts, as a share of its particle's lifetime.
    float lifetime = 0.2f;
    float minVertexDistance = 0.1f;
    /// Along the ribbon, from the particle (0) to its end (1), in units.
    MinMaxCurve widthOverTrail = 0.1f;
    MinMaxGradient colorOverTrail;
    /// The particle's colour multiplies the ribbon's.
    bool inheritParticleColor = true;
    TrailTextureMode textureMode = TrailTextureMode::Stretch;
};

/// One point of a band that faces the camera: how wide it is there, its colour and its texture coordinate along it.
struct BandPoint {
    Vector3 position;
    float width = 0;
    Color32 color;
    float u = 0;
};

/// Adds the band through `points` (in the mesh's space) to `data`, turned across each stretch towards `eye`.
void AddBand(MeshData& data, std::span<const BandPoint> points, Vector3 eye);

class ParticleSystem;

/// Another system that emits at its parent's particles: its bursts' counts (or one particle without bursts) at each
/// event, taking what it inherits from the particle.
struct ParticleSubEmitter {
    Ref<ParticleSystem> system;
    ParticleSubEmitterType type = ParticleSubEmitterType::Death;
    bool inheritColor = false;
    bool inheritSize = false;
    bool inheritRotation = false;
    bool inheritLifetime = false;
    /// The share of the parent's velocity that its particles start with.
    float inheritVelocity = 0;
    float probability = 1;
};

/// Emits particles from its shape; they fly on, take their colour and size over their life, and die at its end.
/// Each operation that takes `withChildren` also reaches the systems below it, unless told otherwise.
/// Speeds and times that are not finite or are negative count as 0. Main thread only.
class ParticleSystem final : public Component {
public:
    /// The most points of one particle's ribbon.
    static constexpr int TRAIL_POINTS = 16;

    struct Particle {
        /// In the system's space: its transform's, or the world's.
        Vector3 position;
        Vector3 velocity;
        float age = 0;
        float startLifetime = 1;
        Vector3 startSize = Vector3::One();
        Color startColor = Color::White();
        /// Degrees, about the view for billboards.
        float rotation = 0;
        /// From 0 to 1, for the random forms of the curves and gradients.
        float random = 0;
        /// Its ribbon's place among the system's, or -1.
        int trail = -1;

        float RemainingLifetime() const { return startLifetime - age; }
    };

    /// A point of a particle's ribbon, in the system's space.
    struct TrailPoint {
        Vector3 position;
        float age = 0;
    };
    /// The points of one ribbon, the newest first.
    struct Trail {
        std::array<TrailPoint, TRAIL_POINTS> points;
        int count = 0;
    };

    void Play(bool withChildren = true);
    /// Ends the emission; the particles live on.
    void Stop(bool withChildren = true);
    /// Holds everything where it is until `Play`.
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    /// Moves on by `seconds`, from the start when `restart`, and leaves the system paused.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);
    /// Emits `count` particles now, as its shape and start values say.
    void Emit(int count);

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
    /// The ribbon of a particle with `Particle::trail` set.
    const Trail& TrailOf(const Particle& particle) const {
        return m_trails.at(static_cast<std::size_t>(particle.trail));
    }

    /// Its size, colour, rotation and frame of the texture sheet now, with the modules over its life applied.
    Vector3 SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;
    float RotationOf(const Particle& particle) const;
    int FrameOf(const Particle& particle) const;
    /// From the system's space to the world.
    Matrix4 SimulationToWorld() const;

    /// The fields of its content that are out of range, each put back to its default.
    std::vector<ContentFault> CheckFields();

    bool loop = true;
    bool playOnEnable = true;
    bool emissionEnabled = true;
    float duration = 5;
    /// Seconds between `Play` and the first emission.
    float startDelay = 0;
    /// A looping system starts as if it had already run one cycle.
    bool prewarm = false;
    /// Particles a second.
    float emissionRate = 10;
    /// Particles for each unit that the system's transform moves through the world.
    float rateOverDistance = 0;
    std::vector<ParticleBurst> bursts;
    /// The start lifetime when `startLifetime` is left alone.
    float lifetime = 1;
    /// The start values are taken over the system's time within its cycle, from 0 to 1.
    MinMaxCurve startLifetime = MinMaxCurve(-1);
    MinMaxCurve startSpeed = 1;
    MinMaxCurve startSize = 1;
    /// When on, the sizes along x, y and z come from `startSizeX`, `startSizeY` and `startSizeZ`.
    bool startSize3D = false;
    MinMaxCurve startSizeX = 1;
    MinMaxCurve startSizeY = 1;
    MinMaxCurve startSizeZ = 1;
    /// Degrees.
    MinMaxCurve startRotation = 0;
    MinMaxGradient startColor;
    /// Times the physics' gravity, in the world.
    MinMaxCurve gravityModifier = 0;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    ParticleShapeModule shape;

    ParticleVectorOverLifetime velocityOverLifetime;
    /// Units a second squared.
    ParticleVectorOverLifetime forceOverLifetime;
    bool colorOverLifetimeEnabled = false;
    /// Over the age divided by the lifetime.
    MinMaxGradient colorOverLifetime;
    bool sizeOverLifetimeEnabled = false;
    /// Over the age divided by the lifetime.
    MinMaxCurve sizeOverLifetime = 1;
    bool rotationOverLifetimeEnabled = false;
    /// Degrees a second, over the age divided by the lifetime.
    MinMaxCurve rotationOverLifetime = 45;
    ParticleNoiseModule noise;
    ParticleCollisionModule collision;
    ParticleTextureSheetModule textureSheet;

    /// How fast its time runs.
    float simulationSpeed = 1;
    ParticleScalingMode scalingMode = ParticleScalingMode::Local;
    bool subEmittersEnabled = false;
    std::vector<ParticleSubEmitter> subEmitters;
    bool trailsEnabled = false;
    ParticleTrailModule trails;
    int maxParticles = 1000;

private:
    void OnAttached() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnUpdate() override;

    /// Tells its sub-emitters that they emit only through it.
    void ClaimSubEmitters();
    void ForEach(bool withChildren, FunctionRef<void(ParticleSystem&)> change);
    void Rewind();
    void Advance(float seconds);
    /// Emits over `seconds` of its cycle from `m_time` on, the last of them `after` seconds before the present.
    void EmitOver(float seconds, float after);
    Particle Spawn(float age);
    void Add(const Particle& particle);
    void Move(Particle& particle, float seconds, const Matrix4& toWorld);
    void Collide(Particle& particle, Vector3 from, const Matrix4& toWorld);
    void AddTrailPoint(Particle& particle, float seconds);
    void Release(const Particle& particle);
    /// Sets off the sub-emitters of `type` at `particle`.
    void Fire(ParticleSubEmitterType type, const Particle& particle);
    void TakeFrom(const ParticleSubEmitter& link, const ParticleSystem& parentSystem, const Particle& parent);
    std::pair<Vector3, Vector3> Launch();

    std::vector<Particle> m_particles;
    std::vector<Trail> m_trails;
    std::vector<int> m_freeTrails;
    /// Areas of the shape mesh's triangles, added up, for `m_areaMesh`.
    std::vector<float> m_areas;
    const Mesh* m_areaMesh = nullptr;
    float m_time = 0;
    float m_delay = 0;
    float m_owed = 0;
    float m_owedDistance = 0;
    /// The whole time played, for the noise and the bursts' cycles.
    float m_elapsed = 0;
    Vector3 m_lastPosition;
    bool m_hasLastPosition = false;
    bool m_playing = false;
    bool m_paused = false;
    bool m_emitting = true;
    /// At its start: a prewarmed system runs a cycle first.
    bool m_fresh = true;
    /// Another system emits through it, so it emits nothing by itself.
    bool m_isSubEmitter = false;
    /// Within `Advance`, where its particles may not change in number.
    bool m_advancing = false;
    /// Within `Fire`.
    bool m_firing = false;
};

// Drawing reads these two for every particle in every frame, so they are inline.

inline Vector3 ParticleSystem::SizeOf(const Particle& particle) const {
    const float life = particle.startLifetime > 0 ? particle.age / particle.startLifetime : 1;
    const float scale = sizeOverLifetimeEnabled ? sizeOverLifetime.Evaluate(life, particle.random) : 1;
    return particle.startSize * scale;
}

inline Color ParticleSystem::ColorOf(const Particle& particle) const {
    const float life = particle.startLifetime > 0 ? particle.age / particle.startLifetime : 1;
    if (colorOverLifetimeEnabled)
        return particle.startColor * colorOverLifetime.Evaluate(life, particle.random);
    // Without the module particles fade out as they age.
    return particle.startColor * Color{1, 1, 1, 1 - std::min(life, 1.0f)};
}

enum class ParticleRenderMode { Billboard, Stretch, HorizontalBillboard, VerticalBillboard, Mesh };
/// Which particles are drawn last, over the others.
enum class ParticleSortMode { None, Distance, OldestInFront, YoungestInFront };

/// Draws the particles of its object's system in their own colour and size, as squares that face the camera, as
/// quads stretched along their velocity, as flat quads facing up or upright ones facing the camera, or as a mesh;
/// with their ribbons when the system has trails.
class ParticleRenderer final : public Renderer {
public:
    static void Describe(TypeBuilder<ParticleRenderer>& type);

    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    ParticleSortMode sortMode = ParticleSortMode::None;
    /// A stretched particle is its size times this long, plus its speed times `velocityScale`.
    float lengthScale = 2;
    float velocityScale = 0;
    /// For `Mesh`.
    Ref<Mesh> mesh;

private:
    Bounds LocalBounds() const override;
    Ref<Mesh> MeshFor(const Camera& camera) override;
    void AddParticle(const ParticleSystem& system, const ParticleSystem::Particle& particle, const Matrix4& toLocal,
                     const Camera& camera);
    void AddRibbon(const ParticleSystem& system, const ParticleSystem::Particle& particle, const Matrix4& toLocal,
                   Vector3 eye);

    Ref<Mesh> m_mesh;
    MeshData m_data;
    std::vector<int> m_order;
    std::vector<BandPoint> m_band;
};

}  // namespace velk
