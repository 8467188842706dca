#pragma once

#include "runtime/graphics/resources/material.h"
#include "runtime/scene/component.h"

namespace velk {

/// The sky of a camera: an enabled one with a material on a camera's object is drawn in place of `Lighting::skybox`
/// when the camera clears to the sky.
class Skybox final : public Component {
public:
    Ref<Material> material;
};

}  // namespace velk
