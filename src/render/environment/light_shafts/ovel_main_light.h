#pragma once

#include "base/math/color.h"
#include "base/math/vector.h"
#include "runtime/scene/component.h"

namespace velk {
class Camera;
class Light;
}  // namespace velk

namespace velk::Ovel {

/// Marks the light that casts the screen's light shafts and carries their look. The one enabled last is the marker;
/// disabling it leaves none until another is enabled, and disabling any other leaves it in place. Main thread only.
class OvelMainLight final : public Component {
public:
    /// The current marker, or none.
    static inline Ref<OvelMainLight> mainLight;

    /// Black without a light; else the light's colour with hue, saturation and value multiplied by `HSVMultiply`.
    Color lightingColor() const;

    /// The viewport position of the point one unit from the camera towards the light, kept in `m_ViewPosition`;
    /// `screen` is its x and y. True when x and y lie within -1..1 and it is in front of the camera.
    bool UpdateViewPosition(const Camera& camera, Vector2& screen);
    Vector3 GetViewPosition() const { return m_ViewPosition; }

    float depthThreshold = 0.995f;
    float lightingRadius = 1;
    float lightingSampleWeight = 1;
    float lightingDecay = 1;
    float lightingIntensity = 1;
    Vector3 HSVMultiply{1, 1.5f, 1.5f};

private:
    void OnEnable() override;
    void OnDisable() override;

    Vector3 m_ViewPosition;
    Ref<Light> m_Light;
};

}  // namespace velk::Ovel
