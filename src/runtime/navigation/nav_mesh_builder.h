#pragma once

#include "base/bytes.h"

namespace velk {

/// How `BuildNavMesh` sees the agent and the world. Sizes are in world units, the slope in degrees.
struct NavMeshSettings {
    /// The layers whose geometry counts.
    int layerMask = -1;
    float agentRadius = 0.5f;
    float agentHeight = 2;
    /// The highest step that the agent climbs.
    float agentClimb = 0.4f;
    float agentSlope = 45;
    /// The size of a cell across and up; smaller is finer and slower.
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    /// Cells along a tile's side, up to 255.
    int tileSize = 48;
    /// How many dynamic obstacles the mesh can hold at once.
    int maxObstacles = 256;
};

/// A navigation file (runtime/navigation/nav_data_format.h) for the library "PathFinding", made from the static
/// geometry of the running scenes: the box, mesh and height-field colliders and the mesh renderers of enabled
/// components on active objects of the chosen layers, triggers left out, with the areas of `NavMeshArea`. Throws
/// `ArgumentException` for settings out of range and `InvalidOperationException` when there is no geometry. Main
/// thread only.
Bytes BuildNavMesh(const NavMeshSettings& settings);

}  // namespace velk
