/*
 * Shuffles the 256 byte values by the key, then XORs data with bytes drawn from that table. The
 * same call enciphers and deciphers, provided both sides process equally many bytes from a fresh
 * key.
 */
#include "app/storage/streams/rc4.h"

#include <algorithm>
#include <numeric>

#include "base/slice.h"

namespace velk {

RC4::RC4(ByteView key) {
    if (key.empty())
        throw ArgumentException("The key is empty.", "key");
    std::iota(S.begin(), S.end(), std::uint8_t{0});
    std::uint8_t j = 0;
    for (std::size_t i = 0; i < S.size(); ++i) {
        // The 8-bit `j` wraps by itself, which is the cipher's modulo 256.
        j += S[i] + key[i % key.size()];
        std::swap(S[i], S[j]);
    }
}

void RC4::Crypt(std::span<std::uint8_t> pt, int start, int end) {
    const long long stop = end < 0 ? std::ssize(pt) : end;
    if (start >= stop)
        return;
    for (std::uint8_t& byte : Slice(pt, start, stop - start)) {
        _j += S[++_i];
        std::swap(S[_i], S[_j]);
        byte ^= S[static_cast<std::uint8_t>(S[_i] + S[_j])];
    }
}

}  // namespace velk
