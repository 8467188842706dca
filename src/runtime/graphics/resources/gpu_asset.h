#pragma once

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

    /// Rises with each change that the device has to take over.
    std::uint64_t Version() const { return m_version; }

    /// For the device only.
    std::unique_ptr<DeviceCopy> deviceCopy;

protected:
    void MarkChanged() { ++m_version; }

private:
    std::uint64_t m_version = 1;
};

}  // namespace velk
