#pragma once

#include "engine/entity/scene/zoe_scene_component.h"
#include "runtime/scene/ref.h"

namespace velk {
class Camera;
}

namespace velk::ZoEngine {

/// The game scene's camera component, first in its list. So far it only holds the engine camera that it is to drive,
/// for the scene to switch on and off; following, orbiting and blending come with the camera controllers.
class ZoECamera : public Implement::ZoESceneComponent {
public:
    /// None until one is given.
    Ref<Camera> mCamera;
};

}  // namespace velk::ZoEngine
