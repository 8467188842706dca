#pragma once

#include <cstdint>

/// The navigation library "PathFinding": one navigation mesh at a time, loaded from a file that `velk-pack navmesh`
/// wrote (runtime/navigation/nav_data_format.h), queried and changed by dynamic obstacles. Its callers find these
/// entry points by name. Every point is three floats in the library's frame (the game's x negated); booleans are
/// 32-bit, 0 for false. Each call takes the library's own lock, so calls from several threads are serialised.
///
/// A buffer that a call hands out stays valid until it is given back to `ClearIntPtr`, once. Failures are told as
/// texts to the callback registered with `RegisterDebugCallback`, if any, and otherwise answered as below.
///
/// Polygons carry the flags walk 1, swim 2, door 4 and jump 8, from their areas (ground, road and grass walk; water
/// swims; a door walks and is a door; a jump jumps); a query passes only polygons that share a flag with its `flags`.
/// Finding the polygon of a point searches a box of the pick extents' half sizes around it (2, 4, 2 at first). A point
/// farther from the mesh than its own size has no polygon.
extern "C" {

using PathFindingBool = std::int32_t;
using PathFindingDebugCallback = void (*)(const char* message);

/// Keeps `callback` for the texts of later failures; null stops them. True.
PathFindingBool RegisterDebugCallback(PathFindingDebugCallback callback);

/// Replaces the mesh by the one in `data`, whose header states its length. A file that is short, damaged or of
/// another version loads nothing and leaves no mesh: false, and a text. Reads nothing past the stated length, nor
/// past a zero byte within the 16 bytes of the header's start.
PathFindingBool LoadNavData(const std::uint8_t* data);
/// Drops the mesh and its obstacles; the queries then find nothing.
void UnLoadNavData();

/// The corners of a path from the polygon nearest `start` towards `end`, starting with the start point itself:
/// `*outarr` gets a buffer of `*len` floats, three a corner. When `end` can't be reached the path ends at the
/// reachable point nearest it. `isOpenRoad` makes road polygons cost half as much as ground, so that a path keeps to
/// roads. The search is Detour's A*, its polygons reckoned at their edges' middles. A search cut short on a mesh of
/// more than 65,535 polygons hands out the path to where it got, and says so. False, with no buffer, when either
/// point has no polygon within the pick extents.
PathFindingBool FindNavPath(const float* start, const float* end, int flags, float** outarr, int* len,
                            PathFindingBool isOpenRoad);
/// Gives back a buffer that a call handed out; null is ignored.
void ClearIntPtr(void* pointer);

/// Walks the mesh in a straight line from `start` towards `end`, seen from above. True when it meets an edge first, a
/// wall or the mesh's outer edge alike: `*outarr` gets the point start + t x (end - start), exact in an axis that does
/// not change, and `*normalDir` the edge's normal, pointing back at the walker, with y = 0. False, with no buffers,
/// when it reaches `end` or `start` has no polygon.
PathFindingBool Raycast(const float* start, const float* end, int flags, float** outarr, float** normalDir);

/// The height of the mesh at the point's x and z, on the polygon nearest it; 0 when there is none.
float GetPolyHeight(const float* point, int flags);
/// With `isAbsolute`, whether the point lies on a polygon: within its outline seen from above, and no farther above
/// or below it than the pick extents' y. Otherwise whether any polygon lies within the pick extents around it.
PathFindingBool IsWalkable(const float* point, int flags, PathFindingBool isAbsolute);
/// Whether the point lies within a dynamic obstacle that has been applied.
PathFindingBool IsPosInBlock(const float* point);
/// Sets the pick extents' half sizes; each must be above 0 and at most 100. Returns the x that now holds.
float SetPolyPickExtern(float x, float y, float z);

/// A dynamic obstacle standing on `position` with its `radius` and `height`, or a box around `center` with
/// `halfExtents`, turned by `yRot` degrees about y as the game turns it (a quarter turn takes the game's +z to its
/// +x). It takes effect at the next `UpdateObstacle`. Returns its reference, or 0 when there is no mesh, the
/// obstacle is bad or too many wait.
int AddCylinderObstacle(const float* position, float radius, float height);
int AddBoxObstacle(const float* center, const float* halfExtents, float yRot);
/// Takes an obstacle away at the next `UpdateObstacle`; false for an unknown reference.
PathFindingBool RemoveObstacle(int obstacleRef);
/// Applies the obstacles added and removed since the last call, rebuilding the tiles that they touch.
void UpdateObstacle();

/// The polygon nearest `start` within the pick extents: its reference in `*nearRef`, and in `*pt` a buffer of the
/// point on it nearest `start`; 0 and no buffer when there is none. `end` is not used.
void FindNearestPoly(const float* start, const float* end, int flags, int* nearRef, float** pt);
}
