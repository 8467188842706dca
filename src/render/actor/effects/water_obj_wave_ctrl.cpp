/*
 * Records where and when a moving target makes ripples on water and hands up to four of them to
 * the shaders as global values. Each update drops expired ripples first, then may add one, and
 * writes the globals only if the list changed. Enabling and disabling both empty the list. The
 * arrays stay packed with the oldest ripple at index 0, which the expiry scan and the shift rely
 * on.
 */
#include "render/actor/effects/water_obj_wave_ctrl.h"

#include <algorithm>

#include "base/reflection/describe.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"

namespace velk::ZoEngine {
namespace {

struct WaveGlobals {
    PropertyId centers12{"_ObjWaveCenter12WSS"};
    PropertyId centers34{"_ObjWaveCenter34WSS"};
    PropertyId startTimes{"_ObjWaveStartTime4"};
    PropertyId params{"_ObjWaveParams"};
    PropertyId phaseCount{"_ObjWavePhaseCount"};
};

const WaveGlobals& Globals() {
    // Built on the first call, so the ids are made from their names just once.
    static const WaveGlobals globals;
    return globals;
}

}  // namespace

VELK_REGISTER_TYPE(WaterObjWaveCtrl, "ZoEngine.WaterObjWaveCtrl");

void WaterObjWaveCtrl::Describe(TypeBuilder<WaterObjWaveCtrl>& type) {
    type.Base<Component>()
        .Field("m_TargetObj", &WaterObjWaveCtrl::m_TargetObj)
        .Field("m_ObjWaveMaxAmplitude", &WaterObjWaveCtrl::m_ObjWaveMaxAmplitude)
        .Field("m_ObjWaveMaxDistance", &WaterObjWaveCtrl::m_ObjWaveMaxDistance)
        .Field("m_ObjWaveWidthScale", &WaterObjWaveCtrl::m_ObjWaveWidthScale)
        .Field("m_ObjWaveTriggerTime", &WaterObjWaveCtrl::m_ObjWaveTriggerTime)
        .Field("m_ObjWaveTriggerDistance", &WaterObjWaveCtrl::m_ObjWaveTriggerDistance)
        .Field("m_ObjWavePhaseCount", &WaterObjWaveCtrl::m_ObjWavePhaseCount);
}

Vector2 WaterObjWaveCtrl::CurrentTargetPos() const {
    if (!m_TargetObj)
        return m_LastWaveCenter;
    const Vector3 position = m_TargetObj->Position();
    return {position.x, position.z};
}

void WaterObjWaveCtrl::ClearWaves() {
    m_StartTimes.fill(0);
    m_WaveCenters.fill({});
    m_CurrentWavesCount = 0;
    // With a target, the first ripple waits until it has moved the trigger distance away from
    // where it stands now.
    m_LastWaveCenter = CurrentTargetPos();
    m_LastStartTime = 0;
}

void WaterObjWaveCtrl::OnEnable() {
    ClearWaves();
    WriteGlobals();
}

void WaterObjWaveCtrl::OnDisable() {
    // Read before ClearWaves zeroes the count. A controller that had no ripples leaves the global
    // keyword as it is.
    const bool had = m_CurrentWavesCount > 0;
    ClearWaves();
    if (had)
        WriteGlobals();
}

void WaterObjWaveCtrl::OnUpdate() {
    const float now = ::velk::Time::Now();
    int expired = 0;
    // Start times ascend, so the scan stops at the first live ripple. With a lifetime of 1.2 and
    // starts at 1.0, 1.3 and 1.6, only the first has expired at 2.25; the others then move to
    // slots 0 and 1.
    while (expired < m_CurrentWavesCount && now - m_StartTimes[static_cast<std::size_t>(expired)] >= ObjWaveMaxTime())
        ++expired;
    if (expired > 0) {
        std::shift_left(m_StartTimes.begin(), m_StartTimes.end(), expired);
        std::shift_left(m_WaveCenters.begin(), m_WaveCenters.end(), expired);
        m_CurrentWavesCount -= expired;
        // The shift does not clear the tail, and WriteGlobals sends all four slots, so the freed
        // ones are zeroed here.
        for (int slot = m_CurrentWavesCount; slot < _ObjWaveMaxCount; ++slot) {
            m_StartTimes[static_cast<std::size_t>(slot)] = 0;
            m_WaveCenters[static_cast<std::size_t>(slot)] = {};
        }
        m_ParamsDirty = true;
    }
    if (m_TargetObj && m_CurrentWavesCount < _ObjWaveMaxCount && now - m_LastStartTime >= m_ObjWaveTriggerTime) {
        const Vector2 target = CurrentTargetPos();
        // Measured from the last ripple, not the last frame, so slow movement adds up.
        if (Vector2::Distance(target, m_LastWaveCenter) >= m_ObjWaveTriggerDistance) {
            m_StartTimes[static_cast<std::size_t>(m_CurrentWavesCount)] = now;
            m_WaveCenters[static_cast<std::size_t>(m_CurrentWavesCount)] = target;
            ++m_CurrentWavesCount;
            m_LastStartTime = now;
            m_LastWaveCenter = target;
            m_ParamsDirty = true;
        }
    }
    if (m_ParamsDirty)
        WriteGlobals();
}

void WaterObjWaveCtrl::WriteGlobals() {
    m_ParamsDirty = false;
    if (m_CurrentWavesCount == 0) {
        Shader::SetGlobalKeyword(OBJ_WAVES_KEYWORD, false);
        return;
    }
    Shader::SetGlobalKeyword(OBJ_WAVES_KEYWORD, true);
    const WaveGlobals& ids = Globals();
    const auto& c = m_WaveCenters;
    PropertyBlock& globals = Shader::Globals();
    globals.SetVector(ids.centers12, {c[0].x, c[0].y, c[1].x, c[1].y});
    globals.SetVector(ids.centers34, {c[2].x, c[2].y, c[3].x, c[3].y});
    globals.SetVector(ids.startTimes, {m_StartTimes[0], m_StartTimes[1], m_StartTimes[2], m_StartTimes[3]});
    // With the default settings this is about (0.833, 2, 1.333, 0.267).
    globals.SetVector(ids.params, {1 / ObjWaveMaxTime(), m_ObjWaveMaxAmplitude, 4 / m_ObjWaveWidthScale,
                                   4 / (m_ObjWaveWidthScale * m_ObjWaveMaxDistance)});
    globals.SetFloat(ids.phaseCount, m_ObjWavePhaseCount);
}

}  // namespace velk::ZoEngine
