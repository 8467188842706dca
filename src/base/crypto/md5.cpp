#include "base/crypto/md5.h"

#include <openssl/evp.h>

#include "base/errors.h"
#include "base/text/strings.h"

namespace velk {

Md5::Digest Md5::Of(ByteView bytes) {
    Md5 md5;
    md5.Add(bytes);
    return md5.Finish();
}

std::string Md5::HexOf(ByteView bytes) {
    return ToHex(Of(bytes));
}

Md5::Md5() : m_context(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
    if (!m_context || !EVP_DigestInit_ex(m_context.get(), EVP_md5(), nullptr))
        throw NotSupportedException("This system offers no MD5.");
}

void Md5::Add(ByteView bytes) {
    EVP_DigestUpdate(m_context.get(), bytes.data(), bytes.size());
}

Md5::Digest Md5::Finish() {
    Digest digest{};
    EVP_DigestFinal_ex(m_context.get(), digest.data(), nullptr);
    return digest;
}

}  // namespace velk
