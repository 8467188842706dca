/*
 * Remembers the global quality level and forwards requests to the callbacks. A global change also
 * sets the scene's quality, while a scene change leaves the remembered level alone.
 */
#include "engine/core/zoe_quality_mgr.h"

#include "base/call_if_set.h"
#include "runtime/system/device.h"

namespace velk::ZoEngine {
namespace {

constexpr int SCARCE_MEMORY_MB = 600;

}  // namespace

void ZoEQualityMgr::SetGameGlobalQuality(QualityType level) {
    // The new level is stored before the callbacks run, so they can read it, and one that sets it
    // again returns here.
    if (std::exchange(m_Quality, level) == level)
        return;
    CallIfSet(ExternalGlobalQualityCallback, level);
    SetSceneQuality(m_Quality);
}

void ZoEQualityMgr::SetSceneQuality(QualityType level) {
    CallIfSet(ExternalSceneQualityCallback, level);
}

bool ZoEQualityMgr::CanCacheObject() {
    // Only the first call asks the device; later ones return the kept answer. Exactly 600 MB is
    // not enough.
    if (!std::exchange(m_HasChacked, true))
        m_CanCache = Device::Current().SystemMemoryMb() > SCARCE_MEMORY_MB;
    return m_CanCache;
}

void ZoEQualityMgr::UpdateShadowDistanceCallback(float minDistance, float per) {
    CallIfSet(ExternalUpdateShadowDistanceCallback, minDistance, per);
}

void ZoEQualityMgr::SetHQShadowDistance() {
    CallIfSet(ExternalSetHQShadowDistanceCallback);
}

void ZoEQualityMgr::SetFSHQShadowDistance() {
    CallIfSet(ExternalSetFSHQShadowDistanceCallback);
}

void ZoEQualityMgr::EnableSceneLODGroup(bool enable) {
    CallIfSet(ExternalEnableSceneLODGroupCallback, enable);
}

}  // namespace velk::ZoEngine
