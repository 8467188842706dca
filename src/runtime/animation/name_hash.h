#pragma once

#include <cstdint>
#include <string_view>

namespace velk {

/// The one hash of state, parameter, layer and tag names, in code and in stored files alike: the CRC-32 of the
/// name's UTF-8 bytes (reflected polynomial 0xEDB88320, initial value and final xor 0xFFFFFFFF), read as a signed
/// 32-bit number. "Idle" gives 0x7C161A2B, the empty name 0.
struct NameHash {
    static constexpr std::int32_t Of(std::string_view name) {
        std::uint32_t crc = 0xFFFFFFFFu;
        for (const char c : name) {
            crc ^= static_cast<std::uint8_t>(c);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return static_cast<std::int32_t>(crc ^ 0xFFFFFFFFu);
    }
};

}  // namespace velk
