#pragma once

#include "base/math/color.h"
#include "base/math/vector.h"

namespace velk {
struct CommandBuffer;
}

namespace velk::ES {

/// The environment's distance and height fog. A value; queues as for `EnvColor`. Distances are scaled in stops:
/// +1 doubles the distance over which the fog builds up.
struct Fog {
    static constexpr float m_FarFogDisRate = 0.125f;
    static constexpr float m_FarFogHeightDis = 50;
    static constexpr float MinEV = -9;
    static constexpr float MaxEV = 9;
    static constexpr float BaseDistance = 250;
    static constexpr float BaseDistance_1 = 0.004f;
    static constexpr float BaseHeightDistance = 50;
    static constexpr float BaseHeightDistance_1 = 0.02f;
    static constexpr const char* GLOBAL_FOG_PARAMS = "_GlobalFogParams";
    static constexpr const char* GLOBAL_FOG_COLOR = "_GlobalFogColor";
    static constexpr const char* GLOBAL_FAR_FOG_PARAMS = "_GlobalFarFogParams";

    int m_Queue = 0;
    bool m_Enabled = true;
    /// Metres from the eye where the fog begins.
    float m_Start = 20;
    float m_DistanceEV = 0;
    bool m_HeightEnabled = true;
    /// Metres: the height fog's reference level.
    float m_HeightBase = 0;
    float m_HeightDistanceEV = 0;
    Color m_FogColor{0.6f, 0.85f, 1, 1};

    static float ClampEV(float ev);
    /// 2 to the power of the clamped stops, and its inverse.
    static float EVToDistanceRate(float ev);
    static float EVToDistanceRate_1(float ev);

    /// The clamped stops when on; when off, 9 for a base (fog pushed 512 times further away) and 0 for an overlay.
    float DistanceEV() const;
    /// The same for the height fog, which is on only with the distance fog.
    float HeightDistanceEV() const;

    static Fog DefaultBase() { return {}; }
    static Fog Default() { return {}; }
    /// Off, start 0, both stops 0, height off at 0, white: an overlay that changes nothing.
    static Fog DefaultQueue(int queue);
    /// The base defaults with the distance and height fog off.
    static Fog DefaultDisable();
    void ResetToDefaultBase() { *this = DefaultBase(); }
    void ResetToDefaultInQueue(int queue) { *this = DefaultQueue(queue); }
    void ResetToDisable() { *this = DefaultDisable(); }

    void CombineWith(const Fog& base);
    static void CheckAndCombineQueue(Fog& a, Fog& b);
    static Fog Lerp(Fog a, Fog b, float t);

    /// "_GlobalFogParams": 0 when off, else (-r, height rate, start × r, height offset) with r = 0.004 / 2^stops.
    Vector4 CalculateRangeParams() const;
    /// The colour when on, else 0.
    Vector4 GetColorParam() const;
    /// "_GlobalFogParams", "_GlobalFogColor" and "_GlobalFarFogParams". An overlay is logged and applied combined
    /// onto the base defaults.
    void ApplyParams(CommandBuffer& buffer) const;

protected:
    /// The three fog globals, with the far fog's distance rate and height distance.
    void WriteGlobals(CommandBuffer& buffer, float farFogDisRate, float farFogHeightDis) const;

private:
    void ApplyParamsImpl(CommandBuffer& buffer) const { WriteGlobals(buffer, m_FarFogDisRate, m_FarFogHeightDis); }
};

}  // namespace velk::ES
