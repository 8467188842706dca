#pragma once

#include <string>

#include "base/delegate.h"

namespace velk::ZoEngine {

enum class QualityType { NONE = -1, SUPPER, HIGH, MID, LOW };

using StringDelegate = Delegate<std::string(const std::string&, const std::string&)>;

/// Keeps the quality level and passes every request on to the game's callbacks; an empty one is skipped.
class IZoEQualityMgr {
public:
    virtual ~IZoEQualityMgr() = default;

    virtual QualityType QualityLevel() const = 0;
    /// Does nothing for the present level.
    virtual void SetGameGlobalQuality(QualityType level) = 0;
    virtual void SetSceneQuality(QualityType level) = 0;
    /// Whether the device has the memory to spare.
    virtual bool CanCacheObject() = 0;

    virtual void UpdateShadowDistanceCallback(float minDistance, float per) = 0;
    virtual void SetHQShadowDistance() = 0;
    virtual void SetFSHQShadowDistance() = 0;
    virtual void EnableSceneLODGroup(bool enable) = 0;

    Action<QualityType> ExternalGlobalQualityCallback;
    Action<QualityType> ExternalSceneQualityCallback;
    Action<float, float> ExternalUpdateShadowDistanceCallback;
    Action<> ExternalSetHQShadowDistanceCallback;
    Action<> ExternalSetFSHQShadowDistanceCallback;
    Action<bool> ExternalEnableSceneLODGroupCallback;
    /// From an effect's asset name to the one for the present level. Only kept here, for the hot-update code.
    StringDelegate ExternalGetEffectNameByQuality;
};

class ZoEQualityMgr final : public IZoEQualityMgr {
public:
    QualityType QualityLevel() const override { return m_Quality; }
    void SetGameGlobalQuality(QualityType level) override;
    void SetSceneQuality(QualityType level) override;
    bool CanCacheObject() override;

    void UpdateShadowDistanceCallback(float minDistance, float per) override;
    void SetHQShadowDistance() override;
    void SetFSHQShadowDistance() override;
    void EnableSceneLODGroup(bool enable) override;

private:
    QualityType m_Quality = QualityType::NONE;
    bool m_HasChacked = false;
    bool m_CanCache = false;
};

}  // namespace velk::ZoEngine
