#pragma once

#include "runtime/scene/ref.h"

namespace velk {
class Camera;
}

namespace velk::ZoEngine::Implement {

class Entity;

/// The game scene's hero, or none.
Entity* ActHero();
/// The main camera of the game scene's camera component, or none.
Ref<Camera> ActMainCamera();

}  // namespace velk::ZoEngine::Implement
