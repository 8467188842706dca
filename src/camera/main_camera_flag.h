#pragma once

#include "runtime/scene/component.h"

namespace velk::ZoEngine {

/// Marks the camera object that a scene's designers meant to be the main camera.
class MainCameraFlag final : public Component {};

}  // namespace velk::ZoEngine
