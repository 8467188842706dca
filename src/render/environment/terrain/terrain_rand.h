#pragma once

#include <cstdint>

namespace velk {

/// A small seeded generator (xorshift128): the same seed always gives the same numbers.
class TerrainRand {
public:
    explicit TerrainRand(std::uint32_t seed = 0) { SetSeed(seed); }

    void SetSeed(std::uint32_t seed) {
        x = seed;
        y = x * 1812433253u + 1;
        z = y * 1812433253u + 1;
        w = z * 1812433253u + 1;
    }

    std::uint32_t Get() {
        std::uint32_t t = x ^ (x << 11);
        t ^= t >> 8;
        const std::uint32_t r = t ^ w ^ (w >> 19);
        x = y;
        y = z;
        z = w;
        w = r;
        return r;
    }

    /// 0 to 1, from the low 23 bits.
    static float GetFloatFromInt(std::uint32_t v) { return static_cast<float>(v & 0x7FFFFF) * 1.192093e-7f; }
    static std::uint16_t GetByteFromInt(std::uint32_t v) { return static_cast<std::uint16_t>(v >> 15); }

    float GetFloat() { return GetFloatFromInt(Get()); }
    float GetSignedFloat() { return 2 * GetFloat() - 1; }

    std::uint32_t x = 0, y = 0, z = 0, w = 0;
};

}  // namespace velk
