/*
 * Registers the marker component by name, with Component as its base.
 */
#include "camera/main_camera_flag.h"

#include "base/reflection/describe.h"

namespace velk::ZoEngine {

VELK_REGISTER_TYPE(MainCameraFlag, "MainCameraFlag").Base<Component>();

}  // namespace velk::ZoEngine
