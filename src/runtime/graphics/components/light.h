#pragma once

#include "base/math/color.h"
#include "runtime/scene/component.h"

namespace velk {

/// A light's settings. None of the built-in shaders is lit.
class Light final : public Component {
public:
    Color color = Color::White();
    float intensity = 1;
    float range = 10;
};

}  // namespace velk
