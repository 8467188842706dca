#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "runtime/assets/asset.h"

namespace velk {

/// An asset of which the graphics device keeps a copy.
class GpuAsset : public Asset {
public:
    /// The device's side. It goes with the asset.
    struct DeviceCopy {
        virtual ~DeviceCopy() = default;
        std::uint64_t version = 0;
    };

    /// Rises with each change that the device has to take over. The numbers are drawn from one count for all
    /// assets, so that an asset made where a destroyed one was never has that one's number.
    std::uint64_t Version() const { return m_version; }

    /// For the device only.
    std::unique_ptr<DeviceCopy> deviceCopy;

protected:
    void MarkChanged() { m_version = NextVersion(); }

private:
    static std::uint64_t NextVersion() {
        static std::atomic<std::uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }

    std::uint64_t m_version = NextVersion();
};

}  // namespace velk
