#pragma once

#include "engine/core/objects/zoe_base_component.h"

namespace velk::ZoEngine::Implement {

/// A per-frame worker of the game scene: told when a scene is entered and left. `OnDestroy` may run twice.
class ZoESceneComponent : public ZoEBaseComponent {
public:
    virtual void OnEnter() {}
    virtual void OnLeave() {}
};

}  // namespace velk::ZoEngine::Implement
