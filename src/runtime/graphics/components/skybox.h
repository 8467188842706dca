#pragma once

#include "runtime/graphics/resources/material.h"
#include "runtime/scene/component.h"

namespace velk {

/// The sky material of a scene object, for whoever sets up the scene's sky: cameras draw `Lighting::skybox`.
class Skybox final : public Component {
public:
    Ref<Material> material;
};

}  // namespace velk
