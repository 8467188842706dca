/*
 * Stands in where there is no gyroscope: it ignores being switched on, always reports itself as
 * off, and gives an empty attitude instead of a made-up rotation.
 */
#include "runtime/joystick/device_attitude.h"

#include "base/immortal.h"

namespace velk {
namespace {

class DesktopAttitude final : public DeviceAttitude {
public:
    bool HasGyroscope() const override { return false; }
    void SetEnabled(bool) override {}
    bool Enabled() const override { return false; }
    std::optional<Quaternion> Attitude() const override { return std::nullopt; }
};

}  // namespace

DeviceAttitude& DeviceAttitude::Desktop() {
    static Immortal<DesktopAttitude> attitude;
    return *attitude;
}

}  // namespace velk
