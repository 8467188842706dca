#pragma once

#include "base/math/vector.h"
#include "engine/entity/components/zoe_entity_component.h"
#include "runtime/scene/ref.h"

namespace velk {
class CharacterController;
struct ControllerColliderHit;
}  // namespace velk

namespace velk::ZoEngine::Implement {

/// The engine's character controller on an actor's root object, set up from the actor's capsule. It stays disabled
/// except while a movement component moves the actor through it.
class ZoEEntityCharacterController : public ZoEEntityComponent {
public:
    static constexpr float mSlopeLimit = 60;

    /// Zero without a controller.
    Vector3 Velocity() const;
    bool IsGrounded() const;

    /// Takes (or adds) the controller of the actor's object and sets it up, disabled.
    void Init();
    void RegisterHitEvent();
    void OnCharacterControllerHit(const ControllerColliderHit& colliderHit);
    /// Moves by `velocity`, a displacement for this frame, enabling the controller first. The `CollisionFlags`;
    /// 0 before `Init`.
    int Move(Vector3 velocity);
    void EnableCharacterController(bool isEnable);
    /// Disables the controller.
    void Clear();
    void OnDestroy() override;

    bool IsInit() const { return mIsInit; }
    const Ref<CharacterController>& Controller() const { return mCharacterController; }

private:
    Ref<CharacterController> mCharacterController;
    bool mIsInit = false;
};

}  // namespace velk::ZoEngine::Implement
