#pragma once

namespace velk {

/// One layer of a blur pyramid, in pixels of the full-resolution picture. The layer blurs from `min` up to `max`,
/// `max1` or `max2` by its kind (0, 1 or 2: how far its own blur reaches), handing the shader `blurR`, `blurR1` or
/// `blurR2`; `blendMin` to `blendMax` is the ramp over which it gives way to the coarser layer. `halfSize`: it has
/// half the size of the layer before; `r1ToNextLayer`: when it hands on to the next layer it still blurs as kind 1.
struct LayerDef {
    float min, max, max1, max2, blurR, blurR1, blurR2, blendMin, blendMax;
    bool halfSize, r1ToNextLayer;

    float GetMax(int kind) const { return kind <= 0 ? max : kind == 1 ? max1 : max2; }
    float GetBlurR(int kind) const { return kind <= 0 ? blurR : kind == 1 ? blurR1 : blurR2; }
};

}  // namespace velk
