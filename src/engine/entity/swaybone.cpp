/*
 * Makes bones swing by simulating each chain as particles joined at fixed lengths. InitSwaybone
 * records the bones' pose and builds the particles. In a frame, OnUpdate or OnFixedUpdate puts
 * that pose back, depending on the update mode, and OnLateUpdate steps the particles and writes
 * them to the bones. The pose must be back before the step, because rest positions and lengths are
 * read from the bones themselves. A particle's velocity is just the difference between its last
 * two positions.
 */
#include "engine/entity/swaybone.h"

#include <algorithm>
#include <cmath>

#include "base/reflection/describe.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"

namespace velk::ZoEngine {

using BoneData = Swaybone::BoneData;

VELK_REGISTER_ENUM(Swaybone::UpdateMode, "ZoEngine.Swaybone.UpdateMode",
                   {{"Normal", Swaybone::UpdateMode::Normal},
                    {"AnimatePhysics", Swaybone::UpdateMode::AnimatePhysics},
                    {"UnscaledTime", Swaybone::UpdateMode::UnscaledTime}});
VELK_REGISTER_ENUM(Swaybone::FreezeAxis, "ZoEngine.Swaybone.FreezeAxis",
                   {{"None", Swaybone::FreezeAxis::None},
                    {"X", Swaybone::FreezeAxis::X},
                    {"Y", Swaybone::FreezeAxis::Y},
                    {"Z", Swaybone::FreezeAxis::Z}});
VELK_REGISTER_ENUM(SwayboneCollider::Direction, "ZoEngine.SwayboneCollider.Direction",
                   {{"X", SwayboneCollider::Direction::X},
                    {"Y", SwayboneCollider::Direction::Y},
                    {"Z", SwayboneCollider::Direction::Z}});
VELK_REGISTER_ENUM(SwayboneCollider::Bound, "ZoEngine.SwayboneCollider.Bound",
                   {{"Outside", SwayboneCollider::Bound::Outside}, {"Inside", SwayboneCollider::Bound::Inside}});
VELK_REGISTER_TYPE(SwayboneCollider, "ZoEngine.SwayboneCollider")
    .Field("m_RootName", &SwayboneCollider::m_RootName)
    .Field("m_Root", &SwayboneCollider::m_Root)
    .Field("m_Direction", &SwayboneCollider::m_Direction)
    .Field("m_Center", &SwayboneCollider::m_Center)
    .Field("m_Bound", &SwayboneCollider::m_Bound)
    .Field("m_Radius", &SwayboneCollider::m_Radius)
    .Field("m_Height", &SwayboneCollider::m_Height);
VELK_REGISTER_TYPE(BoneData, "ZoEngine.Swaybone.BoneData")
    .Field("m_Root", &BoneData::m_Root)
    .Field("m_Damping", &BoneData::m_Damping)
    .Field("m_DampingDistrib", &BoneData::m_DampingDistrib)
    .Field("m_Elasticity", &BoneData::m_Elasticity)
    .Field("m_ElasticityDistrib", &BoneData::m_ElasticityDistrib)
    .Field("m_Stiffness", &BoneData::m_Stiffness)
    .Field("m_StiffnessDistrib", &BoneData::m_StiffnessDistrib)
    .Field("m_Inert", &BoneData::m_Inert)
    .Field("m_InertDistrib", &BoneData::m_InertDistrib)
    .Field("m_Radius", &BoneData::m_Radius)
    .Field("m_RadiusDistrib", &BoneData::m_RadiusDistrib)
    .Field("m_EndLength", &BoneData::m_EndLength)
    .Field("m_EndOffset", &BoneData::m_EndOffset)
    .Field("m_Gravity", &BoneData::m_Gravity)
    .Field("m_Force", &BoneData::m_Force)
    .Field("m_FreezeAxis", &BoneData::m_FreezeAxis)
    .Field("m_Colliders", &BoneData::m_Colliders)
    .Field("m_StateNameArray", &BoneData::m_StateNameArray)
    .Field("m_ParentLocalRotationArray", &BoneData::m_ParentLocalRotationArray)
    .Field("m_OriginalLocalRotation", &BoneData::m_OriginalLocalRotation);
VELK_REGISTER_TYPE(Swaybone, "ZoEngine.Swaybone");

void Swaybone::Describe(TypeBuilder<Swaybone>& type) {
    type.Base<Component>()
        .Field("m_UpdateRate", &Swaybone::m_UpdateRate)
        .Field("m_UpdateMode", &Swaybone::m_UpdateMode)
        .Field("m_AllBoneDataArray", &Swaybone::m_AllBoneDataArray);
}

namespace {

/// The first active transform at or below `root`, depth first in child order, with that name.
Ref<Transform> FindActive(const Ref<Transform>& root, const std::string& name) {
    if (!root || !root->GetSceneObject()->ActiveInHierarchy())
        return nullptr;
    if (root->GetSceneObject()->Name() == name)
        return root;
    for (const Ref<Transform>& child : root->Children())
        if (Ref<Transform> found = FindActive(child, name))
            return found;
    return nullptr;
}

// An empty curve counts as a factor of one. With a value of 0.5 and a curve that gives 0.4 at t,
// the result is 0.2.
float Scaled(float value, const Curve& distribution, float t) {
    return distribution.keys.empty() ? value : value * distribution.Evaluate(t);
}

Vector3 Axis(SwayboneCollider::Direction direction) {
    switch (direction) {
        case SwayboneCollider::Direction::X: return Vector3::Right();
        case SwayboneCollider::Direction::Z: return Vector3::Forward();
        default: return Vector3::Up();
    }
}

}  // namespace

// --- colliders -------------------------------------------------------------------------------------------------

void SwayboneCollider::OutsideSphere(Vector3& p, float radius, Vector3 c, float R) {
    // The particle's own radius widens the sphere, so its surface stops at the collider. With R 2
    // and radius 1, a particle 1 from the centre is moved out along the same line to 3. One
    // exactly at the centre has no direction to go and stays.
    const float r = R + radius;
    const Vector3 d = p - c;
    const float len2 = d.SqrMagnitude();
    if (len2 > 0 && len2 < r * r)
        p = c + d * (r / std::sqrt(len2));
}

// Here the particle's radius narrows the sphere: with R 3 and radius 1, a particle at distance 4
// is pulled back to distance 2.
void SwayboneCollider::InsideSphere(Vector3& p, float radius, Vector3 c, float R) {
    const float r = R - radius;
    const Vector3 d = p - c;
    const float len2 = d.SqrMagnitude();
    if (len2 > r * r)
        p = c + d * (r / std::sqrt(len2));
}

// Past either end the cap's sphere decides, between them the cylinder. With ends (0,0,0) and
// (0,4,0), r 3 and p (1,2,0), t is 8 of 16, so p lies halfway; d shrinks to (1,0,0), and p moves
// sideways to (3,2,0).
void SwayboneCollider::OutsideCapsule(Vector3& p, float radius, Vector3 c0, Vector3 c1, float R) {
    const float r = R + radius;
    const Vector3 a = c1 - c0;
    Vector3 d = p - c0;
    const float t = Vector3::Dot(d, a);
    const float a2 = a.SqrMagnitude();
    // Equal ends give t 0, so a capsule without length is handled here as a sphere and does not
    // reach the division by a2.
    if (t <= 0)
        return OutsideSphere(p, radius, c0, R);
    if (t >= a2)
        return OutsideSphere(p, radius, c1, R);
    if (a2 > 0) {
        d -= a * (t / a2);
        const float len2 = d.SqrMagnitude();
        if (len2 > 0 && len2 < r * r) {
            const float len = std::sqrt(len2);
            p += d * ((r - len) / len);
        }
    }
}

// The same split as outside, pulling inwards: with ends (0,0,0) and (0,4,0), R 3 and radius 1, the
// point (4,2,0) comes back to (2,2,0).
void SwayboneCollider::InsideCapsule(Vector3& p, float radius, Vector3 c0, Vector3 c1, float R) {
    const float r = R - radius;
    const Vector3 a = c1 - c0;
    Vector3 d = p - c0;
    const float t = Vector3::Dot(d, a);
    const float a2 = a.SqrMagnitude();
    if (t <= 0)
        return InsideSphere(p, radius, c0, R);
    if (t >= a2)
        return InsideSphere(p, radius, c1, R);
    if (a2 > 0) {
        d -= a * (t / a2);
        const float len2 = d.SqrMagnitude();
        if (len2 > r * r) {
            const float len = std::sqrt(len2);
            p += d * ((r - len) / len);
        }
    }
}

namespace {

/// `Place` for a collider whose bone's world scale on x is `scale`.
void PlaceScaled(const SwayboneCollider& collider, float scale, SwayboneCollider::Placed& placed) {
    placed.radius = collider.m_Radius * scale;
    placed.outside = collider.m_Bound == SwayboneCollider::Bound::Outside;
    // Distance from the centre to each cap's centre, still in the bone's units. Height 4 and
    // radius 1 give 1, so the capsule is 4 long with its caps; at that radius a height of 2 or
    // less gives a sphere.
    const float h = collider.m_Height * 0.5f - collider.m_Radius;
    placed.sphere = h <= 0;
    const Matrix4& world = collider.m_Root->LocalToWorld();
    if (placed.sphere) {
        placed.c0 = placed.c1 = world.MultiplyPoint(collider.m_Center);
    } else {
        const Vector3 axis = Axis(collider.m_Direction) * h;
        placed.c0 = world.MultiplyPoint(collider.m_Center - axis);
        placed.c1 = world.MultiplyPoint(collider.m_Center + axis);
    }
}

}  // namespace

bool SwayboneCollider::Place(Placed& placed) const {
    if (!m_Root)
        return false;
    PlaceScaled(*this, std::abs(m_Root->WorldScale().x), placed);
    return true;
}

// Works on the placed world values alone, so a chain can place its colliders once per step and
// test its particles against them. particleRadius must be in world units too.
void SwayboneCollider::Placed::Collide(Vector3& position, float particleRadius) const {
    if (sphere)
        outside ? OutsideSphere(position, particleRadius, c0, radius)
                : InsideSphere(position, particleRadius, c0, radius);
    else
        outside ? OutsideCapsule(position, particleRadius, c0, c1, radius)
                : InsideCapsule(position, particleRadius, c0, c1, radius);
}

void SwayboneCollider::Collide(Vector3& position, float radius) const {
    Placed placed;
    if (Place(placed))
        placed.Collide(position, radius);
}

void SwayboneCollider::OnValidate() {
    m_Radius = std::max(m_Radius, 0.0f);
    m_Height = std::max(m_Height, 0.0f);
}

// --- one chain -------------------------------------------------------------------------------------------------

void BoneData::SetBaseRoot(const Ref<Transform>& mainRoot) {
    m_MainRoot = mainRoot;
    // A bone that is already set wins over the name. A name that finds no active transform leaves
    // the collider without a bone, and UpdateParticles passes over it.
    for (SwayboneCollider& collider : m_Colliders)
        if (!collider.m_Root && !collider.m_RootName.empty())
            collider.m_Root = FindActive(mainRoot, collider.m_RootName);
}

// AppendParticles must run before UpdateParameters, which needs the total length it gathers. The
// pose that the bones have now becomes the one that InitTransforms restores.
void BoneData::SetupParticles() {
    if (!Ready())
        return;
    m_Particles.clear();
    m_LocalGravity = m_Root->InverseTransformDirection(m_Gravity);
    m_ObjectScale = std::abs(m_MainRoot->WorldScale().x);
    m_ObjectPrevPosition = m_MainRoot->Position();
    m_ObjectMove = Vector3::Zero();
    m_BoneTotalLength = 0;
    AppendParticles(m_Root, -1, 0);
    UpdateParameters();
}

// Depth first, so a parent's index is lower than its children's; the loops that step and apply the
// particles rely on it. A null bone adds an end particle beyond a leaf, which gives the last bone
// something to point at.
void BoneData::AppendParticles(const Ref<Transform>& bone, int parentIndex, float boneLength) {
    Particle particle;
    particle.m_Transform = bone;
    particle.m_ParentIndex = parentIndex;
    if (bone) {
        particle.m_Position = particle.m_PrevPosition = bone->Position();
        particle.m_InitLocalPosition = bone->LocalPosition();
        particle.m_InitLocalRotation = bone->LocalRotation();
    } else {
        const Transform& p = *m_Particles[parentIndex].m_Transform;
        // The last bone is carried on in its own direction, m_EndLength being a multiple of its
        // length. With the parent at height 1, this bone at 3 and m_EndLength 0.5, the end sits at
        // 4.
        if (m_EndLength > 0 && p.Parent())
            particle.m_EndOffset = p.InverseTransformPoint(p.Position() * 2 - p.Parent()->Position()) * m_EndLength;
        else if (m_EndLength > 0)
            particle.m_EndOffset = Vector3(m_EndLength, 0, 0);
        else
            particle.m_EndOffset = p.InverseTransformPoint(p.Position() + m_MainRoot->Rotation() * m_EndOffset);
        particle.m_Position = particle.m_PrevPosition = p.TransformPoint(particle.m_EndOffset);
    }
    if (parentIndex >= 0) {
        // boneLength is a copy for each call, so every branch counts from the root on its own, and
        // the total is that of the longest.
        boneLength += Vector3::Distance(m_Particles[parentIndex].m_Transform->Position(), particle.m_Position);
        particle.m_BoneLength = boneLength;
        m_BoneTotalLength = std::max(m_BoneTotalLength, boneLength);
    }
    const int index = static_cast<int>(m_Particles.size());
    m_Particles.push_back(std::move(particle));
    if (!bone)
        return;
    for (const Ref<Transform>& child : bone->Children())
        AppendParticles(child, index, boneLength);
    if (bone->ChildCount() == 0 && (m_EndLength > 0 || m_EndOffset != Vector3::Zero()))
        AppendParticles(nullptr, index, boneLength);
}

void BoneData::UpdateParameters() {
    if (!m_Root)
        return;
    m_LocalGravity = m_Root->InverseTransformDirection(m_Gravity);
    for (Particle& p : m_Particles) {
        // 0 at the root, 1 at the particle furthest along: lengths 0, 1 and 4 give 0, 0.25 and 1.
        // A chain without length takes the plain values.
        const float t = m_BoneTotalLength > 0 ? p.m_BoneLength / m_BoneTotalLength : 0;
        const bool scale = m_BoneTotalLength > 0;
        p.m_Damping = scale ? Scaled(m_Damping, m_DampingDistrib, t) : m_Damping;
        p.m_Elasticity = scale ? Scaled(m_Elasticity, m_ElasticityDistrib, t) : m_Elasticity;
        p.m_Stiffness = scale ? Scaled(m_Stiffness, m_StiffnessDistrib, t) : m_Stiffness;
        p.m_Inert = scale ? Scaled(m_Inert, m_InertDistrib, t) : m_Inert;
        p.m_Radius = scale ? Scaled(m_Radius, m_RadiusDistrib, t) : m_Radius;
        p.m_Damping = std::clamp(p.m_Damping, 0.0f, 1.0f);
        p.m_Elasticity = std::clamp(p.m_Elasticity, 0.0f, 1.0f);
        p.m_Stiffness = std::clamp(p.m_Stiffness, 0.0f, 1.0f);
        p.m_Inert = std::clamp(p.m_Inert, 0.0f, 1.0f);
        p.m_Radius = std::max(p.m_Radius, 0.0f);
    }
}

void BoneData::ResetParticlesPosition() {
    if (!Ready())
        return;
    for (Particle& p : m_Particles) {
        if (p.m_Transform)
            p.m_Position = p.m_Transform->Position();
        else
            p.m_Position = m_Particles[p.m_ParentIndex].m_Transform->TransformPoint(p.m_EndOffset);
        // Equal positions mean no velocity. Renewing the object's position as well, below, keeps a
        // jump such as a teleport from being taken as movement in the next frame.
        p.m_PrevPosition = p.m_Position;
    }
    m_ObjectPrevPosition = m_MainRoot->Position();
}

// End particles have no bone to restore. Without this step the swung positions and rotations of
// one frame could be read as the rest pose of the next.
void BoneData::InitTransforms() {
    if (!Ready())
        return;
    for (const Particle& p : m_Particles)
        if (p.m_Transform) {
            p.m_Transform->SetLocalPosition(p.m_InitLocalPosition);
            p.m_Transform->SetLocalRotation(p.m_InitLocalRotation);
        }
}

void BoneData::ResetPrePosition() {
    if (!Ready())
        return;
    const Vector3 position = m_MainRoot->Position();
    m_ObjectScale = std::abs(m_MainRoot->WorldScale().x);
    m_ObjectMove = position - m_ObjectPrevPosition;
    m_ObjectPrevPosition = position;
}

Vector3 BoneData::LocalRest(const Particle& particle) const {
    return particle.m_Transform ? particle.m_Transform->LocalPosition() : particle.m_EndOffset;
}

// Read from the bones each time, so it follows their scale. It gives the rest length only while
// the bones still hold the pose that was put back.
float BoneData::RestLength(const Particle& particle, const Particle& parent) const {
    if (particle.m_Transform)
        return Vector3::Distance(parent.m_Transform->Position(), particle.m_Transform->Position());
    return parent.m_Transform->TransformVector(particle.m_EndOffset).Magnitude();
}

// Limits how far a particle may stray from its rest position. With length 1 and stiffness 0.75 the
// limit is 0.5, so a particle 2 away moves 1.5 back. At stiffness 1 the limit is 0, and the strict
// comparison keeps a zero len out of the division.
void BoneData::KeepStiff(Particle& p, Vector3 rest, float length) const {
    if (p.m_Stiffness > 0) {
        const Vector3 e = rest - p.m_Position;
        const float len = e.Magnitude();
        const float max = length * (1 - p.m_Stiffness) * 2;
        if (len > max)
            p.m_Position += e * ((len - max) / len);
    }
}

void BoneData::UpdateParticles() {
    if (!Ready())
        return;
    const float S = m_ObjectScale;
    const Vector3 g = m_Gravity;
    const Vector3 d = g.Normalized();
    const Vector3 r = m_Root->TransformDirection(m_LocalGravity);
    // The setup pose counts as already balanced against gravity. While the root is turned as at
    // setup, r equals g and pull cancels it. With the root tipped by 90 degrees, r has no part
    // along d and the whole of g acts.
    const Vector3 pull = d * std::max(Vector3::Dot(r, d), 0.0f);
    const Vector3 force = (g - pull + m_Force) * S;
    // A chain's colliders mostly sit on one bone, whose world scale is then worked out once.
    m_PlacedColliders.clear();
    const Transform* scaled = nullptr;
    float scale = 0;
    for (const SwayboneCollider& collider : m_Colliders) {
        if (!collider.m_Root)
            continue;
        if (collider.m_Root.Get() != scaled) {
            scaled = collider.m_Root.Get();
            scale = std::abs(scaled->WorldScale().x);
        }
        PlaceScaled(collider, scale, m_PlacedColliders.emplace_back());
    }

    for (Particle& p : m_Particles) {
        if (p.m_ParentIndex < 0) {
            p.m_PrevPosition = p.m_Position;
            p.m_Position = p.m_Transform->Position();
            continue;
        }
        const Vector3 v = p.m_Position - p.m_PrevPosition;
        // Shifting both positions moves the particle without changing its velocity. With m_Inert 1
        // it travels with the object in full; with 0 it stays behind until the length constraint
        // drags it along.
        const Vector3 move = m_ObjectMove * p.m_Inert;
        p.m_PrevPosition = p.m_Position + move;
        // force is a displacement per step and is not multiplied by the step's time, so a
        // different update rate changes how strongly it acts.
        p.m_Position += v * (1 - p.m_Damping) + force + move;
    }

    // Starts after the root, and parents come first, so q has its final place for this step before
    // p is tied to it.
    for (std::size_t i = 1; i < m_Particles.size(); ++i) {
        Particle& p = m_Particles[i];
        const Particle& q = m_Particles[p.m_ParentIndex];
        const Transform& qBone = *q.m_Transform;
        const float length = RestLength(p, q);
        if (p.m_Stiffness > 0 || p.m_Elasticity > 0) {
            Matrix4 m = qBone.LocalToWorld();
            // The bone's rotation and scale are combined with the particle's position, so the rest
            // target moves with the simulated parent, not with the bone.
            m.SetTranslation(q.m_Position);
            const Vector3 rest = m.MultiplyPoint(LocalRest(p));
            p.m_Position += (rest - p.m_Position) * p.m_Elasticity;
            KeepStiff(p, rest, length);
        }
        const float radius = p.m_Radius * S;
        for (const SwayboneCollider::Placed& collider : m_PlacedColliders)
            collider.Collide(p.m_Position, radius);
        if (m_FreezeAxis != FreezeAxis::None) {
            const Vector3 normal = m_FreezeAxis == FreezeAxis::X   ? qBone.Right()
                                   : m_FreezeAxis == FreezeAxis::Y ? qBone.Up()
                                                                   : qBone.Forward();
            // Removes the offset from the parent along the frozen axis, which leaves the particle
            // in the plane through the parent.
            p.m_Position -= normal * Vector3::Dot(p.m_Position - q.m_Position, normal);
        }
        // Restores the bone's length: at length 2, a particle 3 away is drawn in by 1, and one too
        // near is pushed out. It comes last, so the length wins over the place that a collider
        // gave.
        const Vector3 dd = q.m_Position - p.m_Position;
        const float len = dd.Magnitude();
        if (len > 0)
            p.m_Position += dd * ((len - length) / len);
    }
    // Cleared so that only the first of several steps in a frame carries the object's movement.
    m_ObjectMove = Vector3::Zero();
}

void BoneData::SkipUpdateParticles() {
    if (!Ready())
        return;
    for (Particle& p : m_Particles) {
        if (p.m_ParentIndex < 0) {
            p.m_PrevPosition = p.m_Position;
            p.m_Position = p.m_Transform->Position();
            continue;
        }
        // In a frame without a step the particles go along with the object in full, whatever their
        // m_Inert, and keep their velocity for the next step. Stiffness and length are still
        // enforced, but no forces or colliders.
        p.m_PrevPosition += m_ObjectMove;
        p.m_Position += m_ObjectMove;
        const Particle& q = m_Particles[p.m_ParentIndex];
        const float length = RestLength(p, q);
        if (p.m_Stiffness > 0) {
            Matrix4 m = q.m_Transform->LocalToWorld();
            m.SetTranslation(q.m_Position);
            KeepStiff(p, m.MultiplyPoint(LocalRest(p)), length);
        }
        const Vector3 dd = q.m_Position - p.m_Position;
        const float len = dd.Magnitude();
        if (len > 0)
            p.m_Position += dd * ((len - length) / len);
    }
}

void BoneData::ApplyParticlesToTransforms() {
    if (!Ready() || m_Particles.empty())
        return;
    // World rotations are carried down the chain as the bones turn, rather than asked of each bone again.
    m_WorldRotations.resize(m_Particles.size());
    const Ref<Transform>& above = m_Root->Parent();
    const Quaternion aboveRoot = above ? above->Rotation() : Quaternion::Identity();
    m_WorldRotations[0] = aboveRoot * m_Root->LocalRotation();
    for (std::size_t i = 1; i < m_Particles.size(); ++i) {
        Particle& p = m_Particles[i];
        const int qi = p.m_ParentIndex;
        const Particle& q = m_Particles[qi];
        Transform& qBone = *q.m_Transform;
        // One rotation cannot aim at several children, so a bone that branches keeps its own and
        // just its children's positions are set.
        if (qBone.ChildCount() <= 1) {
            const Quaternion rotation = m_WorldRotations[qi];
            // The rest offset has to be read before SetPosition below changes it. The bone is then
            // turned from its rest direction to the simulated one.
            const Vector3 v = rotation * LocalRest(p);
            const Vector3 w = p.m_Position - q.m_Position;
            const Quaternion turned = Quaternion::FromTo(v, w) * rotation;
            const Quaternion parent = qi == 0 ? aboveRoot : m_WorldRotations[q.m_ParentIndex];
            // Taking off the parent's world rotation makes the result a local one; the root's
            // parent is not among the particles, hence aboveRoot.
            qBone.SetLocalRotation(parent.Inverse() * turned);
            m_WorldRotations[qi] = parent * qBone.LocalRotation();
        }
        if (p.m_Transform) {
            // Set after the parent's turn, which would otherwise move this bone away again.
            p.m_Transform->SetPosition(p.m_Position);
            m_WorldRotations[i] = m_WorldRotations[qi] * p.m_Transform->LocalRotation();
        }
    }
}

bool BoneData::SetParentLocalRotationByState(const std::string& stateName) {
    // The two arrays are parallel, and unequal sizes turn the feature off. The rotation goes to
    // the parent of the chain's root, and for a repeated name the first entry counts.
    if (!m_Root || !m_Root->Parent() || m_StateNameArray.size() != m_ParentLocalRotationArray.size())
        return false;
    const auto found = std::find(m_StateNameArray.begin(), m_StateNameArray.end(), stateName);
    if (found == m_StateNameArray.end())
        return false;
    m_Root->Parent()->SetLocalRotation(
        Quaternion::Euler(m_ParentLocalRotationArray[static_cast<std::size_t>(found - m_StateNameArray.begin())]));
    return true;
}

void BoneData::ReSetParentLocalRotationByState() {
    if (m_Root && m_Root->Parent() && m_StateNameArray.size() == m_ParentLocalRotationArray.size())
        m_Root->Parent()->SetLocalRotation(Quaternion::Euler(m_OriginalLocalRotation));
}

void BoneData::OnValidate() {
    m_Damping = std::clamp(m_Damping, 0.0f, 1.0f);
    m_Elasticity = std::clamp(m_Elasticity, 0.0f, 1.0f);
    m_Stiffness = std::clamp(m_Stiffness, 0.0f, 1.0f);
    m_Inert = std::clamp(m_Inert, 0.0f, 1.0f);
    m_Radius = std::max(m_Radius, 0.0f);
    for (SwayboneCollider& collider : m_Colliders)
        collider.OnValidate();
}

// --- the component ---------------------------------------------------------------------------------------------

void Swaybone::InitSwaybone(const Ref<Transform>& mainRoot) {
    m_MainRoot = mainRoot;
    if (!Ready())
        return;
    // A rate of 0 means one step in each frame, without m_DT.
    m_DT = m_UpdateRate > 0 ? 1 / m_UpdateRate : 0;
    for (BoneData& chain : m_AllBoneDataArray) {
        chain.SetBaseRoot(mainRoot);
        chain.ResetParticlesPosition();
        chain.SetupParticles();
    }
}

void Swaybone::InitTransforms() {
    for (BoneData& chain : m_AllBoneDataArray)
        chain.InitTransforms();
}

void Swaybone::ResetPrePosition() {
    for (BoneData& chain : m_AllBoneDataArray)
        chain.ResetPrePosition();
}

void Swaybone::SkipUpdateParticles() {
    for (BoneData& chain : m_AllBoneDataArray)
        chain.SkipUpdateParticles();
}

void Swaybone::ApplyParticlesToTransforms() {
    for (BoneData& chain : m_AllBoneDataArray)
        chain.ApplyParticlesToTransforms();
}

void Swaybone::ResetParticlesPosition() {
    for (BoneData& chain : m_AllBoneDataArray)
        chain.ResetParticlesPosition();
}

void Swaybone::UpdateSwaybones() {
    ResetPrePosition();
    m_Loop = 1;
    // Collects time and spends it in steps of m_DT. At rate 50 a step is 0.02, so a frame of 0.05
    // gives 2 steps and keeps 0.01. At the third step the remaining time is dropped, so a slow
    // frame does not pile up work.
    if (m_UpdateRate > 0) {
        m_Time += m_UpdateMode == UpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        m_Loop = 0;
        while (m_Time >= m_DT) {
            m_Time -= m_DT;
            if (++m_Loop >= 3) {
                m_Time = 0;
                break;
            }
        }
        if (m_Loop == 0) {
            SkipUpdateParticles();
            ApplyParticlesToTransforms();
            return;
        }
    }
    // All steps run before the bones are written, because each step reads the rest pose from them.
    for (int step = 0; step < m_Loop; ++step)
        for (BoneData& chain : m_AllBoneDataArray)
            chain.UpdateParticles();
    ApplyParticlesToTransforms();
}

void Swaybone::SetParentLocalRotationByState(const std::string& stateName) {
    bool applied = false;
    for (BoneData& chain : m_AllBoneDataArray)
        applied |= chain.SetParentLocalRotationByState(stateName);
    if (applied)
        m_CurrentStateName = stateName;
}

void Swaybone::ReSetParentLocalRotationByState(const std::string& stateName) {
    // Only the state in force can be undone, so a late call for an earlier state changes nothing.
    if (m_CurrentStateName.empty() || m_CurrentStateName != stateName)
        return;
    for (BoneData& chain : m_AllBoneDataArray)
        chain.ReSetParentLocalRotationByState();
    m_CurrentStateName.clear();
}

void Swaybone::OnValidate() {
    if (!Ready())
        return;
    m_UpdateRate = std::max(m_UpdateRate, 0.0f);
    for (BoneData& chain : m_AllBoneDataArray)
        chain.OnValidate();
}

// The mode decides whether this or OnUpdate restores the pose; the stepping is left to
// OnLateUpdate in both cases.
void Swaybone::OnFixedUpdate() {
    if (Ready() && m_UpdateMode == UpdateMode::AnimatePhysics)
        InitTransforms();
}

void Swaybone::OnUpdate() {
    if (Ready() && m_UpdateMode != UpdateMode::AnimatePhysics)
        InitTransforms();
}

void Swaybone::OnLateUpdate() {
    if (Ready())
        UpdateSwaybones();
}

// Leaves the bones in the setup pose rather than stopped in mid-swing.
void Swaybone::OnDisable() {
    if (Ready())
        InitTransforms();
}

}  // namespace velk::ZoEngine
