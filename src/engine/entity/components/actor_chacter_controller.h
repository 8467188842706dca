#pragma once

#include "base/delegate.h"
#include "runtime/physics/character_controller.h"
#include "runtime/scene/component.h"

namespace velk::ZoEngine {

/// Sits beside an actor's character controller and passes on each collider that it meets during a move.
class ActorChacterController final : public Component, public IControllerHitListener {
public:
    Action<const velk::ControllerColliderHit&> ControllerColliderHit;

    void RegisterCharacterControllerEvent(Action<const velk::ControllerColliderHit&> onCCColliderHit) {
        ControllerColliderHit = std::move(onCCColliderHit);
    }
    void OnControllerColliderHit(const velk::ControllerColliderHit& hit) override;

    static void Describe(TypeBuilder<ActorChacterController>& type);
};

}  // namespace velk::ZoEngine
