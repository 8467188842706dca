/*
 * Registers the camera curve component with reflection under its class name, so that CurveName can
 * be set by member name.
 */
#include "engine/act/components/zoe_act_camera_curve.h"

#include "base/reflection/describe.h"

namespace velk::ZoEngine::Implement {
namespace {

[[maybe_unused]] const bool registered = [] {
    TypeBuilder<ZoEActCameraCurve> type("ZoEngine.Implement.ZoEActCameraCurve");
    type.Base<ZoEActComponent>();
    type.Field("CurveName", &ZoEActCameraCurve::CurveName);
    return true;
}();

}  // namespace
}  // namespace velk::ZoEngine::Implement
