#pragma once

#include <memory>

namespace velk::ZoEngine {
enum class ERenderEffect : int;
}

namespace velk::ZoEngine::Implement {

class ZoEActorEntity;

/// How the loaded render-effect components end on their actor: a forced end hides it, then the effect of that kind
/// is stopped on the whole body.
void EndActorRenderEffect(const std::weak_ptr<ZoEActorEntity>& actor, ERenderEffect effect, bool isForce);

/// The owner kept as an actor, or nothing.
std::weak_ptr<ZoEActorEntity> RememberActor(ZoEActorEntity* actor);

}  // namespace velk::ZoEngine::Implement
