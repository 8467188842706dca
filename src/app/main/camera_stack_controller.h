#pragma once

#include "runtime/scene/component.h"

namespace velk {

class Camera;

/// Has no behaviour: it lets a scene point the hot-update code at a camera.
class CameraStackController final : public Component {
public:
    Ref<Camera> m_Camrea;
};

}  // namespace velk
