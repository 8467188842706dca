#include "runtime/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "base/reflection/describe.h"
#include "runtime/physics/physics_world.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

constexpr float DEGREES_PER_RADIAN = 57.29577951308232f;
/// Rounds of sliding in one move.
constexpr int SLIDES = 4;
/// How often overlap recovery pushes before giving up.
constexpr int RECOVERIES = 4;
/// The most hits that one run of a move meets: up, each slide, down.
constexpr int MAX_HITS = SLIDES + 2;
constexpr float TINY = 1e-5f;

Vector3 Horizontal(Vector3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

VELK_REGISTER_TYPE(CharacterController, "CharacterController");

void CharacterController::Describe(TypeBuilder<CharacterController>& type) {
    type.Base<Collider>()
        .Field("radius", &CharacterController::m_radius)
        .Field("height", &CharacterController::m_height)
        .Field("slopeLimit", &CharacterController::m_slopeLimit)
        .Field("stepOffset", &CharacterController::m_stepOffset)
        .Field("skinWidth", &CharacterController::m_skinWidth)
        .Field("minMoveDistance", &CharacterController::m_minMoveDistance)
        .Field("enableOverlapRecovery", &CharacterController::m_overlapRecovery);
}

void CharacterController::SetRadius(float radius) {
    m_radius = std::max(radius, 0.0f);
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    m_height = std::max(height, 0.0f);
    ShapeChanged();
}

void CharacterController::SetSlopeLimit(float degrees) {
    m_slopeLimit = std::clamp(degrees, 0.0f, 180.0f);
}

void CharacterController::SetStepOffset(float height) {
    m_stepOffset = std::max(height, 0.0f);
}

void CharacterController::SetSkinWidth(float width) {
    m_skinWidth = std::max(width, 0.0f);
}

void CharacterController::SetMinMoveDistance(float distance) {
    m_minMoveDistance = std::max(distance, 0.0f);
}

/// One move, kept apart from the component so that a failed step can be tried again without it.
class CharacterController::Mover {
public:
    /// A `held` mover keeps its hits until `ReportHeld`, so that an attempt that is given up tells of nothing.
    Mover(CharacterController& controller, Vector3 displacement, bool held = false)
        : m_controller(controller),
          m_held(held),
          m_world(PhysicsWorld::Get()),
          m_displacement(displacement),
          m_walkable(std::cos(controller.m_slopeLimit / DEGREES_PER_RADIAN) - TINY) {}

    /// From the capsule's centre at `start`; returns where it ends.
    Vector3 Run(Vector3 start, float stepOffset) {
        m_flags = CollisionFlags::None;
        Vector3 at = start;
        const Vector3 across = Horizontal(m_displacement);
        const float rise = std::max(m_displacement.y, 0.0f), fall = std::max(-m_displacement.y, 0.0f);
        const float lift = across.SqrMagnitude() > TINY * TINY ? stepOffset : 0;

        // Up: the caller's own rise, then the step lift.
        float lifted = 0;
        if (rise + lift > 0) {
            const float moved = Sweep(at, Vector3::Up(), rise + lift, Pass::Up);
            lifted = std::max(0.0f, moved - rise);
            if (moved < rise)
                m_flags |= CollisionFlags::Above;
        }
        // Across, sliding.
        Vector3 remaining = across;
        for (int slide = 0; slide < SLIDES && m_alive && remaining.SqrMagnitude() > TINY * TINY; ++slide) {
            const float length = remaining.Magnitude();
            const Vector3 direction = remaining / length;
            PhysicsWorld::SweepHit hit;
            const float moved = Sweep(at, direction, length, Pass::Across, &hit);
            if (moved >= length)
                break;
            Vector3 rest = direction * (length - moved);
            if (hit.normal.y >= m_walkable) {
                // Up or down walkable ground at the same pace across.
                rest = Horizontal(rest);
                rest.y = -Vector3::Dot(hit.normal, rest) / hit.normal.y;
            } else {
                const Vector3 wall = Horizontal(hit.normal).Normalized();
                rest -= wall * Vector3::Dot(wall, rest);
            }
            if (Vector3::Dot(rest, across) <= 0)
                break;
            remaining = rest;
        }
        // Down: back off the lift, then the caller's fall.
        if (lifted + fall > 0 && m_alive) {
            PhysicsWorld::SweepHit hit;
            const float moved = Sweep(at, -Vector3::Up(), lifted + fall, Pass::Down, &hit);
            m_landedSteep = moved < lifted + fall && hit.normal.y < m_walkable && !StepUnder(hit, at, start);
        }
        return at;
    }

    int Flags() const { return m_flags; }
    bool LandedSteep() const { return m_landedSteep; }
    /// Something too steep to walk on stood in its way, low enough to be a step for a capsule whose middle was at
    /// `start`: what it touches higher up is higher than a step there.
    bool Blocked(Vector3 start) const {
        const float bottom = start.y - m_controller.m_height / 2;
        return m_lowestSide <= bottom + m_controller.m_stepOffset + m_controller.m_skinWidth;
    }
    bool Alive() const { return m_alive; }

    void ReportHeld() {
        for (int i = 0; i < m_heldCount && m_alive; ++i)
            Tell(m_heldHits[i]);
        m_heldCount = 0;
    }

private:
    enum class Pass { Up, Across, Down };

    /// Moves `at` along `direction` by up to `length`, staying the skin width off what it meets; returns how far
    /// it went.
    float Sweep(Vector3& at, Vector3 direction, float length, Pass pass, PhysicsWorld::SweepHit* found = nullptr) {
        const float skin = m_controller.m_skinWidth;
        PhysicsWorld::SweepHit hit;
        const PhysicsWorld::CapsulePart part = pass == Pass::Up     ? PhysicsWorld::CapsulePart::Top
                                               : pass == Pass::Down ? PhysicsWorld::CapsulePart::Bottom
                                                                    : PhysicsWorld::CapsulePart::Whole;
        if (!m_world.SweepController(m_controller, at, at + direction * (length + skin), hit, part)) {
            at += direction * length;
            return length;
        }
        const float moved = std::clamp(hit.distance - skin, 0.0f, length);
        at += direction * moved;
        if (found)
            *found = hit;
        if (pass == Pass::Down || hit.normal.y >= m_walkable)
            m_flags |= CollisionFlags::Below;
        else if (pass == Pass::Up || hit.normal.y < -m_walkable)
            m_flags |= pass == Pass::Up ? CollisionFlags::None : CollisionFlags::Above;
        else
            m_flags |= CollisionFlags::Sides, m_lowestSide = std::min(m_lowestSide, hit.point.y);
        Report(hit);
        return moved;
    }

    /// A capsule that hangs over a step's edge touches it aslant. It is a step when just past the edge lies ground to
    /// stand on, no higher than the step offset above where the move began.
    bool StepUnder(const PhysicsWorld::SweepHit& edge, Vector3 at, Vector3 start) const {
        const Vector3 inward = -Horizontal(edge.normal).Normalized();
        const Vector3 probe{edge.point.x + inward.x * 0.02f, at.y, edge.point.z + inward.z * 0.02f};
        const float bottom = start.y - m_controller.m_height / 2;
        const int mask = Physics::CollisionMaskOf(m_controller.GetSceneObject()->Layer());
        RaycastHit ground;
        return m_world.Raycast(Ray(probe, -Vector3::Up()), ground, m_controller.m_height, mask,
                               TriggerPolicy::Ignore) &&
               ground.normal.y >= m_walkable &&
               ground.point.y <= bottom + m_controller.m_stepOffset + m_controller.m_skinWidth + TINY;
    }

    void Report(const PhysicsWorld::SweepHit& hit) {
        if (!m_held)
            Tell(hit);
        else if (m_heldCount < MAX_HITS)
            m_heldHits[m_heldCount++] = hit;
    }

    void Tell(const PhysicsWorld::SweepHit& hit) {
        const float length = m_displacement.Magnitude();
        ControllerColliderHit record{Ref<CharacterController>(&m_controller),
                                     Ref<Collider>(hit.collider),
                                     hit.point,
                                     hit.normal,
                                     length > 0 ? m_displacement / length : Vector3::Zero(),
                                     length};
        const Ref<SceneObject> object = m_controller.GetSceneObject();
        for (std::size_t i = 0; i < object->Components().size(); ++i) {
            const Ref<Component> component = object->Components()[i];
            if (auto* listener = dynamic_cast<IControllerHitListener*>(component.Get());
                listener && component->IsActiveAndEnabled())
                Log::Guard([&] { listener->OnControllerColliderHit(record); });
        }
        // A listener may have switched the controller off.
        m_alive = m_controller.IsActiveAndEnabled();
    }

    CharacterController& m_controller;
    bool m_held;
    PhysicsWorld::SweepHit m_heldHits[MAX_HITS];
    int m_heldCount = 0;
    PhysicsWorld& m_world;
    Vector3 m_displacement;
    float m_walkable;
    int m_flags = CollisionFlags::None;
    bool m_landedSteep = false;
    float m_lowestSide = 1e30f;
    bool m_alive = true;
};

int CharacterController::Move(Vector3 displacement) {
    if (!IsActiveAndEnabled() || !std::isfinite(displacement.x + displacement.y + displacement.z))
        return CollisionFlags::None;
    if (displacement.Magnitude() < m_minMoveDistance) {
        m_velocity = Vector3::Zero();
        return m_flags;
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync();
    const Ref<Transform>& transform = GetTransform();
    const Vector3 offset = transform->Rotation() * Center();
    const Vector3 start = transform->Position() + offset;

    Vector3 at = start;
    // Only something that moved, or a move of its own transform, can have put it inside a collider.
    if (m_overlapRecovery && std::exchange(m_placedAt, world.MovedStamp()) != world.MovedStamp())
        for (int round = 0; round < RECOVERIES; ++round) {
            const Vector3 push = world.Depenetration(*this, at);
            if (push.SqrMagnitude() < TINY * TINY)
                break;
            at += push;
        }

    // Walk as the ground lies; only what stops it there is tried as a step.
    Mover flat(*this, displacement);
    Vector3 end = flat.Run(at, 0);
    int flags = flat.Flags();
    if (flat.Alive() && flat.Blocked(at) && m_stepOffset > 0) {
        Mover step(*this, displacement, true);
        const Vector3 stepped = step.Run(at, m_stepOffset);
        // A step that lands on ground too steep to stand on was no step.
        const bool landed = !step.LandedSteep() || stepped.y <= at.y + TINY;
        if (step.Alive() && landed &&
            Horizontal(stepped - at).SqrMagnitude() > Horizontal(end - at).SqrMagnitude() + TINY * TINY) {
            end = stepped, flags = step.Flags();
            step.ReportHeld();
        }
    }
    if (!IsActiveAndEnabled())
        return flags;

    m_flags = flags;
    const float frame = ::velk::Time::DeltaTime();
    m_velocity = frame > 0 ? (end - start) / frame : Vector3::Zero();
    transform->SetPosition(end - offset);
    world.Place(*this);
    return flags;
}

}  // namespace velk
