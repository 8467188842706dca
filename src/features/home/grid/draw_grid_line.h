#pragma once

#include <vector>

#include "base/math/vector.h"
#include "runtime/scene/component.h"

namespace velk {
class MeshRenderer;
}

namespace velk::ZoEGame {

class GridXZ;

/// The lines of a home grid, green, 0.1 above the grid's plane, on the grid's anchor object. The renderer holds the
/// line mesh itself (the runtime's renderer carries its mesh).
class DrawGridLine final : public Component {
public:
    /// Makes the end points of every line across and along the grid, then the mesh.
    void SetInfo(const GridXZ& grid);
    /// Puts `gridPoints` into a line mesh on the object's renderer, adding the renderer when missing.
    void InitMesh();
    void IsShow(bool show);

    bool isShow = false;
    /// In the anchor's space, two a line.
    std::vector<Vector3> gridPoints;
    Ref<MeshRenderer> meshRenderer;
};

}  // namespace velk::ZoEGame
