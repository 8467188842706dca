/*
 * Registers the sky component with its one stored field, the material.
 */
#include "runtime/graphics/components/skybox.h"

#include "base/reflection/describe.h"

namespace velk {

VELK_REGISTER_TYPE(Skybox, "Skybox").Base<Component>().Field("material", &Skybox::material);

}  // namespace velk
