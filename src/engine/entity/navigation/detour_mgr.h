#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "base/math/vector.h"
#include "engine/entity/scene/zoe_scene_component.h"

namespace velk::ZoEngine {
class IDetourSender;
}

namespace velk::ZoEngine::Implement {

class DetourBase;

/// The game scene's bridge to navigation: it owns the present backend, one navigation mesh at a time. Every call
/// that reaches the backend holds `obj`, so calls from any thread are serialised; without a backend the calls answer
/// as if there were no navigation data.
class DetourMgr : public ZoESceneComponent {
public:
    /// The one lock of all navigation; re-entrant, and held while the library reports an error.
    static std::recursive_mutex& obj();

    /// The present backend; none until `RegisterErrorCallBack`, and again after `UnLoad`.
    const std::shared_ptr<DetourBase>& Detour() const { return m_Detour; }
    /// Puts a backend of one's own in place, as `RegisterErrorCallBack` does with the library's.
    void SetDetour(std::shared_ptr<DetourBase> detour);

    /// A fresh backend on the library "PathFinding", which will report its errors to the log.
    void RegisterErrorCallBack();
    /// The backend's answer. Throws `InvalidOperationException` without a backend.
    bool LoadNavMesh(std::span<const std::uint8_t> data);
    void SetPolyPickExtern(float x, float y, float z);
    void UnLoad();
    /// `corners` is emptied first.
    bool FindPath(const IDetourSender* sender, Vector3 start, Vector3 end, std::vector<Vector3>& corners,
                  bool isOpenRoad);
    bool HorizontalRaycast(const IDetourSender* sender, Vector3 start, Vector3 end, Vector3& hit, Vector3& tangentDir);
    bool HorizontalRaycast(int motionAilityFlags, Vector3 start, Vector3 end, Vector3& hit, Vector3& tangentDir);
    float GetHeight(const IDetourSender* sender, Vector3 point);
    bool IsPositionWalkable(const IDetourSender* sender, Vector3 point, bool isAbsolute);
    bool IsPositionWalkable(int montionAbility, Vector3 point, bool isAbsolute);
    bool IsPointInBlock(Vector3 point);
    /// Throws `InvalidOperationException` without a backend.
    Vector3 FixStartPoint(Vector3 startPoint);
    /// 0 without a backend.
    int AddCylinderObstacle(Vector3 pos, float radius, float height);
    int AddBoxObstacle(Vector3 center, Vector3 halfExtents, float yRot);
    bool RemoveObstacle(int obstacleRef);
    void UpdateObstacle();

    void OnLeave() override {}

private:
    std::shared_ptr<DetourBase> m_Detour;
};

}  // namespace velk::ZoEngine::Implement
