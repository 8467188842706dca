#include "base/crypto/base64.h"

#include <openssl/evp.h>

#include <climits>

#include "base/errors.h"

namespace velk {

std::string Base64::Encode(ByteView bytes) {
    if (bytes.size() > INT_MAX / 2)
        throw OverflowException("Too many bytes for Base64.");
    std::string text((bytes.size() + 2) / 3 * 4, 0);
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    return text;
}

Bytes Base64::Decode(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits,
                  [](char letter) { return letter == ' ' || letter == '\t' || letter == '\r' || letter == '\n'; });
    if (digits.empty())
        return {};

    // The library takes '=' anywhere as zero and lets a trailing '-' pass, so the shape is checked here.
    const std::size_t padding = digits.ends_with("==") ? 2 : digits.ends_with('=') ? 1 : 0;
    const bool shaped =
        digits.size() % 4 == 0 && digits.size() <= INT_MAX && digits.find('=') >= digits.size() - padding;
    Bytes bytes(digits.size() / 4 * 3);
    if (!shaped ||
        EVP_DecodeBlock(bytes.data(), AsBytes(digits).data(), static_cast<int>(digits.size())) != std::ssize(bytes))
        throw FormatException("The text is not valid Base64.");
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace velk
