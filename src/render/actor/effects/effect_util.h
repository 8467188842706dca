#pragma once

#include <span>

#include "runtime/scene/ref.h"

namespace velk {
class Animator;
class ParticleSystem;
class SceneObject;
enum class ParticleScalingMode;
}  // namespace velk

namespace velk::Quarv {

/// What an effect's level-of-detail object does to the particle systems and animators of a loaded level. Each list
/// holds every system of the level, so none of these reaches further down; destroyed entries are skipped.
struct EffectUtil {
    using Particles = std::span<const Ref<ParticleSystem>>;
    using Animators = std::span<const Ref<Animator>>;

    /// Cleared first when `restart`.
    static void Play(Particles particles, Animators animators, bool restart, float speed);
    /// Emission ends; live particles finish.
    static void Stop(Particles particles);
    static void Pause(Particles particles, Animators animators);
    /// A speed that is not a number or infinite counts as 0.
    static void SetSpeed(Particles particles, Animators animators, float speed);
    static void SetParticleScaleMode(Particles particles, ParticleScalingMode mode);
    static bool IsAnyParticleAlive(Particles particles);
    /// One whose state on layer 0 loops or has not reached its end.
    static bool IsAnyAnimatorPlaying(Animators animators);
    static bool IsAlive(Particles particles, Animators animators);
    /// The layer of `object` and, depth first, of everything below it. Nothing for a layer outside 0..31.
    static void SetLayer(const Ref<SceneObject>& object, int layer);
    /// Light probes of its renderer: blended when enabled, off otherwise.
    static void EnableParticleProbe(const Ref<ParticleSystem>& particleSystem, bool enable);
    static void EnableParticlesProbe(Particles particles, bool enable);
};

}  // namespace velk::Quarv
