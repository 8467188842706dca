#pragma once

#include "runtime/scene/component.h"

namespace velk {

/// Marks the walkable ground of its object for `BuildNavMesh`: the ground that the object's own colliders and meshes
/// give, and all the walkable ground inside its trigger box colliders, whatever they stand on. It does nothing at
/// run time.
class NavMeshArea final : public Component {
public:
    /// The area of the polygons there: 1 water, 2 road, 3 door, 4 grass, 5 jump.
    int area = 1;
};

}  // namespace velk
