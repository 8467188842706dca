#pragma once

#include "runtime/graphics/post_processing/volume_parameter.h"

namespace velk {

class Material;

/// A volume parameter that holds a material: blending takes the target's as soon as the weight is above 0.
class MaterialParameter final : public ObjectParameter<Material> {
public:
    using ObjectParameter<Material>::ObjectParameter;
};

}  // namespace velk
