#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/system/replaceable.h"

namespace velk {

enum class PlatformKind { Linux, Android, Windows, Editor };
enum class BatteryStatus { Unknown, Charging, Discharging, NotCharging, Full };
enum class Reachability { None, Carrier, LocalNetwork };

struct Battery {
    /// 0 to 1; -1 when there is no battery.
    float level = -1;
    BatteryStatus status = BatteryStatus::Unknown;
};

struct NetworkInterface {
    std::string description;
    /// Twelve upper-case hexadecimal digits; empty when it has none.
    std::string hardwareAddress;
    std::vector<std::string> ipv4Addresses;
};

/// The machine that the program runs on. Safe on any thread.
class Device : public Replaceable<Device> {
public:
    static Device& Desktop();

    virtual PlatformKind Platform() const = 0;
    /// Such as a maker's product name.
    virtual std::string Model() const = 0;
    /// With its version.
    virtual std::string OperatingSystem() const = 0;
    /// In English: "English", "Chinese"...
    virtual std::string Language() const = 0;
    virtual Battery GetBattery() const = 0;
    virtual int SystemMemoryMb() const = 0;
    /// The bytes that may still be written under `folder`.
    virtual std::int64_t FreeSpace(const std::string& folder) const = 0;

    virtual Reachability GetReachability() const = 0;
    virtual std::string HostName() const = 0;
    virtual std::vector<NetworkInterface> NetworkInterfaces() const = 0;
    /// The host's numeric addresses, in the resolver's order. Blocks; throws `IOException`.
    virtual std::vector<std::string> Resolve(const std::string& host) const = 0;

    /// Shows an http or https address in the user's browser. Anything else is refused with an error in the log.
    virtual void OpenAddress(const std::string& url) = 0;
};

}  // namespace velk
