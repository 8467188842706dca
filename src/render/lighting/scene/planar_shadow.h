#pragma once

#include "base/math/color.h"
#include "base/math/vector.h"
#include "runtime/scene/component.h"

namespace velk {

/// Feeds the planar shadows of the scene: when the player has moved, the height of the ground under it (found by
/// a ray straight down), the shadow colour and the direction shadows fall along (its own forward axis), as globals.
class PlanarShadow final : public Component {
public:
    static constexpr std::string_view ScenePlanarHeight = "_PlanarHeight";
    static constexpr std::string_view ScenePlanarColor = "_PlanarColor";
    static constexpr std::string_view ScenePlanarDir = "_PlanarDir";

    Ref<Transform> mainPlayer;
    float shadowHeight = 0;
    float shadowOffset = 0.01f;
    /// As stored in the scene, in 0 to 255.
    Color shadowColor{31, 41, 51, 102};
    /// The ground's layers: by default only 24, that of scene objects.
    int layer = 1 << 24;
    /// Where the ray starts, above the player.
    Vector3 h{0, 1, 0};

private:
    void OnUpdate() override;

    Vector3 prePosition;
};

/// The same for a character shown in a UI scene, whose own height is the ground's.
class UIPlanarShadow final : public Component {
public:
    static constexpr std::string_view UIPlanarHeight = "_UIPlanarHeight";
    static constexpr std::string_view UIPlanarColor = "_UIPlanarColor";
    static constexpr std::string_view UIPlanarDir = "_UIPlanarDir";

    Ref<Transform> mainPlayer;
    float shadowOffset = 0.01f;
    Color shadowColor{31, 41, 51, 102};

private:
    void OnUpdate() override;

    Vector3 prePosition;
};

}  // namespace velk
