#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace velk {

/// A 128-bit identifier; all zeros by default.
struct Guid {
    std::array<std::uint8_t, 16> bytes{};

    /// A random one (version 4), from the system's generator. Safe on any thread.
    static Guid New();

    /// In lower case, in groups of 8-4-4-4-12 digits.
    std::string ToString() const;
    bool operator==(const Guid&) const = default;
};

}  // namespace velk
