/*
 * Answers every question about the device from plain fields, which a test may change at any time,
 * since each getter reads its field anew. Nothing reaches the real system: addresses to open are
 * only noted down, and host names are looked up in a map.
 */
#pragma once

#include <map>

#include "base/errors.h"
#include "runtime/system/device.h"

namespace velk::test {

/// The current device for as long as it exists; its fields are its answers.
struct ScriptedDevice final : Device {
    PlatformKind platform = PlatformKind::Linux;
    std::string model = "Test Model";
    std::string operatingSystem = "Test OS 1";
    std::string hostName = "test-host";
    std::string language = "English";
    Battery battery;
    int systemMemoryMb = 4096;
    // The 1 is widened before the shift, as 40 places are too many for a 32-bit `int`.
    std::int64_t freeSpace = std::int64_t{1} << 40;
    Reachability reachability = Reachability::LocalNetwork;
    std::vector<NetworkInterface> interfaces;
    std::map<std::string, std::vector<std::string>> hosts{{"127.0.0.1", {"127.0.0.1"}}};
    std::vector<std::string> openedAddresses;

    PlatformKind Platform() const override { return platform; }
    std::string Model() const override { return model; }
    std::string OperatingSystem() const override { return operatingSystem; }
    std::string HostName() const override { return hostName; }
    std::string Language() const override { return language; }
    Battery GetBattery() const override { return battery; }
    int SystemMemoryMb() const override { return systemMemoryMb; }
    std::int64_t FreeSpace(const std::string&) const override { return freeSpace; }
    Reachability GetReachability() const override { return reachability; }
    std::vector<NetworkInterface> NetworkInterfaces() const override { return interfaces; }
    void OpenAddress(const std::string& url) override { openedAddresses.push_back(url); }

    // Matches the name exactly. A host listed with no addresses gives an empty list; only an
    // unlisted one throws.
    std::vector<std::string> Resolve(const std::string& host) const override {
        if (!hosts.contains(host))
            throw IOException("Cannot resolve '" + host + "'");
        return hosts.at(host);
    }

private:
    // Declared last, so it is set up after the answers are filled in and goes before they do.
    Scope m_scope{*this};
};

}  // namespace velk::test
