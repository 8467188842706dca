#pragma once

#include <span>
#include <vector>

#include "base/math/color.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/component.h"

namespace velk {

class Camera;
struct CommandBuffer;

/// One picture of a lens flare, placed on the line from the light's point of the screen through the screen's centre.
struct LensFlareElement {
    /// 0 at the light, 1 at the centre, 2 as far beyond the centre as the light is before it.
    float position = 0;
    /// Its side, as a part of the screen's height.
    float size = 0.1f;
    Color color = Color::White();
    /// Empty: a soft round spot.
    Ref<Texture> texture;
};

/// The flare of a bright light seen by a camera: pictures along the line from the light through the screen's centre,
/// drawn over the scene by every camera whose object has a `FlareLayer`. A directional light's flare stands where its
/// light comes from (against its object's forward axis); any other's, at its object. The flare fades as the camera's
/// depth hides the light's point of the screen. Main thread only.
class LensFlare final : public Component {
public:
    /// Scales every element's colour.
    float brightness = 1;
    Color color = Color::White();
    /// Whether it stands where the light comes from rather than at its object.
    bool directional = true;
    /// Empty: a glow at the light and three rings towards and past the centre.
    std::vector<LensFlareElement> elements;

    static std::span<LensFlare* const> Active();
    /// Adds the flares of every active lens flare that `camera` sees, drawn over its picture; `depth` is the camera's
    /// depth texture, which tells how much of each light is hidden.
    static void DrawAll(const Camera& camera, CommandBuffer& buffer);
    /// Whether `camera` draws flares: it has a `FlareLayer` and a flare is active.
    static bool DrawnBy(const Camera& camera);

    /// The elements that are drawn: `elements`, or the built-in ones.
    std::span<const LensFlareElement> DrawnElements() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Marks a camera that draws lens flares.
class FlareLayer final : public Component {};

}  // namespace velk
