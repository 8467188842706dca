#pragma once

#include <string>

#include "base/delegate.h"
#include "engine/entity/e_actor_type.h"
#include "runtime/scene/component.h"

namespace velk::Quarv {

/// Receives an actor's animation events; plays the hero's footsteps.
class AnimEventReceiver final : public Component {
public:
    /// Whose events they are.
    ZoEngine::Implement::EActorType mActorType = ZoEngine::Implement::EActorType::NONE;

    /// For game code; this class raises nothing on it.
    static inline Action<const Ref<Transform>&, const std::string&, int> OnAnimEventPlay;

    void SetActorInfo(int type) { mActorType = static_cast<ZoEngine::Implement::EActorType>(type); }
    /// An animation event: the sound `sn` at this object, for the hero only.
    void PlayFootStepSound(int sn);

    static void Describe(TypeBuilder<AnimEventReceiver>& type);
};

}  // namespace velk::Quarv
