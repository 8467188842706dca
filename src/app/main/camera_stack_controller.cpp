#include "app/main/camera_stack_controller.h"

#include "base/reflection/describe.h"
#include "runtime/graphics/components/camera.h"

namespace velk {

VELK_REGISTER_TYPE(CameraStackController, "CameraStackController")
    .Base<Component>()
    .Field("m_Camrea", &CameraStackController::m_Camrea);

}  // namespace velk
