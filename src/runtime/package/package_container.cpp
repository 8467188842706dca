/*
 * Signs a shared object into a container and gets it back out once the signature holds. Both
 * directions first turn Base64 text into an OpenSSL key. `Seal` then writes the magic, version and
 * payload and signs exactly those bytes, and `Open` verifies the same range before it reads the
 * version from it. Failures leave as exceptions, not as empty results.
 */
#include "runtime/package/package_container.h"

#include <openssl/evp.h>

#include <memory>

#include "base/crypto/base64.h"
#include "base/errors.h"
#include "base/io/binary.h"
#include "base/text/format.h"

namespace velk {
namespace {

constexpr std::string_view MAGIC = "VPKG";
constexpr std::size_t KEY_SIZE = 32;
constexpr std::size_t SIGNATURE_SIZE = 64;

using Key = std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)>;
using Context = std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)>;

// `import` picks the private or the public form; a raw Ed25519 key has 32 bytes either way, so one
// size check serves both. Text of another length leaves the key null and ends in the same
// exception as a key that OpenSSL refuses.
Key ImportKey(decltype(EVP_PKEY_new_raw_public_key)* import, std::string_view text) {
    const Bytes raw = Base64::Decode(text);
    Key key(raw.size() == KEY_SIZE ? import(EVP_PKEY_ED25519, nullptr, raw.data(), raw.size()) : nullptr,
            EVP_PKEY_free);
    if (!key)
        throw ArgumentException("The package key is missing or is not an Ed25519 key.", "key");
    return key;
}

// `Generate` passes its key on unchecked, so the null test here is what catches a failed
// generation.
std::string ExportKey(decltype(EVP_PKEY_get_raw_public_key)* read, const Key& key) {
    Bytes raw(KEY_SIZE);
    std::size_t size = raw.size();
    if (!key || !read(key.get(), raw.data(), &size))
        throw InvalidOperationException("No key could be made.");
    return Base64::Encode(raw);
}

bool IsSignedBy(const Key& key, ByteView content, ByteView signature) {
    // Ed25519 does its own hashing, hence the null digest and the one-shot call. OpenSSL can
    // report errors with values other than 0, so only 1 counts as a match.
    const Context context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    return context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           EVP_DigestVerify(context.get(), signature.data(), signature.size(), content.data(), content.size()) == 1;
}

}  // namespace

SigningKeys SigningKeys::Generate() {
    const Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), EVP_PKEY_free);
    return {ExportKey(EVP_PKEY_get_raw_private_key, key), ExportKey(EVP_PKEY_get_raw_public_key, key)};
}

Bytes PackageContainer::Seal(ByteView sharedObject, std::string_view privateKey, std::uint32_t version) {
    BinaryWriter out;
    out.WriteBytes(AsBytes(MAGIC));
    out.Write(version);
    out.WriteBytes(sharedObject);

    const Key key = ImportKey(EVP_PKEY_new_raw_private_key, privateKey);
    const Context context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    Bytes signature(SIGNATURE_SIZE);
    std::size_t size = signature.size();
    // Covers what has been written so far, the version included, so it must run before the
    // signature is appended.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(context.get(), signature.data(), &size, out.Written().data(), out.Written().size()) != 1)
        throw InvalidOperationException("The package could not be signed.");
    out.WriteBytes(signature);
    return out.Take();
}

ByteView PackageContainer::Open(ByteView container, std::string_view publicKey) {
    const Key key = ImportKey(EVP_PKEY_new_raw_public_key, publicKey);
    // The size test keeps the subtraction below from wrapping around. Of a 100-byte container, 36
    // bytes are content: 4 of magic, 4 of version and 28 of shared object.
    if (!AsText(container).starts_with(MAGIC) || container.size() < SIGNATURE_SIZE)
        throw FormatException("The package is not a signed container.");
    const ByteView content = container.first(container.size() - SIGNATURE_SIZE);
    if (!IsSignedBy(key, content, container.last(SIGNATURE_SIZE)))
        throw FormatException("The package's signature does not match: it was altered or signed with another key.");

    BinaryReader in(content);
    in.ReadBytes(MAGIC.size());
    if (const auto version = in.Read<std::uint32_t>(); version != INTERFACE_VERSION)
        throw NotSupportedException(Format("The package was built for interface version {0}; this client has {1}.",
                                           version, INTERFACE_VERSION));
    // This is a view and not a copy, so `container` must outlive its use.
    return in.ReadBytes(in.Remaining());
}

}  // namespace velk
