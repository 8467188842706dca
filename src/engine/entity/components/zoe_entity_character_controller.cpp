/*
 * Sets up a physics controller from the actor's collider values, moves the actor through it and
 * sends its collisions back to the actor. Init has to succeed first: until then Move returns 0 and
 * enabling does nothing. A hit travels from the engine component to this one through a weakly held
 * actor, then on to the actor's own callback.
 */
#include "engine/entity/components/zoe_entity_character_controller.h"

#include "engine/entity/components/actor_chacter_controller.h"
#include "engine/entity/zoe_actor_entity.h"
#include "runtime/physics/character_controller.h"
#include "runtime/scene/scene_object.h"

namespace velk::ZoEngine::Implement {

Vector3 ZoEEntityCharacterController::Velocity() const {
    return mCharacterController ? mCharacterController->Velocity() : Vector3::Zero();
}

bool ZoEEntityCharacterController::IsGrounded() const {
    return mCharacterController && mCharacterController->IsGrounded();
}

void ZoEEntityCharacterController::Init() {
    ZoEActorEntity* actor = Actor();
    if (!actor) {
        mIsInit = false;
        return;
    }
    const Ref<SceneObject> object = actor->GameObject();
    if (!object)
        return;
    mCharacterController = object->GetOrAddComponent<CharacterController>();
    mCharacterController->SetEnableOverlapRecovery(true);
    mCharacterController->SetCenter(actor->ColliderCenter());
    mCharacterController->SetHeight(actor->ColliderHeight());
    mCharacterController->SetRadius(actor->ColliderRadius());
    mCharacterController->SetSlopeLimit(mSlopeLimit);
    mCharacterController->SetSkinWidth(0.01f);
    mCharacterController->SetStepOffset(0.2f);
    // Running Init again replaces the callback registered earlier, so a hit is not reported twice.
    RegisterHitEvent();
    mCharacterController->SetEnabled(false);
    mIsInit = true;
}

void ZoEEntityCharacterController::RegisterHitEvent() {
    ZoEActorEntity* actor = Actor();
    const Ref<SceneObject> object = actor ? actor->GameObject() : nullptr;
    if (!object)
        return;
    // Bound by the actor, which the engine component may outlive.
    const std::weak_ptr<ZoEActorEntity> weak = actor->SharedActor();
    object->GetOrAddComponent<ActorChacterController>()->RegisterCharacterControllerEvent(
        [weak](const ControllerColliderHit& hit) {
            // The component is looked up through the actor at each hit, so a hit that arrives
            // after either is gone does nothing.
            if (const std::shared_ptr<ZoEActorEntity> owner = weak.lock())
                if (owner->mEntityCCComp)
                    owner->mEntityCCComp->OnCharacterControllerHit(hit);
        });
}

void ZoEEntityCharacterController::OnCharacterControllerHit(const ControllerColliderHit& colliderHit) {
    if (ZoEActorEntity* actor = Actor())
        if (const Action<const ControllerColliderHit&> callback = actor->OnCCColliderHit())
            callback(colliderHit);
}

int ZoEEntityCharacterController::Move(Vector3 velocity) {
    if (!mIsInit || !mCharacterController)
        return 0;
    // The controller stays enabled after the move; the caller turns it off with
    // EnableCharacterController or Clear.
    if (!mCharacterController->Enabled())
        mCharacterController->SetEnabled(true);
    return mCharacterController->Move(velocity);
}

void ZoEEntityCharacterController::EnableCharacterController(bool isEnable) {
    if (mIsInit && mCharacterController)
        mCharacterController->SetEnabled(isEnable);
}

void ZoEEntityCharacterController::Clear() {
    // Does not depend on mIsInit, so OnDestroy can reset that flag first and still disable the
    // controller.
    if (mCharacterController)
        mCharacterController->SetEnabled(false);
}

void ZoEEntityCharacterController::OnDestroy() {
    ZoEEntityComponent::OnDestroy();
    // Makes later Move calls return 0; otherwise they would enable the controller again.
    mIsInit = false;
    Clear();
}

}  // namespace velk::ZoEngine::Implement
