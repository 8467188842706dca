/*
 * Registers the component and passes its footstep event on to the engine's sound delegate when the
 * actor is the hero.
 */
#include "render/actor/behaviours/anim_event_receiver.h"

#include "base/reflection/describe.h"
#include "engine/core/engine_delegate.h"

namespace velk::Quarv {

VELK_REGISTER_TYPE(AnimEventReceiver, "AnimEventReceiver");

void AnimEventReceiver::Describe(TypeBuilder<AnimEventReceiver>& type) {
    type.Base<Component>().Method("PlayFootStepSound", &AnimEventReceiver::PlayFootStepSound);
}

void AnimEventReceiver::PlayFootStepSound(int sn) {
    using ZoEngine::EngineDelegateCore;
    // The delegate may be unset, and calling it is then skipped, so the event passes without a
    // sound.
    if (mActorType == ZoEngine::Implement::EActorType::HERO && EngineDelegateCore::AudioPlaySound)
        EngineDelegateCore::AudioPlaySound(sn, GetTransform(), 0, 0);
}

}  // namespace velk::Quarv
