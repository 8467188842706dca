#pragma once

#include <optional>
#include <vector>

#include "base/math/color.h"

namespace velk::ES {

/// A grass colour set of the environment's family; nothing in the client draws it. A value: its noise colours are
/// its own, so combining or interpolating never changes another set's.
struct GrassColor {
    static constexpr int NOISECOUNT = 8;

    int m_Queue = 0;
    Color m_GrassLightColor = Color::White();
    Color m_GrassSpecColor{1, 0.92156863f, 0.015686275f, 1};
    /// Missing differs from empty: only two lists of exactly `NOISECOUNT` combine or interpolate.
    std::optional<std::vector<Color>> m_GrassNoiseColor = std::vector<Color>(NOISECOUNT, Color::Black());

    static GrassColor DefaultBase() { return {}; }
    static GrassColor Default() { return {}; }
    static GrassColor DefaultQueue(int queue);
    /// The default colours, and every noise colour black (eight when there were none); the queue stays.
    void ResetToDefaultBase();
    void ResetToDefaultInQueue(int queue) { *this = DefaultQueue(queue); }

    void CombineWith(const GrassColor& base);
    static void CheckAndCombineQueue(GrassColor& a, GrassColor& b);
    static GrassColor Lerp(GrassColor a, GrassColor b, float t);

    /// Grass colours have no reader: this does nothing.
    void ApplyParams() const {}
};

}  // namespace velk::ES
