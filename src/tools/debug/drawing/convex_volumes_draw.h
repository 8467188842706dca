#pragma once

#include <array>
#include <memory>
#include <vector>

#include "runtime/graphics/gizmos.h"
#include "runtime/scene/component.h"
#include "tools/debug/drawing/convex_volumes_item.h"

namespace velk {

class Texture2D;

/// Outlines every convex volume of `ConvexVolumesItemList` in the editor view, at its points and again 3 units
/// higher. A point's stored numbers are drawn as (third, second, first) for (x, y, z).
class ConvexVolumesDraw final : public Component, public IDrawGizmos {
public:
    static constexpr float RAISE = 3;

    static inline std::vector<std::shared_ptr<ConvexVolumesItem>> ConvexVolumesItemList;
    static inline bool isLoad = false;
    /// Never filled.
    static inline std::array<Ref<Texture2D>, 10> numberTextureArray;

    static void LoadRes() {}
    static void UnLoadRes() { isLoad = false; }
    static void Draw();

    void OnDrawGizmos() override { Draw(); }
};

}  // namespace velk
