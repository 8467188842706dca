#include "runtime/graphics/resources/spherical_harmonics.h"

#include <numbers>

namespace velk {
namespace {

// The basis functions, each already multiplied by its band's convolution with a cosine lobe, so that evaluating
// the sum gives irradiance over pi.
std::array<float, SphericalHarmonics::COEFFICIENTS> Basis(Vector3 n) {
    return {0.282095f,
            0.488603f * n.y,
            0.488603f * n.z,
            0.488603f * n.x,
            1.092548f * n.x * n.y,
            1.092548f * n.y * n.z,
            0.315392f * (3 * n.z * n.z - 1),
            1.092548f * n.x * n.z,
            0.546274f * (n.x * n.x - n.y * n.y)};
}

constexpr std::array<float, SphericalHarmonics::COEFFICIENTS> BAND_WEIGHTS = {
    1, 2.0f / 3, 2.0f / 3, 2.0f / 3, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f};

float Channel(Color color, int channel) {
    return channel == 0 ? color.r : channel == 1 ? color.g : color.b;
}

}  // namespace

void SphericalHarmonics::AddAmbient(Color color) {
    for (int channel = 0; channel < 3; ++channel)
        At(channel, 0) += Channel(color, channel) / 0.282095f;
}

void SphericalHarmonics::AddDirectional(Vector3 direction, Color color) {
    // Light travelling along `direction` reaches the surfaces that face against it.
    const auto basis = Basis((direction * -1.0f).Normalized());
    for (int channel = 0; channel < 3; ++channel)
        for (int i = 0; i < COEFFICIENTS; ++i)
            At(channel, i) += Channel(color, channel) * basis[static_cast<std::size_t>(i)] * std::numbers::pi_v<float>;
}

SphericalHarmonics SphericalHarmonics::Trilight(Color sky, Color equator, Color ground) {
    // f(y) = a + b y + c (3 y^2 - 1) over the normal's height y gives the sky straight up, the ground straight down
    // and the equator level; 3 y^2 - 1 is -(3 z^2 - 1) / 2 - 3 (x^2 - y^2) / 2 in the basis.
    SphericalHarmonics result;
    for (int channel = 0; channel < 3; ++channel) {
        const float s = Channel(sky, channel), e = Channel(equator, channel), g = Channel(ground, channel);
        const float c = ((s + g) / 2 - e) / 3;
        const float a = e + c;
        const float b = (s - g) / 2;
        result.At(channel, 0) = a / 0.282095f;
        result.At(channel, 1) = b / (0.488603f * BAND_WEIGHTS[1]);
        result.At(channel, 6) = -0.5f * c / (0.315392f * BAND_WEIGHTS[6]);
        result.At(channel, 8) = -1.5f * c / (0.546274f * BAND_WEIGHTS[8]);
    }
    return result;
}

Color SphericalHarmonics::Evaluate(Vector3 normal) const {
    const auto basis = Basis(normal.Normalized());
    Color color{0, 0, 0, 1};
    for (int channel = 0; channel < 3; ++channel) {
        float sum = 0;
        for (int i = 0; i < COEFFICIENTS; ++i)
            sum += At(channel, i) * basis[static_cast<std::size_t>(i)] * BAND_WEIGHTS[static_cast<std::size_t>(i)];
        (channel == 0 ? color.r : channel == 1 ? color.g : color.b) = std::max(sum, 0.0f);
    }
    return color;
}

SphericalHarmonics operator+(const SphericalHarmonics& a, const SphericalHarmonics& b) {
    SphericalHarmonics sum;
    for (std::size_t i = 0; i < sum.values.size(); ++i)
        sum.values[i] = a.values[i] + b.values[i];
    return sum;
}

SphericalHarmonics operator*(const SphericalHarmonics& a, float k) {
    SphericalHarmonics product = a;
    for (float& value : product.values)
        value *= k;
    return product;
}

}  // namespace velk
