/*
 * Samples the scene's light probes into shader vectors and packs a second set's constant and
 * linear terms into a probe. Each sampling method first calls GetSH, which fills two static
 * buffers, and reads them straight afterwards. The Compress2SHInOne overloads lead to the
 * twelve-float one, whose result GetSHA and GetSHB split into the two sets again.
 */
#include "render/lighting/probes/light_probe_utility.h"

#include <array>

#include "runtime/graphics/light_probes.h"
#include "runtime/graphics/resources/material.h"

namespace velk {

void LightProbeUtility::GetSH(Vector3 position) {
    if (LightProbes::scene) {
        LightProbes::scene->GetInterpolatedProbe(position, shBuffer, occlusionBuffer);
        return;
    }
    // Both buffers are rewritten, or the values of an earlier query would remain in them.
    shBuffer = {};
    occlusionBuffer = {1, 1, 1, 1};
}

Vector4 LightProbeUtility::GetSHConstantAndOcclusion(Vector3 position) {
    GetSH(position);
    const SphericalHarmonics& c = shBuffer;
    return {c.At(0, 0) - c.At(0, 6), c.At(1, 0) - c.At(1, 6), c.At(2, 0) - c.At(2, 6), occlusionBuffer.x};
}

Vector4 LightProbeUtility::GetSHConstant2AndOcclusion(Vector3 position) {
    GetSH(position);
    const SphericalHarmonics& c = shBuffer;
    return {c.At(0, 7), c.At(1, 7), c.At(2, 7), occlusionBuffer.x};
}

Vector4 LightProbeUtility::GetSHA(const SphericalHarmonics& sh, int channel) {
    return {sh.At(channel, 3), sh.At(channel, 1), sh.At(channel, 2), sh.At(channel, 0) - sh.At(channel, 6)};
}

Vector4 LightProbeUtility::GetSHB(const SphericalHarmonics& sh, int channel) {
    // On a packed probe this is (s3, s1, s2, s0), the layout GetSHA gives for the first set.
    return {sh.At(channel, 4), sh.At(channel, 5), 3 * sh.At(channel, 6), sh.At(channel, 7)};
}

Vector4 LightProbeUtility::GetSHC(const SphericalHarmonics& sh) {
    return {sh.At(0, 8), sh.At(1, 8), sh.At(2, 8), 1};
}

void LightProbeUtility::SetSHCoefficients(Vector3 position, Material& material) {
    // Without the cast the call would pick this same overload and recurse forever.
    SetSHCoefficients(position, static_cast<PropertyBlock&>(material));
}

void LightProbeUtility::SetSHCoefficients(Vector3 position, PropertyBlock& block) {
    GetSH(position);
    LightProbes::CopyToBlock(shBuffer, occlusionBuffer, block);
}

SphericalHarmonics LightProbeUtility::Compress2SHInOne(const SphericalHarmonics& sh,
                                                       std::span<const float, 12> second) {
    SphericalHarmonics packed = sh;
    for (int channel = 0; channel < 3; ++channel) {
        const float* s = second.data() + 4 * channel;
        packed.At(channel, 4) = s[3];
        packed.At(channel, 5) = s[1];
        packed.At(channel, 6) = s[2] / 3;
        packed.At(channel, 7) = s[0];
        packed.At(channel, 8) = 0;
        // Reads the new coefficient 6, so it must follow that assignment. With c0 = 1 and s2 =
        // 0.3, c6 becomes 0.1 and c0 1.1; GetSHA then returns 1.1 - 0.1 = 1.
        packed.At(channel, 0) += packed.At(channel, 6);
    }
    return packed;
}

SphericalHarmonics LightProbeUtility::Compress2SHInOne(const SphericalHarmonics& sh1, const SphericalHarmonics& sh2) {
    std::array<float, 12> second{};
    for (int channel = 0; channel < 3; ++channel)
        for (int coefficient = 0; coefficient < 4; ++coefficient)
            second[static_cast<std::size_t>(4 * channel + coefficient)] = sh2.At(channel, coefficient);
    return Compress2SHInOne(sh1, std::span<const float, 12>(second));
}

SphericalHarmonics LightProbeUtility::Compress2SHInOne(const SphericalHarmonics& sh, std::span<const float> floats,
                                                       std::size_t start) {
    // The first test keeps the unsigned subtraction from wrapping. Of 20 floats, start 8 leaves 12
    // and is packed; start 9 leaves 11 and is not.
    if (start > floats.size() || floats.size() - start < 12)
        return sh;
    return Compress2SHInOne(sh, floats.subspan(start).first<12>());
}

}  // namespace velk
