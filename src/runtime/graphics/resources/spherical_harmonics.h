#pragma once

#include <array>

#include "base/math/color.h"
#include "base/math/vector.h"

namespace velk {

/// Light from all directions, as nine coefficients of second-order spherical harmonics for each of red, green and
/// blue. The 27 numbers are stored a channel at a time, in that order, which is how probe arrays are kept.
struct SphericalHarmonics {
    static constexpr int COEFFICIENTS = 9;
    static constexpr int FLOATS = 27;

    std::array<float, FLOATS> values{};

    float& At(int channel, int coefficient) { return values.at(channel * COEFFICIENTS + coefficient); }
    float At(int channel, int coefficient) const { return values.at(channel * COEFFICIENTS + coefficient); }

    /// The same light from every direction.
    void AddAmbient(Color color);
    /// Light that arrives along `direction` (towards the lit surface).
    void AddDirectional(Vector3 direction, Color color);
    /// Sky above, equator at the sides and ground below, blended smoothly.
    static SphericalHarmonics Trilight(Color sky, Color equator, Color ground);

    /// What a surface facing `normal` receives.
    Color Evaluate(Vector3 normal) const;

    friend SphericalHarmonics operator+(const SphericalHarmonics& a, const SphericalHarmonics& b);
    friend SphericalHarmonics operator*(const SphericalHarmonics& a, float k);
    bool operator==(const SphericalHarmonics&) const = default;
};

}  // namespace velk
