#pragma once

#include <memory>

#include "base/bytes.h"

struct evp_cipher_ctx_st;

namespace velk {

/// AES-128 in ECB mode without padding. A key that is not one block, or data that is not whole blocks, throws
/// `ArgumentException`.
class AesEcb {
public:
    enum class Direction { Encrypt, Decrypt };

    static constexpr std::size_t BLOCK_SIZE = 16;

    static Bytes Encrypt(ByteView key, ByteView blocks);
    static Bytes Decrypt(ByteView key, ByteView blocks);

    /// For many pieces under one key.
    AesEcb(ByteView key, Direction direction);
    /// Fills the start of `result`, which must be long enough.
    void Apply(ByteView blocks, std::span<std::uint8_t> result);

private:
    std::unique_ptr<evp_cipher_ctx_st, void (*)(evp_cipher_ctx_st*)> m_cipher;
};

}  // namespace velk
