#pragma once

#include <cstdint>
#include <cstring>

#include "base/bytes.h"
#include "base/math/color.h"

namespace velk::fuzz {

/// Takes a fuzz input's bytes from the front; zeros once they run out.
struct InputReader {
    std::uint8_t Byte() {
        if (input.empty())
            return 0;
        const std::uint8_t byte = input[0];
        input = input.subspan(1);
        return byte;
    }

    /// Any bits: NaN, infinities and negatives included.
    float AnyFloat() {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits = bits << 8 | Byte();
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    /// Mostly small values, sometimes anything.
    float Float() { return Byte() % 4 == 0 ? AnyFloat() : (Byte() - 64) / 16.0f; }
    Color AColor() { return {Float(), Float(), Float(), Float()}; }

    ByteView input;
};

}  // namespace velk::fuzz
