#pragma once

#include <array>

#include "base/math/vector.h"
#include "runtime/scene/component.h"

namespace velk::ZoEngine {

/// Makes up to four ripples trail an object that moves through water, as global shader values that every water
/// material reads; with several active controllers the last to write wins. The scene's water-ripple object
/// "WaterWaveCtrl.prefab" carries it, and the actor sets its target. Main thread only.
class WaterObjWaveCtrl final : public Component {
public:
    static constexpr int _ObjWaveMaxCount = 4;
    static constexpr const char* OBJ_WAVES_KEYWORD = "_OBJ_WAVES_ON";

    Ref<Transform> m_TargetObj;
    float m_ObjWaveMaxAmplitude = 2;
    float m_ObjWaveMaxDistance = 5;
    float m_ObjWaveWidthScale = 3;
    /// Seconds between ripples; a ripple lives four times this.
    float m_ObjWaveTriggerTime = 0.3f;
    /// How far the target must move for a new ripple.
    float m_ObjWaveTriggerDistance = 0.3f;
    float m_ObjWavePhaseCount = 5;

    float ObjWaveMaxTime() const { return _ObjWaveMaxCount * m_ObjWaveTriggerTime; }
    /// The target's world (x, z), or the last ripple's centre without a target.
    Vector2 CurrentTargetPos() const;
    int CurrentWavesCount() const { return m_CurrentWavesCount; }

    static void Describe(TypeBuilder<WaterObjWaveCtrl>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    void ClearWaves();
    void WriteGlobals();

    /// Game time of each ripple's start, oldest first.
    std::array<float, _ObjWaveMaxCount> m_StartTimes{};
    /// Each ripple's centre in world (x, z).
    std::array<Vector2, _ObjWaveMaxCount> m_WaveCenters{};
    float m_LastStartTime = 0;
    Vector2 m_LastWaveCenter;
    int m_CurrentWavesCount = 0;
    bool m_ParamsDirty = false;
};

}  // namespace velk::ZoEngine
