#pragma once

#include "base/bytes.h"

namespace velk {

/// AES-128 in ECB mode without padding. A key that is not one block, or data that is not whole blocks, throws
/// `ArgumentException`.
struct AesEcb {
    static constexpr std::size_t BLOCK_SIZE = 16;

    static Bytes Encrypt(ByteView key, ByteView blocks);
    static Bytes Decrypt(ByteView key, ByteView blocks);
};

}  // namespace velk
