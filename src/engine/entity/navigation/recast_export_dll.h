#pragma once

#include <cstdint>

namespace velk::ZoEngine::Implement {

/// The entry points of the navigation library "PathFinding", each found by name at its first call and kept. Points
/// are three floats in the library's frame (x negated); booleans are 32-bit. A missing library or entry point throws
/// `InvalidOperationException` at the call. Callers hold `DetourMgr::obj` around every call.
struct RecastExportDll {
    static constexpr const char* DLL_NAME = "PathFinding";

    using DebugCallback = void (*)(const char* message);

    static bool RegisterDebugCallback(DebugCallback callback);
    static bool LoadNavData(const std::uint8_t* data);
    static void UnLoadNavData();
    static bool FindNavPath(const float* start, const float* end, int flags, float*& outarr, int& len, bool isOpenRoad);
    static void ClearIntPtr(void* pointer);
    static bool Raycast(const float* start, const float* end, int flags, float*& outarr, float*& normalDir);
    static float GetPolyHeight(const float* point, int flags);
    static bool IsWalkable(const float* point, int flags, bool isAbsolute);
    static bool IsPosInBlock(const float* point);
    static float SetPolyPickExtern(float x, float y, float z);
    static int AddCylinderObstacle(const float* position, float radius, float height);
    static int AddBoxObstacle(const float* center, const float* halfExtents, float yRot);
    static bool RemoveObstacle(int obstacleRef);
    static void UpdateObstacle();
    /// Declared by the library; nothing calls it.
    static void FindNearestPoly(const float* start, const float* end, int flags, int& nearRef, float*& pt);

    /// What the library is given for its failure texts: each is logged as an error.
    static void OnErrorCall(const char* text);
};

}  // namespace velk::ZoEngine::Implement
