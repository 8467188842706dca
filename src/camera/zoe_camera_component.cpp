/*
 * Looks up the holder by a checked cast on each call, caching nothing.
 */
#include "camera/zoe_camera_component.h"

#include "camera/zoe_camera.h"

namespace velk::ZoEngine::Implement {

ZoEngine::ZoECamera* ZoECameraComponent::ZoECamera() const {
    return dynamic_cast<ZoEngine::ZoECamera*>(Owner());
}

}  // namespace velk::ZoEngine::Implement
