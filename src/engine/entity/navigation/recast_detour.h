#pragma once

#include <array>

#include "engine/entity/navigation/detour_base.h"

namespace velk::ZoEngine::Implement {

/// The backend on the library "PathFinding": converts points into its own buffers (x negated) and copies out and
/// gives back every buffer that the library hands out. Allocates nothing per call but the path's corners.
class RecastDetour final : public DetourBase {
public:
    void RegisterErrorCallback() override;
    /// False, without asking the library, for data shorter than its header or than the length that it states.
    bool Load(std::span<const std::uint8_t> data) override;
    void UnLoad() override;
    bool FindPath(const IDetourSender* sender, Vector3 start, Vector3 end, std::vector<Vector3>& corners,
                  bool isOpenRoad) override;
    void SetPickExtern(float x, float y, float z) override;
    using DetourBase::HorizontalRaycast;
    bool HorizontalRaycast(int motionAilityFlags, Vector3 start, Vector3 end, Vector3& hit,
                           Vector3& tangentDir) override;
    float GetHeight(const IDetourSender* sender, Vector3 point) override;
    bool IsPositionWalkable(const IDetourSender* sender, Vector3 point, bool isAbsolute) override;
    bool IsPositionWalkable(int flags, Vector3 point, bool isAbsolute) override;
    bool IsPointInBlock(Vector3 point) override;
    int AddCylinderObstacle(Vector3 pos, float radius, float height) override;
    int AddBoxObstacle(Vector3 center, Vector3 halfExtents, float yRot) override;
    bool RemoveObstacle(int obstacleRef) override;
    void UpdateObstacle() override;

    /// The game's point in the library's frame, and back.
    static void ToRecast(Vector3 point, std::array<float, 3>& into);
    static Vector3 FromRecast(const float* point) { return {-point[0], point[1], point[2]}; }

private:
    std::array<float, 3> buffer{};
    std::array<float, 3> buffer2{};
    std::array<float, 3> recastPoint{};
    static inline std::array<float, 3> dirArr{};
};

}  // namespace velk::ZoEngine::Implement
