#pragma once

#include <string_view>

#include "runtime/graphics/post_processing/volume_component.h"
#include "runtime/graphics/post_processing/volume_parameter.h"

namespace velk {

/// The fast depth of field's values in a volume: what lies beyond `start` blurs, fully from `end` on, by up to
/// `maxRadius` times `strength`. Its drawing is not part of the post-processing yet: quality and settings code set
/// its values and active flag.
class FastDepthOfField final : public VolumeComponent {
public:
    static constexpr std::string_view NAME = "FastDepthOfField";

    /// The blur's detail, 0 (cheapest) to 2, for every camera; set by quality.
    static inline int quality = 2;

    FastDepthOfField() { AddParameters({&strength, &start, &end, &maxRadius}); }

    ClampedFloatParameter strength{0.5f, 0, 1};
    FloatParameter start{1};
    FloatParameter end{15};
    ClampedFloatParameter maxRadius{1.5f, 0, 8};
};

}  // namespace velk
