#pragma once

#include <cstdint>

#include "runtime/scene/component.h"

namespace velk {

class Light;

/// Puts the point or spot light on its object into the grid lights while it is enabled; on any other light it
/// disables itself. Main thread only.
class GridLightIndicator final : public Component {
public:
    /// The light is there and is a point or spot light.
    bool IsLightValid() const;
    bool ShouldEnable() const { return IsActiveAndEnabled() && IsLightValid(); }

    /// Handed out by the manager; 0 while not registered.
    std::uint32_t Guid = 0;
    /// Taken when the component is enabled.
    Ref<::velk::Light> Light;
    /// Whether the light was placed in the last table built.
    bool GridEnable = false;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace velk
