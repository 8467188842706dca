/*
 * Forwards the scene's navigation calls to a replaceable backend, holding one process-wide lock
 * for the whole of each call. A backend has to be in place first, through RegisterErrorCallBack or
 * SetDetour; LoadNavMesh then fills it, queries and obstacle calls use it, and UnLoad drops it.
 * Without a backend, LoadNavMesh and FixStartPoint throw, while the other queries and obstacle
 * calls do nothing or give false, zero or empty results.
 */
#include "engine/entity/navigation/detour_mgr.h"

#include "base/errors.h"
#include "engine/entity/navigation/recast_detour.h"

namespace velk::ZoEngine::Implement {
namespace {

using Lock = std::scoped_lock<std::recursive_mutex>;

}  // namespace

std::recursive_mutex& DetourMgr::obj() {
    // Built at the first call, which C++ makes thread-safe, and shared by every DetourMgr
    // instance. Being recursive, it lets a thread that already holds it call into this class again
    // without deadlock.
    static std::recursive_mutex lock;
    return lock;
}

void DetourMgr::SetDetour(std::shared_ptr<DetourBase> detour) {
    const Lock lock(obj());
    // Null is accepted and brings back the state without a backend.
    m_Detour = std::move(detour);
}

void DetourMgr::RegisterErrorCallBack() {
    const Lock lock(obj());
    // Replaces whatever backend is in place, so one's own has to be set after this call, not
    // before.
    m_Detour = std::make_shared<RecastDetour>();
    m_Detour->RegisterErrorCallback();
}

bool DetourMgr::LoadNavMesh(std::span<const std::uint8_t> data) {
    const Lock lock(obj());
    // Throws instead of returning false, because false already means that the backend refused the
    // data.
    if (!m_Detour)
        throw InvalidOperationException("DetourMgr: no navigation backend to load into");
    return m_Detour->Load(data);
}

void DetourMgr::SetPolyPickExtern(float x, float y, float z) {
    const Lock lock(obj());
    if (m_Detour)
        m_Detour->SetPickExtern(x, y, z);
}

void DetourMgr::UnLoad() {
    const Lock lock(obj());
    if (m_Detour)
        m_Detour->UnLoad();
    // From here on LoadNavMesh throws until a backend is set again.
    m_Detour = nullptr;
}

bool DetourMgr::FindPath(const IDetourSender* sender, Vector3 start, Vector3 end, std::vector<Vector3>& corners,
                         bool isOpenRoad) {
    const Lock lock(obj());
    if (!m_Detour) {
        // The backend, which otherwise empties the list, isn't reached here; a reused vector would
        // keep its old path.
        corners.clear();
        return false;
    }
    return m_Detour->FindPath(sender, start, end, corners, isOpenRoad);
}

bool DetourMgr::HorizontalRaycast(const IDetourSender* sender, Vector3 start, Vector3 end, Vector3& hit,
                                  Vector3& tangentDir) {
    const Lock lock(obj());
    if (!m_Detour) {
        // Both outputs are written on this path too, so a caller's variables don't keep values
        // from an earlier ray.
        hit = tangentDir = Vector3::Zero();
        return false;
    }
    return m_Detour->HorizontalRaycast(sender, start, end, hit, tangentDir);
}

bool DetourMgr::HorizontalRaycast(int motionAilityFlags, Vector3 start, Vector3 end, Vector3& hit,
                                  Vector3& tangentDir) {
    const Lock lock(obj());
    if (!m_Detour) {
        hit = tangentDir = Vector3::Zero();
        return false;
    }
    return m_Detour->HorizontalRaycast(motionAilityFlags, start, end, hit, tangentDir);
}

float DetourMgr::GetHeight(const IDetourSender* sender, Vector3 point) {
    const Lock lock(obj());
    return m_Detour ? m_Detour->GetHeight(sender, point) : 0;
}

bool DetourMgr::IsPositionWalkable(const IDetourSender* sender, Vector3 point, bool isAbsolute) {
    const Lock lock(obj());
    return m_Detour && m_Detour->IsPositionWalkable(sender, point, isAbsolute);
}

bool DetourMgr::IsPositionWalkable(int montionAbility, Vector3 point, bool isAbsolute) {
    const Lock lock(obj());
    return m_Detour && m_Detour->IsPositionWalkable(montionAbility, point, isAbsolute);
}

bool DetourMgr::IsPointInBlock(Vector3 point) {
    const Lock lock(obj());
    // Without a backend this false reads as "not blocked", while the false of IsPositionWalkable
    // reads as "not walkable".
    return m_Detour && m_Detour->IsPointInBlock(point);
}

Vector3 DetourMgr::FixStartPoint(Vector3 startPoint) {
    const Lock lock(obj());
    if (!m_Detour)
        throw InvalidOperationException("DetourMgr: no navigation backend");
    return m_Detour->FixStartPoint(startPoint);
}

int DetourMgr::AddCylinderObstacle(Vector3 pos, float radius, float height) {
    const Lock lock(obj());
    // Gives 0 without a backend, whereas the default in DetourBase answers -1.
    return m_Detour ? m_Detour->AddCylinderObstacle(pos, radius, height) : 0;
}

int DetourMgr::AddBoxObstacle(Vector3 center, Vector3 halfExtents, float yRot) {
    const Lock lock(obj());
    return m_Detour ? m_Detour->AddBoxObstacle(center, halfExtents, yRot) : 0;
}

bool DetourMgr::RemoveObstacle(int obstacleRef) {
    const Lock lock(obj());
    return m_Detour && m_Detour->RemoveObstacle(obstacleRef);
}

void DetourMgr::UpdateObstacle() {
    const Lock lock(obj());
    if (m_Detour)
        m_Detour->UpdateObstacle();
}

}  // namespace velk::ZoEngine::Implement
