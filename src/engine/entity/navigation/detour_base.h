#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/math/vector.h"

namespace velk::ZoEngine {
class IDetourSender;
}

namespace velk::ZoEngine::Implement {

/// A navigation backend. These defaults answer as if there were no navigation data.
class DetourBase {
public:
    virtual ~DetourBase() = default;

    virtual void RegisterErrorCallback() {}
    virtual bool Load(std::span<const std::uint8_t> /*data*/) { return false; }
    virtual void UnLoad() {}
    /// `corners` is emptied first.
    virtual bool FindPath(const IDetourSender* /*sender*/, Vector3 /*start*/, Vector3 /*end*/,
                          std::vector<Vector3>& corners, bool /*isOpenRoad*/) {
        corners.clear();
        return false;
    }
    virtual void SetPickExtern(float /*x*/, float /*y*/, float /*z*/) {}
    virtual bool HorizontalRaycast(const IDetourSender* sender, Vector3 start, Vector3 end, Vector3& hit,
                                   Vector3& tangentDir);
    virtual bool HorizontalRaycast(int /*motionAilityFlags*/, Vector3 /*start*/, Vector3 /*end*/, Vector3& hit,
                                   Vector3& tangentDir) {
        hit = tangentDir = Vector3::Zero();
        return false;
    }
    virtual float GetHeight(const IDetourSender* /*sender*/, Vector3 /*point*/) { return 0; }
    virtual bool IsPositionWalkable(const IDetourSender* /*sender*/, Vector3 /*point*/, bool /*isAbsolute*/) {
        return false;
    }
    virtual bool IsPositionWalkable(int /*flags*/, Vector3 /*point*/, bool /*isAbsolute*/) { return false; }
    virtual bool IsPointInBlock(Vector3 /*point*/) { return false; }
    virtual int AddCylinderObstacle(Vector3 /*pos*/, float /*radius*/, float /*height*/) { return -1; }
    virtual int AddBoxObstacle(Vector3 /*center*/, Vector3 /*halfExtents*/, float /*yRot*/) { return -1; }
    virtual bool RemoveObstacle(int /*obstacleRef*/) { return false; }
    virtual void UpdateObstacle() {}
    virtual Vector3 FixStartPoint(Vector3 startPoint) { return startPoint; }

protected:
    /// The mover's mask; 0 for none.
    static int FlagsOf(const IDetourSender* sender);
};

}  // namespace velk::ZoEngine::Implement
