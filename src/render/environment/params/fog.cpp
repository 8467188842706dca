/*
 * Combines, blends and packs distance and height fog for the shaders. Strength is kept in stops,
 * so overlays add their stops where other parts multiply factors, and the stops become a rate
 * through a power of two when the globals are written. Being off has its own meaning in each step:
 * an overlay that is off leaves the base as it is, a base that is off switches the result off, and
 * in a blend an off base counts as fog pushed far away.
 */
#include "render/environment/params/fog.h"

#include <algorithm>
#include <cmath>

#include "app/support/d.h"
#include "base/math/scalar.h"
#include "render/environment/params/queue.h"
#include "runtime/graphics/device/command_buffer.h"

namespace velk::ES {

// Stops are clamped when read, not when stored: combining 8 and 3 stores 11, which acts as 9, and
// a further -4 gives 7 rather than 5.
float Fog::ClampEV(float ev) {
    return Math::Clamp(ev, MinEV, MaxEV);
}

float Fog::EVToDistanceRate(float ev) {
    return std::exp2(ClampEV(ev));
}

float Fog::EVToDistanceRate_1(float ev) {
    return std::exp2(-ClampEV(ev));
}

float Fog::DistanceEV() const {
    if (m_Enabled)
        return ClampEV(m_DistanceEV);
    return m_Queue <= 0 ? MaxEV : 0;
}

float Fog::HeightDistanceEV() const {
    if (m_Enabled && m_HeightEnabled)
        return ClampEV(m_HeightDistanceEV);
    return m_Queue <= 0 ? MaxEV : 0;
}

// Being off makes this neutral in CombineWith, which then copies the base's values. The white
// colour and zero stops count when two overlays of the same queue are blended.
Fog Fog::DefaultQueue(int queue) {
    return {.m_Queue = queue,
            .m_Enabled = false,
            .m_Start = 0,
            .m_DistanceEV = 0,
            .m_HeightEnabled = false,
            .m_HeightBase = 0,
            .m_HeightDistanceEV = 0,
            .m_FogColor = Color::White()};
}

Fog Fog::DefaultDisable() {
    Fog fog;
    fog.m_Enabled = false;
    fog.m_HeightEnabled = false;
    return fog;
}

void Fog::CombineWith(const Fog& base) {
    m_Queue = std::min(m_Queue, base.m_Queue);
    // A base without fog wins over the overlay; the other fields keep the overlay's values.
    if (!base.m_Enabled) {
        m_Enabled = false;
        return;
    }
    if (!m_Enabled) {
        m_Start = base.m_Start;
        m_DistanceEV = base.m_DistanceEV;
        m_HeightEnabled = base.m_HeightEnabled;
        m_HeightBase = base.m_HeightBase;
        m_HeightDistanceEV = base.m_HeightDistanceEV;
        m_FogColor = base.m_FogColor;
        m_Enabled = true;
        return;
    }
    // Must run before the stops are added, as the base's start is stretched by the overlay's own
    // stops alone. Overlay start 5 with 1 stop on base start 20 with 2 stops gives 5 + 20 × 2 =
    // 45; after the addition it would be 5 + 20 × 8 = 165.
    m_Start += base.m_Start * EVToDistanceRate(m_DistanceEV);
    m_DistanceEV += base.m_DistanceEV;
    m_FogColor = m_FogColor * base.m_FogColor;
    if (!base.m_HeightEnabled) {
        m_HeightEnabled = false;
    } else if (m_HeightEnabled) {
        m_HeightBase += base.m_HeightBase;
        m_HeightDistanceEV += base.m_HeightDistanceEV;
    } else {
        m_HeightEnabled = true;
        m_HeightBase = base.m_HeightBase;
        m_HeightDistanceEV = base.m_HeightDistanceEV;
    }
}

void Fog::CheckAndCombineQueue(Fog& a, Fog& b) {
    CombineByQueue(a, b);
}

Fog Fog::Lerp(Fog a, Fog b, float t) {
    CheckAndCombineQueue(a, b);
    if (t <= 0)
        return a;
    if (t >= 1)
        return b;
    Fog fog = DefaultBase();
    fog.m_Queue = a.m_Queue;
    fog.m_Enabled = a.m_Enabled || b.m_Enabled;
    if (!fog.m_Enabled)
        return fog;
    // Fog fades by moving away, not by switching off: halfway from a base at 0 stops to a base
    // that is off gives 4.5 stops, about 22.6 times the distance.
    fog.m_DistanceEV = Math::Lerp(a.DistanceEV(), b.DistanceEV(), t);
    // A switched-off side borrows the other side's start and height base.
    fog.m_Start = Math::Lerp(a.m_Enabled ? a.m_Start : b.m_Start, b.m_Enabled ? b.m_Start : a.m_Start, t);
    // Height fog counts only while its side's distance fog is on, whatever its own flag says.
    const bool heightA = a.m_Enabled && a.m_HeightEnabled;
    const bool heightB = b.m_Enabled && b.m_HeightEnabled;
    fog.m_HeightEnabled = heightA || heightB;
    if (fog.m_HeightEnabled) {
        fog.m_HeightDistanceEV = Math::Lerp(a.HeightDistanceEV(), b.HeightDistanceEV(), t);
        fog.m_HeightBase =
            Math::Lerp(heightA ? a.m_HeightBase : b.m_HeightBase, heightB ? b.m_HeightBase : a.m_HeightBase, t);
    } else {
        fog.m_HeightBase = 0;
        fog.m_HeightDistanceEV = 0;
    }
    fog.m_FogColor = Math::Lerp(a.m_FogColor, b.m_FogColor, t);
    return fog;
}

Vector4 Fog::CalculateRangeParams() const {
    if (!m_Enabled)
        return {};
    // With start 20 and 0 stops, x is -0.004 and z is 0.08, so x × d + z reaches 0 at d = 20. One
    // more stop halves both and keeps that point.
    const float rate = BaseDistance_1 * EVToDistanceRate_1(m_DistanceEV);
    Vector4 params(-rate, 0, m_Start * rate, 0);
    if (m_HeightEnabled) {
        const float heightRate = BaseHeightDistance_1 * EVToDistanceRate_1(m_HeightDistanceEV);
        params.y = heightRate;
        params.w = heightRate * (-0.5f * m_HeightBase) - 0.528766f;
    }
    return params;
}

Vector4 Fog::GetColorParam() const {
    return m_Enabled ? Vector4(m_FogColor.r, m_FogColor.g, m_FogColor.b, m_FogColor.a) : Vector4();
}

void Fog::ApplyParams(CommandBuffer& buffer) const {
    if (m_Queue > 0) {
        D::error("Apply fog by not base data!");
        // Works on a copy, so the overlay itself stays an overlay; one that is off ends up as the
        // default fog.
        Fog combined = *this;
        combined.CombineWith(DefaultBase());
        combined.ApplyParamsImpl(buffer);
        return;
    }
    ApplyParamsImpl(buffer);
}

void Fog::WriteGlobals(CommandBuffer& buffer, float farFogDisRate, float farFogHeightDis) const {
    static const PropertyId params(GLOBAL_FOG_PARAMS), color(GLOBAL_FOG_COLOR), farParams(GLOBAL_FAR_FOG_PARAMS);
    buffer.SetGlobalVector(params, CalculateRangeParams());
    buffer.SetGlobalVector(color, GetColorParam());
    // The default rate 0.125 and height 50 give (-8, 8, 0.02, 0). Both arguments are divisors and
    // must not be 0.
    buffer.SetGlobalVector(farParams, m_Enabled ? Vector4(-1 / farFogDisRate, 1 / farFogDisRate, 1 / farFogHeightDis, 0)
                                                : Vector4(0, 1, 0, 0));
}

}  // namespace velk::ES
