#pragma once

#include "engine/core/objects/zoe_base_component.h"

namespace velk::ZoEngine {

class ZoECamera;

namespace Implement {

/// A part held by the camera component.
class ZoECameraComponent : public ZoEBaseComponent {
public:
    virtual void EnterScene() {}

    /// Its holder when that is the camera component, else null.
    ZoEngine::ZoECamera* ZoECamera() const;
};

}  // namespace Implement
}  // namespace velk::ZoEngine
