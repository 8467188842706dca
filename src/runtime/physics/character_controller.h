#pragma once

#include <cstdint>

#include "runtime/physics/collider.h"

namespace velk {

class CharacterController;

/// Which sides a `CharacterController::Move` touched something on; bits to combine.
struct CollisionFlags {
    static constexpr int None = 0;
    static constexpr int Sides = 1;
    static constexpr int Above = 2;
    static constexpr int Below = 4;
};

/// One thing that a controller met during a move.
struct ControllerColliderHit {
    Ref<CharacterController> controller;
    Ref<Collider> collider;
    /// In the world.
    Vector3 point;
    Vector3 normal;
    /// The move's whole displacement, as a direction and a length.
    Vector3 moveDirection;
    float moveLength = 0;
};

/// A component beside a character controller that hears of every collider that it meets during a move, inside
/// `Move`.
class IControllerHitListener {
public:
    virtual ~IControllerHitListener() = default;

    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) = 0;
};

/// An upright capsule that walks: `Move` slides it along what it meets, climbs steps up to `StepOffset` and slopes up
/// to `SlopeLimit`, and keeps it off other colliders by `SkinWidth`. No force moves it, gravity included: the caller
/// adds the fall to the displacement. It is a collider for queries and for other controllers, is solid to them and
/// pushes no rigid body. Writing its transform's position puts it there, and is kept.
class CharacterController final : public Collider {
public:
    /// Moves by `displacement` (units, not units per second) and returns the `CollisionFlags` of the move. A
    /// displacement shorter than `MinMoveDistance` does nothing, and a disabled controller does not move.
    int Move(Vector3 displacement);

    /// The flags and the grounding of the last move.
    int GetCollisionFlags() const { return m_flags; }
    bool IsGrounded() const { return (m_flags & CollisionFlags::Below) != 0; }
    /// The last move's actual displacement over the frame's time.
    Vector3 Velocity() const { return m_velocity; }

    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    /// From the bottom of the lower end to the top of the upper one; at least twice the radius.
    float Height() const { return m_height; }
    void SetHeight(float height);
    /// Degrees from the horizontal: steeper ground acts as a wall. 45 at first.
    float SlopeLimit() const { return m_slopeLimit; }
    void SetSlopeLimit(float degrees);
    /// The highest step that it climbs. 0.3 at first.
    float StepOffset() const { return m_stepOffset; }
    void SetStepOffset(float height);
    /// The gap that it keeps from other colliders. 0.08 at first.
    float SkinWidth() const { return m_skinWidth; }
    void SetSkinWidth(float width);
    /// 0.001 at first.
    float MinMoveDistance() const { return m_minMoveDistance; }
    void SetMinMoveDistance(float distance);
    /// Whether a move first pushes it out of colliders that it overlaps. On at first.
    bool EnableOverlapRecovery() const { return m_overlapRecovery; }
    void SetEnableOverlapRecovery(bool enabled) { m_overlapRecovery = enabled; }

    static void Describe(TypeBuilder<CharacterController>& type);

private:
    friend class PhysicsWorld;
    class Mover;

    float m_radius = 0.5f;
    float m_height = 2;
    float m_slopeLimit = 45;
    float m_stepOffset = 0.3f;
    float m_skinWidth = 0.08f;
    float m_minMoveDistance = 0.001f;
    bool m_overlapRecovery = true;
    int m_flags = CollisionFlags::None;
    /// The world's `MovedStamp` when it was last moved.
    std::uint64_t m_placedAt = ~0ull;
    Vector3 m_velocity = Vector3::Zero();
};

}  // namespace velk
