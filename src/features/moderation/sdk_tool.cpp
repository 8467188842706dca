/*
 * Collects the device's address, model, system and time, and offers random numbers, MD5 texts and
 * host lookups. The functions share no state in this code, so they need no order of calls. Caught
 * failures come back as an empty list or text, so a caller has to check the value it gets.
 */
#include "features/moderation/sdk_tool.h"

#include "base/crypto/md5.h"
#include "base/math/scalar.h"
#include "base/random.h"
#include "base/text/url.h"
#include "runtime/system/clock.h"
#include "runtime/system/device.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

std::string LastInterfaceAddress() {
    // Each interface that has an IPv4 address overwrites the one before; the text stays empty when
    // none has.
    std::string last;
    for (const NetworkInterface& interface : Device::Current().NetworkInterfaces())
        if (!interface.ipv4Addresses.empty())
            last = interface.ipv4Addresses.back();
    return last;
}

std::vector<std::string> AddressesOfOwnName() {
    try {
        return Device::Current().Resolve(Device::Current().HostName());
    } catch (const IOException&) {
        return {};
    }
}

}  // namespace

std::string SDKTool::GetUserIP() {
    if (std::string address = LastInterfaceAddress(); !address.empty())
        return address;
    const std::vector<std::string> addresses = AddressesOfOwnName();
    // A single address is not used: one entry gives "null", two give the second.
    return addresses.size() > 1 ? addresses.back() : "null";
}

std::string SDKTool::GetUserDevice() {
    return Device::Current().Model();
}

std::string SDKTool::GetUserOS() {
    return Device::Current().OperatingSystem();
}

int SDKTool::GetTimestamp(DateTime date) {
    // Rounds rather than truncates: 1.6 seconds after the epoch gives 2.
    return Math::RoundToInt((date - DateTime::UnixEpoch()).TotalSeconds());
}

int SDKTool::GetTimestampNow() {
    return GetTimestamp(Clock::Current().UtcNow());
}

int SDKTool::GetRandomNumber() {
    return Random().Range(1, 99'999'999);
}

std::string SDKTool::GetLowerMD5(std::string_view text) {
    try {
        // MD5 of an empty input is a digest like any other, so the empty text has to be caught
        // before hashing.
        return text.empty() ? "" : Md5::HexOf(AsBytes(text));
    } catch (const Exception&) {
        return "";
    }
}

std::string SDKTool::UrlToIp(std::string_view url) {
    try {
        const std::optional<Url> address = Url::Parse(url);
        if (!address)
            throw FormatException("The address is not absolute.");
        const std::vector<std::string> found = Device::Current().Resolve(address->host);
        return found.empty() ? "" : found.front();
    } catch (const Exception& error) {
        Log::Info("url error " + error.Message());
        return "";
    }
}

}  // namespace velk
