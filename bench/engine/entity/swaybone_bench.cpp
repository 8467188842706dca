/*
 * Times Swaybone on 40 actors with eight chains of six bones each against the same chains stepped
 * as plain arrays. The setup builds every chain twice, as scene transforms and as a PlainChain,
 * with the same local offsets, gravity, radius and collider centres. Each run swings the chains by
 * an angle taken from one shared phase, then steps them. StepPlain goes through a chain in order:
 * world matrices, particle motion, constraints, and finally the bone rotations that the particles
 * imply.
 */
#include <array>
#include <cmath>
#include <vector>

#include "base/math/matrix4.h"
#include "bench/support/comparison.h"
#include "engine/entity/swaybone.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk::bench {
namespace {

using ZoEngine::Swaybone;
using ZoEngine::SwayboneCollider;

constexpr int ACTORS = 40, CHAINS = 8, BONES = 6, COLLIDERS = 4;
constexpr float STEP = 0.1f;

/// The same chains as plain arrays: local poses, world matrices worked out from them, particles beside them.
struct PlainChain {
    std::array<Vector3, BONES> localPosition{};
    std::array<Quaternion, BONES> localRotation{};
    std::array<Matrix4, BONES> world{};
    // Particles in world space; the difference between the two arrays is the velocity, so no
    // separate one is stored.
    std::array<Vector3, BONES> position{}, previous{};
    // The body's world matrix, copied once in the setup; the steps read it and never change it.
    Matrix4 parent;

    // Works from the root to the tip, because each matrix is built on the one before. It must run
    // again after a local rotation changes, or the world matrices are stale.
    void UpdateWorld() {
        Matrix4 above = parent;
        for (int i = 0; i < BONES; ++i)
            above = world[i] = above * Matrix4::TRS(localPosition[i], localRotation[i], Vector3::One());
    }
};

struct PlainCollider {
    Vector3 c0, c1;
    float radius;
};

// Rebuilds the rotation from the matrix's forward and up axes, which suits these chains because
// their local scale is one.
Quaternion RotationOf(const Matrix4& m) {
    return Quaternion::LookRotation(m.MultiplyVector(Vector3::Forward()), m.MultiplyVector(Vector3::Up()));
}

// Advances one chain by one step. The centres are in the body's space, and the chain's first local
// rotation must already hold this step's swing.
void StepPlain(PlainChain& chain, const std::array<Vector3, COLLIDERS>& centres) {
    constexpr float damping = 0.1f, elasticity = 0.1f, stiffness = 0.1f, radius = 0.02f;
    const Vector3 force = Vector3(0, -0.01f, 0);
    chain.UpdateWorld();
    std::array<PlainCollider, COLLIDERS> colliders;
    // Each capsule's segment reaches 0.25 either side of its centre: half the height of 0.8 given
    // to SwayboneCollider, less the radius of 0.15. These figures must change together with those
    // in the setup.
    for (int k = 0; k < COLLIDERS; ++k)
        colliders[k] = {chain.parent.MultiplyPoint(centres[k] - Vector3(0, 0.25f, 0)),
                        chain.parent.MultiplyPoint(centres[k] + Vector3(0, 0.25f, 0)), 0.15f};
    // The first particle is pinned to its bone; the loops start at 1 and only move the others.
    chain.previous[0] = chain.position[0];
    chain.position[0] = chain.world[0].Translation();
    for (int i = 1; i < BONES; ++i) {
        const Vector3 v = chain.position[i] - chain.previous[i];
        // Saved before the move, since the next step reads its velocity from this pair. After a
        // move of 0.1, 0.09 carries on, and the force is added as a plain offset per step.
        chain.previous[i] = chain.position[i];
        chain.position[i] += v * (1 - damping) + force;
    }
    for (int i = 1; i < BONES; ++i) {
        const float length = Vector3::Distance(chain.world[i - 1].Translation(), chain.world[i].Translation());
        // The parent bone's rotation placed at the parent's particle, so the rest point follows
        // where the parent has moved in this step. This needs the loop to run from root to tip.
        Matrix4 m = chain.world[i - 1];
        m.SetTranslation(chain.position[i - 1]);
        const Vector3 rest = m.MultiplyPoint(chain.localPosition[i]);
        Vector3& p = chain.position[i];
        p += (rest - p) * elasticity;
        const Vector3 e = rest - p;
        // Limits how far a particle strays from its rest point: a length of 0.1 allows 0.1 * 0.9 *
        // 2 = 0.18. The division is never by zero, as len is greater than a max that is not
        // negative.
        const float len = e.Magnitude(), max = length * (1 - stiffness) * 2;
        if (len > max)
            p += e * ((len - max) / len);
        for (const PlainCollider& c : colliders)
            SwayboneCollider::OutsideCapsule(p, radius, c.c0, c.c1, c.radius);
        // Restores the segment's length last, after the colliders have pushed. At a distance of
        // 0.12 for a length of 0.1, the particle moves a sixth of the way to its parent; one that
        // sits on its parent has no direction and stays.
        const Vector3 dd = chain.position[i - 1] - p;
        const float dl = dd.Magnitude();
        if (dl > 0)
            p += dd * ((dl - length) / dl);
    }
    // Turns bone i - 1 so that its child's offset points at particle i. The last bone has no child
    // here and keeps its local rotation.
    for (int i = 1; i < BONES; ++i) {
        const Quaternion worldRotation = RotationOf(chain.world[i - 1]);
        const Vector3 v = worldRotation * chain.localPosition[i];
        const Vector3 w = chain.position[i] - chain.position[i - 1];
        const Quaternion turned = Quaternion::FromTo(v, w) * worldRotation;
        const Quaternion above = i == 1 ? RotationOf(chain.parent) : RotationOf(chain.world[i - 2]);
        // The world rotation is made local by taking off that of the bone above, which for the
        // first bone is the body.
        chain.localRotation[i - 1] = above.Inverse() * turned;
        // The next bone reads its matrix with this turn already in it, so the update cannot wait
        // until the loop ends.
        chain.UpdateWorld();
    }
}

VELK_BENCHMARK(SpringBones) {
    std::vector<Ref<Swaybone>> ours;
    std::vector<PlainChain> plain;
    std::array<Vector3, COLLIDERS> plainColliders{};
    for (int a = 0; a < ACTORS; ++a) {
        const Ref<Transform> root = SceneObject::Create("Actor")->GetTransform();
        root->SetPosition({float(a), 0, 0});
        const Ref<Transform> body = SceneObject::Create("Body", root)->GetTransform();
        body->SetLocalPosition({0, 1, 0});
        const Ref<Swaybone> sway = root->GetSceneObject()->AddComponent<Swaybone>();
        sway->m_UpdateRate = 0;
        for (int c = 0; c < CHAINS; ++c) {
            Swaybone::BoneData chain;
            Ref<Transform> parent = body;
            PlainChain& flat = plain.emplace_back();
            flat.parent = body->LocalToWorld();
            for (int b = 0; b < BONES; ++b) {
                parent = SceneObject::Create("Bone", parent)->GetTransform();
                // The chain's number serves as an angle in radians on a ring of radius 0.2 above
                // the body; the later bones each hang 0.1 below their parent.
                const Vector3 local =
                    b == 0 ? Vector3(std::cos(float(c)) * 0.2f, 0.5f, std::sin(float(c)) * 0.2f) : Vector3(0, -0.1f, 0);
                parent->SetLocalPosition(local);
                flat.localPosition[b] = local;
                flat.localRotation[b] = Quaternion::Identity();
                if (b == 0)
                    chain.m_Root = parent;
            }
            flat.UpdateWorld();
            // Equal positions mean that the chain starts with no velocity.
            for (int b = 0; b < BONES; ++b)
                flat.position[b] = flat.previous[b] = flat.world[b].Translation();
            chain.m_Gravity = {0, -0.01f, 0};
            chain.m_Radius = 0.02f;
            for (int k = 0; k < COLLIDERS; ++k) {
                SwayboneCollider collider;
                collider.m_Root = body;
                collider.m_Center = {0.1f * float(k - 2), 0, 0.1f};
                collider.m_Radius = 0.15f;
                collider.m_Height = 0.8f;
                chain.m_Colliders.push_back(collider);
                // The centres depend on k alone, so each chain writes the same four values and one
                // array serves them all.
                plainColliders[k] = collider.m_Center;
            }
            sway->m_AllBoneDataArray.push_back(std::move(chain));
        }
        sway->InitSwaybone(root);
        ours.push_back(sway);
    }
    // Both sides read this angle, but only the velk side advances it.
    float phase = 0;
    const auto velk = [&] {
        phase += STEP;
        for (const Ref<Swaybone>& sway : ours) {
            sway->PreUpdate();
            sway->m_MainRoot->SetLocalRotation(Quaternion::Euler({0, std::sin(phase) * 20, 0}));
            sway->UpdateSwaybones();
        }
    };
    const auto baseline = [&] {
        for (PlainChain& chain : plain) {
            // Replaces the rotation that the last step left in the first bone; the other bones
            // keep theirs.
            chain.localRotation[0] = Quaternion::Euler({0, std::sin(phase) * 20, 0});
            StepPlain(chain, plainColliders);
        }
    };
    Compare({.target = 1.5, .noAllocation = true}, velk, baseline);
}

}  // namespace
}  // namespace velk::bench
