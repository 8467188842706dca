#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/math/curve.h"
#include "base/math/quaternion.h"
#include "base/math/vector.h"
#include "runtime/scene/component.h"
#include "runtime/scene/ref.h"

namespace velk {
class Transform;
}

namespace velk::ZoEngine {

/// A sphere or capsule on a bone that spring-bone particles stay outside of (or inside).
class SwayboneCollider {
public:
    enum class Direction : std::int32_t { X = 0, Y = 1, Z = 2 };
    enum class Bound : std::int32_t { Outside = 0, Inside = 1 };

    /// Name of the bone it sits on; the bone is looked up by it when `m_Root` is not set.
    std::string m_RootName;
    Ref<Transform> m_Root;
    /// Capsule axis in the bone's own space.
    Direction m_Direction = Direction::Y;
    Vector3 m_Center = Vector3::Zero();
    Bound m_Bound = Bound::Outside;
    /// Scaled by the bone's world scale on x.
    float m_Radius = 0.5f;
    /// Whole capsule length with both caps; at most twice the radius makes a sphere.
    float m_Height = 0;

    /// The shape in world space: a sphere when both ends are one point.
    struct Placed {
        Vector3 c0, c1;
        float radius = 0;
        bool sphere = true;
        bool outside = true;
        void Collide(Vector3& position, float radius) const;
    };

    /// Pushes `position` out of (or back into) the shape, for a particle of `radius`.
    void Collide(Vector3& position, float radius) const;
    /// Where the shape is now; false without a bone.
    bool Place(Placed& placed) const;
    void OnValidate();

    static void OutsideSphere(Vector3& p, float radius, Vector3 c, float R);
    static void InsideSphere(Vector3& p, float radius, Vector3 c, float R);
    static void OutsideCapsule(Vector3& p, float radius, Vector3 c0, Vector3 c1, float R);
    static void InsideCapsule(Vector3& p, float radius, Vector3 c0, Vector3 c1, float R);
};

/// Chains of loose bones (hair, cloth) that swing after the animated skeleton: each chain's bones become point
/// masses that follow the animation with inertia, damping, elasticity and stiffness, keep their lengths, stay clear
/// of the chain's colliders and are written back to the bones after the animation. Steps run at a fixed rate, at
/// most three a frame. Inert until `InitSwaybone` gives it the character's main root. Main thread only.
class Swaybone : public Component {
public:
    enum class UpdateMode : std::int32_t { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };
    enum class FreezeAxis : std::int32_t { None = 0, X = 1, Y = 2, Z = 3 };

    /// One simulated point: a bone, or the extra end point after a leaf bone (no transform).
    struct Particle {
        Ref<Transform> m_Transform;
        int m_ParentIndex = -1;
        float m_Damping = 0;
        float m_Elasticity = 0;
        float m_Stiffness = 0;
        float m_Inert = 0;
        float m_Radius = 0;
        /// Distance from the chain root along the chain.
        float m_BoneLength = 0;
        Vector3 m_Position = Vector3::Zero();
        Vector3 m_PrevPosition = Vector3::Zero();
        /// For an end point: its place in the parent bone's own space.
        Vector3 m_EndOffset = Vector3::Zero();
        Vector3 m_InitLocalPosition = Vector3::Zero();
        Quaternion m_InitLocalRotation = Quaternion::Identity();
    };

    /// One chain: a root bone and its whole subtree. An empty distribution curve scales nothing.
    class BoneData {
    public:
        Ref<Transform> m_Root;
        float m_Damping = 0.1f;
        Curve m_DampingDistrib;
        float m_Elasticity = 0.1f;
        Curve m_ElasticityDistrib;
        float m_Stiffness = 0.1f;
        Curve m_StiffnessDistrib;
        float m_Inert = 0;
        Curve m_InertDistrib;
        float m_Radius = 0;
        Curve m_RadiusDistrib;
        /// Extra end point after each leaf, as a multiple of the leaf's own length.
        float m_EndLength = 0;
        /// The end point's offset in the main root's axes, when `m_EndLength` is 0 or less.
        Vector3 m_EndOffset = Vector3::Zero();
        Vector3 m_Gravity = Vector3::Zero();
        Vector3 m_Force = Vector3::Zero();
        FreezeAxis m_FreezeAxis = FreezeAxis::None;
        std::vector<SwayboneCollider> m_Colliders;
        /// Animator states in which the chain root's parent bone takes a pose of its own.
        std::vector<std::string> m_StateNameArray;
        /// Euler angles of that pose per state, same order.
        std::vector<Vector3> m_ParentLocalRotationArray;
        Vector3 m_OriginalLocalRotation = Vector3::Zero();

        Vector3 m_LocalGravity = Vector3::Zero();
        Vector3 m_ObjectMove = Vector3::Zero();
        Vector3 m_ObjectPrevPosition = Vector3::Zero();
        float m_BoneTotalLength = 0;
        float m_ObjectScale = 1;
        std::vector<Particle> m_Particles;
        Ref<Transform> m_MainRoot;

        bool Ready() const { return m_Root && m_MainRoot; }
        /// Takes the main root and finds the colliders' bones below it by name.
        void SetBaseRoot(const Ref<Transform>& mainRoot);
        void SetupParticles();
        void UpdateParameters();
        void ResetParticlesPosition();
        /// Bones back to their local pose at set-up.
        void InitTransforms();
        void ResetPrePosition();
        void UpdateParticles();
        void SkipUpdateParticles();
        void ApplyParticlesToTransforms();
        bool SetParentLocalRotationByState(const std::string& stateName);
        void ReSetParentLocalRotationByState();
        void OnValidate();

    private:
        void AppendParticles(const Ref<Transform>& bone, int parentIndex, float boneLength);
        /// The parent-to-particle rest length now, from the animated bones.
        float RestLength(const Particle& particle, const Particle& parent) const;
        Vector3 LocalRest(const Particle& particle) const;
        /// Keeps `particle` within the stiffness limit of its rest place.
        void KeepStiff(Particle& particle, Vector3 rest, float length) const;

        /// The colliders in world space for one step; they do not move during it.
        std::vector<SwayboneCollider::Placed> m_PlacedColliders;
        /// The bones' world rotations during a write-back, parents before children.
        std::vector<Quaternion> m_WorldRotations;
    };

    float m_UpdateRate = 60;
    UpdateMode m_UpdateMode = UpdateMode::Normal;
    std::vector<BoneData> m_AllBoneDataArray;
    Ref<Transform> m_MainRoot;
    float m_Time = 0;
    int m_Loop = 1;
    float m_DT = 0;
    std::string m_CurrentStateName;

    /// Hands over the character's main root and rebuilds every chain from the present pose.
    void InitSwaybone(const Ref<Transform>& mainRoot);
    bool Ready() const { return m_MainRoot && !m_AllBoneDataArray.empty(); }
    void PreUpdate() { InitTransforms(); }
    void InitTransforms();
    void ResetPrePosition();
    void SkipUpdateParticles();
    void ApplyParticlesToTransforms();
    void ResetParticlesPosition();
    /// Simulates the frame and writes the bones; runs after the animation.
    void UpdateSwaybones();
    void SetParentLocalRotationByState(const std::string& stateName);
    void ReSetParentLocalRotationByState(const std::string& stateName);
    void OnValidate();

    static void Describe(TypeBuilder<Swaybone>& type);

private:
    void OnFixedUpdate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDisable() override;
};

}  // namespace velk::ZoEngine
