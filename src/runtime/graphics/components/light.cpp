#include "runtime/graphics/components/light.h"

#include "base/reflection/describe.h"

namespace velk {

VELK_REGISTER_TYPE(Light, "Light")
    .Base<Component>()
    .Field("color", &Light::color)
    .Field("intensity", &Light::intensity)
    .Field("range", &Light::range);

}  // namespace velk
