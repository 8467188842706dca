/*
 * Passes controller hits to a single callback, and drops them while none is set.
 */
#include "engine/entity/components/actor_chacter_controller.h"

#include "base/reflection/describe.h"

namespace velk::ZoEngine {

VELK_REGISTER_TYPE(ActorChacterController, "ZoEngine.ActorChacterController");

void ActorChacterController::Describe(TypeBuilder<ActorChacterController>& type) {
    type.Base<Component>();
}

void ActorChacterController::OnControllerColliderHit(const velk::ControllerColliderHit& hit) {
    // Calls a copy, so the callback may replace the registered one while it runs.
    if (const Action<const velk::ControllerColliderHit&> callback = ControllerColliderHit)
        callback(hit);
}

}  // namespace velk::ZoEngine
