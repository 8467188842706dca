#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/math/curve.h"
#include "runtime/assets/asset.h"

namespace velk {

/// How the brain passes from one live virtual camera to the next.
struct CameraBlend {
    enum class Style { Cut, EaseInOut, Linear, Custom };

    Style style = Style::EaseInOut;
    /// Seconds; 0 or less is a cut whatever the style.
    float time = 2;
    /// For `Custom`: the weight of the incoming camera over 0..1 of the blend's time, clamped to 0..1.
    Curve curve;

    bool IsCut() const { return style == Style::Cut || time <= 0; }
    /// The incoming camera's weight at `fraction` (0..1) of the blend.
    float Weight(float fraction) const;
};

/// One row of a blend table. An empty name stands for any camera.
struct CameraBlendEntry {
    std::string from;
    std::string to;
    CameraBlend blend;
};

/// The blends between named virtual cameras, written as an ".asset" file.
class CameraBlends final : public Asset {
public:
    /// The first row for exactly these names, else for (from, any), else (any, to); null when none fits.
    const CameraBlend* Find(std::string_view from, std::string_view to) const;

    std::vector<CameraBlendEntry> entries;
};

}  // namespace velk
