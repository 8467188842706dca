#pragma once

#include <span>

#include "base/math/vector.h"
#include "runtime/graphics/resources/spherical_harmonics.h"

namespace velk {

class Material;
class PropertyBlock;

/// The scene's light probes at a point, as shader constants, and the packing of a second spherical-harmonics set
/// into a probe: coefficients 4 to 7 then carry its constant and linear terms, and 8 is cleared. Calls share one
/// buffer, so they don't nest. Main thread only.
struct LightProbeUtility {
    /// Interpolates the scene's probes at `position` into the shared buffers: dark and unshadowed without probes.
    static void GetSH(Vector3 position);
    /// The constant colour of the probes (coefficient 0 less 6, per channel) and the occlusion's x.
    static Vector4 GetSHConstantAndOcclusion(Vector3 position);
    /// The constant colour of the set packed in by `Compress2SHInOne` (coefficient 7) and the occlusion's x.
    static Vector4 GetSHConstant2AndOcclusion(Vector3 position);

    /// (c3, c1, c2, c0 − c6) of a channel: its linear terms along x, y, z and its constant.
    static Vector4 GetSHA(const SphericalHarmonics& sh, int channel);
    /// (c4, c5, 3 c6, c7).
    static Vector4 GetSHB(const SphericalHarmonics& sh, int channel);
    /// (c[0,8], c[1,8], c[2,8], 1).
    static Vector4 GetSHC(const SphericalHarmonics& sh);

    /// The probes at `position` as the per-object probe constants of a draw with this material or block.
    static void SetSHCoefficients(Vector3 position, Material& material);
    static void SetSHCoefficients(Vector3 position, PropertyBlock& block);

    /// `sh` with a second set packed in from 12 floats, (s0, s1, s2, s3) per channel: coefficient 4 = s3, 5 = s1,
    /// 6 = s2 / 3, 7 = s0, 8 = 0, and coefficient 0 raised by the new 6.
    static SphericalHarmonics Compress2SHInOne(const SphericalHarmonics& sh, std::span<const float, 12> second);
    /// With s0..s3 taken from coefficients 0..3 of `sh2`.
    static SphericalHarmonics Compress2SHInOne(const SphericalHarmonics& sh1, const SphericalHarmonics& sh2);
    /// From floats `start` to `start` + 11; `sh` unchanged when there are not so many.
    static SphericalHarmonics Compress2SHInOne(const SphericalHarmonics& sh, std::span<const float> floats,
                                               std::size_t start);

private:
    static inline SphericalHarmonics shBuffer;
    static inline Vector4 occlusionBuffer{1, 1, 1, 1};
};

}  // namespace velk
