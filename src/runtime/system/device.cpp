/*
 * Answers questions about a Linux machine from /sys, the environment, uname, sysconf and the
 * network interface list, and opens web pages through xdg-open. Nothing is cached: each call asks
 * the system again. A fact that can't be read mostly comes back as an empty or default value,
 * whereas a failed name lookup throws. Starting the browser also leaves a task on the worker pool
 * that waits for the child.
 */
#include "runtime/system/device.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netpacket/packet.h>
#include <spawn.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "base/immortal.h"
#include "base/io/file.h"
#include "base/text/format.h"
#include "base/text/parse.h"
#include "base/text/strings.h"
#include "base/text/url.h"
#include "runtime/system/clock.h"
#include "runtime/system/log.h"
#include "runtime/system/worker_pool.h"

namespace velk {
namespace {

constexpr const char* POWER_SUPPLIES = "/sys/class/power_supply";

constexpr std::pair<std::string_view, std::string_view> LANGUAGES[] = {
    {"zh", "Chinese"}, {"ja", "Japanese"}, {"ko", "Korean"},  {"th", "Thai"},    {"vi", "Vietnamese"},
    {"de", "German"},  {"fr", "French"},   {"es", "Spanish"}, {"ru", "Russian"}, {"pt", "Portuguese"}};

constexpr std::pair<std::string_view, BatteryStatus> BATTERY_STATES[] = {{"Charging", BatteryStatus::Charging},
                                                                         {"Discharging", BatteryStatus::Discharging},
                                                                         {"Not charging", BatteryStatus::NotCharging},
                                                                         {"Full", BatteryStatus::Full}};

// Kernel files end in a newline, hence the trim. An unreadable file gives an empty text, which
// callers take for an absent fact.
std::string ReadSystemFact(const std::string& path) {
    try {
        return std::string(Trim(File::ReadText(path)));
    } catch (const IOException&) {
        return "";
    }
}

// The first variable that is set and not empty wins, in the order of precedence that POSIX gives
// them. The view points into the environment itself.
std::string_view LocaleName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value)
            return value;
    return "";
}

// Visits the entries of one address family. The list is freed on return, so a visitor must copy
// what it keeps; if the system gives no list, nothing is visited.
template <class Visitor>
void ForEachAddress(int family, Visitor visit) {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0)
        return;
    const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> list(first, freeifaddrs);
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next)
        if (entry->ifa_addr && entry->ifa_addr->sa_family == family)
            visit(*entry);
}

std::vector<std::string> Ipv4AddressesOf(std::string_view interface) {
    std::vector<std::string> addresses;
    ForEachAddress(AF_INET, [&](const ifaddrs& entry) {
        char text[INET_ADDRSTRLEN];
        const in_addr& address = reinterpret_cast<const sockaddr_in*>(entry.ifa_addr)->sin_addr;
        if (entry.ifa_name == interface && inet_ntop(AF_INET, &address, text, sizeof text))
            addresses.emplace_back(text);
    });
    return addresses;
}

utsname SystemNames() {
    utsname names{};
    uname(&names);
    return names;
}

class DesktopDevice final : public Device {
public:
    PlatformKind Platform() const override { return PlatformKind::Linux; }

    std::string Model() const override {
        const std::string product = ReadSystemFact("/sys/class/dmi/id/product_name");
        return product.empty() ? SystemNames().machine : product;
    }

    std::string OperatingSystem() const override {
        const utsname names = SystemNames();
        return Format("{0} {1}", names.sysname, names.release);
    }

    std::string HostName() const override { return SystemNames().nodename; }

    std::string Language() const override {
        // Codes match as prefixes: "de_AT.UTF-8" gives German, while "C" or an unset locale ends
        // at English.
        for (const auto& [code, name] : LANGUAGES)
            if (LocaleName().starts_with(code))
                return std::string(name);
        return "English";
    }

    Battery GetBattery() const override {
        if (!Directory::Exists(POWER_SUPPLIES))
            return {};
        // The first supply whose capacity parses as a number is taken for the battery; mains
        // adapters have no such file and are passed over. A capacity of 57 becomes a level of
        // 0.57.
        for (const std::string& supply : Directory::Folders(POWER_SUPPLIES)) {
            const auto percent = TryParse<float>(ReadSystemFact(supply + "/capacity"));
            if (!percent)
                continue;
            const std::string state = ReadSystemFact(supply + "/status");
            const auto* known = std::ranges::find(BATTERY_STATES, state, [](const auto& row) { return row.first; });
            return {*percent / 100, known == std::end(BATTERY_STATES) ? BatteryStatus::Unknown : known->second};
        }
        return {};
    }

    int SystemMemoryMb() const override {
        // The product is taken before the shift: 4,194,304 pages of 4,096 bytes are 2^34 bytes,
        // and shifting by 20 leaves 16,384 MB.
        return static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20);
    }

    std::int64_t FreeSpace(const std::string& folder) const override {
        struct statvfs disk {};
        // f_bavail leaves out the blocks reserved for root and counts in units of f_frsize. A
        // failed query reads as 0 bytes free.
        return statvfs(folder.c_str(), &disk) == 0 ? static_cast<std::int64_t>(disk.f_bavail * disk.f_frsize) : 0;
    }

    // Loopback counts, since a local server is a way to play.
    Reachability GetReachability() const override {
        bool anyUp = false;
        ForEachAddress(AF_PACKET, [&](const ifaddrs& entry) { anyUp |= (entry.ifa_flags & IFF_UP) != 0; });
        return anyUp ? Reachability::LocalNetwork : Reachability::None;
    }

    std::vector<NetworkInterface> NetworkInterfaces() const override {
        std::vector<NetworkInterface> interfaces;
        // The packet family has an entry for each interface, even one without an IP address.
        ForEachAddress(AF_PACKET, [&](const ifaddrs& entry) {
            const auto& link = *reinterpret_cast<const sockaddr_ll*>(entry.ifa_addr);
            // Only a six-byte address fits the twelve digits; loopback's is all zeros, so it
            // counts as none.
            const bool hasAddress = link.sll_halen == 6 && !(entry.ifa_flags & IFF_LOOPBACK);
            interfaces.push_back({entry.ifa_name, hasAddress ? ToUpper(ToHex({link.sll_addr, 6})) : "",
                                  Ipv4AddressesOf(entry.ifa_name)});
        });
        return interfaces;
    }

    std::vector<std::string> Resolve(const std::string& host) const override {
        // Asking for one socket type keeps the resolver from listing each address once per type.
        const addrinfo wanted{.ai_socktype = SOCK_STREAM};
        addrinfo* first = nullptr;
        if (const int error = getaddrinfo(host.c_str(), nullptr, &wanted, &first))
            throw IOException(Format("Cannot resolve '{0}': {1}", host, gai_strerror(error)));
        const std::unique_ptr<addrinfo, void (*)(addrinfo*)> list(first, freeaddrinfo);

        std::vector<std::string> addresses;
        for (const addrinfo* entry = first; entry; entry = entry->ai_next)
            if (char text[NI_MAXHOST];
                getnameinfo(entry->ai_addr, entry->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) == 0)
                addresses.emplace_back(text);
        return addresses;
    }

    void OpenAddress(const std::string& url) override {
        if (!Url::IsWeb(url))
            return Log::Error(Format("'{0}' is not a web address and is not opened.", url));

        // The address is an argument of its own with no shell between, so characters such as '&'
        // keep their plain meaning.
        const char* arguments[] = {"xdg-open", url.c_str(), nullptr};
        pid_t child = 0;
        if (posix_spawnp(&child, arguments[0], nullptr, nullptr, const_cast<char**>(arguments), environ) != 0)
            return Log::Error(Format("No browser could be started for '{0}'.", url));
        WorkerPool::Run([child](const std::stop_token& stop) {
            // WNOHANG gives 0 while the child still runs, so this looks once a second until the
            // child has ended and been reaped, or a stop is requested. Unreaped, it would stay a
            // zombie.
            while (waitpid(child, nullptr, WNOHANG) == 0 && Clock::Desktop().Sleep(1, stop)) {
            }
        });
    }
};

}  // namespace

Device& Device::Desktop() {
    static Immortal<DesktopDevice> device;
    return *device;
}

}  // namespace velk
