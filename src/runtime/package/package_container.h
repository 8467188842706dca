#pragma once

#include <string>

#include "base/bytes.h"

namespace velk {

/// Ed25519 keys, in Base64.
struct SigningKeys {
    std::string privateKey;
    std::string publicKey;

    static SigningKeys Generate();
};

/// The signed file in which a package's shared object travels: "VPKG", the interface version (4 bytes), the shared
/// object, and a 64-byte signature of all that precedes it.
struct PackageContainer {
    /// Raised whenever a change to the client's headers breaks packages built against the old ones.
    static constexpr std::uint32_t INTERFACE_VERSION = 1;

    static Bytes Seal(ByteView sharedObject, std::string_view privateKey, std::uint32_t version = INTERFACE_VERSION);

    /// The shared object inside `container`. Throws unless the owner of the key signed it for this interface version.
    static ByteView Open(ByteView container, std::string_view publicKey);
};

}  // namespace velk
