#pragma once

#include <span>
#include <vector>

#include "base/math/vector.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/scene/component.h"

namespace velk {

class Camera;
class Material;
class Renderer;

/// Grows or shrinks a sprite mask by a percentage of its size, moving it from a start to an end position, and keeps
/// the particle objects given to it at the mask's origin.
class SpriteMaskController final : public Component {
public:
    /// Clamped to 0..1; a repeat of the last value changes nothing.
    void SetMaskPercentage(float percentage);
    void UpdateMask(float percentage);
    /// Once each.
    void SetParticleGO(const Ref<SceneObject>& object);

    Vector3 m_StartLocalPos;
    bool m_FocusX = true;
    bool m_FocusY = false;

private:
    void OnStart() override;

    Vector3 m_EndLocalPos;
    Vector3 m_OriginalScale;
    Vector3 m_CurrentScale;
    Vector3 m_ParentPos;
    float m_LastPercentage = 0;
    std::vector<Ref<SceneObject>> m_ParticleGOes;
};

/// Runs its renderer's own "_DissolveAmount" up to 1 at `mSpeed` a second, after `mDelayTime`.
class DissolveControl final : public Component {
public:
    float mDelayTime = 0;
    float mSpeed = 0.1f;
    float mDissolveAmount = 0;

private:
    void OnStart() override;
    void OnUpdate() override;

    float mTimeCount = 0;
    Ref<Material> mMat;
    PropertyId _DissolveAmountID{"_DissolveAmount"};
};

/// Removes each particle of its system that is farther than `distance` from the main camera on the ground plane.
class ParticleDestroy final : public Component {
public:
    float distance = 0;

private:
    void OnStart() override;
    void OnUpdate() override;

    Ref<ParticleSystem> _ps;
    std::vector<ParticleSystem::Particle> _particles;
    std::vector<ParticleSystem::Particle> _newParticles;
    Ref<Camera> _mainCamera;
};

/// Shapes a rectangular ground-warning decal through its renderer's block; the setters work before it starts.
class WarningRectDriver final : public Component {
public:
    static constexpr float STANDARD_LENGTH = 0.5f;

    /// The three lengths are clamped to 0..0.5.
    void SetRect(float uLength, float vLength, float edgeWidth, bool isFillCenter);
    void SetFill(float fillAmount);
    void Prepare();

    Ref<Renderer> mRenderer;

private:
    void OnStart() override { Prepare(); }
};

/// Shapes a fan-shaped ground-warning decal, as `WarningRectDriver`.
class WarningSectorDriver final : public Component {
public:
    static constexpr float STANDARD_RADIUS = 0.5f;

    /// The width is clamped to 0..0.5 and the angle, in degrees, to 0..360.
    void SetSector(float outerEdgeWidth, float angle);
    void SetFill(float fillAmount);
    void Prepare();

    Ref<Renderer> mRenderer;

private:
    void OnStart() override { Prepare(); }
};

}  // namespace velk
