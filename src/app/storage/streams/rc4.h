#pragma once

#include <array>

#include "base/bytes.h"

namespace velk {

/// One key stream of the RC4 cipher, for peers that speak it. It is too weak to keep a secret.
class RC4 {
public:
    /// Throws `ArgumentException` for an empty key.
    explicit RC4(ByteView key);

    /// Enciphers or deciphers the bytes from `start` up to `end`, or to the last when `end` is negative. The next
    /// call goes on with the key stream.
    void Crypt(std::span<std::uint8_t> pt, int start = 0, int end = -1);

private:
    std::array<std::uint8_t, 256> S;
    std::uint8_t _i = 0;
    std::uint8_t _j = 0;
};

}  // namespace velk
