#pragma once

#include <optional>

#include "base/math/quaternion.h"
#include "runtime/system/replaceable.h"

namespace velk {

/// The device's orientation in space, from its gyroscope, for tilt steering. The desktop has no gyroscope and
/// reports none. Main thread only.
class DeviceAttitude : public Replaceable<DeviceAttitude> {
public:
    static DeviceAttitude& Desktop();

    virtual bool HasGyroscope() const = 0;
    /// Switches the sensor on or off; it reports only while on.
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
    /// In the sensor's own frame; empty without a gyroscope or while switched off.
    virtual std::optional<Quaternion> Attitude() const = 0;
};

}  // namespace velk
