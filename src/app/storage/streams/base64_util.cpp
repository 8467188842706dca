/*
 * Decodes Base64 in groups of four characters, each giving three bytes, and cuts off at the end
 * what the padding added.
 */
#include "app/storage/streams/base64_util.h"

#include "base/crypto/base64.h"
#include "base/errors.h"

namespace velk {
namespace {

constexpr std::size_t GROUP_SIZE = 4;

// Without a '=' the rest is empty, which passes as no padding. "TQ==" gives 2, while "T=Q=" leaves
// "=Q=" and is refused.
std::size_t PaddingOf(std::string_view input) {
    const std::string_view padding = input.substr(std::min(input.find('='), input.size()));
    if (!std::string_view("==").starts_with(padding))
        throw ArgumentException("Padding may only close the input.", "input");
    return padding.size();
}

// A '=' has no place in the alphabet, so the lookup gives 0 and padding adds zero bits.
int IndexOf(unsigned char character) {
    if (character >= Base64Table::CharacterLookup.size())
        throw ArgumentException("The input holds a character that is not Base64.", "input");
    return Base64Table::CharacterLookup[character];
}

}  // namespace

std::string Base64Util::Encode(ByteView bytes) {
    return Base64::Encode(bytes);
}

Bytes Base64Util::Decode(std::string_view input) {
    if (input.size() % GROUP_SIZE != 0)
        throw ArgumentException("Input length must be a multiple of 4.", "input");
    const std::size_t padding = PaddingOf(input);

    Bytes bytes;
    bytes.reserve(input.size() / GROUP_SIZE * BlockSize);
    for (; !input.empty(); input.remove_prefix(GROUP_SIZE)) {
        // "TWFu" has the places 19, 22, 5 and 46, which join to 0x4D616E and split into 77, 97 and
        // 110.
        int bits = 0;
        for (const char character : input.substr(0, GROUP_SIZE))
            bits = bits << 6 | IndexOf(static_cast<unsigned char>(character));
        for (const int shift : {16, 8, 0})
            bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
    // "TQ==" was decoded to 77, 0, 0 and keeps just the 77.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace velk
