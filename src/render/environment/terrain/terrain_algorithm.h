#pragma once

#include <array>

namespace velk {

/// Two-dimensional gradient noise, mirrored at both axes, and an 8 x 8 ordered-dither table.
struct TerrainAlgorithm {
    /// The permutation of 0 to 255 of the reference gradient noise, twice over.
    static const std::array<int, 512> p;
    /// The numbers 1 to 64, row by row.
    static const std::array<float, 64> kDitherTable;

    static float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
    static float lerp(float t, float a, float b) { return a + t * (b - a); }
    static float grad(int hash, float x, float y, float z);
    static float grad2(int hash, float x, float y) { return grad(hash, x, y, 0); }
    /// 0 at every lattice point; `Noise(-x, y)` equals `Noise(x, y)`.
    static float Noise(float x, float y);
    static float NoiseNormalized(float x, float y) { return (Noise(x, y) + 0.69f) / 1.483f; }
};

}  // namespace velk
