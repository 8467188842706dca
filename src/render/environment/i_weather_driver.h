#pragma once

#include <cstdint>

#include "base/math/vector.h"
#include "runtime/scene/ref.h"

namespace velk {
struct CommandBuffer;
class Transform;
}  // namespace velk

namespace velk::Quarv::Rendering {

/// What a weather driver asks of the weather mask for the camera about to render; a new record for each call.
struct WeatherMaskData {
    /// Render and apply the weather mask for this camera.
    bool enable = false;
    /// Seconds since start-up: when later than the camera's last mask update, every cascade is drawn again. 0 never
    /// forces.
    float forceUpdateTime = 0;
    /// When set, the mask follows this object instead of the camera.
    Ref<Transform> centerObj;
    /// Carried; the weather mask doesn't read it.
    Vector3 centerPos;
    /// Carried; the weather mask always draws its own rendering layer.
    std::uint32_t renderingLayerMask = 0;
};

/// A source of the environment's shader values for a camera. Implemented by components, which the weather mask
/// manager keeps while they are enabled, chooses one of for each camera and calls in the render pipeline's
/// begin-camera callback. Main thread only.
class IWeatherDriver {
public:
    virtual ~IWeatherDriver() = default;

    /// Writes the environment's globals and keywords for the camera about to render into `buffer`.
    virtual void OnApply(CommandBuffer& buffer) = 0;
    /// Whether this camera needs the weather mask.
    virtual WeatherMaskData GetWeatherMaskData() = 0;
};

}  // namespace velk::Quarv::Rendering
