#include "base/crypto/aes.h"

#include <openssl/evp.h>

#include <climits>

#include "base/errors.h"

namespace velk {
namespace {

Bytes Apply(ByteView key, ByteView blocks, bool encrypt) {
    if (key.size() != AesEcb::BLOCK_SIZE)
        throw ArgumentException("An AES-128 key has 16 bytes.", "key");
    if (blocks.size() % AesEcb::BLOCK_SIZE != 0 || blocks.size() > INT_MAX)
        throw ArgumentException("The data is not a whole number of blocks.", "blocks");

    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> cipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    Bytes result(blocks.size());
    int written = 0;
    if (!cipher || !EVP_CipherInit_ex(cipher.get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr, encrypt) ||
        !EVP_CIPHER_CTX_set_padding(cipher.get(), 0) ||
        !EVP_CipherUpdate(cipher.get(), result.data(), &written, blocks.data(), static_cast<int>(blocks.size())))
        throw InvalidOperationException("The cipher failed.");
    return result;
}

}  // namespace

Bytes AesEcb::Encrypt(ByteView key, ByteView blocks) {
    return Apply(key, blocks, true);
}

Bytes AesEcb::Decrypt(ByteView key, ByteView blocks) {
    return Apply(key, blocks, false);
}

}  // namespace velk
