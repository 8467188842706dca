#include "base/crypto/aes.h"

#include <openssl/evp.h>

#include <climits>

#include "base/errors.h"

namespace velk {
namespace {

Bytes ApplyOnce(ByteView key, ByteView blocks, AesEcb::Direction direction) {
    Bytes result(blocks.size());
    AesEcb(key, direction).Apply(blocks, result);
    return result;
}

}  // namespace

Bytes AesEcb::Encrypt(ByteView key, ByteView blocks) {
    return ApplyOnce(key, blocks, Direction::Encrypt);
}

Bytes AesEcb::Decrypt(ByteView key, ByteView blocks) {
    return ApplyOnce(key, blocks, Direction::Decrypt);
}

AesEcb::AesEcb(ByteView key, Direction direction) : m_cipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free) {
    if (key.size() != BLOCK_SIZE)
        throw ArgumentException("An AES-128 key has 16 bytes.", "key");
    const bool encrypt = direction == Direction::Encrypt;
    if (!m_cipher || !EVP_CipherInit_ex(m_cipher.get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr, encrypt) ||
        !EVP_CIPHER_CTX_set_padding(m_cipher.get(), 0))
        throw InvalidOperationException("The cipher failed.");
}

void AesEcb::Apply(ByteView blocks, std::span<std::uint8_t> result) {
    if (blocks.size() % BLOCK_SIZE != 0 || blocks.size() > INT_MAX)
        throw ArgumentException("The data is not a whole number of blocks.", "blocks");
    if (result.size() < blocks.size())
        throw ArgumentException("The result has no room for the data.", "result");
    int written = 0;
    if (!EVP_CipherUpdate(m_cipher.get(), result.data(), &written, blocks.data(), static_cast<int>(blocks.size())))
        throw InvalidOperationException("The cipher failed.");
}

}  // namespace velk
